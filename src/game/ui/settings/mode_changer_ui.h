#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/ui/settings/settings_type.h"

namespace zt {

class SceneObject;
class Text;

/// A value that tells its listeners each time it is set.
class ObserverQuality {
 public:
  /// The sender and the name of the changed property.
  Event<ObserverQuality*, std::string> PropertyChanged;

  double Prop_Quality() const { return quality_; }
  void SetProp_Quality(double quality);

 private:
  double quality_ = 0;
};

/// One stepper of the quick settings: shows a setting as one of its captions, steps through them, and applies the
/// shown one. Quality steps map to the levels 0, 2, 4 and 5; resolution to 0.5, 0.75 and 1; frame rate to 30 and 60.
class ModeChangerUI : public Component {
 public:
  Ref<Text> modeText;
  /// Shown while 60 frames a second are chosen; may be absent.
  Ref<Text> WarningMessage;
  SettingsType type = SettingsType::Graphic;
  int currentMode = -1;
  /// Distinct captions, in the order of the values above.
  std::vector<Ref<Text>> modes;
  std::unique_ptr<ObserverQuality> observerQuality;

  void ChangeModeNext();
  void ChangeModePrew();
  void GetAllSettingsForUI();
  void getMute(bool muted);
  void getVibrsation(int permission);
  void getParkSensor(bool on);
  void getQuality(int level);
  void getResollution(float scale);
  void getFps(int framesPerSecond);
  void setMute();
  void setVibrsation();
  void setParkSensor();
  void setQuality();
  void setResollution();
  void setFps();
  /// Applies whichever setting this stepper handles.
  void Apply();

 protected:
  void OnStart() override;

 private:
  /// The index of the shown caption, or -1.
  int Shown() const;
  /// Copies caption `index` into the shown text; false when there is no such caption.
  bool Show(int index);
  void ShowWarning(bool shown);
};

/// The rule at every start of the menu: apply the stored render scale, and choose the lowest quality on a device with
/// 1024 MB of memory or less.
class IlkKalite : public Component {
 public:
  float minAcceptableFramerate = 30;
  int currQuality = 0;
  /// Megabytes; read from the system when left at 0.
  int systemMemoryMegabytes = 0;

 protected:
  void OnStart() override;
};

}  // namespace zt
