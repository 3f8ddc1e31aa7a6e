#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class Text;

/// One step of a graphics stepper: the value it stands for and the label whose text is its caption.
struct GraphicsLevel {
  float level = 0;
  Ref<Text> levelName;
};

/// The graphics panel of the options: steppers for the render scale, the quality and the frame rate, stored at once.
class MenuOptionsGraphics : public Component {
 public:
  /// Listeners add themselves when made and remove themselves when destroyed.
  static inline Event<> ResolutionChanged;
  static inline Event<> QualityChanged;

  int currentFrameRate = 0;
  int currentQualityLevel = 0;
  float currentResolutionLevel = 0;
  Ref<Text> currentQualityLevelText;
  Ref<Text> currentResolutionLevelText;
  Ref<Text> currentFPSText;
  int currentResolution = 0;
  int currentQuality = 0;
  int currentFPS = 0;
  /// Step index to step; the steppers wrap over indices 0..2, 0..3 and 0..1.
  std::vector<std::pair<int, GraphicsLevel>> resolutionInfo;
  std::vector<std::pair<int, GraphicsLevel>> graphicsInfo;
  std::vector<std::pair<int, GraphicsLevel>> fpsInfo;

  void StartControl();
  void StartResolution();
  void StartQuality();
  void StartFPS();
  void ChangeResolutionButton(int value);
  void ChangeQualityButton(int value);
  void ChangeFPSButton(int value);
  int FindResolutionInfo(float value) const { return Find(resolutionInfo, value); }
  int FindQualityInfo(float value) const { return Find(graphicsInfo, value); }
  int FindFPSInfo(float value) const { return Find(fpsInfo, value); }
  void UpdateUIResolutionLevel(int value, bool isUpdate);
  void UpdateUIQualityLevel(bool isUpdate);
  void UpdateUIFPSLevel(bool isUpdate);
  void SaveResolution(float value);
  void SaveQualityLevel();
  void SaveFPS();

 protected:
  void OnEnable() override { StartControl(); }

 private:
  using Steps = std::vector<std::pair<int, GraphicsLevel>>;
  static int Find(const Steps& steps, float value);
  static const GraphicsLevel* At(const Steps& steps, int index);
  static void Show(const GraphicsLevel& step, const Ref<Text>& label);
};

}  // namespace zt
