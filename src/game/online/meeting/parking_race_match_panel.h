#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt {

class Button;
class GameEvent;
class Image;
class Routine;
class Text;
class UiTween;
struct QPlayerData;
struct Sprite;

/// A card of the light parking panel: a match player's name and profile icon.
class ParkMatchPanel : public Component {
 public:
  Ref<Text> myNameText;
  Ref<Image> playerIcon;

  void ParseUI(const QPlayerData& data);
};

/// The parking race's light search panel, which the parking meeting shows in place of its stage at the lowest
/// graphics quality: the two match players as the quiz's holder keeps them (`QuizPlayerDataSo`), a searching picture
/// on the rival's card, a waiting spinner, and the loading panel once the rival is found. It starts no race: the
/// meeting does.
class ParkingRaceMatchPanelHandler : public Component {
 public:
  static constexpr int kIconCount = 54;  ///< The searching pictures are profile icons 0 to 53.

  Ref<ParkMatchPanel> player, opponent;
  Ref<UiTween> mainTween, playerTween, oppTween, tweenWaitingTurner, matchStarting;
  Ref<Text> timerText;  ///< Only ever cleared.
  Asset<GameEvent> backStartParkingRace;
  Ref<SceneObject> loadingPanel;
  Ref<Button> backButton;

  std::vector<Asset<Sprite>> tempItems;
  std::vector<Ref<UiTween>> tweens;  ///< The five tweens in the order of the fields.
  bool readyToStart = false;         ///< The rival's card is filled.
  RoutineHandle startingCountdownRoutine, swappingRoutine;

  /// Shows the panel, searching.
  void Open();
  /// True fills the own card, false the rival's (which ends the searching pictures).
  void ParseRelayPlayer(bool localPlayer);
  void ParsePlayers();
  void OnPlayerFound(bool isPlayer);
  void SwapIcons();
  void StartSearchMatching();
  /// Closes the panel and leaves the room, only while the parking race's lobby is the current one.
  void Back();
  void ResetTweens();
  void StopAllAudio();

 protected:
  void OnWake() override;
  void OnEnable() override;

 private:
  static Routine SearchMatchingRoutine(Ref<ParkingRaceMatchPanelHandler> self);
  static Routine StartSwappingIcons(Ref<ParkingRaceMatchPanelHandler> self);
  static Routine StartingRoutine(Ref<ParkingRaceMatchPanelHandler> self);
  static Routine BackRoutine(Ref<ParkingRaceMatchPanelHandler> self);
  void StopRoutines();
};

}  // namespace zt
