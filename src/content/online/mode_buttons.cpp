#include "content/online/mode_buttons.h"

#include <array>
#include <optional>

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/online/net/city_room_entry.h"
#include "game/online/net/mode_switcher.h"
#include "game/online/net/play_button.h"
#include "game/ui/widgets/back_key.h"
#include "game/ui/widgets/popup_shade.h"
#include "game/ui/widgets/script_manager.h"

namespace zt {

namespace {

using namespace kit::parts;

constexpr Vec2 kChipSize{200, 110};
constexpr Vec2 kPanelSize{620, 330};
constexpr float kRowGap = 24;  ///< Between the menu's main buttons.

/// A mode's button in the panel: its face and caption take the mode colours.
kit::ButtonNode ModeButton(kit::Node& panel, std::string_view label, ModeButtonUI& modes, PlayMode mode) {
  kit::ButtonNode button = kit::Button(panel, label, kit::Secondary);
  button.Height(kit::metrics::kButtonHeight);
  button.label->fontStyle = FontStyle::Bold;
  button.OnClick([modes = Ref<ModeButtonUI>(modes), mode] {
    if (modes) modes->ChangeMode(static_cast<int>(mode));
  });
  modes.modeButtons[mode] = button.object;
  return button;
}

}  // namespace

void AddModeButtons(MainMenu& menu, CityRoomEntry& entry) {
  const Ref<PlayButton> play = menu.mainButtons.GetInChildren<PlayButton>(Inactive::Include);
  if (play) play->freeRoam = entry;
  SceneObject& home = menu.mainButtons.Parent() ? *menu.mainButtons.Parent() : menu.canvas;

  // The panel of the two modes, opened over the MODE button.
  kit::Node panel = kit::Panel(home, "ModePanel", kit::Flow::Column, kPanelSize);
  if (Ref<Image> face = panel.object.Get<Image>()) face->color = kit::palette::kPanelSolid;
  RectTransform& rect = RectOf(panel.object);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0, 0});
  kit::Label(panel, "PLAY MODE", kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(44);
  ModeButtonUI& modes = panel.object.Add<ModeButtonUI>();
  ModeButton(panel, "SINGLEPLAYER", modes, PlayMode::Offline);
  ModeButton(panel, "MULTIPLAYER", modes, PlayMode::Realtime);
  // A tap beside the panel, or Escape, closes it before anything else takes the tap.
  SceneObject& shade = AddStretchedChild(home, "ModePanelShade");
  AddImage(shade, {}, colors::kClear);
  shade.SetSiblingIndex(panel.object.SiblingIndex());
  PopupShade& closing = panel.object.Add<PopupShade>();
  closing.shade = shade;
  shade.Add<Button>().onClick.Bind(closing, &PopupShade::Close);
  shade.Add<BackKey>();
  shade.SetActive(false);
  panel.object.SetActive(false);

  // MODE, left of PLAY: its figure shows white for single player and pink online.
  kit::ButtonNode chip = kit::Button(menu.mainButtons, "MODE", kit::Secondary);
  chip.Size(kChipSize);
  // The row makes room for it, still clear of the column of entries at the left.
  RectTransform& row = RectOf(menu.mainButtons);
  row.SetSizeDelta(row.SizeDelta() + Vec2(kChipSize.x + kRowGap, 0));
  if (play) chip.object.SetSiblingIndex(play->Object().SiblingIndex());
  if (Ref<SceneObject> label = chip.object.Find("Label")) RectOf(*label).Stretch({84, 8, 12, 8});
  chip.label->alignment = TextAnchor::MiddleLeft;
  SceneObject& figure = AddRectChild(chip.object, "SingleMan", {56, 56}, {0, 0.5f});
  RectOf(figure).SetAnchoredPosition({20, 0});
  AddImage(figure, Disc(), ModeButtonUI::White).raycastTarget = false;
  AddIconText(AddStretchedChild(figure, "Figure", {8, 8, 8, 8}), kit::icons::kPerson, 36, kit::palette::kPanelSolid);
  modes.SingleMan = figure;
  chip.OnClick([panel = Ref<SceneObject>(panel.object), chip = Ref<SceneObject>(chip.object),
                home = Ref<SceneObject>(&home)] {
    if (!panel || !chip || !home) return;
    if (panel->ActiveSelf()) {
      panel->SetActive(false);
      return;
    }
    // The row of main buttons lays itself out by language, so the panel finds the button where it stands.
    const std::array<Vec3, 4> corners = RectOf(*chip).WorldCorners();
    if (const std::optional<Vec2> at = RectOf(*home).ScreenToLocal(Vec2(corners[1]))) {
      RectOf(*panel).SetAnchoredPosition(*at + Vec2(0, 16));
    }
    panel->SetActive(true);
  });
  // The room lobby redraws the modes through the registry when the play mode changes.
  chip.object.Add<AddScriptManager>().addScript = {{"ModeButtonUI", Ref<Tracked>(&modes)}};
}

}  // namespace zt
