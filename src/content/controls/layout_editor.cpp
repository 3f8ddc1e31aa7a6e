/*
 * Builds the panel in which a player rearranges the driving controls, and prepares single controls
 * so that the panel can work on them. The editor component holds references to the panel's texts
 * and sliders, while the sliders and buttons call back into the editor. Each movable control then
 * gets a border, a touch cover and a `UIProperty`, which is entered in the editor's map under its
 * key. The editor must therefore be built first, as its reference is needed to register a control.
 */
#include "content/controls/layout_editor.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/ui/controls/ui_drag_handle.h"
#include "game/ui/controls/ui_properties_system.h"

namespace zt {

// The editor component sits on its own child of the canvas rather than on the panel, so it stays
// active while the panel is hidden. The canvas owns both objects; the caller only gets a
// reference.
UIPropertiesSystem& AddLayoutEditor(SceneObject& canvas) {
  UIPropertiesSystem& editor = canvas.AddChild("LayoutEditor").Add<UIPropertiesSystem>();
  kit::Node panel = kit::Panel(canvas, "LayoutEditorPanel", kit::Flow::Column, {960, 560});
  panel.Place({0.5f, 1}, {0, -40});
  editor.uiPropertyPanel = panel.object;

  kit::Heading(panel, "EDIT CONTROLS");
  editor.currentName =
      kit::Value(panel, "Name", "", kit::metrics::kSmallSize, kit::palette::kTextMuted).object.Require<Text>();
  SceneObject& details = kit::Group(panel, "Details", kit::Flow::Row, 12).Height(36).object;
  editor.currentPosition = kit::Value(details, "Position", "", kit::metrics::kSmallSize, kit::palette::kTextMuted)
                               .Grow()
                               .object.Require<Text>();
  editor.currentScale = kit::Value(details, "Scale", "", kit::metrics::kSmallSize, kit::palette::kTextMuted)
                            .Grow()
                            .object.Require<Text>();
  editor.currentIsActive = kit::Value(details, "IsActive", "", kit::metrics::kSmallSize, kit::palette::kTextMuted)
                               .Grow()
                               .object.Require<Text>();

  // The two sliders use different scales: size runs from 50 to 150 and starts at 100, opacity runs
  // from 0.1 to 1 and starts at 1. With 0.1 as its lowest value, the opacity slider cannot fade a
  // control out completely.
  kit::SliderNode size = kit::Slider(panel, "Size", "SIZE", 50, 150, 100);
  size.slider.onValueChanged.Bind(editor, &UIPropertiesSystem::SetCurrentUIScale);
  editor.scaleSlider = size.slider;
  kit::SliderNode opacity = kit::Slider(panel, "Opacity", "OPACITY", 0.1f, 1, 1);
  opacity.slider.onValueChanged.Bind(editor, &UIPropertiesSystem::SetCurrentUIColorTransparent);
  editor.transparentSlider = opacity.slider;

  SceneObject& row = kit::Group(panel, "Actions", kit::Flow::Row).Height(kit::metrics::kButtonHeight).object;
  kit::Button(row, "UNDO", kit::Secondary, kit::icons::kUndo).OnClick(editor, &UIPropertiesSystem::BackProperty).Grow();
  kit::Button(row, "RESET", kit::Secondary, kit::icons::kRefresh).OnClick(editor, &UIPropertiesSystem::Reset).Grow();
  kit::Button(row, "SAVE", kit::Primary, kit::icons::kSave).OnClick(editor, &UIPropertiesSystem::Save).Grow();
  kit::ButtonNode close = kit::BackButton(row, "CLOSE");
  close.OnClick(editor, &UIPropertiesSystem::StopUIPropertySystem);
  panel.object.SetActive(false);
  return editor;
}

UIProperty& AddMovableControl(UIPropertiesSystem& editor, SceneObject& control, const std::string& key,
                              std::vector<Ref<Image>> fading) {
  // The negative insets make the border larger than the control, by 8 units on each side.
  SceneObject& outlines = AddStretchedChild(control, "outlines", {-8, -8, -8, -8});
  Image& border = kit::parts::AddImage(outlines, kit::parts::RoundedOutline(24, 4), kit::palette::kAccent);
  // The border must not take touches, since selecting and dragging belong to the "selectUI" cover.
  border.raycastTarget = false;
  outlines.SetActive(false);
  // Covers the control while the editor is open, so that touches select and drag it instead of working it.
  SceneObject& select = AddStretchedChild(control, "selectUI");
  // The image draws nothing, but it gives the cover an area that touches can hit.
  Image& catcher = select.Add<Image>();
  catcher.color = colors::kClear;
  select.SetActive(false);

  UIProperty& property = control.Add<UIProperty>();
  property.key = key;
  // `reference` is used right after the component is added, so a new `UIProperty` must already
  // have one.
  property.reference->key = key;
  // A control without an image of its own leaves the list empty, and opacity then has no image to
  // work on.
  if (fading.empty()) {
    if (Ref<Image> own = control.Get<Image>()) fading.push_back(own);
  }
  property.reference->uiTransparentImage = fading;
  // Stores the colour each image has at this moment as its default, so a control must have its
  // final colours before it is registered. An image with alpha 0.6 is remembered with 0.6, not
  // with full opacity.
  for (const Ref<Image>& image : fading) property.defaultTransparentImage.push_back({image, image->color});
  property.GetReferences();
  UIDragHandle& handle = select.Add<UIDragHandle>();
  handle.control = property;
  // Keys must be unique within one editor: registering a second control under the same key
  // replaces the first one's entry.
  editor.uireference[key] = property;
  return property;
}

}  // namespace zt
