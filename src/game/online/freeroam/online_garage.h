#pragma once

#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/online/freeroam/online_car_select_system.h"

namespace zt {

class CanvasGroup;
class Image;
class Routine;
class SceneObject;

/// The online garage of a city room: stopping at its entrance loads the "OnlineGarage" scene on top of the city, puts
/// the own car on its stand, hidden from the others, and opens the valet; leaving unloads it and sets the car down at
/// the exit, seen again. A full-screen panel fades in and out over both moves.
class OnlineGarageManager : public SingletonBehaviour<OnlineGarageManager> {
 public:
  static constexpr float kFadeInSpeed = 2;   ///< Of the alpha, a second.
  static constexpr float kFadeOutSpeed = 1;
  /// The fade out stops at this alpha and then jumps to 0.
  static constexpr float kFadeOutStop = 0.1f;

  Ref<SceneObject> platform, platformRotation;  ///< Another car stand, in the city.
  Ref<SceneObject> loadingCanvas;
  Ref<CanvasGroup> canvasGroup;
  Ref<Image> loadingImage;
  Ref<OnlineCarSelectSystem> carSelectSystem;
  /// Per city scene: its valet, garage and sale places; only the active city's stay.
  OrderedMap<std::string, Ref<SceneObject>> placesForScene;
  /// Per city scene: the pose the car takes on leaving.
  OrderedMap<std::string, Ref<SceneObject>> garageExitPositions;
  Ref<SceneObject> garageExitPosition;

  void EnterGarage();
  void ExitGarage();
  void LoadGarageScene();
  void SetCarPosition();
  void SetExitPosition();
  bool InGarage() const { return inGarage_; }

 protected:
  void OnStart() override;

 private:
  static Routine StartEnterGarageSystem(Ref<OnlineGarageManager> self);
  static Routine StartExitGarageSystem(Ref<OnlineGarageManager> self);
  static Routine LoadSceneAsync(Ref<OnlineGarageManager> self);
  static Routine FadeIn(Ref<OnlineGarageManager> self);
  static Routine FadeOut(Ref<OnlineGarageManager> self);
  void MarkCar(bool inGarage);
  bool inGarage_ = false;
  bool moving_ = false;
};

/// The garage's entrance in the city.
class OnlineGarageTrigger : public StopZone {
 protected:
  void OnWake() override;
  void OnDestroy() override;
  void Open() override;

 private:
  void ChangedCar() { isTrigger = false; }
};

/// In the garage scene: the car stand and where the player camera looks from.
class OnlineGarageReference : public Component {
 public:
  static Ref<OnlineGarageReference> Instance() { return instance_; }

  Ref<SceneObject> pivot;
  Ref<SceneObject> pivotCam;

  Ref<SceneObject> Pivot() const { return pivot; }
  /// Puts `car` (the local car when none) on the stand and the player camera at the garage's camera point.
  void SetPosition(Ref<SceneObject> car = {});

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static inline Ref<OnlineGarageReference> instance_;
};

}  // namespace zt
