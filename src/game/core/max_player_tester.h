#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Text;

/// A developer tool for a city scene: spawns cars with drivers one by one at prepared places, to see how many the
/// scene carries.
class MaxPlayerTester : public Component {
 public:
  std::vector<Ref<SceneObject>> cars;
  std::vector<Ref<SceneObject>> carsPosition;
  std::vector<Ref<SceneObject>> character;
  std::vector<Ref<SceneObject>> characterPosition;
  Ref<Text> text;
  bool isMyCar = true;
  Ref<SceneObject> myCar;
  Ref<SceneObject> currentCar;

  /// A random catalogue car at the next free place, with a driver at the next driver place.
  void AddCar();
  /// Forgets the last car and driver, and destroys the car spawned last if it is still there.
  void RemoveCar();
  /// Drives the local player's car again.
  void SetMyCar();
  void Logs();
  void SetSettings(int count);

 private:
  void OnUpdate() override;
};

/// Switches prepared car and driver pairs of a scene on and off.
class MaxPlayerTestCarReference : public Component {
 public:
  struct MaxPlayerReference {
    Ref<SceneObject> car;
    Ref<SceneObject> ch;
  };

  std::vector<MaxPlayerReference> reference;

  static Ref<MaxPlayerTestCarReference> Instance() { return instance_; }
  void AddCar();
  void RemoveCar();
  int GetActivePlayer() const;

 protected:
  void OnWake() override;

 private:
  static inline Ref<MaxPlayerTestCarReference> instance_;
};

}  // namespace zt
