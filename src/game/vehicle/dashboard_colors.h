#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class Image;
class Slider;
class Text;

/// Paints the dashboard's images in one colour that the player mixes with three sliders, red, green and blue.
class KVD_DashboardColors : public Component {
 public:
  std::vector<Ref<Image>> huds;
  Color hudColor{1, 1, 1, 1};
  Ref<Slider> hudColor_R;
  Ref<Slider> hudColor_G;
  Ref<Slider> hudColor_B;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnUpdate() override;
};

/// Shows a slider's value with one decimal.
class KVD_UISliderTextReader : public Component {
 public:
  Ref<Slider> slider;
  Ref<Text> text;

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
};

}  // namespace zt
