#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class GameEvent;
class InputField;
class Routine;
class Template;
class Text;

/// Replaces the scene's toolbox objects by a fresh copy of `Toolbox` when it starts.
class ToolboxManager : public Component {
 public:
  Asset<Template> Toolbox;

 protected:
  void OnStart() override;
};

/// A logging operation for scene buttons.
class TestLoger : public Component {
 public:
  void DebugLog(std::string s = {});
};

/// Stores a test wait time typed into a field under the preference "waitTime".
class TestWaitTime : public Component {
 public:
  Ref<InputField> Field;

  /// Throws when the text is no number.
  void ChangeTestTime();
};

/// How long the player's car has been slower than `minSpd` without a break, in seconds.
class TimeBellowSpeed : public Component {
 public:
  float minSpd = 10;  ///< km/h.
  float EllapsedTime() const { return ellapsedTime_; }

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;

  float ellapsedTime_ = 0;
  Ref<Text> myText_;
};

/// How long the player's car has kept all its wheels under `minWheelSpinPercentage` of spin (the largest of each
/// wheel's steering share plus its slip), without a break, in seconds.
class TimeWheelSpin : public Component {
 public:
  float minWheelSpinPercentage = 0.5f;
  float EllapsedTime() const { return ellapsedTime; }

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;

  float ellapsedTime = 0;
  Ref<Text> myText;
  bool hasText = false;
};

/// Shows its panel at start when the machine has no network at all; asks nothing of any server.
class CheckConnection : public Component {
 public:
  Ref<SceneObject> NoInternetPanel;
  void CheckInternet();

 protected:
  void OnStart() override { CheckInternet(); }
};

/// The offer-pack button's action: the pack and the options when the network is there, else the no-network event.
class CheckConnectionForPacks : public Component {
 public:
  Asset<GameEvent> PackEvent;
  Asset<GameEvent> OptionsEvent;
  Asset<GameEvent> NoInternetEvent;
  void PackClick();
};

/// Developer aid: "k" (or `TakeHiResShot`) renders the camera of this object once at `resWidth` x `resHeight` and
/// writes a PNG under "Desktop/screenshots/".
class ScreenshotScript : public Component {
 public:
  int resWidth = 2550;
  int resHeight = 3300;
  bool takeHiResShot = false;

  void TakeHiResShot() { takeHiResShot = true; }
  static std::string ScreenShotName(int width, int height);

 protected:
  void OnLateUpdate() override;

 private:
  Routine Shoot();
  bool shooting_ = false;
};

/// Developer aid for imported models: moves every active object on layer 0 whose name holds "Building" to layer 8,
/// listing each in a text file.
class FindLayers : public Component {
 public:
  std::string listPath = "building_layers.txt";  ///< A setting.

  static std::vector<Ref<SceneObject>> FindLayersByIndex(int layer);
  void LayerNames(const std::vector<Ref<SceneObject>>& list);

 protected:
  void OnStart() override;
};

}  // namespace zt
