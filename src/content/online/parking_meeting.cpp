#include "content/online/parking_meeting.h"

#include "content/kit/kit.h"
#include "content/menu/main_menu.h"
#include "content/online/meeting_cards.h"
#include "content/online/meeting_screen.h"
#include "engine/scene/scene_object.h"
#include "game/online/meeting/park_meeting_lobby.h"
#include "game/online/meeting/spawn_car_test.h"

namespace zt {

void AddParkingMeeting(MainMenu& menu, ParkMeetingLobby& lobby, kit::Node& onlineScreen) {
  // The players' cards stand at the sides, and between them the two cars meet on the stage.
  kit::ModalNode screen = AddMeetingModal(menu, "ParkingMeeting", "PARKING RACE", {1840, 860}, true);
  ParkMeetingHandler& handler = screen.root.Add<ParkMeetingHandler>();
  lobby.handler = handler;
  WireMeetingScreen(menu, screen, handler, onlineScreen);
  SceneObject& platform = *handler.view.allCarsObj->Find(meeting_stage::kPlatform);
  SceneObject& entry = platform.AddChild("OpponentEntry");
  entry.SetPose(meeting_stage::kOpponentEntry, Euler(0, 180, 0));
  SpawnCarTest& spawner = entry.Add<SpawnCarTest>();
  spawner.SpawnPos = entry;
  SceneObject& mark = platform.AddChild("OpponentMark");
  mark.SetPosition(meeting_stage::kOpponentMark);
  spawner.SpawnedCarTarget = mark;
  handler.OppSpawner = spawner;

  kit::Label(screen, "Park in more bays than your rival in 90 seconds. Every crash is a fault.",
             kit::metrics::kBodySize, kit::palette::kText)
      .Height(44);
  kit::Node cards = kit::Group(screen, "Cards", kit::Flow::Row, 60);
  cards.Grow();
  ParkMeetingPlayerPanel& own = AddMeetingCard(cards, "Player", true);
  handler.player = own;
  handler.lclEmoteAnim = AddMeetingBubble(own.Object());
  kit::Node middle = kit::Group(cards, "Stage", kit::Flow::Free);
  middle.Grow();
  kit::Value(middle, "Vs", "VS", 90, kit::palette::kAccent).Size({200, 110}).Place({0.5f, 1});
  ParkMeetingPlayerPanel& rival = AddMeetingCard(cards, "Opponent", false);
  rival.Clear("-");
  handler.opponent = rival;
  handler.oppEmoteAnim = AddMeetingBubble(rival.Object());

  AddMeetingNotices(screen, handler, "SEARCHING FOR A RIVAL", false);
  AddMeetingControls(screen, handler);
  screen.root.SetActive(false);

  AddMeetingButton(onlineScreen, "ParkingRace", "PARKING RACE", menu, handler,
                   [meeting = Ref<ParkMeetingLobby>(&lobby)] {
                     if (meeting) meeting->OpenParkingRace();
                   });
}

}  // namespace zt
