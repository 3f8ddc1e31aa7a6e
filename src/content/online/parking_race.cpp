#include "content/online/parking_race.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/levels/level_templates.h"
#include "content/online/race_menu.h"
#include "content/online/room_hud.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/animator.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/scene_components.h"
#include "game/core/scene_loader.h"
#include "game/online/parking/park_race_bus_stop_script.h"
#include "game/online/parking/park_race_intro.h"
#include "game/online/parking/park_race_result_screen.h"
#include "game/online/parking/park_race_start_point_script.h"
#include "game/online/parking/parkin_race_game_datas.h"
#include "game/online/parking/parking_race_scenery.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_dashboard_inputs.h"

namespace zt {

namespace {

// The harbour deck lies off the ocean city's sea wall, clear of its streets and traffic: two courses side by side,
// level A to the west and level B, its mirror image, to the east.
constexpr float kDeckTop = 0.3f;
constexpr float kDeckZ = 352;
constexpr float kCourseX = 66;            ///< Distance of each course's middle from the deck's.
constexpr Vec2 kCourseHalf{60, 55};       ///< Metres.
constexpr Vec2 kBay{2.8f, 6};             ///< Width and length.
constexpr float kLateralTolerance = 0.7f;  ///< Metres across the bay.
constexpr float kLengthTolerance = 1.4f;   ///< Metres along it.
constexpr float kHeadingTolerance = 10;    ///< Degrees.

/// A bay of a course, in the course's own frame: where, and the way a car stands in it (either way round).
struct BayPlace {
  Vec2 at;
  float carYaw;
};

// Each bay keeps a clear run of 22 m on both of its ends, so that a car can line up from either side. More bays than
// 90 seconds allow, so that the last one, which never scores, is never reached.
constexpr BayPlace kBays[] = {{{-24, -36}, 90}, {{24, -36}, 90}, {{0, 36}, 90},   {{-24, 36}, 90}, {{24, 36}, 90},
                              {{-42, 12}, 0},   {{-21, -12}, 0}, {{0, 0}, 0},     {{21, 12}, 0},   {{42, -12}, 0}};
constexpr Vec2 kStart{0, -41};
constexpr const char* kParkedModels[] = {"golf", "civic", "arteon", "fiat", "i20"};

Vec3 OnDeck(float courseSide, Vec2 at, float height = kDeckTop) {
  return {courseSide * kCourseX + courseSide * at.x, height, kDeckZ + at.y};
}

Ref<Text> TextOf(const kit::Node& node) { return node.object.Get<Text>(); }
Ref<Image> ImageOf(const kit::Node& node) { return node.object.Get<Image>(); }

/// Keeps a text as the game writes it: names, scores and times.
kit::Node Untranslated(kit::Node node) {
  if (Ref<LangText> lang = node.object.Get<LangText>()) lang->ignore = true;
  return node;
}

// ---------------------------------------------------------------------------------------------------------------
// Pictures

/// A fault: a car's front against a wall, white so that the scoreboard tints it.
Asset<Sprite> FaultPicture() {
  return Sprite::Painted(
      96, 96,
      [](Painter& painter) {
        painter.Circle({48, 48}, 44).Stroke(colors::kWhite, 6);
        painter.Icon(0xE531, {48, 50}, 58).Fill(colors::kWhite);
      },
      "ParkingFault");
}

// ---------------------------------------------------------------------------------------------------------------
// The deck and its courses

void AddSolid(SceneObject& parent, const char* name, Vec3 centre, Vec3 size, int layer) {
  SceneObject& block = parent.AddChild(name, centre);
  block.SetLayer(layer);
  block.Add<BoxCollider>(size);
}

/// The deck on its piers, its railings and lamps, the causeway to the promenade and the wall between the courses.
void AddDeck(SceneObject& parent) {
  SceneObject& deck = parent.AddChild("HarbourDeck");
  const Vec2 half{2 * kCourseX, kCourseHalf.y + 1};
  MeshBuilder slab;
  slab.SetColor(Color::Hex(0x6B6F75)).Box({0, kDeckTop - 0.9f, kDeckZ}, {2 * half.x + 2, 1.8f, 2 * half.y + 2});
  slab.SetColor(Color::Hex(0x5A6068)).Floor({0, kDeckTop + 0.005f, kDeckZ}, {2 * half.x, 2 * half.y});
  // Piers down into the sea, and the causeway from the sea wall.
  for (float x = -half.x; x <= half.x; x += 22) {
    for (float z : {kDeckZ - half.y, kDeckZ + half.y}) slab.SetColor(Color::Hex(0x55595F)).Box({x, -3, z}, {1.6f, 6, 1.6f});
  }
  slab.SetColor(Color::Hex(0x6B6F75)).Box({0, kDeckTop - 0.5f, (262 + kDeckZ - half.y) / 2}, {14, 1, kDeckZ - half.y - 262});
  AddMesh(deck, "Slab", slab.Build("HarbourDeck"), Material::VertexColored());
  AddSolid(deck, "Ground", {0, kDeckTop - 0.5f, kDeckZ}, {2 * half.x + 2, 1, 2 * half.y + 2}, layer::kDefault);

  // Railings round the deck and the wall between the two courses: they stop a car, and a touch is a fault.
  MeshBuilder rails;
  const auto rail = [&](Vec3 centre, Vec3 size, Color color) {
    rails.SetColor(color).Box(centre, size);
    AddSolid(deck, "Railing", centre + Vec3(0, 0.4f, 0), size + Vec3(0, 0.8f, 0), layer::kBuildings);
  };
  const Color steel = Color::Hex(0xD9DCE0), concrete = Color::Hex(0xB9B2A6);
  rail({0, kDeckTop + 0.5f, kDeckZ - half.y}, {2 * half.x, 1, 0.4f}, steel);
  rail({0, kDeckTop + 0.5f, kDeckZ + half.y}, {2 * half.x, 1, 0.4f}, steel);
  rail({-half.x, kDeckTop + 0.5f, kDeckZ}, {0.4f, 1, 2 * half.y}, steel);
  rail({half.x, kDeckTop + 0.5f, kDeckZ}, {0.4f, 1, 2 * half.y}, steel);
  rail({0, kDeckTop + 0.6f, kDeckZ}, {2 * (kCourseX - kCourseHalf.x) - 1, 1.2f, 2 * half.y}, concrete);
  AddMesh(deck, "Railings", rails.Build("HarbourRailings"), Material::VertexColored());

  // Lamps along the railings and the middle wall, lit at dusk.
  MeshBuilder posts, heads;
  for (float x = -half.x + 10; x < half.x; x += 24) {
    for (float z : {kDeckZ - half.y + 0.6f, kDeckZ + half.y - 0.6f}) {
      posts.SetColor(Color::Hex(0x2F3338)).Cylinder({x, kDeckTop, z}, {x, kDeckTop + 6, z}, 0.12f, 6);
      heads.SetColor(colors::kWhite).Box({x, kDeckTop + 6.1f, z}, {0.9f, 0.25f, 0.5f});
    }
  }
  for (float z = kDeckZ - half.y + 12; z < kDeckZ + half.y; z += 22) {
    posts.SetColor(Color::Hex(0x2F3338)).Cylinder({0, kDeckTop + 1.2f, z}, {0, kDeckTop + 6, z}, 0.12f, 6);
    heads.SetColor(colors::kWhite).Box({0, kDeckTop + 6.1f, z}, {0.5f, 0.25f, 0.9f});
  }
  AddMesh(deck, "LampPosts", posts.Build("HarbourLampPosts"), Material::VertexColored());
  AddMesh(deck, "LampHeads", heads.Build("HarbourLampHeads"),
          Material::Emissive(Color::Hex(0xFFE3A8), Color::Hex(0xFFD27A)))
      .castShadows = false;
}

/// A course's markings: its edge line, the bays' outlines painted on the deck and the start box.
void AddCourseMarkings(SceneObject& content, float side) {
  MeshBuilder lines;
  lines.SetColor(Color::Hex(0xE8E4D8));
  const Vec3 centre = OnDeck(side, {0, 0}, kDeckTop + 0.02f);
  for (float z : {-1.0f, 1.0f}) lines.Floor(centre + Vec3(0, 0, z * (kCourseHalf.y - 3)), {2 * kCourseHalf.x - 6, 0.2f});
  for (float x : {-1.0f, 1.0f}) lines.Floor(centre + Vec3(x * (kCourseHalf.x - 3), 0, 0), {0.2f, 2 * kCourseHalf.y - 6});
  for (const BayPlace& bay : kBays) {
    const Vec3 at = OnDeck(side, bay.at, kDeckTop + 0.015f);
    const bool alongZ = bay.carYaw == 0;
    const Vec2 size = alongZ ? Vec2(kBay.x + 0.6f, kBay.y + 0.6f) : Vec2(kBay.y + 0.6f, kBay.x + 0.6f);
    lines.SetColor(Color::Hex(0x474C54)).Floor(at, size);
  }
  const Vec3 start = OnDeck(side, kStart, kDeckTop + 0.02f);
  lines.SetColor(Color::Hex(0xFFB020)).Floor(start + Vec3(0, 0, 3.2f), {3.6f, 0.3f});
  lines.Floor(start + Vec3(0, 0, -3.2f), {3.6f, 0.3f});
  AddMesh(content, "Markings", lines.Build(side < 0 ? "ParkingMarkingsA" : "ParkingMarkingsB"),
          Material::VertexColored())
      .castShadows = false;
}

/// The parked cars' paints: everyday colours, so that the players' own cars stand out.
const std::vector<Color>& ParkedPaints() {
  static const std::vector<Color> paints = {Color::Hex(0xE8E8E4), Color::Hex(0xA9AEB3), Color::Hex(0x3A3F45),
                                            Color::Hex(0x1F3A5F), Color::Hex(0x7A1F24), Color::Hex(0x2F4F3A),
                                            Color::Hex(0xC9B48A), Color::Hex(0x6E8FAF)};
  return paints;
}

/// The cars parked along a course's far edges; they stand in the way of a careless driver.
void AddParkedRow(SceneObject& content, float side, Random& random) {
  ParkingCarSpawnPointCreator& row = content.Add<ParkingCarSpawnPointCreator>();
  int number = side < 0 ? 0 : 20;
  for (float z : {-1.0f, 1.0f}) {
    for (float x = -48; x <= 48; x += 12) {
      // The start stays clear.
      if (random.Chance(0.35f) || (z < 0 && std::abs(x) < 14)) continue;
      const Vec3 at = OnDeck(side, {x, z * (kCourseHalf.y - 5.5f)});
      SceneObject* car =
          AddParkedCar(content, random.Pick(kParkedModels), at, Euler(0, z > 0 ? 0.0f : 180.0f, 0), number++);
      if (!car) continue;
      car->Add<CarColor>().carColors = ParkedPaints();
      row.Cars.emplace_back(car);
    }
  }
}

/// A course's stops: one object each, with its area lying across the car that parks in it.
std::vector<Ref<SceneObject>> AddStops(SceneObject& parent, float side, ParkRaceStartPointScript& race) {
  std::vector<Ref<SceneObject>> stops;
  int number = 0;
  for (const BayPlace& bay : kBays) {
    SceneObject& stop = parent.AddChild("Stop" + std::to_string(number), OnDeck(side, bay.at), Euler(0, bay.carYaw, 0));
    stop.Add<ParkRaceBusStopScript>().startPoint = Ref<SceneObject>(&race.Object());
    const bool alongZ = bay.carYaw == 0;
    const Vec2 tolerance = alongZ ? Vec2(kLateralTolerance, kLengthTolerance) : Vec2(kLengthTolerance, kLateralTolerance);
    AddStopArea(
        stop, [](SceneObject& area) -> BusStopAreaScript& { return area.Add<ParkRaceBusStopAreaScript>(); }, kBay,
        tolerance, kHeadingTolerance, ++number);
    stops.emplace_back(&stop);
  }
  return stops;
}

Ref<SceneObject> AddPose(SceneObject& parent, const char* name, float side, Vec2 at) {
  return Ref<SceneObject>(&parent.AddChild(name, OnDeck(side, at, kDeckTop + 0.6f), Euler(0, 0, 0)));
}

/// The arrow over the car that points at the open stop: a flat amber chevron.
void AddArrow(SceneObject& rig) {
  SceneObject& arrow = rig.AddChild("arrow", Vec3(0, 3.3f, 0));
  MeshBuilder chevron;
  chevron.SetColor(colors::kWhite)
      .Polygon({{0, 0, 1.3f}, {0.9f, 0, -0.5f}, {0, 0, -0.1f}, {-0.9f, 0, -0.5f}}, kUp);
  MeshRenderer& shape = AddMesh(arrow, "Chevron", chevron.Build("ParkingArrow"),
                                Material::Emissive(Color::Hex(0xFFB020), Color::Hex(0xFF9A10)));
  shape.castShadows = false;
  arrow.SetActive(false);
}

/// The intro: a camera that sweeps over both courses while the players' cards show.
SceneObject& AddIntroCamera(SceneObject& parent) {
  SceneObject& intro = parent.AddChild("Intro");
  SceneObject& eye = intro.AddChild("IntroCamera");
  Camera& camera = eye.Add<Camera>();
  camera.fieldOfView = 50;
  camera.farClip = 900;
  camera.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap, layer::kMainMap);
  camera.depth = 5;
  Ref<SceneObject> moved = eye;
  Animator& animator = intro.Add<Animator>();
  animator.states = {{.name = "Fly",
                      .seconds = static_cast<float>(ParkinRaceGameDatas::kIntroSeconds),
                      .pose = [moved](float t) {
                        if (!moved) return;
                        const float turn = (-40 + 80 * t) * kDegToRad;
                        const Vec3 centre{0, kDeckTop, kDeckZ};
                        const Vec3 at = centre + Vec3(std::sin(turn) * 120, 46 - 14 * t, -std::cos(turn) * 120);
                        moved->SetPosition(at);
                        moved->LookAt(centre);
                      }}};
  ParkRaceCameraAnim& anim = intro.Add<ParkRaceCameraAnim>();
  anim.klipLength = static_cast<float>(ParkinRaceGameDatas::kIntroSeconds);
  Ref<Animator> player = animator;
  anim.AnimationStarted.Bind(anim, [player] {
    if (player) player->Play("Fly");
  });
  intro.SetActive(false);
  return intro;
}

// ---------------------------------------------------------------------------------------------------------------
// The screens

/// One row of the scoreboard: icon, name, score and the fault images.
void AddScoreRow(SceneObject& parent, const char* name, bool own, Ref<Image>& icon, Ref<Text>& nickname,
                 Ref<Text>& score, std::vector<Ref<Image>>& faults) {
  kit::Node row = kit::Group(parent, name, kit::Flow::Row, 12);
  row.Height(64);
  kit::parts::AddImage(row, kit::parts::Rounded(14), own ? kit::palette::kAccent.WithAlpha(0.18f) : kit::palette::kRaised);
  kit::Node picture = kit::Picture(row, "Icon", kit::parts::PlayerPicture("ParkingPlayer"));
  picture.Width(56);
  ImageOf(picture)->preserveAspect = true;
  icon = ImageOf(picture);
  kit::Node player = Untranslated(kit::Value(row, "Name", "", kit::metrics::kBodySize));
  player.Grow();
  nickname = TextOf(player);
  kit::Node points = Untranslated(kit::Value(row, "Score", "0", kit::metrics::kHeadingSize, kit::palette::kAccent));
  points.Width(60);
  score = TextOf(points);
  kit::Node marks = kit::Group(row, "Faults", kit::Flow::Row, 4);
  marks.Width(3 * 44 + 8);
  for (int i = 0; i < 3; ++i) {
    kit::Node mark = kit::Picture(marks, "Fault" + std::to_string(i), FaultPicture());
    mark.Width(44);
    ImageOf(mark)->color = kit::palette::kTextMuted.WithAlpha(0.7f);
    faults.push_back(ImageOf(mark));
  }
}

/// The scoreboard at the top: the clock over the two rows, and the own fault count.
void AddScoreboard(SceneObject& canvas, ParkinRaceGameDatas& board, ParkRaceStartPointScript& race) {
  // Under the top row of driving switches.
  kit::Node panel = kit::Panel(canvas, "Scoreboard", kit::Flow::Column, {640, 250});
  panel.Place({0.5f, 1}, {0, -200});
  kit::Node clock = kit::Group(panel, "Clock", kit::Flow::Row, 6);
  clock.Height(56);
  kit::Spacer(clock).Grow();
  kit::Icon(clock, kit::icons::kTimer, 40, kit::palette::kAccent).Width(48);
  kit::Node times = kit::Group(clock, "TimeCounter", kit::Flow::Row, 2);
  times.Width(190);
  Untranslated(kit::Value(times, "Min", "01", kit::metrics::kHeadingSize)).Width(52);
  kit::Value(times, "Colon", ":", kit::metrics::kHeadingSize).Width(14);
  Untranslated(kit::Value(times, "Sec", "30", kit::metrics::kHeadingSize)).Width(52);
  kit::Value(times, "Dot", ".", kit::metrics::kHeadingSize).Width(14);
  Untranslated(kit::Value(times, "MlSec", "000", kit::metrics::kBodySize, kit::palette::kTextMuted)).Width(58);
  board.timeCounter = times.object;
  kit::Node lives = Untranslated(kit::Value(clock, "Faults", "0/3", kit::metrics::kBodySize, kit::palette::kTextMuted));
  lives.Width(70);
  race.lifetext = TextOf(lives);
  kit::Spacer(clock).Grow();
  AddScoreRow(panel, "Own", true, board.firstplayerIcon, board.firstplayerNickname, board.firstplayerScore,
              board.firstplayerFaults);
  AddScoreRow(panel, "Opponent", false, board.secondplayerIcon, board.secondplayerNickname, board.secondplayerScore,
              board.secondplayerFaults);

  kit::Node hint = kit::Panel(canvas, "StopHint", kit::Flow::Row, {720, 70});
  hint.Place({0.5f, 1}, {0, -462});
  kit::Icon(hint, kit::icons::kCar, 36, kit::palette::kAccent).Width(48);
  kit::Label(hint, "Stop inside the glowing bay, lined up with it.", kit::metrics::kSmallSize).Grow();
  board.f150 = hint.object;
  hint.object.SetActive(false);
}

void AddWaitingPanel(SceneObject& canvas, ParkinRaceGameDatas& board) {
  kit::Node panel = kit::Panel(canvas, "WaitingOpponent", kit::Flow::Column, {780, 210});
  panel.Place({0.5f, 0.5f});
  kit::Label(panel, "PARKING RACE", kit::metrics::kTitleSize, kit::palette::kAccent).Grow();
  kit::Node line = kit::Label(panel, "Waiting for your opponent...", kit::metrics::kBodySize, kit::palette::kTextMuted);
  board.WaitingOpponent = panel.object;
  board.WaitOther = line.object;
}

/// A player's card of the intro: icon, name and club badge.
void AddIntroCard(SceneObject& parent, const char* name, ParkRaceIntroCard& card) {
  kit::Node side = kit::Panel(parent, name, kit::Flow::Column, {460, 420});
  kit::Node picture = kit::Picture(side, "Icon", kit::parts::PlayerPicture("ParkingPlayer"));
  picture.Height(220);
  ImageOf(picture)->preserveAspect = true;
  card.icon = ImageOf(picture);
  kit::Node player = Untranslated(kit::Value(side, "Name", "", kit::metrics::kHeadingSize));
  player.Grow();
  card.name = TextOf(player);
  kit::Node club = kit::Label(side, "CLUB MEMBER", kit::metrics::kSmallSize, kit::palette::kGold);
  club.Height(36);
  card.clubBadge = club.object;
  club.object.SetActive(false);
}

void AddIntroCards(SceneObject& intro, ParkinRaceGameDatas& board) {
  kit::Node canvas = kit::Canvas("IntroCanvas", 12);
  canvas.object.SetParent(intro);
  kit::Node title = kit::Label(canvas, "PARKING RACE", kit::metrics::kTitleSize, kit::palette::kAccent);
  title.Size({900, 90}).Place({0.5f, 1}, {0, -60});
  TextOf(title)->alignment = TextAnchor::MiddleCenter;
  // Under the scoreboard, which stays on through the intro, with its second row clear.
  kit::Node row = kit::Group(canvas, "Cards", kit::Flow::Row, 60);
  row.Size({1120, 420}).Place({0.5f, 0.38f}, {0, -60});
  AddIntroCard(row, "First", board.player1);
  kit::Value(row, "Vs", "VS", 100, kit::palette::kAccent).Width(140);
  AddIntroCard(row, "Second", board.player2);
  kit::Node line = kit::Label(canvas, "Park in more bays than your opponent. Every crash is a fault.",
                              kit::metrics::kBodySize, kit::palette::kText);
  line.Size({1300, 60}).Place({0.5f, 0}, {0, 90});
}

void AddCountdown(SceneObject& canvas, ParkinRaceGameDatas& board) {
  kit::Node holder = kit::Group(canvas, "CounterDown", kit::Flow::Free, 0);
  // Over the road ahead, clear of the scoreboard.
  holder.Size({240, 240}).Place({0.5f, 0.5f}, {0, -40});
  kit::Node panel = kit::Group(holder, "CountdownPanel", kit::Flow::Free, 0);
  panel.Size({220, 220}).Place({0.5f, 0.5f});
  kit::parts::AddImage(panel, kit::parts::Disc(), kit::palette::kPanel);
  kit::Node count = Untranslated(kit::Value(panel, "Count", "3", 120, kit::palette::kAccent));
  count.Size({220, 170}).Place({0.5f, 0.5f});
  ParkRaceCounterDown& counter = holder.object.Add<ParkRaceCounterDown>();
  counter.CountdownPanel = panel.object;
  counter.CounterText = TextOf(count);
  // The race clock starts on "GO", with the engine.
  Ref<ParkinRaceGameDatas> scoreboard = board;
  counter.Finished.Bind(counter, [scoreboard] {
    if (!scoreboard) return;
    scoreboard->timeSet();
    scoreboard->TimerStart();
    if (Ref<ParkRaceStartPointScript> race = ParkRaceStartPointScript::activeScript) race->StartEngine();
  });
  board.CounterDown = holder.object;
  holder.object.SetActive(false);
}

/// The result screen's panel, in the middle of the screen.
constexpr Vec2 kResultSize{1080, 760};

/// A rematch panel: an opaque sheet as wide as the result, laid over the result's own buttons so that only
/// its own can be read and pressed. It stands inside the result's lower edge, clear of the reward above.
kit::Node RematchSheet(SceneObject& canvas, const char* name) {
  constexpr Vec2 size{kResultSize.x - 40, 200};
  kit::Node sheet = kit::Panel(canvas, name, kit::Flow::Column, size);
  sheet.Place({0.5f, 0.5f}, {0, (size.y - kResultSize.y) / 2 + 16});
  sheet.object.Require<Image>().color = kit::palette::kPanel.WithAlpha(1);
  return sheet;
}

/// The rematch panels over the result: the request that came in, and the own request waiting for its answer.
void AddRematchPanels(SceneObject& canvas, ParkinRaceGameDatas& board, ParkReturnToLobby& lobby) {
  kit::Node request = RematchSheet(canvas, "RematchRequest");
  kit::Label(request, "Your opponent wants a rematch.", kit::metrics::kBodySize).Grow();
  kit::Node answers = kit::Group(request, "Answers", kit::Flow::Row, 24);
  answers.Height(kit::metrics::kButtonHeight);
  const Ref<SceneObject> requestRoot = request.object;
  kit::Button(answers, "ACCEPT", kit::Primary, kit::icons::kCheck).OnClick([lobbyRef = Ref(&lobby), requestRoot] {
    if (lobbyRef) lobbyRef->ReplyRequestRematch(true);
    if (requestRoot) requestRoot->SetActive(false);
  });
  kit::Button(answers, "DECLINE", kit::Secondary, kit::icons::kClose).OnClick([lobbyRef = Ref(&lobby), requestRoot] {
    if (lobbyRef) lobbyRef->ReplyRequestRematch(false);
    if (requestRoot) requestRoot->SetActive(false);
  });
  board.RematchRequest = request.object;
  request.object.SetActive(false);

  kit::Node waiting = RematchSheet(canvas, "SendRequestWaitPanel");
  kit::Label(waiting, "Waiting for your opponent's answer...", kit::metrics::kBodySize).Grow();
  const Ref<SceneObject> waitingRoot = waiting.object;
  kit::Button(waiting, "WITHDRAW", kit::Secondary, kit::icons::kClose).OnClick([lobbyRef = Ref(&lobby), waitingRoot] {
    if (lobbyRef) lobbyRef->CancelGameRequest();
    if (waitingRoot) waitingRoot->SetActive(false);
  });
  board.SendRequestWaitPanel = waiting.object;
  waiting.object.SetActive(false);
}

void AddResultScreen(SceneObject& canvas, ParkinRaceGameDatas& board, ParkReturnToLobby& lobby) {
  kit::ModalNode modal = kit::Modal(canvas, "ResultScreen", "RACE RESULT", kResultSize, true);
  ParkRaceResultScreen& result = modal.root.Add<ParkRaceResultScreen>();
  result.ParkData = board;
  kit::Node titles = kit::Group(modal, "Titles", kit::Flow::Free, 0);
  titles.Height(130);
  const auto title = [&](const char* name, std::string_view text, Ref<Text>& into) {
    kit::Node label = kit::Label(titles, text, 96, kit::palette::kText);
    label.object.SetName(name);
    label.Size({1000, 130}).Place({0.5f, 0.5f});
    into = TextOf(label);
    into->alignment = TextAnchor::MiddleCenter;
    label.object.SetActive(false);
  };
  title("TitleWin", "YOU WIN", result.TitleWin);
  title("TitleDraw", "DRAW", result.TitleDraw);
  title("TitleLost", "YOU LOST", result.TitleLost);
  // Both players' stops, the own on the left.
  kit::Node score = kit::Group(modal, "Score", kit::Flow::Row, 24);
  score.Height(90);
  kit::parts::AddImage(score, kit::parts::Rounded(18), kit::palette::kRaised);
  kit::Node own = Untranslated(kit::Value(score, "Own", "", kit::metrics::kHeadingSize));
  own.Grow();
  kit::Node stops = Untranslated(kit::Value(score, "Stops", "0 : 0", kit::metrics::kTitleSize, kit::palette::kAccent));
  stops.Width(220);
  kit::Node other = Untranslated(kit::Value(score, "Other", "", kit::metrics::kHeadingSize));
  other.Grow();
  result.OwnName = TextOf(own);
  result.OtherName = TextOf(other);
  result.ScoreLabel = TextOf(stops);
  const kit::parts::RewardRowNode reward = kit::parts::RewardRow(
      modal, {{"Gold", kit::icons::kGold, kit::palette::kGold}, {"Xp", kit::icons::kStar, kit::palette::kAccent}}, true);
  result.GoldLabel = reward.amounts[0];
  result.XpLabel = reward.amounts[1];
  result.WinTiedScreen = reward.row;
  kit::Spacer(modal).Grow();
  kit::Node actions = kit::Group(modal, "Actions", kit::Flow::Row, 24);
  actions.Height(kit::metrics::kButtonHeight);
  const Ref<SceneObject> waiting = board.SendRequestWaitPanel;
  kit::ButtonNode rematch = kit::Button(actions, "REMATCH", kit::Primary, kit::icons::kRefresh);
  rematch.OnClick([lobbyRef = Ref(&lobby), waiting] {
    if (lobbyRef) lobbyRef->ResetGameRequest();
    if (waiting) waiting->SetActive(true);
  });
  kit::Button(actions, "MAIN MENU", kit::Secondary, kit::icons::kHome)
      .OnClick(lobby, &ParkReturnToLobby::OnClick_ReturnToMainMenu);
  modal.close.OnClick(lobby, &ParkReturnToLobby::OnClick_ReturnToMainMenu);
  lobby.InviteButton = &rematch.button;
  lobby.ResultScreen = modal.root;
  board.ResultScreen = modal.root;
  modal.root.SetActive(false);
}

void BuildParkingRace(Scene& scene) {
  SceneObject& services = scene.Add("ParkingServices");
  services.Add<SceneLoader>();
  ParkReturnToLobby& lobby = services.Add<ParkReturnToLobby>();

  const auto [rig, hud] = AddRaceDriving(scene);
  AddArrow(rig);

  SceneObject& root = scene.Add("ParkingRace");
  root.Add<ParkRaceSingleton>();
  root.Add<ParkingRaceReflection>();
  AddDeck(root);
  SceneObject& start = root.AddChild("StartPoint", OnDeck(-1, kStart));
  MeshBuilder pad;
  pad.SetColor(Color::Hex(0xFFB020)).Cylinder({0, 0.02f, 0}, {0, 0.06f, 0}, 1.2f, 16);
  start.Add<MeshRenderer>(pad.Build("ParkingStartPad"), Material::Unlit(Color::Hex(0xFFB020)));
  ParkRaceStartPointScript& race = start.Add<ParkRaceStartPointScript>();
  root.Get<ParkRaceSingleton>()->startPoint = Ref<SceneObject>(&start);
  race.camera = Ref<SceneObject>(&rig);
  race.input = hud.GetInChildren<KVD_DashboardInputs>(Inactive::Include);
  race.life = race.lifemax = 3;

  Random random(33);
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& content = root.AddChild(side < 0 ? "LevelA_content" : "LevelB_content");
    AddCourseMarkings(content, side);
    AddParkedRow(content, side, random);
    SceneObject& stops = root.AddChild(side < 0 ? "LevelA" : "LevelB");
    (side < 0 ? race.LevelA : race.LevelB) = AddStops(stops, side, race);
    (side < 0 ? race.LevelA_content : race.LevelB_content) = Ref<SceneObject>(&content);
    (side < 0 ? race.spawn1 : race.spawn2) = AddPose(root, side < 0 ? "Spawn1" : "Spawn2", side, kStart);
    (side < 0 ? race.anim_spawn1 : race.anim_spawn2) =
        AddPose(root, side < 0 ? "AnimSpawn1" : "AnimSpawn2", side, kStart);
  }

