#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"
#include "game/online/mode_manager.h"
#include "game/online/net/lobby.h"

namespace zt {

class AuthenticationRelay;
class Text;

/// Switches the menu between free-roam online and offline play, and tells the current lobby.
class ModeSwitcher : public SingletonBehaviour<ModeSwitcher> {
 public:
  PlayMode CurrentPlayMode = PlayMode::Offline;  ///< Restored entries outside `PlayMode` (3, 4) are kept as numbers.
  Ref<SceneObject> BannedWindow;
  Ref<SceneObject> modeNotification;

  void SwitchMode(PlayMode playMode);
  void ChangeModeEditor(int i) { SwitchMode(static_cast<PlayMode>(i)); }
  void OpenModeNotification();
  void CloseModeNotification();

 protected:
  void OnWake() override;
};

/// The mode buttons of the menu: the chosen one pink, the others white; choosing leaves or breaks up a room first.
class ModeButtonUI : public Component {
 public:
  OrderedMap<PlayMode, Ref<SceneObject>> modeButtons;
  Ref<SceneObject> SingleMan;
  std::vector<Ref<SceneObject>> FreeRideUIElements;
  static constexpr Color Pink = Color::Bytes(255, 53, 109, 255);
  static constexpr Color White = Color::Bytes(255, 255, 255, 255);

  void ChangeModeUI(PlayMode playMode);
  void ChangeMode(int mode);
  void ChangeMode(PlayMode playMode);
  void HideFreeRideElements();

 protected:
  void OnEnable() override;

 private:
  void Redraw(PlayMode playMode);
};

/// Restores the last chosen entry a second after the menu opens.
class LastPlayedMode : public Component {
 public:
  Ref<AuthenticationRelay> AuthRelay;
  Ref<Text> ModeText;
  int CurrentMode = 4;

 protected:
  void OnWake() override;

 private:
  void Restore();
};

}  // namespace zt
