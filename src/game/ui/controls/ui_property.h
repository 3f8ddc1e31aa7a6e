#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class Image;
class RectTransform;
class SceneObject;
class UIPropertiesSystem;

/// What an undo entry follows.
enum class UIBackType { Position = 0, Scale = 1, Transparent = 2 };

/// One driving control as the layout editor sees it, shared by the control and the editor: its parts, its designed look
/// and its values while editing.
struct UIPropertyReference {
  std::string key;
  Ref<RectTransform> uiParent;                 ///< Moved and scaled.
  Ref<SceneObject> borderObject;               ///< Shown while selected; tinted while dragged.
  Ref<SceneObject> uiPropertyButton;           ///< The select button, shown while the editor is open.
  std::vector<Ref<Image>> uiTransparentImage;  ///< Faded by the opacity setting; the first is the reference.
  Vec3 defaultParentPos{};
  Vec3 defaultParentScale{1};
  Color defaultTransparentImage = colors::kWhite;
  Vec3 parentPos{};
  Vec3 parentScale{1};
  float transparentVal = 1;
};

/// One undo step: a control's state after a change, or at its selection (`isFirstData`).
struct UIPropertyBackInfo {
  std::string key;
  UIBackType uiType = UIBackType::Position;
  bool isFirstData = false;
  Vec3 backPos{};
  Vec3 backScale{1};
  float backTransparentVal = 1;

  UIPropertyBackInfo() = default;
  UIPropertyBackInfo(std::string key, Vec3 position, Vec3 scale, float opacity, UIBackType type, bool first)
      : key(std::move(key)),
        uiType(type),
        isFirstData(first),
        backPos(position),
        backScale(scale),
        backTransparentVal(opacity) {}
};

/// A race screen control that the player may move, resize and fade in the layout editor.
class UIProperty : public Component, public PointerDownHandler {
 public:
  std::string key;
  /// Made at run time: it registers itself with the editor.
  bool isPrefabUI = false;
  /// Images whose designed colours `ResetTransparent` restores, captured at start.
  std::vector<std::pair<Ref<Image>, Color>> defaultTransparentImage;
  /// Shared with the editor while the control is selected.
  Asset<UIPropertyReference> reference = MakeAsset<UIPropertyReference>();
  Vec3 tempPos{};
  /// Where the finger took hold, from the control's position: a drag keeps that point under the finger.
  Vec3 grabOffset{};
  Color tempColor = colors::kWhite;
  bool isDefaultInfo = false;
  bool isLoadSystem = false;

  void DefaultInfo();
  void ResetTransparent();
  void SelectUI();
  void OnPointerDown(PointerEvent& event) override;
  void DragUI(const PointerEvent& event);
  void EndDrag();
  /// True when the border lies wholly on screen.
  bool UIOutSide() const;
  /// True when the control lies wholly on screen (for "SteeringWheel", its first fading image).
  bool UIInCanvas() const;
  void GetReferences();
  void WaiterInstance();
  /// Sets the opacity of the group, or of every fading image keeping its colour.
  void SetOpacity(float opacity);

 protected:
  void OnWake() override;
  void OnEnable() override;

 private:
  void TintBorder(Color color);
};

}  // namespace zt
