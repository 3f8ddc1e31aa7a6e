#include "content/online/traffic_meeting.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "content/online/meeting_cards.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/global_variable.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/meeting/otd_driving_meeting_lobby.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

constexpr Color kPlatform = Color::Hex(0x2A303B);
constexpr Color kRim = Color::Hex(0xFFB020);
/// Emotes offered on the meeting screen, by their picture names.
constexpr const char* kMeetingEmotes[] = {"happy", "like", "fire", "angry", "trophy", "car"};

/// Grows a notice out of nothing and back.
UiTween& FadeTween(SceneObject& object) {
  UiTween& tween = object.Add<UiTween>();
  tween.scale.enabled = true;
  tween.scale.closed = {0, 0};
  tween.scale.opened = {1, 1};
  tween.duration = 0.3f;
  return tween;
}

void FilledByCode(const kit::Node& node) {
  if (Ref<LangText> lang = node.object.Get<LangText>()) lang->ignore = true;
}

}  // namespace

SceneObject& AddMeetingStage(MainMenu& menu) {
  SceneObject& stage = menu.scene.Add("AllCars");
  SceneObject& platform = stage.AddChild(meeting_stage::kPlatform, meeting_stage::kCarSpot - Vec3(0, 0.16f, 0));
  MeshBuilder floor;
  floor.SetColor(kPlatform.Scaled(0.7f)).Disc({0, -0.02f, 0}, kUp, 28, 48);
  AddMesh(platform, "Floor", floor.Build("MeetingFloor"), Material::Glossy(kPlatform.Scaled(0.7f), 0.1f, 0.8f));
  // Four plinths in a row, one for each player of a meeting.
  for (int i = 0; i < 4; ++i) {
    MeshBuilder plinth;
    const Vec3 at{(i - 1.5f) * 5.2f + 2.2f, 0, 0};
    plinth.SetColor(kPlatform).Cylinder(at, at + Vec3(0, 0.16f, 0), 2.2f, 40);
    plinth.SetColor(kRim).Ring(at + Vec3(0, 0.165f, 0), kUp, 2.08f, 2.14f, 64);
    AddMesh(platform, "Plinth" + std::to_string(i), plinth.Build("MeetingPlinth" + std::to_string(i)),
            Material::Glossy(kPlatform, 0.3f, 0.8f));
  }
  stage.AddChild(meeting_stage::kCamera, meeting_stage::kTrafficCameraPosition);
  return stage;
}

