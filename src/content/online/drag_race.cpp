#include "content/online/drag_race.h"

#include "content/audio/menu_sounds.h"
#include "content/kit/kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/drag_race_test.h"
#include "game/online/net/ov_realtime_chat_manager.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/shared_text_size.h"
#include "game/vehicle/drift_system.h"
#include "game/vehicle/gearbox_controls.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "game/vehicle/kvd_ui_steering_wheel_controller.h"

namespace zt {

namespace {

/// One city's strip: both cars side by side in the two lanes of one carriageway, and the line ahead of them.
struct DragStrip {
  const char* scene;
  Vec3 requester;  ///< Start markers, at the height a car stands.
  Vec3 challenged;
  Vec3 finish;    ///< The middle of the line on the road.
  float heading;  ///< Degrees about y: 0 drives along +z, 90 along +x.
};

// Both strips are 250 m of straight road: the big city's on the ring's eastern side, driven north, the ocean city's on
// its avenue, driven east.
constexpr DragStrip kStrips[] = {
    {"BigCityMeshCombine", {902.5f, 0.6f, -450}, {906, 0.6f, -450}, {904.25f, 0, -200}, 0},
    {"ocean_city_dusk", {-570, 0.6f, -61.5f}, {-570, 0.6f, -65}, {-320, 0, -63.25f}, 90},
};

constexpr float kLineWidth = 10;  ///< Metres across the road.

Asset<Mesh> FinishGantryMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    const float half = kLineWidth / 2;
    builder.SetColor(colors::kWhite)
        .Box({-half, 2.8f, 0}, {0.35f, 5.6f, 0.35f})
        .Box({half, 2.8f, 0}, {0.35f, 5.6f, 0.35f})
        .Box({0, 5.8f, 0}, {kLineWidth + 0.4f, 0.9f, 0.25f});
    return builder.Build("DragRaceGantry");
  }();
  return mesh;
}

Asset<Mesh> FinishBandMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    constexpr int kSquares = 14;
    const float square = kLineWidth / kSquares;
    for (int i = 0; i < kSquares; ++i) {
      for (int row = 0; row < 2; ++row) {
        builder.SetColor((i + row) % 2 == 0 ? colors::kWhite : Color::Hex(0x1C1E22));
        builder.Floor({-kLineWidth / 2 + square * (i + 0.5f), 0.04f, square * (row - 0.5f)}, {square, square});
      }
    }
    return builder.Build("DragRaceFinishBand");
  }();
  return mesh;
}

/// The finish line: a gantry in the accent colour over a chequered band, and the trigger across both lanes.
SceneObject& AddFinish(SceneObject& parent, const DragStrip& strip) {
  SceneObject& finish =
      parent.AddChild(std::string("Finish_") + strip.scene, strip.finish, Euler({0, strip.heading, 0}));
  finish.SetLayer(layer::kIgnoreRaycast);
  finish.Add<BoxCollider>(Vec3(kLineWidth, 4, 2), Vec3(0, 2, 0)).SetTrigger(true);
  finish.Add<DragRaceFinishTrigger>();
  AddMesh(finish, "Gantry", FinishGantryMesh(), Material::Emissive(kit::palette::kAccent, kit::palette::kAccent))
      .castShadows = false;
  AddMesh(finish, "Band", FinishBandMesh(), Material::VertexColored()).castShadows = false;
  finish.SetActive(false);
  return finish;
}

/// A side of the versus row: name, rank and level, one under the other.
struct Side {
  Ref<Text> name, title, level;
};

Side AddSide(SceneObject& row, std::string name) {
  kit::Node column = kit::Group(row, std::move(name), kit::Flow::Column, 8);
  column.Grow();
  Side side;
  side.name = kit::Value(column, "Name", "", kit::metrics::kHeadingSize).object.Get<Text>();
  side.title = kit::Value(column, "Title", "", kit::metrics::kBodySize, kit::palette::kAccent).object.Get<Text>();
  side.level = kit::Value(column, "Level", "", kit::metrics::kBodySize, kit::palette::kTextMuted).object.Get<Text>();
  for (const Ref<Text>& text : {side.name, side.title, side.level}) {
    if (!text) continue;
    text->alignment = TextAnchor::MiddleCenter;
    // Names, ranks and levels come filled in: none is a phrase of the language table.
    if (Ref<LangText> lang = text->Object().Get<LangText>()) lang->ignore = true;
  }
  return side;
}

