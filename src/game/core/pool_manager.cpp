/*
 * Recycles a fixed set of instances per template, and runs an endless track on top of them. Each
 * pool is a ring: Reuse takes the front copy, moves it to the back and switches it on, while the
 * manager's update switches off copies the camera has left behind. The runner creates the pools on
 * start, then places tiles ahead of itself as it moves.
 */
#include "game/core/pool_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"

namespace zt {

namespace {

constexpr float kBehind = 25;      ///< Metres behind the camera.
constexpr float kTileLength = 50;  ///< Metres.
constexpr float kLookAhead = 100;  ///< Metres of tiles kept ahead.

}  // namespace

void PoolManager::OnStart() { cam = Camera::Main(); }

void PoolManager::CreatePool(const Asset<Template>& made, int numberOfObj) {
  // A second call for the same template leaves the existing pool and its size unchanged.
  if (!made || pool.contains(made.get())) return;
  std::deque<Ref<SceneObject>>& queue = pool[made.get()];
  for (int i = 0; i < numberOfObj; ++i) {
    SceneObject& copy = made->Instantiate();
    copy.SetActive(false);
    queue.push_back(copy);
  }
}

SceneObject& PoolManager::Reuse(const Template& made, Vec3 position, Quat orientation) {
  SceneObject& reused = Reuse(made);
  reused.SetPose(position, orientation);
  return reused;
}

SceneObject& PoolManager::Reuse(const Template& made) {
  // The pool must have been created with at least one copy; a template without a pool throws. With
  // copies A and B, three calls give A, B and A again, even if A is still in use.
  std::deque<Ref<SceneObject>>& queue = pool.at(&made);
  Ref<SceneObject> next = queue.front();
  queue.pop_front();
  queue.push_back(next);
  next->SetActive(true);
  return *next;
}

void PoolManager::OnUpdate() {
  if (!cam) return;
  const float cameraZ = cam->Object().Position().z;
  for (auto& [made, queue] : pool) {
    for (const Ref<SceneObject>& copy : queue) {
      // With the camera at z 100, a copy at 74 is switched off and one at 75 stays. It keeps its
      // place in the queue.
      if (copy && copy->ActiveSelf() && copy->Position().z + kBehind < cameraZ) copy->SetActive(false);
    }
  }
}

void Runner::OnStart() {
  cam = Camera::Main();
  aud = Get<AudioSource>();
  const Ref<PoolManager> pools = PoolManager::Instance();
  if (!pools || Tiles.size() < 2) return;
  // Two copies are enough here: as no tile follows itself, a copy is taken again four tiles later
  // at the earliest, 200 metres on.
  for (const Asset<Template>& tile : Tiles) pools->CreatePool(tile, 2);
  for (int i = 0; i < starTiles; ++i) PlaceTile();
}

void Runner::PlaceTile() {
  // Draws until the tile differs from the last one, so Tiles must hold at least two different
  // templates.
  const Template* next = prevRand;
  while (next == prevRand) next = Rng().Pick(Tiles).get();
  prevRand = next;
  PoolManager::Instance()->Reuse(*next, {0, 0, zPos}, {});
  zPos += kTileLength;
}

void Runner::OnUpdate() {
  if (speed <= 1.2f) {
    // Holding adds 0.15 a second, so full speed takes about 6.7 seconds. Letting go brakes by the
    // square root of the speed: at 0.25 it loses 0.5 a second.
    acceleration = Input::PointerHeld() ? 0.15f : -std::sqrt(std::max(speed, 0.0f));
    speed += acceleration * Clock::DeltaTime();
    if (cam) cam->fieldOfView = std::clamp(cam->fieldOfView + acceleration * Clock::DeltaTime() * 10, 60.0f, 80.0f);
  }
  speed = std::clamp(speed, 0.0f, 1.0f);
  if (aud) {
    // The pitch reaches its upper limit early, at a speed of 0.09.
    aud->pitch = std::clamp(std::sqrt(speed) * 10, 1.25f, 3.0f);
    aud->SetVolume(std::clamp(speed * 0.3f, 0.5f, 0.7f));
  }
  // Two starting tiles put zPos at 100, so the next tile comes as soon as a runner starting at z 0
  // moves, and the one after that past z 50.
  if (PoolManager::Instance() && Tiles.size() >= 2 && zPos < Object().Position().z + kLookAhead) PlaceTile();
  Object().SetPosition(Object().Position() + kForward * speed);
}

}  // namespace zt
