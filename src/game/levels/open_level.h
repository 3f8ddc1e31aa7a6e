#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/serialized_dictionary.h"

namespace zt {

class Button;
class KVD_DashboardInputs;
class LoadSceneRelay;
struct SceneOperation;
class SceneObject;
class SpriteRenderer;
class Text;
class TimeIndicator;
class WinScreen;

using WinScreenComponent = WinScreen;

/// The level screen's objects that the opener hands to the level it creates.
struct RefencesHolder {
  Ref<Text> Life;
  Ref<Text> CarCrashCount;
  Ref<SceneObject> Canvas;
  Ref<KVD_DashboardInputs> Input;
  Ref<WinScreenComponent> WScreen;
  Ref<SceneObject> WinScreen;
  Ref<Text> WinScreenGainText;
  Ref<Text> WinScreenTotalGainText;
  Ref<SceneObject> ParkIcon;
  Ref<SceneObject> TimeGainObject;
  Ref<SceneObject> NavigationLine;
  Ref<SceneObject> TimeAttackTimeObject;
  Ref<Text> TimeAttackTimeText;
  Ref<Text> GainedTimeText;
  Ref<SceneObject> LoseScreenWithExp;
  Ref<Text> CheckpointProgress;
  Ref<Button> RecoveryButton;
};

/// The level opener of the offline gameplay scene: creates "Prefabs/LevelPrefabs/<id>" for the level named by
/// "loadingLevel" and hands it the screen's objects.
class OpenLevel : public Component {
 public:
  Ref<SceneObject> trafficObject;
  Ref<SceneObject> lifeObject;
  Ref<SceneObject> timeAttackRemainingTimeObj;
  std::string level;
  RefencesHolder RefHolder;
  Ref<SceneObject> ta1_Popup;
  Ref<SceneObject> ta25_Popup;
  Ref<SceneObject> racingParent;
  Ref<Button> camButton;
  Ref<SceneObject> targetParent;
  Ref<SceneObject> parkIcon;
  bool isFreeMode = false;
  /// The map picture that a free ride lays out by `stringMapTransformDict`.
  Ref<SpriteRenderer> minimap;
  StringMapTransformPropertyDict stringMapTransformDict;
  /// The screen's clock: the parking countdown shows in it, and other timed levels count down with `stopsClock`.
  Ref<SceneObject> clockObject;
  Ref<TimeIndicator> stopsClock;

  void SetTimeAttackRef(SceneObject& levelObject, const std::string& id);
  void SetRLRef(SceneObject& levelObject, const std::string& id);

  /// Hands the screen's objects to a level's start point, as the opener does to the level it creates.
  static void HandRefs(SceneObject& levelObject, const RefencesHolder& refs, bool withLoseScreen);
  /// The same for a time-attack level's checkpoints.
  static void HandTimeAttackRefs(SceneObject& levelObject, const RefencesHolder& refs);

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OpenNormal();
  void OpenFree();
  void PlaceMinimap();
  SceneObject* CreateLevel(SceneObject& parent);
  void ShowClock(SceneObject& levelObject);
  Routine HoldCameraButton();
  Routine StartWeather();
};

/// The mode loader of a city map: adds the scene of the current mode, "Gameplay" for the offline levels.
class LoadAdditive : public Component {
 public:
  std::string currentMode;
  Ref<SceneObject> loadingCanvas;  ///< Shown over the map until the mode's scene stands.
  Ref<LoadSceneRelay> loadingBar;  ///< The loading canvas's bar, which follows the mode's scene load.
  /// The modes whose scene it adds, for a map whose other modes bring their own; empty for every mode.
  std::vector<std::string> modes;

  void CloseCanvas();
  /// Adds the scene of the mode that "currentMode" names; a player back from a map change gets the room's messages
  /// again once the online city's own scene stands.
  void LoadCurrentMode();

 protected:
  void OnWake() override;

 private:
  /// Starts the additive load of a mode's scene, which the loading canvas shows until it stands.
  Asset<SceneOperation> LoadModeScene(const std::string& scene);
  Routine CleanUp(float seconds);
};

}  // namespace zt