void AddPanel(DragRaceTest& race, SceneObject& canvas) {
  kit::ModalNode panel = kit::Modal(canvas, "DragRacePanel", "DRAG RACE", {1100, 700}, true);
  race.requestPanel = panel.root;
  kit::Node versus = kit::Group(panel, "Racers", kit::Flow::Row, 24);
  versus.Height(170);
  const Side requester = AddSide(versus, "Requester");
  kit::Label(versus, "VS", kit::metrics::kTitleSize, kit::palette::kAccent).Width(120);
  const Side challenged = AddSide(versus, "Challenged");
  race.sendRequestPlayerName = requester.name;
  race.sendRequestPlayerTitleText = requester.title;
  race.sendRequestPlayerLevelText = requester.level;
  race.requestPlayerName = challenged.name;
  race.requestPlayerTitleText = challenged.title;
  race.requestPlayerLevelText = challenged.level;

  // The request: a quarter of a kilometre side by side, and the answer.
  kit::Node request = kit::Group(panel, "Request", kit::Flow::Column, 24);
  request.Grow();
  race.dragRaceDistanceObject = request.object;
  kit::Label(request, "250 m side by side. The first across the line wins.", kit::metrics::kBodySize,
             kit::palette::kTextMuted)
      .Grow();
  kit::Node status = kit::Value(request, "Status", "", kit::metrics::kSmallSize);
  status.object.SetActive(false);
  race.status = status.object.Get<Text>();
  kit::Node answers = kit::Group(request, "Answers", kit::Flow::Row, 24);
  answers.Height(kit::metrics::kButtonHeight);
  kit::Button(answers, "DECLINE", kit::Secondary, kit::icons::kClose)
      .OnClick(race, &DragRaceTest::DragRaceRequest, false)
      .Grow();
  kit::ButtonNode accept = kit::Button(answers, "ACCEPT", kit::Primary, kit::icons::kCheck);
  accept.OnClick(race, &DragRaceTest::DragRaceRequest, true).Grow();
  race.acceptIcon = accept.object.Get<Image>();
  race.acceptDefaultColor = kit::palette::kAccent;
  race.acceptedColor = kit::palette::kGood;

  // The result, the same on both sides.
  kit::Node result = kit::Group(panel, "Result", kit::Flow::Column, 16);
  result.Grow();
  race.winObject = result.object;
  kit::Node win = kit::Label(result, "YOU WON", kit::metrics::kTitleSize, kit::palette::kGood);
  kit::Node lose = kit::Label(result, "YOU LOST", kit::metrics::kTitleSize, kit::palette::kDanger);
  race.winText = win.object.Get<Text>();
  race.loseText = lose.object.Get<Text>();
  kit::Node figures = kit::Group(result, "Figures", kit::Flow::Row, 24);
  figures.Height(60);
  // The winner's time, captioned for whoever reads it, and the loser's own beside it.
  kit::Node time = kit::Group(figures, "Time", kit::Flow::Row, 24);
  time.Grow();
  kit::Node caption = kit::Label(time, "TIME", kit::metrics::kBodySize, kit::palette::kTextMuted);
  caption.object.Require<LangText>().checkForCache = false;
  race.winTimeCaption = caption.object.Get<Text>();
  race.winTimeText = kit::Value(time, "WinTime", "", kit::metrics::kHeadingSize).Grow().object.Get<Text>();
  race.winTimeObject = time.object;
  kit::Node own = kit::Group(figures, "OwnTime", kit::Flow::Row, 24);
  own.Grow();
  kit::Node ownCaption = kit::Label(own, "YOUR TIME", kit::metrics::kBodySize, kit::palette::kTextMuted);
  race.ownTimeText = kit::Value(own, "Time", "", kit::metrics::kHeadingSize).Grow().object.Get<Text>();
  race.ownTimeObject = own.object;
  kit::Node speed = kit::Group(figures, "WinnerSpeed", kit::Flow::Row, 24);
  speed.Grow();
  kit::Node speedCaption = kit::Label(speed, "WINNER'S SPEED", kit::metrics::kBodySize, kit::palette::kTextMuted);
  race.speedText = kit::Value(speed, "Speed", "", kit::metrics::kHeadingSize).Grow().object.Get<Text>();
  // The captions read in one size, each on one line. A wrapped caption would keep the width of its earlier words,
  // so that the winner's time, captioned "TIME" after a won race, shrank to a speck after a lost one.
  SharedTextSize& captions = figures.object.Add<SharedTextSize>();
  for (const kit::Node& node : {caption, ownCaption, speedCaption}) {
    Ref<Text> text = node.object.Get<Text>();
    text->wrap = false;
    captions.texts.push_back(text);
  }
  kit::Button(result, "OK", kit::Primary, kit::icons::kCheck).OnClick([root = Ref<SceneObject>(panel.root)] {
    root->SetActive(false);
  });
  result.object.SetActive(false);

  // Closing a request declines it; closing a result only closes.
  panel.close.OnClick([race = Ref<DragRaceTest>(race), request = Ref<SceneObject>(request.object),
                       root = Ref<SceneObject>(panel.root)] {
    if (request->ActiveSelf() && race->currentInfo && !race->IsRequester()) {
      race->DragRaceRequest(false);
    } else {
      root->SetActive(false);
    }
  });
  panel.root.SetActive(false);

  // The challenger's side while the other player thinks it over: in the band between the controls along the top,
  // which end 185 from the top, and the name plate over the own car, which begins about 305 down; short of the round
  // buttons on the right.
  kit::Node waiting = kit::Panel(canvas, "DragRaceWaiting", kit::Flow::Row, {700, 84});
  waiting.Place({0.5f, 1}, {0, -198});
  kit::Icon(waiting, kit::icons::kTimer, 44, kit::palette::kAccent).Width(56);
  kit::Label(waiting, "Waiting for your opponent's answer...", kit::metrics::kBodySize).Grow();
  waiting.object.SetActive(false);
  race.waitingAnswer = waiting.object;
}

