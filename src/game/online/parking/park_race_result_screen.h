#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/online/net/return_to_lobby.h"

namespace zt {

class Button;
class ParkinRaceGameDatas;
class Text;

/// The parking race's result screen: win, draw or loss, the reward by the own faults with the gold under a rolling
/// daily cap, the win in the online statistics, and the experience reported to the backend. It opens once a race,
/// when an end rule shows it.
class ParkRaceResultScreen : public Component {
 public:
  static constexpr int kGoldCap = 61;  ///< Gold is withheld once the window's counter has reached this.

  static inline int isWin = 2;  ///< 2 win, 1 draw, 0 lost.

  Ref<Text> TitleWin, TitleLost, TitleDraw;
  Color win = Color::Hex(0x46D36B), lose = Color::Hex(0xE5484D), draw = Color::Hex(0xFFB020);
  Ref<ParkinRaceGameDatas> ParkData;
  Ref<SceneObject> WinTiedScreen;
  Ref<Text> GoldLabel, XpLabel;
  Ref<Text> OwnName, OtherName, ScoreLabel;  ///< Both players and their stops, own first.
  std::string GameResult;  ///< Template shown under `ResultLocation`.
  Ref<SceneObject> ResultLocation;
  int wingold = 0;
  int winxp = 0;

  struct Reward {
    int gold = 0;
    int xp = 0;
  };
  /// What a result pays for the own fault count and stops parked: nothing for a loss, for three faults or more, or
  /// for a draw without a stop parked.
  static Reward RewardFor(int result, int faults, int stops);

  void ResetWinLimitCheck();
  bool CheckWinLimit();
  void QuizResult();

 protected:
  void OnEnable() override;
};

/// The result screen's buttons: back to the menu, and the rematch, asked, withdrawn and answered with raised events.
class ParkReturnToLobby : public ReturnToLobby {
 public:
  static constexpr double kBackgroundTimeout = 20;

  Ref<SceneObject> ResultScreen;
  Ref<Button> InviteButton;  ///< The rematch button.

  void OnClick_ReturnToMainMenu() { Leave(); }
  /// Back to the main menu, once: the disconnection that it causes does not send the player there again.
  void Leave();
  void ResetGameRequest();
  void CancelGameRequest();
  void ReplyRequestRematch(bool value);

 protected:
  void OnWake() override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;
  void OnLeftRoom() override;
  void OnDisconnected(const std::string& cause) override;

 private:
  bool leaving_ = false;
};

}  // namespace zt
