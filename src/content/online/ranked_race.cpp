/*
 * Builds the screens of the ranked race and the main menu's ranked section, with the pictures and
 * templates that both load by path. AddRankedRace is the way in: it registers everything by name
 * and hands over two builders, one for the race scene and one for the menu panel. The builders
 * create the widgets, write references to them into the fields of the game's components and set
 * which parts start hidden; from then on those components drive the screens. A component therefore
 * has to be added before the panels that fill its fields, and whatever reads such a field has to
 * come after the panel that sets it.
 */
#include "content/online/ranked_race.h"

#include <fmt/ranges.h>

#include <functional>
#include <string>

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "content/online/online_play.h"
#include "content/online/race_menu.h"
#include "content/online/ranked_bot_race.h"
#include "content/online/ranked_courses.h"
#include "content/online/ranked_tracks.h"
#include "content/startup/scene_list.h"
#include "engine/base/log.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/dev_console.h"
#include "game/core/language_handler.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/player_level.h"
#include "game/online/net/return_to_lobby.h"
#include "game/online/ranked/online_ranked_race_player_info_controller.h"
#include "game/online/ranked/online_ranked_race_relay_controller.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"
#include "game/online/ranked/ranked_match_car_select.h"
#include "game/online/ranked/ranked_matching.h"
#include "game/social/rank_leauge_infos.h"
#include "game/social/rank_system_ui.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

/// A command of the developer console, which opens only where the developer settings allow it: the race's diagnostic
/// operations are reached from there and from nowhere a player sees.
void AddDeveloperCommand(SceneObject& parent, const std::string& command, std::function<void()> run) {
  // Every command gets a child object of its own, named after it, because a DevConsoleCommand
  // carries one command word and one handler. The commands go away with the parent they hang
  // under.
  SceneObject& object = parent.AddChild(command);
  DevConsoleCommand& added = object.Add<DevConsoleCommand>();
  added.cmd = command;
  added.OnCalled.Bind(std::move(run));
}

// These paths are used both to register and to load, so a path changed here moves both ends
// together. The pictures under them are addressed as folder, slash, name, for example
// "Sprites/RankedMatches/win".
constexpr const char* kCarButton = "Online/RankedCarButton";
constexpr const char* kCountdown = "Sprites/RankedCountdown";
constexpr const char* kMatchPictures = "Sprites/RankedMatches";
constexpr const char* kProfileRow = "Online/RankLeaugeIteam";

Asset<Sprite> RankedPicture(const char* name) {
  std::string path = kMatchPictures;
  path.append("/").append(name);
  return Resources::Load<Sprite>(path);
}

Asset<Sprite> CountPicture(const std::string& name) {
  // The resource is called "go" but the figure reads "GO!"; the three digits are drawn as they are
  // named. The flag is true for "go" alone.
  return kit::parts::CountdownFigure(name == "go" ? "GO!" : name, name == "go", name);
}

/// A league's badge: a cup in the league's colour on a dark shield.
Asset<Sprite> LeaguePicture(Leauge leauge, Color color) {
  return Sprite::Painted(
      160, 160,
      [leauge, color](Painter& painter) {
        painter.Circle({80, 80}, 74).Fill(Color::Hex(0x15181D));
        painter.Circle({80, 80}, 74).Stroke(color, 8);
        painter.Icon(0xEA23, {80, 78}, 92).Fill(color);
        // The league's number in the enum is its count of stars, so league 0 shows none. The row
        // stays centred on x = 80: three stars start at 80 - 2 * 12 = 56 and stand at 56, 80 and
        // 104.
        const int stars = static_cast<int>(leauge);
        for (int i = 0; i < stars; ++i) {
          painter.Star({80 - (stars - 1) * 12.0f + i * 24.0f, 136}, 9, 4).Fill(color);
        }
      },
      "League" + LeaugeName(leauge));
}

/// A cup, white so that a league's colour tints it.
Asset<Sprite> CupPicture() {
  return Sprite::Painted(
      128, 128, [](Painter& painter) { painter.Icon(0xEA23, {64, 64}, 120).Fill(colors::kWhite); }, "cup");
}

/// A past match: a green tick for a win, a red cross for a loss.
Asset<Sprite> MatchPicture(const std::string& name) {
  // Everything that isn't "win" counts as a loss here, so the caller has to sort out the other
  // names of the folder first.
  const bool won = name == "win";
  return Sprite::Painted(
      96, 96,
      [won](Painter& painter) {
        const Color colour = won ? kit::palette::kGood : kit::palette::kDanger;
        painter.Circle({48, 48}, 44).Fill(colour.WithAlpha(0.25f));
        painter.Circle({48, 48}, 44).Stroke(colour, 5);
        painter.Icon(won ? kit::icons::kCheck : kit::icons::kClose, {48, 48}, 60).Fill(colour);
      },
      name);
}

// Registers the pictures by folder and name. The panels and row templates below load them by path,
// so this has to run before any of those is built.
void AddRankedPictures() {
  Resources::RegisterFolder<Sprite>(kCountdown, {"3", "2", "1", "go"}, CountPicture);
  Resources::RegisterFolder<Sprite>(kMatchPictures, {"win", "lose", "none", "player", "cup"}, [](const std::string& name) {
    if (name == "player") return kit::parts::PlayerPicture("player");
    if (name == "cup") return CupPicture();
    // Reached only by "win", "lose" and "none", since the two special pictures have returned
    // above. "none" must not get through to MatchPicture, which would draw it as a loss; it falls
    // to the empty ring below, the picture of a match not yet played.
    if (name != "none") return MatchPicture(name);
    return Sprite::Painted(
        96, 96, [](Painter& painter) { painter.Circle({48, 48}, 44).Stroke(kit::palette::kRaised, 5); }, name);
  });
  std::vector<std::string> names;
  // The names are made from the enum's values 0 to 4, and the loader below finds its way back by
  // comparing names over the same range. Another league needs both loops extended, or its badge is
  // never registered. A name that matches no league gives an empty picture.
  for (int i = 0; i < 5; ++i) names.push_back(LeaugeName(static_cast<Leauge>(i)));
  Resources::RegisterFolder<Sprite>("Sprites/Leagues", names, [](const std::string& name) {
    for (int i = 0; i < 5; ++i) {
      const Leauge leauge = static_cast<Leauge>(i);
      if (LeaugeName(leauge) == name) return LeaguePicture(leauge, LeaugeColor(leauge));
    }
    return Asset<Sprite>();
  });
}

