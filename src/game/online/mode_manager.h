#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"

namespace zt {

class Button;
class Routine;

/// The game mode of the scene that runs now. The rules behave differently in the tutorial.
enum class ModeType : int32_t {
  OfflineFree = 0,
  Online = 1,
  Offline = 2,
  ParkingRace = 3,
  Tutorial = 4,
  OnlineTrafficDriving = 5,
};
std::string_view ModeTypeName(ModeType type);

/// Keeps the mode of the scene being played, keeps only the scene's objects of that mode, and frees memory after.
class ModeManager : public SingletonBehaviour<ModeManager> {
 public:
  /// The mode of the scene being played; lives with the process.
  static inline ModeType type = ModeType::Offline;
  static bool IsTutorial() { return type == ModeType::Tutorial; }

  /// A scene that is always played in one mode sets it when it wakes, and gives it up when it goes.
  std::optional<ModeType> sceneMode;
  OrderedMap<ModeType, std::vector<Ref<SceneObject>>> modeObjs;
  Ref<Button> SkipButton;
  Ref<Button> RestartButton;

  static void SetType(ModeType t) { type = t; }
  void OnClick_SetType(int t) { SetType(static_cast<ModeType>(t)); }
  static ModeType GetModeType() { return type; }
  /// Selects the free-roam lobby and the online mode.
  static void SetFreeRideOnlineMode();
  /// In a room, deactivates the object.
  static void CloseIfOnline(SceneObject& object);
  /// In a room, destroys the object(s) and frees memory.
  void DestroyIfOnline(Ref<SceneObject> object);
  void DestroyIfOnline(const std::vector<Ref<SceneObject>>& objects);

  void SetMode(ModeType mode);
  void SetInteractables(ModeType mode);

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static Routine ReleaseMemory(bool log);
};

}  // namespace zt
