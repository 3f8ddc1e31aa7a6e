/*
 * Builds the meeting screen of the traffic race from shared meeting parts and hands its widgets to
 * a handler and to the lobby. The handler receives three plinths on the stage, the player's own
 * card and three opponent cards with their bubbles; the lobby receives the handler, the banner's
 * nickname text and two fades. The modal is hidden once it is complete, and the button added last
 * on the online screen starts the mode through the lobby.
 */
#include "content/online/traffic_meeting.h"

#include <fmt/format.h>

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/online/meeting_cards.h"
#include "content/online/meeting_screen.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/online/meeting/otd_driving_meeting_lobby.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/tween/ui_tween.h"

namespace zt {

using namespace kit::parts;

void AddTrafficMeeting(MainMenu& menu, OTDrivingMeetingLobby& lobby, kit::Node& onlineScreen) {
  kit::ModalNode screen = AddMeetingModal(menu, "TrafficMeeting", "TRAFFIC RACE", {1500, 980});
  OTDrivingHandler& handler = screen.root.Add<OTDrivingHandler>();
  lobby.handler = handler;
  WireMeetingScreen(menu, screen, handler, onlineScreen);
  Ref<SceneObject>* const places[] = {&handler.slavePos, &handler.slavePos2, &handler.slavePos3};
  // Plinth names count from 1 and the array from 0, so slavePos takes Plinth1 and slavePos3 takes
  // Plinth3. The look-up goes through handler.view.allCarsObj, which must be set before this loop.
  for (int i = 0; i < 3; ++i) {
    *places[i] = handler.view.allCarsObj->Find(fmt::format("{}/Plinth{}", meeting_stage::kPlatform, i + 1));
  }

  kit::Node about = kit::Label(screen, "Drive the city's traffic lawfully: the cleanest driver of four wins.",
                               kit::metrics::kBodySize, kit::palette::kTextMuted);
  about.Height(44);
  kit::Node cards = kit::Group(screen, "Cards", kit::Flow::Row, 30);
  cards.Height(400);
  // This spacer and the one after the last card both grow, which keeps the cards in the middle of
  // the row.
  kit::Spacer(cards).Grow();
  ParkMeetingPlayerPanel& own = AddMeetingCard(cards, "Player", true);
  handler.player = own;
  handler.ownEmoteAnim = AddMeetingBubble(own.Object());
  // Its captures are by reference, so it may run only while this function does, as in the three
  // calls below.
  const auto seat = [&](int i, Ref<ParkMeetingPlayerPanel>& card, Ref<ParkMeetingEmoteAnimation>& bubble) {
    ParkMeetingPlayerPanel& made = AddMeetingCard(cards, "Opponent" + std::to_string(i), false);
    made.Clear("-");
    card = made;
    bubble = AddMeetingBubble(made.Object());
  };
  seat(1, handler.opponent, handler.oppEmoteAnim);
  seat(2, handler.opponent2, handler.oppEmoteAnim2);
  seat(3, handler.opponent3, handler.oppEmoteAnim3);
  kit::Spacer(cards).Grow();

  handler.timeText = AddMeetingNotices(screen, handler, "WAITING FOR PLAYERS", true);
  AddMeetingControls(screen, handler);

  // The banner that names each newcomer covers the line under the title for its moment, clear of the title and the
  // cards.
  SceneObject& bannerObject = AddStretchedChild(about.object, "JoinedBanner");
  AddImage(bannerObject, Rounded(12), kit::palette::kPanelSolid).raycastTarget = false;
  AddFlow(bannerObject, kit::Flow::Row, 16, {16, 16, 0, 0});
  kit::Node banner{bannerObject};
  kit::Label(banner, "JOINED:", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(160);
  kit::Node nick = kit::Value(banner, "Nickname", "", kit::metrics::kBodySize, kit::palette::kAccent);
  // A nickname is data and not a phrase to translate.
  if (Ref<LangText> lang = nick.object.Get<LangText>()) lang->ignore = true;
  lobby.JoinedText = nick.object.Get<Text>();
  lobby.JoinedTextTween = MeetingFadeTween(banner.object);
  lobby.NickTextTween = MeetingFadeTween(nick.object);
  for (const Ref<UiTween>& tween : {lobby.JoinedTextTween, lobby.NickTextTween}) tween->SetOpenNow(false);
  screen.root.SetActive(false);

  // The callback keeps a Ref and tests it, so a press after the lobby is gone does nothing.
  AddMeetingButton(onlineScreen, "TrafficRace", "TRAFFIC RACE", menu, handler,
                   [meeting = Ref<OTDrivingMeetingLobby>(&lobby)] {
                     if (meeting) meeting->StartOTDriving();
                   });
}

}  // namespace zt