void AddTrafficMeeting(MainMenu& menu, OTDrivingMeetingLobby& lobby, kit::Node& onlineScreen) {
  SceneObject& stage = AddMeetingStage(menu);
  kit::ModalNode screen = kit::Modal(menu.screens, "TrafficMeeting", "TRAFFIC RACE", {1500, 980});
  // It comes over the online screen, whose buttons would show through.
  if (Ref<SceneObject> panel = screen.root.Find("Panel")) {
    panel->Require<Image>().color = kit::palette::kPanel.WithAlpha(0.98f);
  }
  OTDrivingHandler& handler = screen.root.Add<OTDrivingHandler>();
  lobby.handler = handler;
  handler.PRM = screen.root;
  handler.view.allCarsObj = stage;
  handler.view.cameraAll = menu.scene.Find("Main Camera");
  handler.realtimeEmoteId = Resources::Load<StringVariable>(emote_assets::kCurrentEmoteId);
  for (int i = 0; i < 3; ++i) {
    if (Ref<SceneObject> place =
            stage.Find(std::string(meeting_stage::kPlatform) + "/Plinth" + std::to_string(i + 1))) {
      handler.slavePos.push_back(place);
    }
  }

  kit::Label(screen, "Drive the city's traffic lawfully: the cleanest driver of four wins.", kit::metrics::kBodySize,
             kit::palette::kTextMuted)
      .Height(44);
  kit::Node cards = kit::Group(screen, "Cards", kit::Flow::Row, 30);
  cards.Height(400);
  kit::Spacer(cards).Grow();
  ParkMeetingPlayerPanel& own = AddMeetingCard(cards, "Player", true);
  handler.player = own;
  handler.ownEmoteAnim = AddMeetingBubble(own.Object());
  for (int i = 0; i < OTDrivingHandler::kOpponents; ++i) {
    ParkMeetingPlayerPanel& card = AddMeetingCard(cards, "Opponent" + std::to_string(i + 1), false);
    card.Clear("-");
    handler.opponents.push_back(card);
    handler.oppEmoteAnims.push_back(AddMeetingBubble(card.Object()));
  }
  kit::Spacer(cards).Grow();

  // Waiting and starting share one place: the tweens fade one out and the other in.
  kit::Node states = kit::Group(screen, "States", kit::Flow::Free);
  states.Height(110);
  kit::Node waiting = kit::Group(states, "Waiting", kit::Flow::Row, 16);
  waiting.Size({900, 100}).Place({0.5f, 0.5f});
  kit::Spacer(waiting).Grow();
  kit::Label(waiting, "WAITING FOR PLAYERS", kit::metrics::kHeadingSize, kit::palette::kAccent).Width(560);
  kit::Node clock = kit::Value(waiting, "QueueTimer", "60", kit::metrics::kHeadingSize, kit::palette::kText);
  clock.Width(120);
  FilledByCode(clock);
  kit::Spacer(waiting).Grow();
  handler.timeText = clock.object.Get<Text>();
  handler.waitingTween = FadeTween(waiting.object);
  kit::Node starting = kit::Label(states, "THE RACE IS STARTING", kit::metrics::kHeadingSize, kit::palette::kGood);
  starting.Size({900, 100}).Place({0.5f, 0.5f});
  starting.object.Get<Text>()->alignment = TextAnchor::MiddleCenter;
  handler.startingTween = FadeTween(starting.object);

  // The emotes the player can send to the others.
  kit::Node emotes = kit::Group(screen, "Emotes", kit::Flow::Row, 16);
  emotes.Height(96);
  kit::Spacer(emotes).Grow();
  const Ref<OTDrivingHandler> sender = handler;
  for (const char* id : kMeetingEmotes) {
    kit::ButtonNode button = kit::IconButton(emotes, std::string("Emote_") + id, 0, kit::Secondary, 88);
    SceneObject& picture = AddStretchedChild(button.object, "Picture", {10, 10, 10, 10});
    Image& face = kit::parts::AddImage(picture, Resources::Load<Sprite>(std::string("Sprites/EmoteSprites/") + id),
                                       colors::kWhite);
    face.preserveAspect = true;
    face.raycastTarget = false;
    button.OnClick([sender, emoteId = std::string(id)] {
      if (!sender) return;
      if (sender->realtimeEmoteId) sender->realtimeEmoteId->SetValue(emoteId);
      sender->SendEmote();
    });
  }
  kit::Spacer(emotes).Grow();

  kit::ButtonNode back = kit::Button(screen, "BACK", kit::Secondary, kit::icons::kBack);
  handler.backButton = back.button;
  const auto leave = [sender] {
    if (sender) sender->Back();
  };
  back.OnClick(leave);
  screen.close.OnClick(leave);

  // The banner that names each newcomer.
  kit::Node banner = kit::Panel(menu.screens, "JoinedBanner", kit::Flow::Row, {640, 90});
  banner.Place({0.5f, 1}, {0, -140});
  banner.object.Get<Image>()->raycastTarget = false;
  kit::Label(banner, "JOINED:", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(160);
  kit::Node nick = kit::Value(banner, "Nickname", "", kit::metrics::kBodySize, kit::palette::kAccent);
  FilledByCode(nick);
  lobby.JoinedText = nick.object.Get<Text>();
  lobby.JoinedTextTween = FadeTween(banner.object);
  lobby.NickTextTween = FadeTween(nick.object);
  for (const Ref<UiTween>& tween :
       {lobby.JoinedTextTween, lobby.NickTextTween, handler.waitingTween, handler.startingTween}) {
    tween->SetOpenNow(false);
  }
  screen.root.SetActive(false);

  const Ref<OTDrivingMeetingLobby> meeting = lobby;
  const Ref<SceneObject> display = stage;
  kit::ButtonNode open = kit::Button(onlineScreen, "TRAFFIC RACE", kit::Secondary, kit::icons::kCar);
  open.object.SetName("TrafficRace");
  open.OnClick([meeting, sender, display] {
    if (!meeting || !sender) return;
    if (display) display->SetActive(true);
    sender->OpenCloseParkingRaceMeetingGo();
    sender->StopAllAudio();
    meeting->StartOTDriving();
  });
}

}  // namespace zt
