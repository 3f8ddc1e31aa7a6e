#include "content/levels/levels.h"

#include "content/kit/kit_parts.h"
#include "content/levels/gameplay_scene.h"
#include "content/levels/level_templates.h"
#include "content/levels/older_level_menu.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "content/startup/scene_list.h"
#include "engine/base/color.h"
#include "engine/render/material.h"
#include "engine/render/painter.h"
#include "engine/render/shader_effect.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/triggers.h"
#include "game/levels/level_button.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_container_manager.h"
#include "game/online/net/play_button.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/widgets/ui_animations.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

using namespace kit::parts;

struct FamilyLook {
  const char* title;
  char32_t icon;
  Color color;
};

/// In the order of the progress array.
constexpr FamilyLook kFamilyLooks[] = {
    {"PARKING", 0xE54F, Color::Hex(0x3AA0FF)},      {"TIME ATTACK", 0xE425, Color::Hex(0xFF6B3A)},
    {"CITY DRIVING", 0xE531, Color::Hex(0xB05CFF)}, {"CITY DAY", 0xE430, Color::Hex(0xFFB020)},
    {"CITY NIGHT", 0xE3A8, Color::Hex(0x4B5BD6)},
};

/// The picture of a family: its colour behind its icon. On the level buttons the icon is a small mark in a corner, so
/// that the level's number and the lock over it stay readable.
Asset<Sprite> FamilyPicture(int family, bool corner = false) {
  const FamilyLook look = kFamilyLooks[family];
  return Sprite::Painted(
      256, 256,
      [look, corner](Painter& painter) {
        const Color dark(look.color.r * 0.55f, look.color.g * 0.55f, look.color.b * 0.55f, 1);
        painter.Rectangle({0, 0, 256, 256}, 36).Fill(Brush::Linear({0, 0}, {256, 256}, look.color, dark));
        if (corner) {
          painter.Icon(look.icon, {206, 206}, 64).Fill(Color(1, 1, 1, 0.75f));
        } else {
          painter.Icon(look.icon, {128, 128}, 150).Fill(Color(1, 1, 1, 0.9f));
        }
      },
      look.title);
}

void AddFamilySprites() {
  std::vector<std::string> names;
  for (const LevelFamily& family : LevelFamilies()) names.push_back(family.sprite);
  Resources::RegisterFolder<Sprite>("Sprites/CommonSpr", names, [](const std::string& name) {
    for (const LevelFamily& family : LevelFamilies()) {
      if (family.sprite == name) return FamilyPicture(family.entry, true);
    }
    return Asset<Sprite>();
  });
}

/// A level button: child 0 its frame, 1 its picture, 2 its lock, 3 its number.
void BuildLevelButton(SceneObject& root) {
  RectOf(root).SetSizeDelta({150, 150});
  AskSize(root, {150, 150});
  Image& face = AddImage(root, Rounded(24), Color::Hex(0xFFFFFF, 0.1f));
  Button& button = root.Add<Button>();
  button.targetWidget = face;
  StyleStates(button);
  LevelButton& level = root.Add<LevelButton>();
  level.levelButton = button;
  button.onClick.Bind(level, &LevelButton::OpenLevel);
  UiTween& tween = root.Add<UiTween>();
  tween.scale = {.enabled = true, .closed = {0.4f, 0.4f}, .opened = {1, 1}};
  tween.duration = 0.25f;
  AddStretchedChild(root, "Frame", {4, 4, 4, 4});
  SceneObject& picture = AddStretchedChild(root, "Picture", {10, 10, 10, 10});
  AddImage(picture, {}, colors::kWhite).raycastTarget = false;  // A locked level fades it to 0.6.
  SceneObject& lock = AddStretchedChild(root, "Lock");
  AddIconText(lock, kit::icons::kLock, 60, Color(1, 1, 1, 0.85f));
  lock.SetActive(false);
  SceneObject& number = AddStretchedChild(root, "Number");
  Text& digits = AddText(number, "", 60, colors::kWhite, true, TextAnchor::MiddleCenter, false);
  digits.raycastTarget = false;
}

