#include "content/levels/older_level_menu.h"

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "engine/base/color.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/core/resource_handler.h"
#include "game/levels/level_button_ui.h"
#include "game/levels/level_grid.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/sound/menu_muzik.h"
#include "game/ui/widgets/back_key.h"
#include "game/ui/widgets/grid_layout_size_fitter.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

using namespace kit::parts;

/// One mode tile of the older level menu and its grid.
struct ModeLook {
  const char* tile;  ///< The tile's name, which the page control tests.
  const char* title;
  LevelGridType type;
  const char* sprite;      ///< Of its level buttons.
  const char* lockSprite;  ///< Empty for the starter grid, which uses the template's own.
  const char* playSprite;
  char32_t icon;
  Color color;
  const char* buttonTemplate;  ///< Which press its buttons bind.
  int pieces;                  ///< Grid pieces after `GridNormal`.
};

constexpr const char* kGridButton = "OlderLevelButton";
constexpr const char* kNightButton = "OlderLevelButtonNight";
constexpr const char* kDayButton = "OlderLevelButtonDay";

constexpr ModeLook kModes[] = {
    {"StarterMode", "STARTER", LevelGridType::Starter, "StarterMode", "", "", 0xE52F, Color::Hex(0x3AA0FF), kGridButton,
     0},
    {"TimeMode", "TIME", LevelGridType::Time, "TimeMode", "TimeModeLock", "TimeModePlay", 0xE425, Color::Hex(0xFF6B3A),
     kGridButton, 3},
    {"HardMode", "HARD", LevelGridType::HardMode, "HardMode", "HardModeLock", "HardModePlay", 0xE80E,
     Color::Hex(0xE5484D), kGridButton, 1},
    {"HardcoreMode", "HARDCORE", LevelGridType::HardcoreMode, "HardCoreMode", "HardcoreModeLock", "HardcoreModePlay",
     0xE3E7, Color::Hex(0x8E2B45), kGridButton, 1},
    {"CityDay", "CITY DAY", LevelGridType::CityDay, "CityDayMode", "CityDayLock", "CityDayModePlay", 0xE430,
     Color::Hex(0xFFB020), kDayButton, 2},
    {"CityNight", "CITY NIGHT", LevelGridType::CityNight, "CityNightMode", "CityNightLock", "CityNightModePlay", 0xE3A8,
     Color::Hex(0x4B5BD6), kNightButton, 2},
    {"TimeAttack", "TIME ATTACK", LevelGridType::TimeAttack, "TimeAttack", "TimeAttackLock", "", 0xE01B,
     Color::Hex(0x46D36B), kNightButton, 0},
    {"TrafficDriving", "TRAFFIC DRIVING", LevelGridType::TrafficDriving, "TrafficDriving", "TrafficDrivingLock", "",
     0xE558, Color::Hex(0x2BB3A8), kNightButton, 1},
};

/// The colour of a closed tile's texts and icon, as the page control paints them.
Color ModeColourOf(const ModeLook& mode, const LevelButtonUI& ui) {
  if (mode.type == LevelGridType::CityNight) return ui.Black;
  if (mode.type == LevelGridType::CityDay) return ui.Yellow;
  return ui.Pink;
}

constexpr float kCell = 100;
/// Eight tiles stand side by side in the screen's width, with the list's gaps between them.
constexpr float kTileWidth = 194;
constexpr char32_t kGridIcon = 0xE8F0;  ///< A grid of tiles.
constexpr float kCellGap = 12;

Color Darker(Color color, float share) { return Color(color.r * share, color.g * share, color.b * share, color.a); }

/// A level button's face in its mode's colour.
Asset<Sprite> ButtonFace(Color color, std::string name) {
  return Sprite::Painted(
      128, 128,
      [color](Painter& painter) {
        painter.Rectangle({0, 0, 128, 128}, 24).Fill(Brush::Linear({0, 0}, {128, 128}, color, Darker(color, 0.55f)));
        painter.Rectangle({6, 6, 116, 116}, 20).Stroke(Color(1, 1, 1, 0.35f), 3);
      },
      std::move(name));
}