Ref<Text> TextOf(const kit::Node& node) { return node.object.Get<Text>(); }
Ref<Image> ImageOf(const kit::Node& node) { return node.object.Get<Image>(); }

// ---------------------------------------------------------------------------------------------------------------
// The race scene

/// One side of the versus panel: profile icon, name, league badge and points, over a cup in the league's colour.
void AddVersusSide(SceneObject& parent, const char* name, Ref<Text>& nameText, Ref<Text>& rankText, Ref<Image>& icon,
                   Ref<Image>& league, Ref<Image>& trophy) {
  // Both sides share this layout. The reference parameters are the controller's own fields, so
  // assigning to them here is what connects this side's widgets to it; the caller picks the first
  // or the second player's set.
  kit::Node side = kit::Panel(parent, name, kit::Flow::Column, {520, 560});
  kit::Node picture = kit::Picture(side, "Icon", RankedPicture("player"));
  picture.Height(200);
  icon = ImageOf(picture);
  kit::Node player = kit::Value(side, "Name", "", kit::metrics::kHeadingSize);
  nameText = TextOf(player);
  kit::Node row = kit::Group(side, "League", kit::Flow::Row, 16);
  row.Height(110);
  // No picture yet: the rival's and the player's leagues aren't known while the scene is being
  // built. The same goes for the empty name and points.
  kit::Node badge = kit::Picture(row, "LeagueIcon", nullptr);
  badge.Width(110);
  league = ImageOf(badge);
  kit::Node points = kit::Value(row, "Points", "", kit::metrics::kHeadingSize, kit::palette::kAccent);
  points.Grow();
  rankText = TextOf(points);
  kit::Node cup = kit::Picture(side, "Trophy", RankedPicture("cup"));
  cup.Height(80);
  trophy = ImageOf(cup);
}

void AddVersusPanel(SceneObject& canvas, OnlineRankedRaceUIController& screens) {
  kit::Node panel = kit::Group(canvas, "VersusPanel", kit::Flow::Free, 0);
  kit::parts::AddImage(panel, nullptr, kit::palette::kDim);
  panel.Rect().Stretch();
  kit::Node row = kit::Group(panel, "Sides", kit::Flow::Row, 60);
  row.Size({1240, 560}).Place({0.5f, 0.5f});
  AddVersusSide(row, "First", screens.firstPlayerNameText, screens.firstPlayerRankText, screens.firstPlayerNameImage,
                screens.firstPlayerRankImage, screens.firstPlayerTrophyImage);
  kit::Node vs = kit::Value(row, "Vs", "VS", 110, kit::palette::kAccent);
  vs.Width(140);
  AddVersusSide(row, "Second", screens.secondPlayerNameText, screens.secondPlayerRankText,
                screens.secondPlayerNameImage, screens.secondPlayerRankImage, screens.secondPlayerTrophyImage);
  // The reference is stored before the panel is switched off, and through it the controller can
  // bring the panel back. The other hidden panels of this scene follow the same pattern.
  screens.vsPanel = panel.object;
  panel.object.SetActive(false);
}

void AddWaitingPanel(SceneObject& canvas, OnlineRankedRaceUIController& screens) {
  kit::Node panel = kit::Panel(canvas, "WaitingPanel", kit::Flow::Column, {760, 200});
  panel.Place({0.5f, 0.5f});
  kit::Label(panel, "GET READY", kit::metrics::kTitleSize, kit::palette::kAccent).Grow();
  kit::Label(panel, "Waiting for your rival...", kit::metrics::kBodySize, kit::palette::kTextMuted);
  // Unlike the other panels made here for the race, this one is left active, so it is what the
  // player sees first. BuildOnlineRankedRace copies this field to the reference controller right
  // afterwards.
  screens.waitingCanvas = panel.object;
}

void AddCountdownPanel(SceneObject& canvas, OnlineRankedRaceUIController& screens) {
  kit::Node panel = kit::Group(canvas, "CountdownPanel", kit::Flow::Free, 0);
  panel.Size({320, 320}).Place({0.5f, 0.62f});
  // The list's order is the order of the count: index 0 holds the "3", which is also the picture
  // shown at the start. "go" stays out of the list because it has an image of its own, lying on
  // the same spot and hidden at first.
  for (const char* name : {"3", "2", "1"}) {
    screens.countDownListImage.push_back(Resources::Load<Sprite>(std::string(kCountdown) + "/" + name));
  }
  kit::Node count = kit::Picture(panel, "Count", screens.countDownListImage.front());
  count.Size({300, 300}).Place({0.5f, 0.5f});
  screens.countDownImage = ImageOf(count);
  kit::Node go = kit::Picture(panel, "Go", Resources::Load<Sprite>(std::string(kCountdown) + "/go"));
  go.Size({300, 300}).Place({0.5f, 0.5f});
  screens.goImageImage = ImageOf(go);
  go.object.SetActive(false);
  screens.timerPanel = panel.object;
  panel.object.SetActive(false);
}

