#pragma once

#include "game/core/singleton.h"

namespace zt {

/// Marks the game as started once the main menu's manager starts; until then profile saves are not committed.
class GameManager : public SingletonBehaviour<GameManager> {
 public:
  /// False from the start of the process until a game manager starts, and again from the quit on.
  static inline bool AppStarted = false;

 protected:
  void OnStart() override { AppStarted = true; }
  void OnApplicationQuit() override { AppStarted = false; }
};

}  // namespace zt
