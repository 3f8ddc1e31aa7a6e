#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "platform/device/rewarded_video.h"

namespace zt {

class SceneObject;
class Text;

/// The stand-in video: counts down in real time, then lets the viewer collect the reward; closing it early, or
/// losing it with its scene, earns nothing.
class RewardedVideoScreen : public Component {
 public:
  float seconds = 5;
  Ref<Text> countdown;
  Ref<SceneObject> collectButton;  ///< Shown once the video has played to its end.
  std::function<void(RewardedVideo::Outcome)> done;

  void Collect();
  void CloseEarly();

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Finish(RewardedVideo::Outcome outcome);
};

}  // namespace zt
