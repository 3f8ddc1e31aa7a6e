#include "content/online/parking_meeting.h"

#include "content/kit/kit.h"
#include "content/menu/main_menu.h"
#include "content/online/meeting_cards.h"
#include "content/online/meeting_screen.h"
#include "engine/scene/scene_object.h"
#include "game/online/meeting/park_meeting_lobby.h"

namespace zt {

void AddParkingMeeting(MainMenu& menu, ParkMeetingLobby& lobby, kit::Node& onlineScreen) {
  kit::ModalNode screen = AddMeetingModal(menu, "ParkingMeeting", "PARKING RACE", {1300, 900});
  ParkMeetingHandler& handler = screen.root.Add<ParkMeetingHandler>();
  lobby.handler = handler;
  WireMeetingScreen(menu, screen, handler);

  kit::Label(screen, "Park in more bays than your rival in 90 seconds. Every crash is a fault.",
             kit::metrics::kBodySize, kit::palette::kTextMuted)
      .Height(44);
  kit::Node cards = kit::Group(screen, "Cards", kit::Flow::Row, 60);
  cards.Height(400);
  kit::Spacer(cards).Grow();
  ParkMeetingPlayerPanel& own = AddMeetingCard(cards, "Player", true);
  handler.player = own;
  handler.lclEmoteAnim = AddMeetingBubble(own.Object());
  kit::Value(cards, "Vs", "VS", 90, kit::palette::kAccent).Width(140);
  ParkMeetingPlayerPanel& rival = AddMeetingCard(cards, "Opponent", false);
  rival.Clear("-");
  handler.opponent = rival;
  handler.oppEmoteAnim = AddMeetingBubble(rival.Object());
  kit::Spacer(cards).Grow();

  AddMeetingNotices(screen, handler, "SEARCHING FOR A RIVAL", false);
  AddMeetingControls(screen, handler);
  screen.root.SetActive(false);

  AddMeetingButton(onlineScreen, "ParkingRace", "PARKING RACE", menu, handler,
                   [meeting = Ref<ParkMeetingLobby>(&lobby)] {
                     if (meeting) meeting->OpenParkingRace();
                   });
}

}  // namespace zt