/// The in-race panel: the race clock, the two standings rows and the recovery button.
void AddRacePanel(SceneObject& canvas, OnlineRankedRaceUIController& screens,
                  OnlineRankedRacePlayerInfoController& registry, OnlineRankedRaceSystem& system) {
  // The race's own screen over the driving controls, shown and hidden as one: the panel and the recovery button.
  kit::Node screen = kit::Group(canvas, "RankedRace", kit::Flow::Free, 0);
  screen.Rect().Stretch();
  // Top middle, between the two rows of driving switches and clear of the minimap on the left.
  kit::Node panel = kit::Panel(screen, "RankedPanel", kit::Flow::Column, {420, 250});
  panel.Place({0.5f, 1}, {0, -205});
  kit::Node clock = kit::Group(panel, "Clock", kit::Flow::Row, 12);
  clock.Height(60);
  kit::Icon(clock, kit::icons::kTimer, 44, kit::palette::kAccent).Width(52);
  // A starting text only; the race system receives this Text as its timerText and owns the clock
  // from there.
  kit::Node time = kit::Value(clock, "Time", "5:0", kit::metrics::kHeadingSize);
  time.Grow();
  system.timerText = TextOf(time);
  kit::Node rows = kit::Group(panel, "Standings", kit::Flow::Column, 8);
  rows.Grow();
  registry.standingsPanel = rows.object;
  // One row for each of the two racers. They are added to playerUI from the top down, so index 0
  // is the row that reads "1" and index 1 the row that reads "2"; changing the order would part
  // the figures from the places in the list.
  for (int i = 0; i < 2; ++i) {
    kit::Node row = kit::Group(rows, "Row" + std::to_string(i), kit::Flow::Row, 12);
    row.Height(56);
    kit::parts::AddImage(row, kit::parts::Rounded(12), kit::palette::kRaised);
    OnlineRankedRaceUI& ui = row.object.Add<OnlineRankedRaceUI>();
    kit::Node rank = kit::Value(row, "Rank", std::to_string(i + 1), kit::metrics::kHeadingSize, kit::palette::kAccent);
    rank.Width(64);
    kit::Node name = kit::Value(row, "Name", "", kit::metrics::kBodySize);
    name.Grow();
    ui.playerRankText = TextOf(rank);
    ui.playerNameText = TextOf(name);
    registry.playerUI.emplace_back(&ui);
  }
  // With the driving controls at the right edge, under the right row of switches, as in the offline levels: off the
  // car and the road ahead.
  kit::Node holder = kit::Group(screen, "Recovery", kit::Flow::Free, 0);
  holder.Size({300, 84}).Place({1, 1}, {-80, -215});
  kit::ButtonNode recovery = kit::Button(holder, "RECOVER", kit::Secondary, kit::icons::kRefresh);
  recovery.Size({300, 84}).Place({0.5f, 0.5f});
  recovery.OnClick(Ref<OnlineRankedRaceSystem>(&system), &OnlineRankedRaceSystem::RecoveryCar);
  screens.recoveryButton = &recovery.button;
  // The controller gets the outer screen and not the box with the standings. Handing it the inner
  // panel would leave the recovery button on view when the race display is hidden.
  screens.rankedPanel = screen.object;
  screen.object.SetActive(false);
}

void AddWrongWayPanel(SceneObject& canvas, OnlineRankedRaceUIController& screens) {
  kit::Node panel = kit::Panel(canvas, "WrongWayPanel", kit::Flow::Row, {640, 130});
  panel.Place({0.5f, 1}, {0, -180});
  kit::Icon(panel, 0xE002, 72, kit::palette::kDanger).Width(90);
  kit::Label(panel, "WRONG WAY", kit::metrics::kTitleSize, kit::palette::kDanger).Grow();
  screens.wrongWayPanel = panel.object;
  panel.object.SetActive(false);
}

/// One result row: position, profile icon, name and time.
void AddResultRow(SceneObject& parent, int position, Ref<Text>& name, Ref<Image>& icon, Ref<Text>& time,
                  Ref<Image>& background) {
  kit::Node row = kit::Group(parent, "Rank" + std::to_string(position), kit::Flow::Row, 20);
  row.Height(110);
  // The first place stands out by a faint accent, the second has the plain raised colour. The
  // background is handed out as well, so the controller can colour a row anew, for instance when
  // the tint shouldn't mark a winner.
  const Color tint = position == 1 ? kit::palette::kAccent.WithAlpha(0.22f) : kit::palette::kRaised;
  background = Ref<Image>(&kit::parts::AddImage(row, kit::parts::Rounded(18), tint));
  kit::Value(row, "Position", std::to_string(position), kit::metrics::kTitleSize, kit::palette::kAccent).Width(90);
  kit::Node picture = kit::Picture(row, "Icon", RankedPicture("player"));
  picture.Width(96);
  icon = ImageOf(picture);
  kit::Node player = kit::Value(row, "Name", "", kit::metrics::kHeadingSize);
  player.Grow();
  name = TextOf(player);
  // The dash stands for a driver without a time and remains until a time is written over it.
  kit::Node clock = kit::Value(row, "Time", "-", kit::metrics::kHeadingSize, kit::palette::kTextMuted);
  clock.Width(240);
  time = TextOf(clock);
}

