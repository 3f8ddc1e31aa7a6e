/*
 * Builds the parking race's matchmaking UI: the full meeting screen with a car stage, a lighter
 * search panel, and the button on the online screen that opens the mode. One handler ties these
 * together: the lobby holds it, the screen's cards, bubbles and rival car spawner are stored in
 * it, and it keeps a reference to the light panel. Both screens are built once and left inactive.
 * The button calls the lobby, not the handler, to open the race.
 */
#include "content/online/parking_meeting.h"

#include "content/kit/kit.h"
#include "content/menu/main_menu.h"
#include "content/online/meeting_cards.h"
#include "content/online/meeting_screen.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "game/online/meeting/park_meeting_lobby.h"
#include "game/online/meeting/parking_race_match_panel.h"
#include "game/online/meeting/spawn_car_test.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

// Adds a centred line of text that starts in its closed state, so it stays out of sight until its
// tween is opened. The tween goes out through the last parameter, and the returned node lets a
// caller keep the object as well.
kit::Node Notice(kit::Node& parent, std::string_view text, Color color, Ref<UiTween>& tween) {
  kit::Node notice = kit::Label(parent, text, kit::metrics::kHeadingSize, color);
  notice.Height(64);
  notice.object.Get<Text>()->alignment = TextAnchor::MiddleCenter;
  tween = MeetingFadeTween(notice.object);
  tween->SetOpenNow(false);
  return notice;
}

/// The light search panel that the parking race opens at the lowest graphics quality, in place of the stage: the
/// two players' names and icons, the search, and the loading once the rival is found.
void AddParkingMatchPanel(MainMenu& menu, ParkMeetingHandler& meeting) {
  kit::ModalNode modal = kit::Modal(menu.screens, "ParkingMatchPanel", "PARKING RACE", {1100, 760}, true);
  ParkingRaceMatchPanelHandler& panel = modal.root.Add<ParkingRaceMatchPanelHandler>();
  meeting.lightPanel = panel;
  // Taken over once, at this moment: a value given to the meeting's field later would not reach
  // the panel, so the meeting has to be wired before this function runs.
  panel.backStartParkingRace = meeting.backStartParkingRace;
  SceneObject& frame = *modal.root.Find("Panel");
  panel.mainTween = MeetingFadeTween(frame);
  panel.mainTween->SetOpenNow(false);

  kit::Node cards = kit::Group(modal, "Cards", kit::Flow::Row, 40);
  cards.Height(270);
  // This spacer and the one after the rival's card share the spare width, which keeps the two
  // cards and the "VS" centred.
  kit::Spacer(cards).Grow();
  ParkMatchPanel& own = AddMatchCard(cards, "Player", true);
  panel.player = own;
  panel.playerTween = MeetingFadeTween(own.Object());
  kit::Value(cards, "Vs", "VS", 72, kit::palette::kAccent).Width(130);
  ParkMatchPanel& rival = AddMatchCard(cards, "Opponent", false);
  panel.opponent = rival;
  panel.oppTween = MeetingFadeTween(rival.Object());
  kit::Spacer(cards).Grow();

  Notice(modal, "SEARCHING FOR A RIVAL", kit::palette::kAccent, panel.tweenWaitingTurner);
  kit::Node starting = Notice(modal, "THE RACE IS STARTING", kit::palette::kGood, panel.matchStarting);
  // The same object that the matchStarting tween fades, so both fields act on one notice.
  panel.loadingPanel = starting.object;
  kit::Node timer = kit::Value(modal, "Timer", "", kit::metrics::kBodySize, kit::palette::kTextMuted);
  timer.Height(10);
  panel.timerText = timer.object.Get<Text>();

  // BACK and the close button share this action. It goes to the meeting's handler, and the checked
  // reference makes a press do nothing once that handler is gone.
  const auto back = [screen = Ref<ParkMeetingHandler>(&meeting)] {
    if (screen) screen->Back();
  };
  kit::ButtonNode button = kit::Button(modal, "BACK", kit::Secondary, kit::icons::kBack);
  panel.backButton = button.button;
  button.OnClick(back);
  modal.close.OnClick(back);
  modal.root.SetActive(false);
}

}  // namespace

void AddParkingMeeting(MainMenu& menu, ParkMeetingLobby& lobby, kit::Node& onlineScreen) {
  // The players' cards stand at the sides, and between them the two cars meet on the stage.
  kit::ModalNode screen = AddMeetingModal(menu, "ParkingMeeting", "PARKING RACE", {1840, 860}, true);
  ParkMeetingHandler& handler = screen.root.Add<ParkMeetingHandler>();
  lobby.handler = handler;
  WireMeetingScreen(menu, screen, handler, onlineScreen);
  // Both the stage's root and its platform are dereferenced unchecked, so they must exist by now;
  // keep this below the wiring call.
  SceneObject& platform = *handler.view.allCarsObj->Find(meeting_stage::kPlatform);
  SceneObject& entry = platform.AddChild("OpponentEntry");
  entry.SetPose(meeting_stage::kOpponentEntry, Euler(0, 180, 0));
  SpawnCarTest& spawner = entry.Add<SpawnCarTest>();
  // The spawner sits on its own spawn point, while the mark it sends the car to is a separate
  // child of the platform.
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
  // Anchored to the top middle, which leaves the space below free for the cars.
  kit::Value(middle, "Vs", "VS", 90, kit::palette::kAccent).Size({200, 110}).Place({0.5f, 1});
  ParkMeetingPlayerPanel& rival = AddMeetingCard(cards, "Opponent", false);
  // The rival's card shows a dash from the start, as no opponent is known yet.
  rival.Clear("-");
  handler.opponent = rival;
  handler.oppEmoteAnim = AddMeetingBubble(rival.Object());

  AddMeetingNotices(screen, handler, "SEARCHING FOR A RIVAL", false);
  AddMeetingControls(screen, handler);
  screen.root.SetActive(false);
  // Comes after the handler's wiring because the light panel copies from it.
  AddParkingMatchPanel(menu, handler);

  AddMeetingButton(onlineScreen, "ParkingRace", "PARKING RACE", menu, handler,
                   [meeting = Ref<ParkMeetingLobby>(&lobby)] {
                     if (meeting) meeting->OpenParkingRace();
                   });
}

}  // namespace zt
