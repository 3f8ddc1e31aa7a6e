#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Image;
class Slider;
class Text;
struct SceneOperation;

/// Shows a running scene load: a filled image, a bar and a text of the percentage, each optional, easing towards the
/// load's progress. It starts no load: whoever starts one hands it over.
class LoadSceneRelay : public Component {
 public:
  Ref<Image> FilledImage;
  Ref<Slider> LoadBarSlider;
  Ref<Text> ProgressText;
  float SceneSmoothLoad = 3;              ///< The share of the way to the progress eased per second.
  std::string LoadingTextFormat = "{0}";  ///< {0} is the percentage without decimals.
  Asset<SceneOperation> async;
  float lerpValue = 0;  ///< The shown progress, 0 to 1.

  /// Eases the shown progress towards the load's over this frame and shows it.
  void UpdateUI();

 private:
  void OnUpdate() override;
};

}  // namespace zt
