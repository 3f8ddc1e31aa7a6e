#include "content/menu/main_menu.h"

#include "content/menu/menu_parts.h"
#include "engine/scene/scene.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/game_manager.h"
#include "game/core/language_handler.h"
#include "game/core/triggers.h"
#include "game/core/scene_loader.h"
#include "game/garage/car_infos.h"
#include "game/garage/garage_manager.h"
#include "game/levels/level_loader.h"
#include "game/online/ranked/ranked_race_bot_early_leave_emitter.h"
#include "game/ui/menu/menu_camera.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/menu/menu_showcase.h"
#include "game/ui/photo/camera_filter_system.h"
#include "game/ui/settings/mode_changer_ui.h"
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
  view.level = bar.level;
  kit::Node profile = kit::Panel(bar.left, "Profile", kit::Flow::Row, {420, 88});
  profile.object.Require<HorizontalLayout>().padding = {20, 24, 10, 10};
  profile.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleLeft;
  kit::Icon(profile, kit::icons::kPerson, 48, kit::palette::kAccent);
  kit::Node name = kit::Value(profile, "Username", "", kit::metrics::kBodySize);
  name.Grow();
  name.object.Require<Text>().alignment = TextAnchor::MiddleLeft;
  view.username = name.object.Require<Text>();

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