void AddLevelMenu(MainMenu& menu) {
  constexpr Vec2 kSize{1640, 860};
  kit::ModalNode screen = kit::Modal(menu.screens, "LevelMenu", "PLAY", kSize);
  LevelContainerManager& manager = screen.root.Add<LevelContainerManager>();
  manager.buttonTemplate = MakeTemplate("LevelButton", BuildLevelButton);

  // The family page: a tile for each family, with its completion.
  kit::Node families = kit::Group(screen, "Families", kit::Flow::Row, 24);
  families.Grow();
  manager.LevelTypeScroll = families.object;
  Ref<Text>* completions[] = {&manager.parkingCompleted, &manager.timeAttackCompleted, &manager.cityDrivingCompleted,
                              &manager.dayCompleted, &manager.nightCompleted};
  for (const LevelFamily& family : LevelFamilies()) {
    const FamilyLook& look = kFamilyLooks[family.entry];
    kit::ButtonNode tile = kit::Button(families, "", kit::Secondary);
    tile.object.SetName(std::string("Family_") + family.prefix);
    tile.Grow();
    kit::Stack(tile.object, kit::Flow::Column, 12);
    // The tiles are tall: their picture and caption sit in the middle, the caption clear of the tile's edges.
    VerticalLayout& stack = tile.object.Require<VerticalLayout>();
    stack.childAlignment = TextAnchor::MiddleCenter;
    stack.padding = kFamilyTilePadding;
    kit::Picture(tile, "Picture", FamilyPicture(family.entry)).Size({200, 200});
    Text& title =
        *kit::Label(tile, look.title, kit::metrics::kHeadingSize, colors::kWhite).Height(56).object.Get<Text>();
    title.alignment = TextAnchor::MiddleCenter;
    title.fontStyle = FontStyle::Bold;
    *completions[family.entry] =
        kit::Value(tile, "Completed", "0%", 34, kit::palette::kAccent).Height(48).object.Get<Text>();
    tile.OnClick(manager, &LevelContainerManager::CreateLevels, family.entry);
  }

  // The level page: two rows that scroll.
  kit::ListNode list = kit::ScrollList(screen, "Levels", kit::Flow::Row);
  list.Grow();
  list.object.SetActive(false);
  manager.LevelScroll = list.object;
  manager.scrollElements = RectOf(list.content);
  // A family with few levels stands in the middle of the page; one with many starts at level 1 and scrolls.
  AskSize(list.content, {-1, -1}).minWidth = kSize.x - 2 * kit::metrics::kPadding;
  list.content.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleCenter;
  kit::Node rows = kit::Group(list.content, "Rows", kit::Flow::Column, 24);
  AskSize(rows, {-1, -1}, {0, -1});
  rows.object.Require<VerticalLayout>().childAlignment = TextAnchor::MiddleLeft;
  manager.topLayout = kit::Group(rows, "Top", kit::Flow::Row, 24).Height(150).object;
  manager.bottomLayout = kit::Group(rows, "Bottom", kit::Flow::Row, 24).Height(150).object;

  kit::ButtonNode back = kit::Button(screen, "ALL LEVELS", kit::Secondary, kit::icons::kBack);
  back.Height(kit::metrics::kButtonHeight);
  back.OnClick(manager, &LevelContainerManager::Back);
  back.OnClick([families = Ref<SceneObject>(families.object), levels = Ref<SceneObject>(list.object)] {
    families->SetActive(true);
    levels->SetActive(false);
  });
  back.object.SetActive(false);
  manager.BackButton = back.object;

  kit::ButtonNode play = kit::Button(menu.mainButtons, "PLAY", kit::Primary, kit::icons::kPlay);
  play.Size({420, 110});
  PlayButton& button = play.object.Add<PlayButton>();
  button.Level = screen.root;
  button.SettingsButton = menu.topButtons;
  play.OnClick(button, &PlayButton::Play);
  // The level list joins the menu's panels whenever PLAY opens it, and leaves them by its close button.
  screen.root.SetActive(false);
  screen.root.Add<TriggerOnEnable>().OnTriggered.Bind([states = menu.states] {
    if (states) states->OpenPanel(static_cast<int>(MenuPanelState::settings));
  });
  screen.close.OnClick([states = menu.states] {
    if (states) states->ClosePanel(static_cast<int>(MenuPanelState::settings));
  });
  // The menu's one main action catches the eye with a sweep of light every couple of seconds, drawn by a clear copy
  // of the button's picture laid over it, unstretched so that the light crosses at an even pace.
  static const Asset<Material> shineMaterial = MakeAsset<Material>(ShaderEffect::Find("UI/Shine"));
  SceneObject& glint = AddStretchedChild(play.object, "Shine");
  glint.Add<LayoutElement>().ignoreLayout = true;
  Image& light = glint.Add<Image>();
  light.sprite = play.object.Require<Image>().sprite;
  light.color = Color(1, 1, 1, 0);
  light.raycastTarget = false;
  light.material = shineMaterial;
  ShiningItem& shine = glint.Add<ShiningItem>();
  shine.shiningTime = 0.9f;
  shine.width = 0.22f;
  glint.Add<TriggerOnEnable>().OnTriggered.Bind(shine, &ShiningItem::Effect);
}

}  // namespace

void AddLevels() {
  AddFamilySprites();
  AddLevelTemplates();
  Scenes::Register("Gameplay", BuildGameplay);
  Scenes::Register("OlderLevelGameplay", BuildOlderLevelGameplay);
  AddSceneEntry({.sceneName = "BigCityMeshCombine", .displayName = "CITY", .skipMode = SkipMode::Instant});
  AddSceneEntry({.sceneName = "ocean_city_dusk", .displayName = "OCEAN CITY", .skipMode = SkipMode::Instant});
  AddMainMenuFeature("Play", AddLevelMenu);
  AddOlderLevelMenu();
}

}  // namespace zt
