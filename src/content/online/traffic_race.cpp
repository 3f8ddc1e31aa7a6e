/*
 * Registers a scene builder and two row templates for the traffic race. The builder picks up to
 * two courses from the city's road network, gives each a grid of four slots and a finish gate, and
 * adds the waiting, countdown, race and result panels to one canvas. The OTD managers sit together
 * on one race object and reach each other and the panels through references set here. That object
 * stays inactive until the wiring is done, so the order is services and driving rig, managers and
 * levels, panels, then activation.
 */
#include "content/online/traffic_race.h"

#include <fmt/format.h>

#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/online/mission_places.h"
#include "content/online/race_menu.h"
#include "content/online/room_hud.h"
#include "content/traffic/traffic_rules.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/scene_loader.h"
#include "game/online/meeting/online_traffic_driving_spawn_point.h"
#include "game/online/meeting/otd_car_parts.h"
#include "game/online/meeting/otd_game_manager.h"
#include "game/online/meeting/otd_game_ui_manager.h"
#include "game/online/meeting/otd_level.h"
#include "game/online/meeting/otd_player_manager.h"
#include "game/online/meeting/otd_rewards.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/return_to_lobby.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "game/vehicle/kvd_mobile_buttons.h"

namespace zt {

namespace {

using namespace kit::parts;

constexpr int kLevels = 2;
constexpr float kSpawnShare = 0.3f;  ///< How far along its road the front row of the grid stands.
constexpr float kRowGap = 9;         ///< Metres between the two rows of the grid.

/// What each rank pays; gold stays within the daily cap of 60.
constexpr OTDReward kRewards[] = {{1, 40, 30, 3000}, {2, 30, 20, 2000}, {3, 20, 10, 1000}, {4, 10, 5, 500}};

// Tells the node's LangText to leave the text alone, so that translation does not compete with
// values written at run time, such as the clock or the reward amounts. A node without a LangText
// is left as it is.
void FilledByCode(const kit::Node& node) {
  if (Ref<LangText> lang = node.object.Get<LangText>()) lang->ignore = true;
}

/// The road that leaves `junction` most nearly along `heading`, other than `except`.
int StraightOn(const RoadNetwork& city, int junction, Vec3 heading, int except) {
  // Stays -1 when the junction has no road besides `except`, so callers must test the result
  // before using it as an index.
  int best = -1;
  // The dot product of two unit vectors is at least -1, so starting at -2 lets the first candidate
  // win even if it turns straight back. How straight the road really is remains for the caller to
  // judge.
  float bestDot = -2;
  for (const int road : city.junctions.at(junction).roads) {
    if (road == except) continue;
    const float dot = Dot(city.Leaving(road, junction), heading);
    if (dot > bestDot) {
      bestDot = dot;
      best = road;
    }
  }
  return best;
}

/// A start of the race: a two-lane street that runs into a junction with lights, and the road straight on beyond it.
struct Course {
  int road = -1;
  int beyond = -1;
};

// Walks the roads in index order and keeps the first ones that pass each test, so the same network
// gives the same courses in the same order. It may return fewer than kLevels, or none.
std::vector<Course> FindCourses(const RoadNetwork& city) {
  std::vector<Course> courses;
  for (int road = 0; road < static_cast<int>(city.roads.size()) && static_cast<int>(courses.size()) < kLevels; ++road) {
    const Road& info = city.roads[road];
    // At least two lanes each way are needed because the grid puts two cars side by side.
    if (info.lanesEachWay < 2 || info.tunnel || info.kind == RoadKind::Highway) continue;
    const std::vector<Vec3> centre = city.TrimmedCentre(road);
    // The distance is the straight line between the road's ends, so a long road that curls back on
    // itself can fail. At the minimum of 90 m, a front row 0.3 of the way along stands about 27 m
    // in, which leaves room for the second row 9 m behind it.
    if (centre.size() < 2 || Distance(centre.front(), centre.back()) < 90) continue;
    if (!city.junctions.at(info.to).signalled) continue;
    // Takes the direction of the last segment, which is how cars arrive at the junction, rather
    // than the direction of the whole road. It reads the last but one point, so the size test
    // above has to come first.
    const Vec3 heading = Normalized(centre.back() - centre[centre.size() - 2]);
    const int beyond = StraightOn(city, info.to, heading, road);
    // A dot product of 0.9 allows a bend of about 26 degrees. The test for a missing road comes
    // first, so that Leaving is not asked about road -1.
    if (beyond < 0 || Dot(city.Leaving(beyond, info.to), heading) < 0.9f) continue;
    const std::vector<Vec3> next = city.TrimmedCentre(beyond);
    // The road beyond must be long enough to hold a finish well clear of the junction, as the gate
    // goes 0.6 of the way along it.
    if (next.size() < 2 || Distance(next.front(), next.back()) < 60) continue;
    courses.push_back({road, beyond});
  }
  return courses;
}

/// The finish: a glowing gate over the road, and a trigger across it that the players' cars set off.
SceneObject& AddFinish(SceneObject& level, Vec3 position, Vec3 forward, float width) {
  SceneObject& finish = level.AddChild("Finish", position);
  finish.SetRotation(LookRotation(forward));
  MeshBuilder gate;
  // Each post is 5 m high and centred at 2.5 m, so it stands on the ground. The beam is centred at
  // 5.2 m and 0.6 m thick, so it starts at 4.9 m and overlaps the posts slightly; its extra 0.4 m
  // of width reaches their outer faces.
  gate.SetColor(kit::palette::kAccent).Box({-width * 0.5f, 2.5f, 0}, {0.4f, 5, 0.4f});
  gate.SetColor(kit::palette::kAccent).Box({width * 0.5f, 2.5f, 0}, {0.4f, 5, 0.4f});
  gate.SetColor(colors::kWhite).Box({0, 5.2f, 0}, {width + 0.4f, 0.6f, 0.4f});
  AddMesh(finish, "Gate", gate.Build("OTDFinishGate"), Material::Emissive(kit::palette::kAccent, kit::palette::kAccent))
      .castShadows = false;
  // The box is 4 m high and centred at 2 m, so it starts at road level. Its depth of 3 m gives a
  // fast car more than a thin plane to be detected in.
  BoxCollider& trigger = finish.Add<BoxCollider>(Vec3(width, 4, 3), Vec3(0, 2, 0));
  // As a trigger it reports cars that pass through instead of stopping them.
  trigger.SetTrigger(true);
  finish.Add<OTDFinishCollider>();
  return finish;
}

// Makes one inactive level per course, numbered from 0 in the order FindCourses returns them. The
// name, the levelIndex and the place among the children therefore agree and must stay in step.
void AddLevels(SceneObject& levels) {
  const RoadNetwork city = MakeOceanCity();
  int index = 0;
  for (const Course& course : FindCourses(city)) {
    SceneObject& level = levels.AddChild("Level" + std::to_string(index));
    const Road& road = city.roads[course.road];
    // Child 0 holds the four slots: two lanes, two rows.
    SceneObject& spawns = level.AddChild("Spawns");
    // Slot 0 stands exactly on this kerb spot, and the other slots are measured from it.
    const Spot front = KerbSpot(city, course.road, kSpawnShare);
    // The forward vector turned a quarter to the left in the ground plane: facing +z (0, 0, 1) it
    // gives (-1, 0, 0).
    const Vec3 left = -Vec3(front.forward.z, 0, -front.forward.x);
    for (int slot = 0; slot < 4; ++slot) {
      // The remainder picks the lane and the whole-number division picks the row. Slots 0 and 1
      // form the front row, 2 and 3 the back row; slot 3 is one lane to the left and 9 m behind.
      // The extra 0.3 m lifts the spawn point above the road.
      const Vec3 at = front.position + left * (road.laneWidth * static_cast<float>(slot % 2)) -
                      front.forward * (kRowGap * static_cast<float>(slot / 2)) + Vec3(0, 0.3f, 0);
      SceneObject& place = spawns.AddChild("Spawn" + std::to_string(slot), at);
      place.SetRotation(front.Rotation());
    }
    const Spot end = KerbSpot(city, course.beyond, 0.6f);
    const Road& next = city.roads[course.beyond];
    SceneObject& finish =
        AddFinish(level,
                  Vec3(end.position.x, 0, end.position.z) +
                      Vec3(end.forward.z, 0, -end.forward.x) * (next.laneWidth * 0.5f - next.HalfWidth() * 0.5f),
                  end.forward, next.HalfWidth() * 2 + 1);
    OTDLevelInfo& info = level.Add<OTDLevelInfo>();
    // The start point and the parent of the spawn points are the same object, whose children are
    // the slots in order 0 to 3.
    info.level = OTDLevel{.levelIndex = index, .startPoint = spawns, .endPoint = finish, .spawnPointParent = spawns};
    level.SetActive(false);
    ++index;
  }
}

// The label also goes into the last argument, so "3" gives "OTDCount3" and the four pictures do
// not share one name.
Asset<Sprite> CountPicture(const std::string& label) {
  return kit::parts::CountdownFigure(label, label == "GO!", "OTDCount" + label);
}

// Registers builders under the template names that the UI and result managers define. Nothing is
// built here: each lambda fills an empty root when its template is used, and its component keeps
// references to the parts that change later.
void RegisterRows() {
  Resources::RegisterTemplate(OTDGameUIManager::kRowTemplate, [](SceneObject& root) {
    RectOf(root);
    AddImage(root, Rounded(12), kit::palette::kPanel);
    AddFlow(root, kit::Flow::Row, 10, {14, 4, 14, 4});
    AskSize(root, {-1, 36});
    OTDPlayerInfoUI& row = root.Add<OTDPlayerInfoUI>();
    SceneObject& mine = AddStretchedChild(root, "Mine");
    AddImage(mine, RoundedOutline(12, 3), kit::palette::kAccent);
    // The outline is stretched over the row, so it must stay out of the flow; otherwise it would
    // take a place beside the texts and push them aside.
    AskSize(mine, {-1, -1}).ignoreLayout = true;
    row.isMinePanel = mine;
    mine.SetActive(false);
    row.playerInfoText = Literal(root, "Info", kit::metrics::kSmallSize, kit::palette::kText);
    // The info text takes the width that is left over, while the experience keeps 70, so the
    // numbers line up from row to row.
    row.playerInfoText->Object().Require<LayoutElement>().flexibleWidth = 1;
    row.expText = Literal(root, "Exp", kit::metrics::kSmallSize, kit::palette::kAccent, TextAnchor::MiddleRight);
    row.expText->Object().Require<LayoutElement>().preferredWidth = 70;
    SceneObject& out = AddStretchedChild(root, "Disconnected");
    AddImage(out, Rounded(12), Color::Hex(0x000000, 0.55f));
    // Kept out of the flow like the outline above, so the texts hold their places when this dark
    // cover is switched on.
    AskSize(out, {-1, -1}).ignoreLayout = true;
    row.disconnectPanel = out;
    out.SetActive(false);
  });
  Resources::RegisterTemplate(OTDResultManager::kRowTemplate, [](SceneObject& root) {
    RectOf(root);
    Image& background = AddImage(root, Rounded(16), kit::palette::kRaised);
    AddFlow(root, kit::Flow::Row, 18, {20, 8, 20, 8});
    AskSize(root, {-1, 96});
    OTDResultPanelInfo& row = root.Add<OTDResultPanelInfo>();
    row.backgrounds = {background};
    // Neither of these two colours is applied while building: the row starts on kRaised with its
    // order in kAccent, and the pair is stored for the component.
    row.orderColor = kit::palette::kAccentText;
    row.backgroundColor = kit::palette::kAccent;
    row.orderText = Literal(root, "Order", kit::metrics::kHeadingSize, kit::palette::kAccent, TextAnchor::MiddleCenter);
    row.orderText->Object().Require<LayoutElement>().preferredWidth = 60;
    SceneObject& icon = AddRectChild(root, "Icon", {76, 76});
    AskSize(icon, {76, 76});
    row.playerIcon = AddImage(icon, Disc(), kit::palette::kPanelSolid);
    row.playerIcon->preserveAspect = true;
    // A child of the icon and not of the row, so it sits on the icon's corner and takes no column
    // of its own. It starts hidden.
    SceneObject& badge = AddRectChild(icon, "Club", {30, 30}, {1, 0});
    AddImage(badge, Disc(), kit::palette::kGold);
    AddIconText(AddStretchedChild(badge, "Star", {4, 4, 4, 4}), kit::icons::kStar, 20, kit::palette::kAccentText);
    badge.SetActive(false);
    row.playerNameText = Literal(root, "Name", kit::metrics::kBodySize, kit::palette::kText);
    row.playerNameText->Object().Require<LayoutElement>().flexibleWidth = 1;
    row.playerExpText = Literal(root, "Exp", kit::metrics::kBodySize, kit::palette::kText, TextAnchor::MiddleRight);
    row.playerExpText->Object().Require<LayoutElement>().preferredWidth = 120;
  });
}

// Builds the panel that waits for the grid to fill. Unlike the countdown, ranking, watching and
// result panels, it is left active, so it is what shows first.
void AddWaiting(SceneObject& canvas, OTDGameUIManager& ui, ReturnToLobby& back) {
  kit::Node panel = kit::Panel(canvas, "Waiting", kit::Flow::Column, {900, 340});
  panel.Place({0.5f, 0.5f});
  kit::Node heading = kit::Group(panel, "Heading", kit::Flow::Row, 16);
  heading.Height(60);
  kit::Spacer(heading).Grow();
  kit::Node icon = kit::Icon(heading, kit::icons::kTimer, 48, kit::palette::kAccent);
  icon.Width(56);
  kit::Label(heading, "WAITING FOR THE OTHER DRIVERS", kit::metrics::kHeadingSize, kit::palette::kAccent).Width(700);
  kit::Spacer(heading).Grow();
  kit::Node note = kit::Label(panel, "The race starts when every car stands on the grid.", kit::metrics::kBodySize,
                              kit::palette::kTextMuted);
  note.Height(50);
  // The view component sits on the panel itself and drives its icon and note; the CHASE VIEW
  // button calls it too.
  OTDCameraAnimation& view = panel.object.Add<OTDCameraAnimation>();
  view.waitingIcon = icon.object;
  view.waitingText = note.object.Get<Text>();
  kit::Node buttons = kit::Group(panel, "Buttons", kit::Flow::Row, 20);
  buttons.Height(kit::metrics::kButtonHeight);
  kit::Button(buttons, "CHASE VIEW", kit::Secondary, kit::icons::kCamera)
      .OnClick(view, &OTDCameraAnimation::ActivateCinematicCamera)
      .Grow();
  kit::ButtonNode close = kit::Button(buttons, "LEAVE", kit::Secondary, kit::icons::kHome);
  close.Grow();
  close.OnClick(back, &ReturnToLobby::OnClick_ReturnToLobby);
  ui.waitingCanvas = panel.object;
  // The UI manager gets the LEAVE button so that it can be shown later; it starts hidden, with its
  // click already bound.
  ui.waitingCloseButton = close.object;
  close.object.SetActive(false);
}

void AddCountdown(SceneObject& canvas, OTDGameUIManager& ui, OTDMatchCountDown& countdown) {
  SceneObject& panel = AddStretchedChild(canvas, "Countdown");
  // A fully transparent image over the whole canvas: it shows nothing, but catches touches meant
  // for the controls beneath while the panel is up.
  Image& blocker = AddImage(panel, {}, Color::Hex(0x000000, 0.0f));
  static_cast<void>(blocker);
  SceneObject& picture = AddRectChild(panel, "Count", {256, 256});
  // The count opens on "3", so this first picture matches the last entry of the sprite list below.
  countdown.countDownImage = AddImage(picture, CountPicture("3"), colors::kWhite);
  SceneObject& go = AddRectChild(panel, "Go", {256, 256});
  AddImage(go, CountPicture("GO!"), colors::kWhite);
  go.SetActive(false);
  countdown.countdownPanel = panel;
  countdown.goImage = go;
  // Ordered by value, so the number n is at index n - 1: "3" is at index 2 and "1" at index 0.
  // "GO!" is an object of its own and not part of this list.
  countdown.countDownSprites = {CountPicture("1"), CountPicture("2"), CountPicture("3")};
  ui.countdownPanel = panel;
  panel.SetActive(false);
}

// Builds the ranking list with the race clock, and the panel for a player who has finished while
// others still drive. Both start hidden and are handed to the UI manager.
void AddRaceInfo(SceneObject& canvas, OTDGameUIManager& ui) {
  // On the right, clear of the rule score and the minimap on the left: under the open siren box, left of the room's
  // siren, emote and emote picker switches, and over the gear switch.
  // Four rows and the clock fit its height with its own narrow margins.
  kit::Node list{AddRectChild(canvas, "ExpList", {330, 240})};
  AddImage(list.object, Rounded(kit::metrics::kRadius), kit::palette::kPanel);
  AddFlow(list.object, kit::Flow::Column, 8, {14, 14, 14, 14});
  list.Place({1, 1}, {-262, -312});
  kit::Node clock = kit::Value(list, "RaceTimer", "02:00", kit::metrics::kHeadingSize, kit::palette::kText);
  clock.Height(40);
  FilledByCode(clock);
  ui.timerText = clock.object.Get<Text>();
  // The rows just fit: of 240 the margins take 28, the clock 40 and the gap 8, which leaves 164.
  // Four rows of 36 with three gaps of 4 need 156, so a taller row or a fifth one would overflow.
  kit::Node grid = kit::Group(list, "Rows", kit::Flow::Column, 4);
  grid.Grow();
  ui.expGridParent = grid.object;
  ui.expPanel = list.object;
  list.object.SetActive(false);

  kit::Node watch = kit::Panel(canvas, "Watching", kit::Flow::Column, {760, 140});
  watch.Place({0.5f, 1}, {0, -150});
  kit::Label(watch, "YOU FINISHED", kit::metrics::kHeadingSize, kit::palette::kGood).Height(56);
  kit::Label(watch, "Waiting for the others to finish...", kit::metrics::kBodySize, kit::palette::kTextMuted);
  ui.otdWatchModePanel = watch.object;
  watch.object.SetActive(false);
}

// Builds the result screen and gives its changing parts to the result manager. The win line and
// the "no reward" line start hidden, and the amounts start at "0".
void AddResult(SceneObject& canvas, OTDGameUIManager& ui, OTDResultManager& result, ReturnToLobby& back) {
  kit::ModalNode panel = kit::Modal(canvas, "ResultPanel", "RACE RESULT", {1300, 960}, true);
  kit::Node win = kit::Label(panel, "YOU WON THE RACE!", kit::metrics::kHeadingSize, kit::palette::kGood);
  win.Height(56);
  result.myWinText = win.object;
  win.object.SetActive(false);
  kit::Node rows = kit::Group(panel, "Rows", kit::Flow::Column, 10);
  rows.Grow();
  result.resultGrid = rows.object;
  kit::Node rewards = kit::Group(panel, "Rewards", kit::Flow::Row, 30);
  rewards.Height(70);
  kit::Spacer(rewards).Grow();
  // Adds an icon with its amount to the rewards row and returns the text to be filled in.
  const auto reward = [&](const char* name, char32_t icon, Color colour) {
    kit::Icon(rewards, icon, 44, colour).Width(50);
    kit::Node value = kit::Value(rewards, name, "0", kit::metrics::kHeadingSize, colour);
    value.Width(170);
    FilledByCode(value);
    return value.object.Get<Text>();
  };
  result.myRewardExpText = reward("Exp", kit::icons::kStar, kit::palette::kAccent);
  result.myRewardGoldText = reward("Gold", kit::icons::kGold, kit::palette::kGold);
  result.myRewardCashText = reward("Cash", kit::icons::kCash, kit::palette::kCash);
  kit::Spacer(rewards).Grow();
  kit::Node out = kit::Label(panel, "You broke too many rules: no reward this time.", kit::metrics::kBodySize,
                             kit::palette::kDanger);
  out.Height(44);
  // expPanel holds the "no reward" message and not the row of rewards above it.
  result.expPanel = out.object;
  out.object.SetActive(false);
  kit::ButtonNode main = kit::Button(panel, "MAIN MENU", kit::Primary, kit::icons::kHome);
  main.OnClick(back, &ReturnToLobby::OnClick_ReturnToLobby);
  // The modal's close button leaves through the same call as MAIN MENU, so closing the result does
  // not strand the player in a finished race.
  panel.close.OnClick(back, &ReturnToLobby::OnClick_ReturnToLobby);
  // mainClaimButton receives the button's label and not the button. Its wording is left to code,
  // hence the switched-off translation on the next line.
  result.mainClaimButton = main.label;
  if (main.label) FilledByCode(kit::Node{main.label->Object()});
  result.defaultPlayerSprite = {};
  ui.resultPanel = panel.root;
  panel.root.SetActive(false);
}

// Builds the scene from the bottom up: later steps read references that earlier ones set, so their
// order matters.
void BuildTrafficRace(Scene& scene) {
  SceneObject& services = scene.Add("OTDServices");
  services.Add<SceneLoader>();
  services.Add<NetworkManager>();
  ReturnToLobby& back = services.Add<ReturnToLobby>();
  const auto [rig, hud] = AddRaceDriving(scene);

  kit::Node canvas = kit::Canvas("OTDCanvas", 10);
  AddTrafficRules(scene, canvas, true);
  // The horn, sirens and emotes that the others hear and see from the own car. The siren box opens above the
  // ranking list, which stands where it opens elsewhere, so that both read while it is open.
  AddRoomHud(canvas, hud);
  if (Ref<SceneObject> box = canvas.object.Find("SirenBox")) RectOf(*box).SetAnchoredPosition({-180, -250});

  SceneObject& race = scene.Add("OnlineTrafficDriving");
  // Inactive while its components are added and wired, so that they do not start with empty
  // references.
  race.SetActive(false);
  race.Add<OTDPlayerManager>();
  OTDGameManager& manager = race.Add<OTDGameManager>();
  OnlineTrafficDrivingSpawnPoint& spawn = race.Add<OnlineTrafficDrivingSpawnPoint>();
  // The search includes inactive objects, so the dashboard is found even if part of the HUD is
  // switched off. The game manager later gets this same reference.
  spawn.inputs = hud.GetInChildren<KVD_DashboardInputs>(Inactive::Include);
  SceneObject& levels = race.AddChild("Levels");
  AddLevels(levels);
  spawn.levelsObject = levels;
  OTDRewardManager& rewards = race.Add<OTDRewardManager>();
  // Stored under the rank, 1 to 4, and not under the position in the table, which starts at 0.
  for (const OTDReward& row : kRewards) rewards.otdReward[row.order] = row;
  OTDResultManager& result = race.Add<OTDResultManager>();
  OTDGameUIManager& ui = race.Add<OTDGameUIManager>();
  OTDMatchCountDown& countdown = race.Add<OTDMatchCountDown>();
  OTDTrafficSystem& traffic = race.Add<OTDTrafficSystem>();
  ui.kvdCanvas = hud;
  manager.otdSpawnManager = spawn;
  manager.otdUIManager = ui;
  manager.oTDMatchCountDown = countdown;
  manager.otdRewardManager = rewards;
  manager.otdResultManager = result;
  manager.otdTrafficSystem = traffic;
  manager.kvdDashobard = spawn.inputs;

  AddWaiting(canvas, ui, back);
  AddCountdown(canvas, ui, countdown);
  AddRaceInfo(canvas, ui);
  AddResult(canvas, ui, result, back);
  // Copies the panel that AddRaceInfo stored in the UI manager, so it must come after that call;
  // earlier the reference would still be empty.
  result.watchPanel = ui.otdWatchModePanel;
  // The driving controls come with the start.
  hud.SetActive(false);
  // Must stay last: from here on the managers run and rely on the panels, levels and references
  // set above.
  race.SetActive(true);
}

}  // namespace

// Registers the rows and the scene builder; the scene itself is built when it is loaded under this
// name.
void AddTrafficRace() {
  RegisterRows();
  Scenes::Register("OnlineTrafficDriving", BuildTrafficRace);
}

}  // namespace zt
