#pragma once

#include "engine/scene/component.h"

namespace zt {

class CanvasGroup;
class GameEvent;
class PrefabEvents;
class SceneObject;

/// Says whether opening the popup under this anchor hides the menu's top panel and its settings button.
class PopupMember : public Component {
 public:
  bool HideTopPanel = false;
  bool HideSettingsButton = false;

  /// Activates the popup made under this anchor.
  void ActivatePopup();
};

/// Opens the menu's popups: templates named like their anchors, made under them on first use.
class PopupManager : public Component {
 public:
  Ref<PrefabEvents> PrefEvents;
  Asset<GameEvent> CloseTopPanel;
  Asset<GameEvent> OpenTopPanel;
  Asset<GameEvent> CloseOptionsButton;
  Asset<GameEvent> OpenOptionsButton;
  Ref<SceneObject> TopPanel;
  /// Moves each anchor just in front of the top panel before its popup opens.
  bool IsSetSibling = true;

  void CreatePopup(SceneObject& PopupPosition);
  const std::string& PrefabName() const { return prefabName_; }

 protected:
  void OnWake() override;

 private:
  int topPanelIndex_ = 0;
  std::string prefabName_;
};

/// Fades a popup's background in and slides its box up from below the screen on every opening; `CloseDialog` reverses
/// both and then deactivates the popup.
class PopupOpenAnimationFade : public Component {
 public:
  Ref<SceneObject> box;
  Ref<CanvasGroup> background;

  void CloseDialog();

 protected:
  void OnEnable() override;
};

/// Deactivates its parent, then goes.
class PopupParentDisable : public Component {
 public:
  void DisableMyParent();
};

/// Closes its object 3 s after each opening.
class CloseUltraPopup : public Component {
 public:
  float RemTime = 3;

 protected:
  void OnEnable() override { RemTime = 3; }

 private:
  void OnUpdate() override;
};

}  // namespace zt