/// The start's count in the middle of the screen, over a darker copy a little offset.
void AddCountdown(DragRaceTest& race, SceneObject& canvas) {
  kit::Node holder = kit::Group(canvas, "DragRaceCountdown", kit::Flow::Free, 0);
  // Over the own car's rear window, below the name tags that float over the cars.
  holder.Size({400, 300}).Place({0.5f, 0.5f}, {0, -20});
  kit::Node outline = kit::Label(holder, "", 220, Color::Hex(0x000000, 0.55f));
  outline.Size({400, 300}).Place({0.5f, 0.5f}, {6, -6});
  kit::Node count = kit::Label(holder, "", 220, kit::palette::kAccent);
  count.Size({400, 300}).Place({0.5f, 0.5f});
  for (const kit::Node& node : {outline, count}) {
    Ref<Text> text = node.object.Get<Text>();
    text->alignment = TextAnchor::MiddleCenter;
    if (Ref<LangText> lang = node.object.Get<LangText>()) lang->ignore = true;
  }
  race.dragRaceCountDownText = count.object.Get<Text>();
  race.dragRaceCountDownOutlineText = outline.object.Get<Text>();
  count.object.SetActive(false);
  outline.object.SetActive(false);
}

/// The driving screen's drag race button, one step left of the players button in the same row: it opens the player
/// list, whose rows challenge.
void AddDragRaceButton(SceneObject& object, SceneObject& services, SceneObject& canvas) {
  kit::ButtonNode open = kit::IconButton(canvas, "DragRaceButton", kit::icons::kTimer);
  Vec2 at{-320, -200};
  if (Ref<SceneObject> players = canvas.Find("PlayersButton")) {
    const RectTransform& beside = *players->Get<RectTransform>();
    at = beside.AnchoredPosition() - Vec2(beside.SizeDelta().x + 20, 0);
    // Drawn with the driving buttons, under the panels that open over them.
    open.object.SetSiblingIndex(players->SiblingIndex() + 1);
  }
  open.Place({1, 1}, at);
  if (Ref<OVRealtimeChatManager> chat = services.Get<OVRealtimeChatManager>()) {
    open.OnClick(chat, &OVRealtimeChatManager::OnClick_ToPlayersPanel);
  }
  object.Add<DragRaceUIButton>().btn = open.object;
}