/// A lock over a button: a dark veil with a padlock.
Asset<Sprite> LockFace(Color color, std::string name) {
  return Sprite::Painted(
      128, 128,
      [color](Painter& painter) {
        painter.Rectangle({0, 0, 128, 128}, 24).Fill(Color(0.06f, 0.07f, 0.1f, 0.94f));
        painter.Icon(kit::icons::kLock, {64, 64}, 60).Fill(Darker(color, 0.4f) + Color(0.6f, 0.6f, 0.6f, 0));
      },
      std::move(name));
}

/// The mark on the level played last.
Asset<Sprite> PlayFace(Color color, std::string name) {
  return Sprite::Painted(
      64, 64,
      [color](Painter& painter) {
        painter.Circle({32, 32}, 30).Fill(colors::kWhite);
        painter.Icon(kit::icons::kPlay, {33, 32}, 40).Fill(color);
      },
      std::move(name));
}

Color Mix(Color from, Color to, float share) {
  return Color(from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share, from.b + (to.b - from.b) * share, 1);
}

/// A mode tile's card: pale, in a tint of the mode's colour, as the page control writes its texts in pink, and those
/// of the hard tiles and the city-night tile in black. Only the city-day card is dark, under its yellow texts.
Asset<Sprite> TileCard(const ModeLook& mode) {
  const bool pale = mode.type != LevelGridType::CityDay;
  const Color color = mode.color;
  return Sprite::Painted(
      300, 380,
      [color, pale](Painter& painter) {
        constexpr Color kPaper(0.94f, 0.95f, 0.97f, 1);
        const Color top = pale ? Mix(kPaper, color, 0.08f) : Darker(color, 0.5f);
        const Color bottom = pale ? Mix(kPaper, color, 0.3f) : Darker(color, 0.22f);
        painter.Rectangle({0, 0, 300, 380}, 32).Fill(Brush::Linear({0, 380}, {0, 0}, top, bottom));
      },
      std::string("Tile") + mode.tile);
}

void AddModeSprites() {
  std::vector<std::string> names;
  for (const ModeLook& mode : kModes) {
    for (const char* name : {mode.sprite, mode.lockSprite, mode.playSprite}) {
      if (name[0]) names.emplace_back(name);
    }
  }
  Resources::RegisterFolder<Sprite>("Sprites/Common", names, [](const std::string& name) {
    for (const ModeLook& mode : kModes) {
      if (name == mode.sprite) return ButtonFace(mode.color, name);
      if (name == mode.lockSprite) return LockFace(mode.color, name);
      if (name == mode.playSprite) return PlayFace(mode.color, name);
    }
    return Asset<Sprite>();
  });
}

/// An older level button: child 0 its number, 1 its locks (the lock, a spare, the starter lock), 2 and 3 the
/// last-played marks.
void BuildOlderLevelButton(SceneObject& root, void (LevelLock::*press)()) {
  RectOf(root).SetSizeDelta({kCell, kCell});
  Image& face = AddImage(root, Rounded(24), colors::kWhite);
  Button& button = root.Add<Button>();
  button.targetWidget = face;
  StyleStates(button);
  LevelLock& lock = root.Add<LevelLock>();
  lock.FadeOutMusic = Resources::Load<GameEvent>("Events/Menu/fadeOutMusic");
  button.onClick.Bind(lock, press);
  root.Add<LevelFadeIn>();
  UiTween& tween = root.Add<UiTween>();
  tween.scale = {.enabled = true, .closed = {0.3f, 0.3f}, .opened = {1, 1}};
  tween.duration = 0.25f;

  SceneObject& number = AddStretchedChild(root, "Number");
  AddText(number, "", 46, colors::kWhite, true, TextAnchor::MiddleCenter, false).raycastTarget = false;
  SceneObject& locks = AddStretchedChild(root, "Locks");
  SceneObject& padlock = AddRectChild(locks, "Lock", {kCell, kCell}, {0.5f, 0.5f});
  AddImage(padlock, LockFace(Color::Hex(0x808080), "OlderLock"), colors::kWhite).raycastTarget = false;
  lock.theLock = padlock;
  AddStretchedChild(locks, "Spare");
  SceneObject& starterLock = AddRectChild(locks, "StarterLock", {kCell, kCell}, {0.5f, 0.5f});
  AddImage(starterLock, LockFace(Color::Hex(0x3AA0FF), "OlderStarterLock"), colors::kWhite).raycastTarget = false;
  starterLock.SetActive(false);
  for (const char* name : {"LastPlayed", "LastPlayedStarter"}) {
    SceneObject& mark = AddRectChild(root, name, {40, 40}, {1, 1});
    RectOf(mark).SetAnchoredPosition({-6, -6});
    AddImage(mark, PlayFace(Color::Hex(0x3AA0FF), "OlderLastPlayed"), colors::kWhite).raycastTarget = false;
    mark.SetActive(false);
  }
  lock.LastPlayed = root.Find("LastPlayed");
  lock.LastPlayedStarter = root.Find("LastPlayedStarter");
}

