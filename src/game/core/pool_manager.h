#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class AudioSource;
class Camera;
class Template;

/// A pool per template that hands out its instances in turn, oldest first, and switches off those left more than 25
/// metres behind the camera.
class PoolManager : public Component {
 public:
  static Ref<PoolManager> Instance() { return instance_; }

  void CreatePool(const Asset<Template>& made, int numberOfObj);
  SceneObject& Reuse(const Template& made, Vec3 position, Quat orientation);
  SceneObject& Reuse(const Template& made);

 protected:
  void OnWake() override { instance_ = this; }
  void OnStart() override;

 private:
  void OnUpdate() override;

  static inline Ref<PoolManager> instance_;
  std::unordered_map<const Template*, std::deque<Ref<SceneObject>>> pool;
  Ref<Camera> cam;
};

/// The endless-runner test: tiles come from the pool ahead of a runner that speeds up while the pointer is held.
class Runner : public Component {
 public:
  float speed = 0;
  float acceleration = 0;
  Ref<Camera> cam;
  Ref<AudioSource> aud;
  std::vector<Asset<Template>> Tiles;
  float zPos = 0;
  int starTiles = 2;

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  void PlaceTile();

  const Template* prevRand = nullptr;
};

}  // namespace zt
