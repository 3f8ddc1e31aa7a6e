#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/online/meeting/otd_player_manager.h"
#include "game/online/net/clock_end_check.h"

namespace zt {

class Routine;
class Text;

/// A row of the race's experience list.
class OTDPlayerInfoUI : public Component {
 public:
  Ref<SceneObject> isMinePanel;
  Ref<SceneObject> disconnectPanel;  ///< Shown once the player is out; never hidden again.
  Ref<Text> expText;
  Ref<Text> playerInfoText;
  int id = 0;  ///< Actor number.
};

/// The race screen of one client: waiting, the experience list, the race clock of 120 seconds, and the end rules by
/// which each client ends its own race and pays itself.
class OTDGameUIManager : public Component {
 public:
  static constexpr const char* kRowTemplate = "OTDMode/PlayerExpInfo";
  static constexpr float kRaceSeconds = 120;
  /// A race whose others all drop out within this many seconds pays nothing.
  static constexpr float kShortestPaidRace = 15;

  Ref<SceneObject> waitingCanvas;
  Ref<SceneObject> kvdCanvas;  ///< The driving controls.
  Ref<SceneObject> countdownPanel;
  Ref<SceneObject> expPanel;
  Ref<SceneObject> otdWatchModePanel;
  Ref<SceneObject> resultPanel;
  Ref<SceneObject> waitingCloseButton;
  Ref<SceneObject> expGridParent;
  Ref<Text> timerText;
  bool gameEnd = false;        ///< The own player is out.
  bool isStartTimer = false;   ///< The race clock runs.
  float timer = kRaceSeconds;  ///< Seconds left.
  float tempTimer = 0;         ///< `timer` when the race clock started.
  bool isResult = false;

  void MatchIsStarting();
  void MatchIsReady();
  void PlayerFinishChanged(int playerID);
  /// The end rules, after every ranking and finish notice.
  void FinishGameControl();
  void PlayerTimesUp(int playerID);
  void ExpUICreate();
  void EXPUIUpdate();
  /// "MM:SS" of the seconds left.
  static std::string ClockText(float seconds);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  static Routine WaitingCloseButton(Ref<OTDGameUIManager> self);
  bool ResultShown() const;
  void FollowRaceOnResult();
  void EndRace();
  void PayAndShow();
  void ShowUnpaid();
  std::vector<Ref<OTDPlayerInfoUI>> rows_;
  ClockEndCheck clockEnd_{"OTD"};
};

}  // namespace zt