void AddButtonTemplates() {
  using Press = void (LevelLock::*)();
  static const std::pair<const char*, Press> templates[] = {
      {kGridButton, &LevelLock::Click}, {kNightButton, &LevelLock::NewClick}, {kDayButton, &LevelLock::CityDay}};
  for (const auto& [name, press] : templates) {
    Resources::RegisterTemplate(ResourceHandler::PathOf(RT::UIPrefabs, name),
                                [press](SceneObject& root) { BuildOlderLevelButton(root, press); });
  }
}

/// The table of a mode's levels: three rows, filled a column at a time. Every grid piece of the mode fills this one
/// table, which keeps their buttons in winding order, so that it reads as one table without gaps between pieces.
SceneObject& AddTable(SceneObject& grid) {
  SceneObject& table = AddRectChild(grid, "Table", {kCell, 3 * kCell + 2 * kCellGap});
  GridLayout& layout = table.Add<GridLayout>();
  layout.cellSize = {kCell, kCell};
  layout.spacing = {kCellGap, kCellGap};
  layout.constraint = GridConstraint::FixedRowCount;
  layout.constraintCount = 3;
  layout.fillColumnsFirst = true;
  ContentSizeFitter& fit = table.Add<ContentSizeFitter>();
  fit.horizontalFit = FitMode::PreferredSize;
  table.Add<LevelTable>();
  return table;
}

/// One grid piece, filling the table.
Ref<GridLayoutSizeFitterComponent> AddPiece(SceneObject& table) {
  GridLayoutSizeFitterComponent& fitter = table.Add<GridLayoutSizeFitterComponent>();
  fitter.type = GridType::Horizontal;
  fitter.ExpandingNecessary = false;
  return fitter;
}

/// A tile and its grid, side by side on one page: the starter grid before its tile, the others after.
void AddModePage(SceneObject& list, LevelButtonUI& ui, CheckCityLevel& gate, const ModeLook& mode) {
  kit::Node page = kit::Group(list, std::string(mode.tile) + "Page", kit::Flow::Row, 28);
  page.Height(3 * kCell + 2 * kCellGap + 40);

  SceneObject& grid = kit::Group(page, std::string(mode.tile) + "Grid", kit::Flow::Row, kCellGap).object;
  LevelGridFiller& filler = grid.Add<LevelGridFiller>();
  filler.LevelType = mode.type;
  filler.LevelPrefabName = mode.buttonTemplate;
  filler.UIHandler = ui;
  SceneObject& table = AddTable(grid);
  filler.GridNormal = AddPiece(table);
  if (mode.type == LevelGridType::Starter) filler.TargetGrid = filler.GridNormal;
  Ref<GridLayoutSizeFitterComponent>* slots[] = {&filler.GridP2, &filler.GridP3, &filler.GridP4};
  for (int i = 0; i < mode.pieces; ++i) *slots[i] = AddPiece(table);
  grid.SetActive(false);

  kit::ButtonNode tile = kit::Button(page, "", kit::Secondary);
  tile.object.SetName(mode.tile);
  tile.Size({kTileWidth, 3 * kCell + 2 * kCellGap});
  Ref<Image> card = tile.object.Get<Image>();
  if (card) {
    card->sprite = TileCard(mode);
    card->color = ui.White;
  }
  kit::Stack(tile.object, kit::Flow::Column, 14);
  // The title keeps clear of the card's rounded edges; a long one takes two lines, then shrinks.
  tile.object.Require<VerticalLayout>().padding = {16, 16, 24, 16};
  kit::Node icon = kit::Icon(tile, mode.icon, 110, ModeColourOf(mode, ui));
  icon.Height(160);
  kit::Node title = kit::Label(tile, mode.title, 32, ModeColourOf(mode, ui));
  title.Height(84);
  Text& caption = title.object.Require<Text>();
  caption.alignment = TextAnchor::MiddleCenter;
  caption.wrap = true;
  if (mode.type == LevelGridType::HardMode) ui.HardModeTitle = title.object;
  if (mode.type == LevelGridType::HardcoreMode) ui.HardcoreModeTitle = title.object;
  if (mode.type != LevelGridType::Starter) tile.object.SetSiblingIndex(0);
  tile.OnClick(ui, &LevelButtonUI::ChangeMode, Ref<SceneObject>(tile.object));
  tile.OnClick(ui, &LevelButtonUI::OpenCloseGrid, Ref<SceneObject>(grid));
  if (mode.type == LevelGridType::CityDay || mode.type == LevelGridType::CityNight) {
    tile.OnClick(gate, &CheckCityLevel::CheckLevel);
  }
  ui.LevelModes.push_back(tile.object);
}

