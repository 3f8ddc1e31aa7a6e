#include "content/menu/main_menu.h"

#include "content/kit/kit_parts.h"
#include "content/menu/menu_parts.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_handler.h"
#include "game/core/scene_loader.h"
#include "game/core/triggers.h"
#include "game/data/player_level.h"
#include "game/garage/car_infos.h"
#include "game/garage/garage_manager.h"
#include "game/levels/level_loader.h"
#include "game/online/ranked/ranked_race_bot_early_leave_emitter.h"
#include "game/social/rank_leauge_infos.h"
#include "game/ui/menu/menu_camera.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/menu/menu_showcase.h"
#include "game/ui/photo/camera_filter_system.h"
#include "game/ui/settings/mode_changer_ui.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/script_manager.h"
#include "game/vehicle/camera_color_grading.h"
#include "game/world/optimisation.h"

namespace zt {
namespace {

struct Feature {
  std::string name;
  std::function<void(MainMenu&)> add;
};

std::vector<Feature>& Features() {
  static std::vector<Feature> features;
  return features;
}

/// The services that every visit of the menu needs.
void AddMenuServices(Scene&) {
  SceneObject& services = SceneObject::Create("MenuServices");
  services.Add<GameManager>();
  services.Add<ScriptManager>();
  services.Add<GarageManager>();
  services.Add<CarInfos>();
  services.Add<SceneLoader>();
  services.Add<LevelLoader>();  // In the menu it draws at full scale.
  services.Add<MenuRotationController>();
  services.Add<IlkKalite>();
  services.Add<CameraFilterSystem>();
  // A profile taken from the cloud here brings its language, and the menu's texts must follow it. After a sign-out
  // the preferences are empty again, so the device's language is the first guess once more.
  services.Add<LanguageHandler>();
  services.Add<LanguageDetection>();
  // The league records that the level's ranked line and the ranked screens show.
  services.Add<RankLeaugeInfos>().leauges = DefaultLeaugeTable();
}

/// The player's level on the bar's level pill, with his experience and a bar towards the next level under it; his
/// league and rank points (or his placement matches) on a line under his name.
void AddPlayerLevel(const kit::TopBarNode& bar, SceneObject& names) {
  using namespace kit::parts;
  SceneObject& pill = *bar.level->Object().Parent();
  RectOf(bar.level->Object()).Stretch({70, 26, 22, 2});
  SceneObject& xp = AddStretchedChild(pill, "Experience", {70, 8, 22, 40});
  Text& xpText = AddText(xp, "0", 17, kit::palette::kTextMuted, false, TextAnchor::MiddleRight, false);
  // The bar is drawn 300 units long when full; its holder shrinks that to the pill's width.
  SceneObject& track = AddRectChild(pill, "Progress", {300, 10}, {0, 0});
  RectOf(track).SetPivot({0, 0});
  RectOf(track).SetAnchoredPosition({26, 4});
  track.SetLocalScale({118.0f / 300, 0.5f, 1});
  AddImage(track, Rounded(5), kit::palette::kRaised);
  SceneObject& fill = AddRectChild(track, "Fill", {0, 10}, {0, 0.5f});
  RectOf(fill).SetPivot({0, 0.5f});
  AddImage(fill, Rounded(5), kit::palette::kAccent);

  kit::Node ranked = kit::Group(names, "Ranked", kit::Flow::Row, 8);
  ranked.Height(30);
  kit::Node icon = kit::Picture(ranked, "LeagueIcon", nullptr);
  icon.Width(30);
  Text& label = AddText(AddRectChild(ranked, "League", {10, 30}), "BRONZE LEAGUE", kit::metrics::kSmallSize - 4,
                        kit::palette::kText, true, TextAnchor::MiddleLeft);
  // The label changes with the league, so it is translated from each new name.
  label.Object().Require<LangText>().checkForCache = false;
  AskSize(label.Object(), {-1, 30}, {1, -1});
  kit::Node score = kit::Value(ranked, "RankPoints", "0", kit::metrics::kSmallSize - 4, kit::palette::kTextMuted);
  score.Width(80);
  score.object.Require<Text>().alignment = TextAnchor::MiddleRight;

  kit::Node unranked = kit::Group(names, "Unranked", kit::Flow::Row, 8);
  unranked.Height(30);
  kit::Node placement = kit::Label(unranked, "PLACEMENT", kit::metrics::kSmallSize - 4, kit::palette::kTextMuted);
  placement.Grow();
  placement.object.Require<Text>().alignment = TextAnchor::MiddleLeft;
  kit::Node count = kit::Value(unranked, "PlacementMatches", "0/3", kit::metrics::kSmallSize - 4,
                               kit::palette::kTextMuted);
  count.Width(80);
  count.object.Require<Text>().alignment = TextAnchor::MiddleRight;

  PlayerLevel& level = bar.object.Add<PlayerLevel>();
  level.playerLevelText = bar.level;
  level.playerNextLevel = xpText;
  level.progressbar = RectOf(fill);
  level.rankedPanel = ranked.object;
  level.leaugeIcon = icon.object.Get<Image>();
  level.rankLabel = label;
  level.rankScore = score.object.Get<Text>();
  level.unrankedPanel = unranked.object;
  level.matchCount = count.object.Get<Text>();
}

/// Lifts `item` out of its row and leaves a slot of its size in its place: the row lays out the slot, and the top
/// panel puts the item on it.
SceneObject& LeaveSlot(SceneObject& item) {
  RectTransform& rect = RectOf(item);
  SceneObject& slot = AddRectChild(*item.Parent(), item.Name() + "Slot", rect.SizeDelta());
  RectOf(slot).SetPivot(rect.Pivot());
  LayoutElement& size = slot.Add<LayoutElement>();
  if (Ref<LayoutElement> asked = item.Get<LayoutElement>()) {
    size.minWidth = asked->minWidth;
    size.minHeight = asked->minHeight;
    size.preferredWidth = asked->preferredWidth;
    size.preferredHeight = asked->preferredHeight;
    size.flexibleWidth = asked->flexibleWidth;
    size.flexibleHeight = asked->flexibleHeight;
  }
  if (size.preferredWidth < 0) size.preferredWidth = rect.SizeDelta().x;
  if (size.preferredHeight < 0) size.preferredHeight = rect.SizeDelta().y;
  slot.SetSiblingIndex(item.SiblingIndex());
  item.Require<LayoutElement>().ignoreLayout = true;
  return slot;
}

/// The profile and level items ride on slots of the bar's rows, so that the buttons the features add around them
/// never push them under each other. They are put on their slots once the rows have been laid out, again whenever
/// the bar comes back after a screen, and as it goes.
void AddTopPanelSlots(const kit::TopBarNode& bar, SceneObject& profile) {
  TopPanelUIController& panel = bar.object.Add<TopPanelUIController>();
  panel.showProfileObject = Ref<SceneObject>(&profile);
  panel.hideProfileObject = Ref<SceneObject>(&LeaveSlot(profile));
  SceneObject& level = *bar.level->Object().Parent();
  panel.showLevelObject = Ref<SceneObject>(&level);
  panel.hideLevelObject = Ref<SceneObject>(&LeaveSlot(level));
  // The bar's extra buttons go while a screen is open and come back after it; the rows close up a frame later, and
  // the timers wait on the bar, which stays.
  auto settle = [&](void (TopPanelUIController::*move)()) -> TriggerOverTime& {
    TriggerOverTime& timer = bar.object.Add<TriggerOverTime>();
    timer.Seconds = 0.05f;
    timer.RealTime = false;
    timer.OnTriggered.Bind(panel, move);
    return timer;
  };
  bar.right.Add<TriggerOnEnable>().OnTriggered.Bind(settle(&TopPanelUIController::Open), &TriggerOverTime::Trigger);
  bar.right.Add<TriggerOnDisable>().OnTriggered.Bind(settle(&TopPanelUIController::Close), &TriggerOverTime::Trigger);
}

/// The standing buttons lie over the showroom with no panel beneath them: the quiet fill, a light veil made for a
/// panel, lets a bright wall show through their captions, so they take the panels' dark fill instead.
void SetOverTheShowroom(SceneObject& group) {
  for (const Ref<SceneObject>& child : group.Children()) {
    // A kit button draws its face on its own object.
    const Ref<Image> fill = child && child->Get<Button>() ? child->Get<Image>() : Ref<Image>();
    if (fill && fill->color == kit::palette::kRaisedHover) fill->color = kit::palette::kPanel;
  }
}

void BuildMainMenu(Scene& scene) {
  AddMenuServices(scene);
  // Bot races that were left before the backend confirmed them are reported from here, as losses.
  scene.Add("RankedRaceBotEarlyLeaveEmitter").Add<RankedRaceBotEarlyLeaveEmitter>();
  SceneObject& stand = menu::AddShowroom(scene);
  SceneObject& camera = menu::AddMenuCamera(scene, stand.Require<MenuCarShowcase>().Object());
  // The floor's quality settings switch the camera's grading with its mirror.
  if (Ref<SceneObject> floor = scene.Find("Showroom/Floor")) {
    if (Ref<PhysicsOpt> settings = floor->Get<PhysicsOpt>()) settings->colorGrading = camera.Get<CameraColorGrading>();
  }
  Ref<MenuMuzik> music = menu::AddMenuAudio(scene);

  kit::Node canvas = kit::Canvas("MenuCanvas", 0);
  kit::Node home = kit::Screen(canvas, "Home");
  kit::TopBarNode bar = kit::TopBar(home);
  TopBarView& view = bar.object.Add<TopBarView>();
  kit::Node profile = kit::Panel(bar.left, "Profile", kit::Flow::Row, {420, 88});
  profile.object.Require<HorizontalLayout>().padding = {20, 24, 8, 8};
  profile.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleLeft;
  kit::Icon(profile, kit::icons::kPerson, 48, kit::palette::kAccent);
  kit::Node names = kit::Group(profile, "Names", kit::Flow::Column, 0);
  names.Grow();
  kit::Node name = kit::Value(names, "Username", "", kit::metrics::kBodySize - 2);
  name.Height(40);
  name.object.Require<Text>().alignment = TextAnchor::MiddleLeft;
  view.username = name.object.Require<Text>();
  AddPlayerLevel(bar, names);

  // The column holds every entry between the top bar and the bottom edge: eight buttons and their gaps take 788
  // of its 800 units.
  SceneObject& sideButtons = kit::Group(home, "SideButtons", kit::Flow::Column, 12).object;
  RectTransform& side = RectOf(sideButtons);
  side.SetAnchors({0, 0.5f}, {0, 0.5f});
  side.SetPivot({0, 0.5f});
  side.SetSizeDelta({360, 800});
  side.SetAnchoredPosition({48, -20});

  SceneObject& mainButtons = AddRectChild(home, "MainButtons", {1200, 120}, {1, 0});
  RectOf(mainButtons).SetAnchoredPosition({-48, 48});
  LinearLayout& row = mainButtons.Add<HorizontalLayout>();
  row.spacing = 24;
  row.controlChildWidth = row.controlChildHeight = true;
  row.forceExpandWidth = row.forceExpandHeight = false;
  row.childAlignment = TextAnchor::LowerRight;
  if (Ref<MenuIdleClicked> idle = stand.GetInParents<MenuIdleClicked>()) {
    idle->idleCharacter = idle->Object().Find("Neutral Idle");
    idle->shownWith = mainButtons;
  }

  SceneObject& screens = kit::Screen(canvas, "Screens").object;
  SceneObject& states = SceneObject::Create("MenuStates");
  MenuItemsStateController& stateController = states.Add<MenuItemsStateController>();
  stateController.menuButtons = mainButtons;
  stateController.settingsButton = bar.right;
  stateController.profileButton = sideButtons;
  stateController.resourcesInfo = bar.object;

  MenuController& groups = states.Add<MenuController>();
  groups.Menus = {{MenuType::Menu, {home.object}}};

  MainMenu menu{scene, canvas, mainButtons, sideButtons, bar.right, screens, stateController, music, bar.object,
                bar.cash, bar.gold};
  kit::ModalNode quick = menu::AddQuickSettings(menu);
  menu::OpensScreen(menu, kit::IconButton(bar.right, "QuickSettingsButton", kit::icons::kTune), quick);
  kit::ModalNode options = menu::AddOptionsWindow(menu);
  menu::OpensScreen(menu, kit::IconButton(bar.right, "SettingsButton", kit::icons::kSettings), options);

  for (const Feature& feature : Features()) feature.add(menu);
  for (SceneObject* group : {&sideButtons, &bar.right, &mainButtons}) SetOverTheShowroom(*group);
  AddTopPanelSlots(bar, profile.object);
  menu::AddInGameMenuButton(menu);
  menu::AddDialogBox(menu);
}

}  // namespace

void AddMainMenuFeature(std::string name, std::function<void(MainMenu&)> feature) {
  std::erase_if(Features(), [&](const Feature& f) { return f.name == name; });
  Features().push_back({std::move(name), std::move(feature)});
}

void AddMainMenu() { Scenes::Register("0-ASIL MENU", BuildMainMenu); }

}  // namespace zt
