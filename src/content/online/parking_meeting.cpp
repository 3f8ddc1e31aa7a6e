#include "content/online/parking_meeting.h"

#include "content/kit/kit.h"
#include "content/menu/main_menu.h"
#include "content/online/meeting_cards.h"
#include "content/online/traffic_meeting.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "game/core/global_variable.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/meeting/park_meeting_lobby.h"
#include "platform/tween/ui_tween.h"

namespace zt {

void AddParkingMeeting(MainMenu& menu, ParkMeetingLobby& lobby, kit::Node& onlineScreen) {
  kit::ModalNode screen = kit::Modal(menu.screens, "ParkingMeeting", "PARKING RACE", {1300, 900});
  // It comes over the online screen, whose buttons would show through.
  if (Ref<SceneObject> panel = screen.root.Find("Panel")) {
    panel->Require<Image>().color = kit::palette::kPanel.WithAlpha(0.98f);
  }
  ParkMeetingHandler& handler = screen.root.Add<ParkMeetingHandler>();
  lobby.handler = handler;
  handler.PRM = screen.root;
  Ref<SceneObject> stage = menu.scene.Find("AllCars");
  handler.view.allCarsObj = stage;
  handler.view.cameraAll = menu.scene.Find("Main Camera");
  handler.realtimeEmoteId = Resources::Load<StringVariable>(emote_assets::kCurrentEmoteId);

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

  // Waiting and starting share one place: the tweens fade one out and the other in.
  kit::Node states = kit::Group(screen, "States", kit::Flow::Free);
  states.Height(110);
  kit::Node waiting = kit::Label(states, "SEARCHING FOR A RIVAL", kit::metrics::kHeadingSize, kit::palette::kAccent);
  waiting.Size({900, 100}).Place({0.5f, 0.5f});
  handler.waitingTween = MeetingFadeTween(waiting.object);
  kit::Node starting = kit::Label(states, "THE RACE IS STARTING", kit::metrics::kHeadingSize, kit::palette::kGood);
  starting.Size({900, 100}).Place({0.5f, 0.5f});
  handler.startingTween = MeetingFadeTween(starting.object);
  for (const Ref<UiTween>& tween : {handler.waitingTween, handler.startingTween}) tween->SetOpenNow(false);

  const Ref<ParkMeetingHandler> sender = handler;
  AddMeetingEmotes(screen, [sender] {
    if (sender) sender->SendEmote();
  });

  kit::ButtonNode back = kit::Button(screen, "BACK", kit::Secondary, kit::icons::kBack);
  handler.backButton = back.button;
  const auto leave = [sender] {
    if (sender) sender->Back();
  };
  back.OnClick(leave);
  screen.close.OnClick(leave);
  screen.root.SetActive(false);

  const Ref<ParkMeetingLobby> meeting = lobby;
  kit::ButtonNode open = kit::Button(onlineScreen, "PARKING RACE", kit::Secondary, kit::icons::kCar);
  open.object.SetName("ParkingRace");
  open.OnClick([meeting, sender, stage] {
    if (!meeting || !sender) return;
    if (stage) stage->SetActive(true);
    sender->OpenCloseParkingRaceMeetingGo();
    sender->StopAllAudio();
    meeting->OpenParkingRace();
  });
}

}  // namespace zt