  kit::Node canvas = kit::Canvas("ParkingCanvas", 10);
  // The horn, sirens and emotes that the others hear and see from the own car.
  AddRoomHud(canvas, hud);
  ParkinRaceGameDatas& board = root.Add<ParkinRaceGameDatas>();
  race.ParkingRaceGameDatas = board;
  board.KVDCANVAS = Ref<SceneObject>(&hud);
  board.KVDCAMMM = Ref<SceneObject>(&rig);
  board.fault = kit::palette::kDanger;
  AddScoreboard(canvas, board, race);
  AddWaitingPanel(canvas, board);
  SceneObject& intro = AddIntroCamera(root);
  AddIntroCards(intro, board);
  // Black over the cut from the intro's camera to the race's, clearing as the race view comes.
  SceneObject& fade = AddStretchedChild(canvas.object, "IntroFade");
  Image& black = fade.Add<Image>();
  black.color = colors::kBlack;
  black.raycastTarget = false;
  BuyFadeOut& clearing = fade.Add<BuyFadeOut>();
  clearing.fadeOutImage = fade;
  clearing.duration = 1.2f;
  fade.SetActive(false);
  intro.Require<ParkRaceCameraAnim>().buyFadeOut = fade;
  board.animation = Ref<SceneObject>(&intro);
  AddCountdown(canvas, board);
  AddRaceMenu(canvas, hud, "PARKING RACE", [leave = Ref<ParkReturnToLobby>(&lobby)] {
    if (leave) leave->OnClick_ReturnToMainMenu();
  });
  AddRematchPanels(canvas, board, lobby);
  AddResultScreen(canvas, board, lobby);
  // The rematch panels come over the result.
  if (board.RematchRequest) board.RematchRequest->MoveToLastSibling();
  if (board.SendRequestWaitPanel) board.SendRequestWaitPanel->MoveToLastSibling();
}

}  // namespace

void AddParkingRace() { Scenes::Register("PARKINGRACE", BuildParkingRace); }

}  // namespace zt
