#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "game/core/singleton.h"
#include "game/ui/controls/ui_property.h"
#include "game/ui/ui_property_info.h"

namespace zt {

class Canvas;
class Routine;
class SceneObject;
class Slider;
class Text;

/// The stored layout: profile name to control key to record. Only "Profile0" is read.
using UILayout = OrderedMap<std::string, OrderedMap<std::string, UIPropertyInfo>>;

/// The race screen's layout editor. It applies the stored layout of the driving controls when the scene starts, and
/// lets the player select, drag, resize and fade them, with undo, reset to the design, save and close.
class UIPropertiesSystem : public SingletonBehaviour<UIPropertiesSystem> {
 public:
  static constexpr const char* uiPropertyKey = "Profile0";

  bool isChanging = false;
  OrderedMap<std::string, Ref<UIProperty>> uireference;
  std::vector<UIPropertyBackInfo> uiBackInfo;
  UIPropertyBackInfo newInfo;
  Ref<SceneObject> uiPropertyPanel;
  /// The selected control's reference; empty key while none is selected.
  Asset<UIPropertyReference> currentReference = MakeAsset<UIPropertyReference>();
  Ref<Text> currentName;
  Ref<Text> currentPosition;
  Ref<Text> currentScale;
  Ref<Text> currentIsActive;
  bool isShow = false;
  UILayout uiDB;
  UILayout uiDefaultDB;
  /// Objects shown while the editor is open, each with the visibility it gets when the editor closes.
  std::vector<std::pair<Ref<SceneObject>, bool>> uiAllActiveButtons;
  Ref<Canvas> canvas;
  Rect screenRect;
  Ref<Slider> transparentSlider;
  Ref<Slider> scaleSlider;
  bool changeSlider = true;
  bool saveProperty = true;
  Ref<Canvas> trafficCanvas;
  int tempOrder = 0;
  std::string oldKey;
  float tempScaleVal = 100;

  void StartUIPropertySystem();
  void StopUIPropertySystem();
  void SetCurrentUI(Asset<UIPropertyReference> current);
  void ClearCurrentUI();
  void SetCurrentUIPosition(Vec3 newPos);
  /// Percent of the designed size.
  void SetCurrentUIScale(float val);
  void SetCurrentUIColorTransparent(float val);
  void LoadCurrentUIScaleTransparent();
  void SaveProperty(UIBackType type, bool isFirstData);
  void BackProperty();
  void Reset();
  void Save();
  void Load();
  void LoadPrefabUI(const std::string& key);
  void ResumeGame();
  /// Registers a control under its key unless the key is taken.
  void Register(UIProperty& control);

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnUpdate() override;
  Routine LoadWaitAssetLoader();
  void ApplyOne(const std::string& key, bool testOnScreen);
  UIPropertyInfo* Record(UILayout& layout, const std::string& key);
  Ref<UIProperty> Control(const std::string& key) const;
  void ReadStore();
  void ShowSliders(float scalePercent, float opacity);

  std::vector<std::pair<Ref<SceneObject>, bool>> tempAllActiveUI_;
};

}  // namespace zt