void AddOlderLevelScreen(MainMenu& menu) {
  kit::ModalNode screen = kit::Modal(menu.screens, "OlderLevelMenu", "CLASSIC LEVELS", {1720, 860});
  LevelButtonUI& ui = screen.root.Add<LevelButtonUI>();
  ui.openOptionsButton = Resources::Load<GameEvent>("Events/Menu/openOptionsButton");
  ui.BackButtonObj = screen.close.object;
  screen.close.OnClick(ui, &LevelButtonUI::BackButton);
  GameEventListener& fade = screen.root.Add<GameEventListener>();
  fade.Event = Resources::Load<GameEvent>("Events/Menu/fadeOutMusic");
  if (menu.music) fade.Response.Bind(menu.music, &MenuMuzik::FadeOutLevelChange);

  // The city modes wait for the starter levels, and say so.
  CheckCityLevel& gate = screen.root.Add<CheckCityLevel>();
  gate.LevelButton = ui;
  gate.FinishStarter = Resources::Load<GameEvent>("Events/Menu/FinishStarter");
  kit::DialogNode notice = kit::Dialog(menu.screens, "FinishStarterNotice", "CITY LEVELS",
                                       "Finish starter level 24 to open the city levels.", "OK", "");
  Ref<SceneObject> noticeRoot = notice.object;
  if (notice.yes) notice.yes->onClick.Bind([noticeRoot] { noticeRoot->SetActive(false); });
  GameEventListener& told = screen.root.Add<GameEventListener>();
  told.Event = gate.FinishStarter;
  told.Response.Bind([noticeRoot] { noticeRoot->SetActive(true); });

  kit::ListNode modes = kit::ScrollList(screen, "Modes", kit::Flow::Row);
  modes.Grow();
  RectOf(modes.content).SetPivot({0, 0.5f});
  for (const ModeLook& mode : kModes) AddModePage(modes.content, ui, gate, mode);

  kit::ButtonNode back = kit::Button(screen, "ALL MODES", kit::Secondary, kit::icons::kBack);
  back.Height(kit::metrics::kButtonHeight);
  back.object.Add<BackKey>();
  back.OnClick(ui, &LevelButtonUI::BackButtonMode);
  back.object.SetActive(false);
  ui.BackButtonObjMode = back.object;

  kit::ButtonNode open = kit::Button(menu.sideButtons, "CLASSIC LEVELS", kit::Secondary, kGridIcon);
  open.object.SetName("OlderLevelsButton");
  menu::OpensScreen(menu, open, screen);
}

}  // namespace

void AddOlderLevelMenu() {
  AddModeSprites();
  AddButtonTemplates();
  Resources::Register<GameEvent>("Events/Menu/openOptionsButton", [] { return MakeAsset<GameEvent>(); });
  Resources::Register<GameEvent>("Events/Menu/fadeOutMusic", [] { return MakeAsset<GameEvent>(); });
  Resources::Register<GameEvent>("Events/Menu/FinishStarter", [] { return MakeAsset<GameEvent>(); });
  AddMainMenuFeature("OlderLevels", AddOlderLevelScreen);
}

}  // namespace zt