void AddResultPanel(SceneObject& canvas, OnlineRankedRaceUIController& screens, ReturnToLobby& back) {
  kit::ModalNode panel = kit::Modal(canvas, "FinishPanel", "RACE RESULT", {1180, 820}, true);
  AddResultRow(panel, 1, screens.rank1PlayerNameText, screens.resultFirstPlayerNameImage, screens.rank1TimeText,
               screens.rank1RowImage);
  AddResultRow(panel, 2, screens.rank2PlayerNameText, screens.resultSecondPlayerNameImage, screens.rank2TimeText,
               screens.rank2RowImage);
  kit::Node timeUp = kit::Label(panel, "TIME IS UP: nobody reached the finish, no points change",
                                kit::metrics::kBodySize, kit::palette::kAccent);
  timeUp.Height(56);
  // Hidden unless the controller asks for it, because an ordinary finish has a winner and does
  // change points.
  screens.timeUpNotice = timeUp.object;
  timeUp.object.SetActive(false);
  kit::Node league = kit::Group(panel, "League", kit::Flow::Row, 24);
  league.Grow();
  // A growing spacer on each side shares out the spare width equally, which keeps the badge and
  // the points together in the middle of the row.
  kit::Spacer(league).Grow();
  kit::Node badge = kit::Picture(league, "LeagueIcon", nullptr);
  badge.Width(170);
  screens.leagueImage = ImageOf(badge);
  kit::Node points = kit::Value(league, "Points", "0", 96);
  points.Width(300);
  screens.pointText = TextOf(points);
  kit::Spacer(league).Grow();
  // EXIT and the X of the window do the same thing: both leave for the lobby. The result can't be
  // closed to stay behind in a finished race.
  kit::Button(panel, "EXIT", kit::Primary, kit::icons::kHome).OnClick(back, &ReturnToLobby::OnClick_ReturnToLobby);
  panel.close.OnClick(back, &ReturnToLobby::OnClick_ReturnToLobby);
  screens.finishPanel = panel.root;
  panel.root.SetActive(false);
}

