#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace zt {

class InputField;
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

}  // namespace zt
