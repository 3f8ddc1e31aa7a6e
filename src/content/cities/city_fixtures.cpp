/*
 * Puts a lifting barrier at each gate listed in city.carParkGates, so that list must be filled
 * first, as the car park lots do. A barrier is its posts, a hinged arm, an Animator holding the
 * arm's poses and a BurgerDoorOpenClose beside it. A trigger box around the gate reports the car,
 * and its enter and exit handlers ask that door to change state.
 */
#include "content/cities/city_parts.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/animator.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/world/world_utilities.h"

namespace zt {

namespace {

constexpr Color kBoomRed = Color::Hex(0xc8392b);
constexpr Color kBoomWhite = Color::Hex(0xf2f0ea);
constexpr Color kSteel = Color::Hex(0x5d636b);

/// A boom across a car park's mouth. It lifts while the player's car is in front of it or under it and drops once the
/// car has gone; cars pass under it either way, since it has no collider.
void AddBarrier(CityContext& city, const Pose& gate) {
  SceneObject& barrier = city.root.AddChild("CarParkBarrier", gate.position);
  barrier.SetRotation(gate.rotation);
  barrier.SetLayer(layer::kProps);
  MeshBuilder post;
  post.SetColor(kSteel).Box({-3.4f, 0.55f, 0}, {0.4f, 1.1f, 0.4f});
  post.SetColor(kBoomRed).Box({-3.4f, 1.12f, 0}, {0.46f, 0.08f, 0.46f});
  post.SetColor(kSteel).Box({3.3f, 0.45f, 0}, {0.14f, 0.9f, 0.14f});
  AddMesh(barrier, "Posts", post.Build("BarrierPosts"), Material::VertexColored());
  SceneObject& hinge = barrier.AddChild("Boom", Vec3(-3.4f, 0.95f, 0));
  MeshBuilder boom;
  for (int i = 0; i < 6; ++i) {
    // Six stripes of 1.1 m start 0.3 m from the hinge, so the arm ends at 0.3 + 6.6 = 6.9 m. That
    // is x 3.5 at the gate, just over the short post at 3.3.
    boom.SetColor(i % 2 ? kBoomWhite : kBoomRed).Box({0.3f + i * 1.1f + 0.55f, 0, 0}, {1.1f, 0.12f, 0.08f});
  }
  AddMesh(hinge, "Arm", boom.Build("BarrierBoom"), Material::VertexColored()).castShadows = false;
  Ref<SceneObject> arm = hinge;
  const auto lift = [arm](float share) {
    if (arm) arm->SetLocalEulerAngles({0, 0, -80 * SmoothStep(0, 1, share)});
  };
  lift(0);
  Animator& animator = barrier.Add<Animator>();
  // Close runs the lift backwards with 1 - t, so it starts where Open ended, at -80 degrees, and
  // finishes level.
  animator.states = {{.name = "Closed", .seconds = 1, .pose = [lift](float) { lift(0); }},
                     {.name = "Open", .seconds = 1.4f, .pose = lift},
                     {.name = "Close", .seconds = 1.4f, .pose = [lift](float t) { lift(1 - t); }}};
  BurgerDoorOpenClose& door = barrier.Add<BurgerDoorOpenClose>();
  // The approach on both sides of the boom.
  SceneObject& approach = barrier.AddChild("Approach", Vec3(0, 1.5f, 0));
  approach.SetLayer(layer::kIgnoreRaycast);
  approach.Add<BoxCollider>(Vec3(7, 3, 14)).SetTrigger(true);
  ColliderTrigger& trigger = approach.Add<ColliderTrigger>();
  trigger.tag = "Player";
  Ref<BurgerDoorOpenClose> opener = door;
  trigger.enter.Bind(door, [opener] {
    // The doorIsOpen test keeps a second enter from changing the state again while the boom is
    // already up.
    if (opener && !opener->doorIsOpen) opener->ChangeState();
  });
  trigger.exit.Bind(door, [opener] {
    if (opener && opener->doorIsOpen) opener->ChangeState();
  });
}

}  // namespace

void AddFixtures(CityContext& city) {
  for (const Pose& gate : city.carParkGates) AddBarrier(city, gate);
}

}  // namespace zt