// Puts the race scene together in dependency order: the way back to the lobby, the driving rig and
// its controls, the race's components, then the canvas whose panels fill those components' fields.
// The developer commands and the bot race come last because they work on what stands by then.
void BuildOnlineRankedRace(Scene& scene) {
  SceneObject& services = scene.Add("RankedServices");
  services.Add<SceneLoader>();
  ReturnToLobby& back = services.Add<ReturnToLobby>();

  const auto [rig, hud] = AddRaceDriving(scene);

  SceneObject& race = scene.Add("OnlineRankedRace");
  OnlineRankedRaceReferenceController& refs = race.Add<OnlineRankedRaceReferenceController>();
  // Inactive objects are searched too, here and in the two lookups in the driving controls below.
  // A part that is switched off at this moment would otherwise not be found and its field would
  // stay empty.
  refs.cam = rig.GetInChildren<KVD_Camera>(Inactive::Include);
  refs.kvdCanvas = Ref<SceneObject>(&hud);
  OnlineRankedRaceSystem& system = race.Add<OnlineRankedRaceSystem>();
  system.kvdDashboard = hud.GetInChildren<KVD_DashboardInputs>(Inactive::Include);
  SceneObject& maps = race.AddChild("Maps");
  // Each track's objects are filed under the map's name, so the names used by
  // AddRankedTrackObjects are the keys by which the race system finds a map.
  for (RankedTrackObjects& track : AddRankedTrackObjects(maps)) system.mapInfo[track.map] = track.info;
  OnlineRankedRacePlayerInfoController& registry = race.Add<OnlineRankedRacePlayerInfoController>();
  race.Add<OnlineRankedRaceRelayController>();

  kit::Node canvas = kit::Canvas("RankedCanvas", 10);
  OnlineRankedRaceUIController& screens = race.Add<OnlineRankedRaceUIController>();
  screens.kvdCanvas = Ref<SceneObject>(&hud);
  screens.leagueInfoList = DefaultLeaugeTable();
  screens.anim = Ref<SceneObject>(&AddRankedIntroCamera(race));
  screens.gearScroll = hud.GetInChildren<Scrollbar>(Inactive::Include);
  AddRacePanel(canvas, screens, registry, system);
  AddWaitingPanel(canvas, screens);
  // Has to follow AddWaitingPanel, which is what sets the field being copied. Any earlier and the
  // reference controller would hold an empty reference.
  refs.waitingCanvas = screens.waitingCanvas;
  AddCountdownPanel(canvas, screens);
  AddWrongWayPanel(canvas, screens);
  AddVersusPanel(canvas, screens);
  // The handler runs long after this builder has returned, so it captures a Ref by value and tests
  // it before use. Capturing the local reference's name by reference would leave it dangling.
  AddRaceMenu(canvas, hud, "RANKED RACE", [lobby = Ref<ReturnToLobby>(&back)] {
    if (lobby) lobby->OnClick_ReturnToLobby();
  });
  AddResultPanel(canvas, screens, back);
  kit::Node debug = kit::Value(canvas, "RegistryDebug", "", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  // Sits in the bottom right corner and starts hidden; the "rankedrecords" command below turns it
  // on and off.
  debug.Size({600, 200}).Place({1, 0}, {-20, 20});
  registry.debugText = TextOf(debug);
  debug.object.SetActive(false);
  SceneObject& commands = race.AddChild("DeveloperCommands");
  // The commands hold these by value and test them on each call, so a command given after the
  // object is gone does nothing.
  const Ref<OnlineRankedRaceSystem> controls(&system);
  const Ref<OnlineRankedRaceReferenceController> references(&refs);
  const Ref<SceneObject> debugView(&debug.object);
  AddDeveloperCommand(commands, "rankedpause", [controls] { if (controls) controls->SetIsMessageQue(true); });
  AddDeveloperCommand(commands, "rankedresume", [controls] { if (controls) controls->SetIsMessageQue(false); });
  AddDeveloperCommand(commands, "rankedqueue", [controls] { if (controls) controls->GetIsMessageQue(); });
  AddDeveloperCommand(commands, "rankedplayers", [controls] { if (controls) controls->GetRelayPlayer(); });
  // Calls the routine first and logs the system's fields afterwards, since the figures are read
  // from those fields and not from a returned value. "rankeddistances" and "rankedlayer" work the
  // same way on the reference controller.
  AddDeveloperCommand(commands, "rankedvalues", [controls] {
    if (!controls) return;
    controls->GetValues();
    Log::Info("angle {} angleVector3 {} distance {} distanceMagnitude {} distanceUpdate {}", controls->angle,
              controls->angleVector3, controls->distance, controls->distanceMagnitude, controls->distanceUpdate);
  });
  AddDeveloperCommand(commands, "rankedrecords", [debugView] {
    // Flips the view's own switch, so every second call hides it again.
    if (debugView) debugView->SetActive(!debugView->ActiveSelf());
  });
  AddDeveloperCommand(commands, "rankedai", [controls] { if (controls) controls->StartAISystem(); });
  AddDeveloperCommand(commands, "rankedcarcopy", [controls] { if (controls) controls->InstantiateObject(); });
  AddDeveloperCommand(commands, "rankedminimap", [controls] { if (controls) controls->MinimapCamera(); });
  AddDeveloperCommand(commands, "rankedcamera", [controls] { if (controls) controls->ChangeCamera(0); });
  AddDeveloperCommand(commands, "rankeddistances", [references] {
    if (!references) return;
    references->TestDistance();
    Log::Info("waypoint distances: {}", fmt::join(references->distanceList, " "));
  });
  AddDeveloperCommand(commands, "rankedlayer", [references] {
    if (!references) return;
    references->TestLayer();
    Log::Info("Road {} mask {}", references->layerMask, references->layerMask1);
  });
  // The driving controls come with the countdown.
  hud.SetActive(false);
  // Only the template's name is stored here. AddBotRaceTemplates registers what it stands for, so
  // that has to have run before a detector is made from it.
  system.wrongWayPrefab = kWrongWayDetectorTemplate;
  // Comes after all the panels because it is handed the screens and the registry, whose fields the
  // calls above have filled. Moved up, it would meet empty references.
  AddBotRace(race, system, screens, registry);
}

// ---------------------------------------------------------------------------------------------------------------
// The menu's ranked panel

/// A car of the ranked car list: its picture (child 0) and the frame that marks it (child 1).
void RegisterCarButton() {
  Resources::RegisterTemplate(kCarButton, [](SceneObject& root) {
    kit::parts::AskSize(root, {-1, 220});
    kit::parts::AddImage(root, kit::parts::Rounded(kit::metrics::kRadius), kit::palette::kRaised);
    root.Add<Button>();
    // The picture is added first and the frame second, and that order is part of the template's
    // contract. Further children belong after these two, or the indices shift. The frame starts
    // hidden, so a new button is unmarked.
    kit::Node picture = kit::Picture(root, "Picture", nullptr);
    picture.Rect().Stretch({12, 12, 12, 12});
    kit::Node mark = kit::SelectionFrame(root);
    mark.object.SetActive(false);
  });
}

void RegisterMatchingView() {
  Resources::RegisterTemplate(RankedMatching::kViewTemplate, [](SceneObject& root) {
    // The path and the view id both come from RankedMatching, so this template and the class that
    // uses it can't drift apart. Every object made from the template carries that same fixed id,
    // not one handed out at run time.
    root.Add<realtime::NetworkView>().SetSceneViewId(RankedMatching::kViewId);
    root.Add<RankedMatchingView>();
  });
}

kit::ModalNode AddCarList(MainMenu& menu, RankedMatchCarSelect& select) {
  kit::ModalNode list = kit::Modal(menu.screens, "RankedCarList", "CHOOSE A CAR", {1400, 860});
  kit::ListNode cars = kit::ScrollList(list, "Cars", kit::Flow::Column);
  cars.Grow();
  // The list itself stays empty here. The selection component gets the scroll list's content as
  // the parent for the cars and the path of the button template to make them from.
  select.carSelectPanel = list.root;
  select.carUIParent = cars.content;
  select.carUIPrefab = kCarButton;
  kit::ButtonNode confirm = kit::Button(list, "RACE WITH THIS CAR", kit::Primary, kit::icons::kCheck);
  confirm.OnClick(Ref<RankedMatchCarSelect>(&select), &RankedMatchCarSelect::SelectCar);
  select.selectCarButton = confirm.object;
  // The X calls GarageUIControl with false and doesn't go through SelectCar, so only the button
  // above confirms a car.
  list.close.OnClick(Ref<RankedMatchCarSelect>(&select), &RankedMatchCarSelect::GarageUIControl, false);
  kit::Node waiting = kit::Panel(list, "Waiting", kit::Flow::Column, {-1, 90});
  kit::Label(waiting, "Please wait...", kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
  select.waitingCanvas = waiting.object;
  waiting.object.SetActive(false);
  list.root.SetActive(false);
  return list;
}

/// The player's standing on the panel, drawn each time it opens: the league badge and points once placed, else the
/// placement count.
class RankedStanding : public Component {
 public:
  RankStandingView view;

 protected:
  void OnEnable() override {
    // Runs whenever the panel becomes active, so points won or lost in a race show the next time
    // it opens without anyone having to announce the change.
    view.Draw();
    // The top bar shows the same standing.
    if (const Ref<PlayerLevel> level = PlayerLevel::Instance()) level->RankScoreSet();
  }
};

/// A row of the players near the player's rating: icon, name and clan, wins and losses, and the points by a cup.
void RegisterProfileRow() {
  Resources::RegisterTemplate(kProfileRow, [](SceneObject& root) {
    // The height of 96 is counted on elsewhere: the list in AddRankedProfile is 4 * 96 + 3 * 12 =
    // 420 high to show four rows and the three gaps between them. Change the two together.
    kit::parts::AskSize(root, {-1, 96});
    kit::parts::AddImage(root, kit::parts::Rounded(16), kit::palette::kRaised);
    kit::Stack(root, kit::Flow::Row, 16);
    RankLeaugeIteam& item = root.Add<RankLeaugeIteam>();
    kit::Node icon = kit::Picture(root, "Icon", RankedPicture("player"));
    icon.Width(80);
    item.profilIcon = ImageOf(icon);
    kit::Node names = kit::Group(root, "Names", kit::Flow::Column, 0);
    // The names take whatever width is left over. The other columns have fixed widths, so wins,
    // losses, cup and points line up from one row to the next however long a name is.
    names.Grow();
    kit::Node name = kit::Value(names, "Username", "", kit::metrics::kBodySize);
    item.username = TextOf(name);
    kit::Node clan = kit::Value(names, "Clan", "", kit::metrics::kSmallSize, kit::palette::kTextMuted);
    item.clanName = TextOf(clan);
    kit::Node wins = kit::Value(root, "Wins", "", kit::metrics::kBodySize, kit::palette::kGood);
    wins.Width(90);
    item.winCount = TextOf(wins);
    kit::Node losses = kit::Value(root, "Losses", "", kit::metrics::kBodySize, kit::palette::kDanger);
    losses.Width(90);
    item.loseCount = TextOf(losses);
    kit::Node cup = kit::Picture(root, "Cup", RankedPicture("cup"));
    cup.Width(64);
    item.trophyCup = ImageOf(cup);
    kit::Node points = kit::Value(root, "Points", "", kit::metrics::kHeadingSize);
    points.Width(150);
    item.rankScore = TextOf(points);
  });
}

/// A league block of the profile: its badge over its range.
void AddLeagueBlock(SceneObject& parent, const char* name, std::string_view caption, Ref<Image>& badge,
                    Ref<Text>& range, Ref<SceneObject>& block) {
  kit::Node group = kit::Group(parent, name, kit::Flow::Column, 4);
  group.Grow();
  kit::Label(group, caption, kit::metrics::kSmallSize, kit::palette::kTextMuted);
  kit::Node picture = kit::Picture(group, "Badge", nullptr);
  picture.Height(110);
  badge = ImageOf(picture);
  kit::Node scores = kit::Value(group, "Range", "", kit::metrics::kBodySize);
  range = TextOf(scores);
  // The whole group is handed out along with its badge and range, so that caption, picture and
  // figures can be hidden in one go.
  block = group.object;
}

kit::ModalNode AddRankedProfile(MainMenu& menu) {
  kit::ModalNode screen = kit::Modal(menu.screens, "RankedProfile", "RANKED PROFILE", {1500, 980});
  // As tall as what it shows: the players near the rating, or the line that says there are none.
  kit::FitToBody(screen);
  RankSystemUI& ui = screen.root.Add<RankSystemUI>();
  ui.rowTemplate = kProfileRow;
  ui.winSp = Resources::Load<Sprite>(std::string(kMatchPictures) + "/win");
  ui.loseSp = Resources::Load<Sprite>(std::string(kMatchPictures) + "/lose");
  // The screen has three states: this loading line, the sign-in line and the content. It is built
  // in the loading state with the other two hidden. Note that the field called canvas holds the
  // loading line. The button that opens the profile restores the same state each time.
  kit::Node loading = kit::Label(screen, "Loading...", kit::metrics::kBodySize, kit::palette::kTextMuted);
  ui.canvas = loading.object;
  kit::Node login = kit::Label(screen, "Sign in and go online to see your ranked profile.", kit::metrics::kBodySize,
                               kit::palette::kTextMuted);
  ui.loginPanel = login.object;
  login.object.SetActive(false);

  kit::Node body = kit::Group(screen, "Content", kit::Flow::Column, 18);
  body.Grow();
  ui.content = body.object;
  body.object.SetActive(false);

  kit::Node top = kit::Group(body, "Top", kit::Flow::Row, 20);
  top.Height(150);
  kit::Node icon = kit::Picture(top, "ProfileIcon", RankedPicture("player"));
  icon.Width(130);
  ui.profileIcon = ImageOf(icon);
  kit::Node who = kit::Group(top, "Who", kit::Flow::Column, 0);
  who.Grow();
  kit::Node name = kit::Value(who, "Name", "", kit::metrics::kHeadingSize);
  ui.playerName = TextOf(name);
  // Flush with the league or the placement line under it.
  ui.playerName->alignment = TextAnchor::MiddleLeft;
  kit::Node ranked = kit::Group(who, "Ranked", kit::Flow::Row, 16);
  ranked.Height(64);
  kit::Node badge = kit::Picture(ranked, "LeagueIcon", nullptr);
  badge.Width(64);
  ui.leaugeIcon = ImageOf(badge);
  kit::Node label = kit::Value(ranked, "League", "", kit::metrics::kBodySize);
  label.Width(260);
  ui.rankLabel = TextOf(label);
  kit::Node score = kit::Value(ranked, "Points", "", kit::metrics::kHeadingSize, kit::palette::kAccent);
  score.Grow();
  ui.rankScore = TextOf(score);
  // This group and the placement group below are alternatives in the same place, both 64 high, so
  // exchanging one for the other doesn't move the rest. Neither is hidden here; the choice is left
  // to RankSystemUI, which gets both.
  ui.rankedLeaugeObj = ranked.object;
  kit::Node unranked = kit::Group(who, "Unranked", kit::Flow::Row, 16);
  unranked.Height(64);
  kit::Label(unranked, "PLACEMENT MATCHES", kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
  kit::Node count = kit::Value(unranked, "Count", "", kit::metrics::kHeadingSize, kit::palette::kAccent);
  count.Width(140);
  ui.unrankedCount = TextOf(count);
  ui.unRankedLeaugeObj = unranked.object;
  // Figures: wins, losses, matches and the win rate.
  kit::Node figures = kit::Group(top, "Figures", kit::Flow::Row, 12);
  figures.Width(620);
  // Makes one captioned figure and writes its Text into the field passed as the third argument. It
  // captures by reference, which is fine because it is called only in this function, while the row
  // it adds to is alive.
  const auto figure = [&](const char* key, std::string_view caption, Ref<Text>& text, Color colour) {
    kit::Node cell = kit::Panel(figures, key, kit::Flow::Column, {-1, -1});
    cell.Grow();
    kit::Label(cell, caption, kit::metrics::kSmallSize, kit::palette::kTextMuted);
    text = TextOf(kit::Value(cell, "Value", "0", kit::metrics::kHeadingSize, colour));
  };
  figure("Wins", "WINS", ui.winCount, kit::palette::kGood);
  figure("Losses", "LOSSES", ui.loseCount, kit::palette::kDanger);
  figure("Matches", "MATCHES", ui.totalMatch, kit::palette::kText);
  figure("WinRate", "WIN %", ui.winRate, kit::palette::kAccent);

  kit::Label(body, "LAST 10 MATCHES", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  kit::Node last = kit::Group(body, "LastMatches", kit::Flow::Row, 10);
  last.Height(80);
  // Ten slots, all starting as empty rings, so a player with four matches can keep six of them.
  // Their order in lastMatchImages runs from left to right, and the win and lose pictures for them
  // were given to the component above.
  for (int i = 0; i < 10; ++i) {
    kit::Node match =
        kit::Picture(last, "Match" + std::to_string(i), Resources::Load<Sprite>(std::string(kMatchPictures) + "/none"));
    match.Width(80);
    ui.lastMatchImages.push_back(ImageOf(match));
  }

  kit::Node lower = kit::Group(body, "Lower", kit::Flow::Row, 24);
  lower.Grow();
  kit::Node leagues = kit::Panel(lower, "Leagues", kit::Flow::Row, {420, -1});
  AddLeagueBlock(leagues, "Current", "YOUR LEAGUE", ui.currentLeauge, ui.currentLeaugeScore, ui.currentLeaugeInfoObj);
  AddLeagueBlock(leagues, "Next", "NEXT LEAGUE", ui.nextLeauge, ui.nextLeaugeScore, ui.nextLeaugeInfoObj);
  kit::Node near = kit::Group(lower, "Near", kit::Flow::Column, 8);
  near.Grow();
  kit::Label(near, "PLAYERS NEAR YOUR RATING", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  // Right under the heading, where the first row would stand, not at the foot of the empty list.
  kit::Node nobody = kit::Label(near, "Nobody placed is near your rating yet.", kit::metrics::kBodySize,
                                kit::palette::kTextMuted);
  nobody.Height(60);
  ui.nobodyNearNotice = nobody.object;
  nobody.object.SetActive(false);
  kit::ListNode list = kit::ScrollList(near, "Players");
  // Four rows at a time; the rest scroll.
  list.Height(4 * 96 + 3 * 12);
  // Rows belong under the scroll list's content, not under the list itself, or they wouldn't
  // scroll with it.
  ui.grid = list.content;
  screen.root.SetActive(false);
  return screen;
}

void AddRankedPanel(MainMenu& menu) {
  // As tall as its rows with the search's line: the standing, placed or in its placement games, leaves no gap.
  kit::ModalNode panel = kit::Modal(menu.screens, "RankedPanel", "RANKED RACE", {1180, 640});
  kit::FitToBody(panel);
  RankedMatching& matching = panel.root.Add<RankedMatching>();
  // Offers the search just the maps that have a course. RankedCourseOf throws for any other name,
  // so adding one here by hand would fail when the race asks for its road.
  matching.rankedMaps = RankedMapNames();
  AddDeveloperCommand(panel.root, "rankedtest", [search = Ref<RankedMatching>(&matching)] {
    if (search) search->Test();
  });
  RankedMatchCarSelect& select = panel.root.Add<RankedMatchCarSelect>();
  RankedStanding& standing = panel.root.Add<RankedStanding>();

  kit::Label(panel, "Race one rival of your rating. Winning moves your rank points and league.",
             kit::metrics::kBodySize, kit::palette::kTextMuted);
  kit::Node card = kit::Group(panel, "Standing", kit::Flow::Row, 24);
  card.Height(150);
  kit::Node ranked = kit::Group(card, "Ranked", kit::Flow::Row, 24);
  ranked.Grow();
  kit::Node badge = kit::Picture(ranked, "LeagueIcon", nullptr);
  badge.Width(150);
  kit::Node figures = kit::Group(ranked, "Figures", kit::Flow::Column, 0);
  figures.Grow();
  // The text is a starting value: the standing view below gets this Text and shows the player's
  // real league through it, unlike the fixed captions around it.
  kit::Node league = kit::Label(figures, "BRONZE LEAGUE", kit::metrics::kHeadingSize, kit::palette::kAccent);
  league.object.Require<LangText>().checkForCache = false;
  TextOf(league)->alignment = TextAnchor::MiddleLeft;
  kit::Node points = kit::Value(figures, "Points", "", kit::metrics::kTitleSize);
  TextOf(points)->alignment = TextAnchor::MiddleLeft;
  kit::Node unranked = kit::Group(card, "Unranked", kit::Flow::Row, 24);
  unranked.Grow();
  kit::Node unplaced = kit::Picture(unranked, "PlacementIcon", Resources::Load<Sprite>("Sprites/Leagues/Bronze"));
  unplaced.Width(150);
  kit::Node placement = kit::Group(unranked, "Figures", kit::Flow::Column, 0);
  placement.Grow();
  kit::Node title = kit::Label(placement, "PLACEMENT", kit::metrics::kHeadingSize, kit::palette::kAccent);
  TextOf(title)->alignment = TextAnchor::MiddleLeft;
  kit::Node played = kit::Value(placement, "Matches", "0/3", kit::metrics::kTitleSize);
  TextOf(played)->alignment = TextAnchor::MiddleLeft;
  // Filled by position, so the order must match the fields of RankStandingView: placed group,
  // points, league name, badge, unplaced group, matches played. Points and league name are both
  // Text references, and swapping them would compile without complaint.
  standing.view = {ranked.object, TextOf(points), TextOf(league), ImageOf(badge), unranked.object, TextOf(played)};
  kit::ButtonNode garage = kit::Button(card, "CHANGE CAR", kit::Secondary, kit::icons::kCar);
  garage.Width(360);
  garage.OnClick(Ref<RankedMatchCarSelect>(&select), &RankedMatchCarSelect::CreateUI);
  select.garageButton = garage.object;

  // The search, shown while it runs.
  kit::Node searching = kit::Group(panel, "Searching", kit::Flow::Row, 24);
  searching.Height(90);
  kit::Label(searching, "SEARCHING FOR A RIVAL", kit::metrics::kHeadingSize, kit::palette::kAccent).Grow();
  kit::Node clock = kit::Value(searching, "SearchTime", "00:00", kit::metrics::kHeadingSize);
  clock.Width(160);
  // The timer sits on the object that is shown and hidden for the search, so it is switched on and
  // off together with its clock.
  RankSearchTimer& timer = searching.object.Add<RankSearchTimer>();
  timer.timeText = TextOf(clock);
  matching.searchingText = searching.object;
  searching.object.SetActive(false);
  kit::Node found = kit::Value(panel, "Found", "", kit::metrics::kHeadingSize, kit::palette::kGood);
  found.Height(70);
  matching.foundText = found.object;
  found.object.SetActive(false);

  kit::Node buttons = kit::Group(panel, "Buttons", kit::Flow::Row, 24);
  buttons.Height(kit::metrics::kButtonHeight);
  kit::ButtonNode cancel = kit::Button(buttons, "CANCEL", kit::Secondary, kit::icons::kClose);
  cancel.Grow();
  kit::ModalNode profile = AddRankedProfile(menu);
  kit::ButtonNode profileButton = kit::Button(buttons, "RANKED PROFILE", kit::Secondary, kit::icons::kPerson);
  profileButton.Grow();
  // The window is opened first and put back to its loading state, so that the figures of an
  // earlier visit don't show while Show fetches new ones. Only then is Show called, which can
  // settle on the content or the sign-in line.
  profileButton.OnClick([root = Ref<SceneObject>(profile.root), ui = Ref<RankSystemUI>(profile.root.Get<RankSystemUI>())] {
    root->SetActive(true);
    if (ui) {
      if (ui->canvas) ui->canvas->SetActive(true);
      if (ui->content) ui->content->SetActive(false);
      if (ui->loginPanel) ui->loginPanel->SetActive(false);
      ui->Show();
    }
  });
  kit::ButtonNode start = kit::Button(buttons, "FIND A RIVAL", kit::Primary, kit::icons::kPlay);
  start.Grow();
  select.startButton = start.object;
  // Nothing in this function shows the cancel button. It is handed to RankedMatching in this list,
  // while the handlers below hide and show the start button themselves.
  matching.UIElements = {cancel.object};
  cancel.object.SetActive(false);
  start.OnClick([matching = Ref<RankedMatching>(&matching), start = Ref<SceneObject>(start.object)] {
    // Hidden before the search begins, so that a second press can't start another one.
    start->SetActive(false);
    matching->StartMatchmaking();
  });
  // Serves both CANCEL and the window's X, so closing the panel also ends a search instead of
  // leaving it running out of sight. The X calls it with no search under way too. Afterwards the
  // buttons are back as they were built: start on view, cancel hidden.
  const auto stop = [matching = Ref<RankedMatching>(&matching), start = Ref<SceneObject>(start.object),
                     cancel = Ref<SceneObject>(cancel.object)] {
    matching->Disconnect();
    cancel->SetActive(false);
    start->SetActive(true);
  };
  cancel.OnClick(stop);
  panel.close.OnClick(stop);
  panel.root.SetActive(false);
  // Fills the remaining fields of the car selection, whose garage and start buttons were set
  // above. The list is a window of its own beside this panel, not a part of it.
  AddCarList(menu, select);

  // The ranked entry sits on the online screen, under the city's.
  if (Ref<SceneObject> online = menu.screens.Find(kOnlineModesPath)) {
    kit::ButtonNode open = kit::Button(*online, "RANKED RACE", kit::Secondary, kit::icons::kStar);
    open.object.SetName("RankedRaceButton");
    // Over the online screen, as its other modes open, so that its X leads back there.
    menu::OpensScreen(menu, open, panel);
  } else {
    // Used when the menu has no online screen at that path. The lookup sees only what has been
    // added so far, so the feature that builds the online screen has to come before this one for
    // the entry to land there.
    kit::ButtonNode open = kit::Button(menu.sideButtons, "RANKED", kit::Secondary, kit::icons::kStar);
    menu::OpensScreen(menu, open, panel);
  }
}

}  // namespace

void AddRankedRace() {
  // The ranked maps are loaded through the loading screen, which shows each by its name.
  static const std::pair<const char*, const char*> kTitles[] = {{"CountryCity", "COUNTRY CITY"},
                                                                 {"festival_night", "FESTIVAL NIGHT"},
                                                                 {"race_track_lake", "LAKE CIRCUIT"},
                                                                 {"Drift Track", "DRIFT TRACK"},
                                                                 {"Sprint Track", "SPRINT TRACK"}};
  // Goes through the course list, so a new sketch gets its scene entry without a change here. Its
  // title does need a line in the table above: "festival_night" becomes "FESTIVAL NIGHT", while a
  // map missing there is shown as "RANKED RACE".
  for (const std::string& map : RankedMapNames()) {
    std::string title = "RANKED RACE";
    for (const auto& [scene, name] : kTitles) {
      if (map == scene) title = name;
    }
    AddSceneEntry({.sceneName = map, .displayName = title, .skipMode = SkipMode::Instant});
  }
  // Pictures and templates are registered ahead of the scene and the menu feature, whose builders
  // load them by path. Nothing is laid out at this point; the two builders are only handed over
  // under their names.
  AddRankedPictures();
  RegisterCarButton();
  RegisterMatchingView();
  RegisterProfileRow();
  Scenes::Register("OnlineRankedRace", BuildOnlineRankedRace);
  AddMainMenuFeature("Ranked", AddRankedPanel);
}

}  // namespace zt