/// What the race locks on the driving screen: the lever until the start, steering by touch, and the switches that
/// would stop the engine, hold a speed or change the gearbox mid-race. The screen has one engine switch, no pair of
/// start and stop buttons, so it is locked with the others.
void TakeDrivingControls(DragRaceTest& race, SceneObject& hud) {
  Ref<KVD_MobileButtons> input = hud.Get<KVD_MobileButtons>();
  race.mobileButtons = input;
  race.burnOff = hud.Get<driftsystem>();
  if (Ref<TripGear> lever = hud.GetInChildren<TripGear>(Inactive::Include)) race.gearScroll = lever->otoGearScroll;
  if (input) {
    race.steeringWheel = input->steeringWheel;
    for (const Ref<KVD_UIController>& pedal : {input->leftButton, input->rightButton}) {
      if (pedal) race.raycastImages.push_back(pedal->Object().Get<Image>());
    }
    if (input->steeringWheel) race.raycastImages.push_back(input->steeringWheel->Object().Get<Image>());
  }
  for (const char* name : {"Engine", "Cruise", "GearMode", "DriftButton", "BurnoutButton"}) {
    if (Ref<SceneObject> control = hud.FindDescendant(name)) {
      Ref<KVD_KeyButton> button = control->Get<KVD_KeyButton>();
      if (!button) continue;
      // Through its group a locked switch also looks locked.
      control->GetOrAdd<CanvasGroup>();
      race.interactableCloseButtons.push_back(button);
    }
  }
}

}  // namespace

void AddDragRace(SceneObject& services, SceneObject& canvas, SceneObject& hud) {
  SceneObject& object = services.AddChild("DragRace");
  // Built dormant, the table is filled before the controller wakes and takes its own city's strip.
  DragRaceTest& race = object.Add<DragRaceTest>();
  object.Add<DragRaceRelayController>();
  race.sound = object.Add<AudioSource>();
  race.countdownTune = Resources::Load<AudioClip>(kDragRaceCountdownTune);
  race.resultTune = Resources::Load<AudioClip>(kDragRaceResultTune);
  SceneObject& strips = services.AddChild("DragStrips");
  for (const DragStrip& strip : kStrips) {
    const Quat heading = Euler({0, strip.heading, 0});
    SceneObject& first = strips.AddChild(std::string("Start1_") + strip.scene, strip.requester, heading);
    SceneObject& second = strips.AddChild(std::string("Start2_") + strip.scene, strip.challenged, heading);
    race.ScenePositionReferences[strip.scene] = {first, second, AddFinish(strips, strip)};
  }
  AddPanel(race, canvas);
  AddCountdown(race, canvas);
  // The room's lists close when the racers are placed, so that nothing covers the count and the strip.
  for (const char* panel : {"PlayersPanel", "ChatPanel"}) {
    if (Ref<SceneObject> open = canvas.Find(panel)) race.closePhoneObjects.push_back(open);
  }
  // The challenger's notice belongs to the driving screen: the player list, where the challenge was made, covers it.
  if (Ref<SceneObject> list = canvas.Find("PlayersPanel"); list && race.waitingAnswer) {
    race.waitingAnswer->SetSiblingIndex(list->SiblingIndex());
  }
  // The phone closes to its button, which stays within reach.
  if (Ref<SceneObject> body = hud.Find("Phone/PhoneBody")) race.closePhoneObjects.push_back(body);
  race.phonoMiniObject = hud.Find("Phone/PhoneButton");
  AddDragRaceButton(object, services, canvas);
  TakeDrivingControls(race, hud);
}

}  // namespace zt
