/*
 * Gives one screen control its editing behaviour: it records its designed look, applies opacity,
 * follows the pointer and tests itself against the screen. Its reference object is shared with the
 * editor, which reads the position, scale and opacity that SelectUI stores there. A press sets the
 * grab offset and the position to return to, drags move the control, and EndDrag accepts or undoes
 * the move and adds the undo entry. DefaultInfo has to run before a stored layout is applied.
 */
#include "game/ui/controls/ui_property.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "game/ui/controls/ui_properties_system.h"

namespace zt {
namespace {

Vec3 Flat(Vec2 position) { return {position.x, position.y, 0}; }

// The right and top edges are exclusive: on a screen 1920 wide starting at 0, a corner at x 1919
// is inside and one at 1920 is not. The first corner found outside is handed back; otherwise the
// output is left alone.
bool AllInside(const std::array<Vec3, 4>& corners, const Rect& screen, Vec3* outside = nullptr) {
  for (const Vec3& corner : corners) {
    const bool inside = corner.x >= screen.x && corner.x < screen.x + screen.width && corner.y >= screen.y &&
                        corner.y < screen.y + screen.height;
    if (!inside) {
      if (outside) *outside = corner;
      return false;
    }
  }
  return true;
}

// Without an editor there is no upper limit, so only negative coordinates count as outside.
Rect ScreenOf(const UIPropertiesSystem* editor) {
  return editor ? editor->screenRect : Rect{0, 0, static_cast<float>(kInfinity), static_cast<float>(kInfinity)};
}

}  // namespace

void UIProperty::OnWake() {
  if (!reference->uiParent) reference->uiParent = RectOf(Object());
  if (reference->key.empty()) reference->key = key;
  // Other controls are not registered here; the editor records the design of those already in
  // uireference when it starts.
  if (isPrefabUI) {
    // The designed look comes first, so that the stored layout cannot become the design.
    DefaultInfo();
    WaiterInstance();
  }
}

// Applies only the stored opacity again; position and scale are left as they are.
void UIProperty::OnEnable() {
  Ref<UIPropertiesSystem> editor = UIPropertiesSystem::Instance();
  if (!editor) return;
  auto profile = editor->uiDB.find(UIPropertiesSystem::uiPropertyKey);
  if (profile == editor->uiDB.end()) return;
  auto record = profile->second.find(reference->key);
  if (record == profile->second.end()) return;
  SetOpacity(record->second.uiTransparentVal);
}

// Tries again every 0.1 seconds until the editor exists. Register files the control under key
// while LoadPrefabUI looks up reference->key, so the two must be equal for the stored layout to
// arrive.
void UIProperty::WaiterInstance() {
  Ref<UIPropertiesSystem> editor = UIPropertiesSystem::Instance();
  if (!editor) {
    CallAfter("WaiterInstance", 0.1f, [this] { WaiterInstance(); });
    return;
  }
  editor->Register(*this);
  editor->LoadPrefabUI(reference->key);
}

void UIProperty::DefaultInfo() {
  if (reference->borderObject) {
    if (Ref<Image> image = reference->borderObject->Get<Image>()) {
      tempColor = image->color;
    } else {
      // A border without an image of its own is drawn by its children; the first one with an image
      // supplies the colour that EndDrag restores.
      for (const Ref<SceneObject>& child : reference->borderObject->Children()) {
        if (Ref<Image> image = child->Get<Image>()) {
          tempColor = image->color;
          break;
        }
      }
    }
  }
  if (reference->uiParent) {
    reference->defaultParentPos = Flat(reference->uiParent->AnchoredPosition());
    reference->defaultParentScale = reference->uiParent->Object().LocalScale();
  }
  if (!reference->uiTransparentImage.empty() && reference->uiTransparentImage.front()) {
    reference->defaultTransparentImage = reference->uiTransparentImage.front()->color;
  }
  // This list belongs to the control and keeps a colour per image, unlike the single colour of the
  // same name in the reference. Only images already listed get one.
  for (auto& [image, color] : defaultTransparentImage) {
    if (image) color = image->color;
  }
  isDefaultInfo = true;
}

// Undoes both ways in which SetOpacity can fade: listed images get their designed colours and a
// canvas group returns to 1.
void UIProperty::ResetTransparent() {
  for (const Ref<Image>& image : reference->uiTransparentImage) {
    if (!image) continue;
    for (const auto& [designed, color] : defaultTransparentImage) {
      if (designed == image) image->color = color;
    }
  }
  if (reference->uiParent) {
    if (Ref<CanvasGroup> group = reference->uiParent->Get<CanvasGroup>()) group->alpha = 1;
  }
}

void UIProperty::SetOpacity(float opacity) {
  if (reference->uiParent) {
    // A canvas group fades the whole control, so the images are left alone and the fade is not
    // applied twice.
    if (Ref<CanvasGroup> group = reference->uiParent->Get<CanvasGroup>()) {
      group->alpha = opacity;
      return;
    }
  }
  for (const Ref<Image>& image : reference->uiTransparentImage) {
    if (image) image->color = image->color.WithAlpha(opacity);
  }
}

void UIProperty::SelectUI() {
  if (!reference->uiParent) return;
  // EndDrag returns here if the control is dropped off the screen.
  tempPos = Flat(reference->uiParent->AnchoredPosition());
  if (!reference->uiTransparentImage.empty() && reference->uiTransparentImage.front()) {
    reference->transparentVal = reference->uiTransparentImage.front()->color.a;
  }
  reference->parentPos = tempPos;
  reference->parentScale = reference->uiParent->Object().LocalScale();
  if (Ref<UIPropertiesSystem> editor = UIPropertiesSystem::Instance()) editor->SetCurrentUI(reference);
}

void UIProperty::OnPointerDown(PointerEvent& event) {
  Log::Info("UI Touched");
  // Keeps the control from jumping to the pointer: pressed at x 320 with the root at 300, the
  // offset is -20, so dragging to 400 puts the root at 380.
  if (reference->uiParent) grabOffset = reference->uiParent->Object().Position() - Flat(event.position);
}

void UIProperty::TintBorder(Color color) {
  if (!reference->borderObject) return;
  if (Ref<Image> image = reference->borderObject->Get<Image>()) {
    image->color = color;
    return;
  }
  for (const Ref<SceneObject>& child : reference->borderObject->Children()) {
    if (Ref<Image> image = child->Get<Image>()) image->color = color;
  }
}

void UIProperty::DragUI(const PointerEvent& event) {
  if (!reference->uiParent) return;
  // Yellow means that the border lies wholly on the screen, red that a corner is off it.
  TintBorder(UIOutSide() ? colors::kYellow : colors::kRed);
  reference->uiParent->Object().SetPosition(Flat(event.position) + Vec3(grabOffset.x, grabOffset.y, 0));
  if (Ref<UIPropertiesSystem> editor = UIPropertiesSystem::Instance()) {
    editor->SetCurrentUIPosition(Flat(reference->uiParent->AnchoredPosition()));
  }
}

void UIProperty::EndDrag() {
  Log::Info("EndDrag");
  if (!reference->uiParent) return;
  if (!UIOutSide()) reference->uiParent->SetAnchoredPosition({tempPos.x, tempPos.y});
  TintBorder(tempColor);
  if (Ref<UIPropertiesSystem> editor = UIPropertiesSystem::Instance()) {
    // Must precede SaveProperty, which takes the position from the reference this call updates.
    // The undo entry is made here, once per drag, and not on each movement.
    editor->SetCurrentUIPosition(Flat(reference->uiParent->AnchoredPosition()));
    editor->SaveProperty(UIBackType::Position, false);
  }
}

// Returns true when the border is wholly on the screen, the opposite of what the name suggests. A
// control without a border passes at any position.
bool UIProperty::UIOutSide() const {
  if (!reference->borderObject) return true;
  return AllInside(RectOf(*reference->borderObject).WorldCorners(), ScreenOf(UIPropertiesSystem::Instance().Get()));
}

bool UIProperty::UIInCanvas() const {
  std::array<Vec3, 4> corners{};
  // The steering wheel is measured by its first image instead of its root rectangle.
  if (reference->key == "SteeringWheel" && !reference->uiTransparentImage.empty() && reference->uiTransparentImage[0]) {
    corners = reference->uiTransparentImage[0]->Rectangle().WorldCorners();
  } else if (reference->uiParent) {
    corners = reference->uiParent->WorldCorners();
  } else {
    return true;
  }
  Vec3 outside{};
  if (AllInside(corners, ScreenOf(UIPropertiesSystem::Instance().Get()), &outside)) return true;
  Log::Error("Ekran dışında ({}, {}, {})", outside.x, outside.y, outside.z);
  return false;
}

// Fills the reference by object name. A missing border or button is logged and stays empty, which
// the methods using them check for.
void UIProperty::GetReferences() {
  reference->borderObject = Object().Find("outlines");
  if (!reference->borderObject) Log::Error("No such border object!");
  reference->uiParent = RectOf(Object());
  reference->uiPropertyButton = Object().Find("selectUI");
  if (!reference->uiPropertyButton) Log::Error("No such selectUI!");
}

}  // namespace zt
