/*
 * Builds towable single-axle trailers from a table of sizes and colours. Registration stores
 * callbacks under resource paths: a paint mesh, a frame mesh and an object template for each row,
 * plus a wheel and a leg mesh that the rows share. The template looks the meshes up by those same
 * paths and hands the body, joint, wheels, legs and paint object it creates to KVD_TruckTrailer.
 * The shapes share one local frame, with the ground at y = 0, the axle at z = 0 and the coupling
 * at z = 6.1.
 */
#include "content/cars/trailers.h"

#include "engine/base/color.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/levels/level_components.h"
#include "game/vehicle/trailer_connect.h"

namespace zt::cars {
namespace {

struct TrailerShape {
  const char* name;
  float length;
  float height;
  Color color;
  bool open;  ///< A flat bed with low sides, else a closed box.
};

// The name completes the resource paths, and a leading 'm' also sets misO in Build, so renaming a
// row can change more than its path.
constexpr TrailerShape kTrailers[] = {{"0", 4.2f, 1.9f, Color::Hex(0xe8e6e1), false},
                                      {"1", 4.0f, 0.6f, Color::Hex(0x2f6b4a), true},
                                      {"2", 4.6f, 2.1f, Color::Hex(0x1f4e8c), false},
                                      {"m1", 3.2f, 0.7f, Color::Hex(0xb9a27a), true},
                                      {"m2", 3.2f, 0.7f, Color::Hex(0x8e1b2c), true}};

constexpr float kRadius = 0.36f;
// Half the track: the wheels stand at x = -0.95 and 0.95, 1.9 m apart.
constexpr float kTrack = 0.95f;

/// The panels that take the paint: white, coloured by their material.
Asset<Mesh> PaintMesh(const TrailerShape& shape) {
  MeshBuilder mesh;
  const float floor = 0.55f;
  const float front = 6.1f - 2.0f;  // the box ends two metres short of the coupling
  // The front stays put and the length grows backwards: row "0" spans z = 4.1 to -0.1. FrameMesh
  // and Build repeat the floor and front numbers, so change them together.
  const float back = front - shape.length;
  mesh.SetColor(colors::kWhite);
  if (shape.open) {
    mesh.Box({0, floor + 0.05f, (front + back) / 2}, {2.0f, 0.1f, shape.length});
    mesh.BothSides([&] {
      // Centred at 0.97 and 0.06 thick, the side's outer face lies at x = 1.0, flush with the 2 m
      // wide bed; the end walls are set in by 0.03 likewise.
      mesh.Box({0.97f, floor + shape.height / 2, (front + back) / 2}, {0.06f, shape.height, shape.length});
    });
    mesh.Box({0, floor + shape.height / 2, back + 0.03f}, {2.0f, shape.height, 0.06f});
    mesh.Box({0, floor + shape.height / 2, front - 0.03f}, {2.0f, shape.height, 0.06f});
  } else {
    mesh.BevelledBox({0, floor + shape.height / 2, (front + back) / 2}, {2.0f, shape.height, shape.length}, 0.06f);
  }
  return mesh.Build(std::string("Trailer ") + shape.name);
}

/// The drawbar, the fenders and the tail lights, which keep their colours.
Asset<Mesh> FrameMesh(const TrailerShape& shape) {
  MeshBuilder mesh;
  const float floor = 0.55f;
  const float front = 6.1f - 2.0f;
  const float back = front - shape.length;
  mesh.SetColor(Color::Hex(0x26282c));
  mesh.Beam({0, floor - 0.05f, front}, {0, 0.45f, 6.1f}, {0.12f, 0.1f});
  mesh.Cylinder({0, 0.4f, 6.0f}, {0, 0.5f, 6.0f}, 0.08f, 8);
  mesh.BothSides([&] { mesh.Box({kTrack, kRadius * 1.6f, 0}, {0.3f, 0.12f, kRadius * 2.6f}); });
  mesh.SetColor(Color::Hex(0xa3141c));
  // At 0.65 to 0.75 m high the lights fit even the lowest sides, which end at 1.15 m.
  mesh.BothSides([&] { mesh.Box({0.8f, floor + 0.15f, back - 0.02f}, {0.25f, 0.1f, 0.04f}); });
  return mesh.Build(std::string("Trailer frame ") + shape.name);
}

Asset<Mesh> WheelMesh() {
  MeshBuilder mesh;
  mesh.SetColor(Color::Hex(0x202124)).Cylinder({-0.11f, 0, 0}, {0.11f, 0, 0}, kRadius, 12);
  mesh.SetColor(Color::Hex(0xb8bdc4));
  // The discs lie 5 mm outside the tyre's ends, so the surfaces do not coincide; one on each side
  // lets the same mesh serve left and right.
  mesh.BothSides([&] { mesh.Disc({0.115f, 0, 0}, kRight, kRadius * 0.55f, 10); });
  return mesh.Build("Trailer wheel");
}

void Build(SceneObject& root, const TrailerShape& shape) {
  root.SetLayer(layer::kCars);
  Rigidbody& body = root.Add<Rigidbody>(450);
  body.interpolate = true;
  SceneObject& hull = root.AddChild("Hull");
  const float front = 6.1f - 2.0f;
  // One solid box, for open beds too: row "1" is filled from 0.55 to 1.15 m.
  hull.Add<BoxCollider>(Vec3(2.0f, shape.height, shape.length),
                        Vec3(0, 0.55f + shape.height / 2, front - shape.length / 2));
  // Town traffic stops short of the box, standing or towed, as behind a car: a town car, which nothing can push,
  // would otherwise shove the trailer aside, or wedge it against the car that tows it.
  root.AddChild("InTheWay", Vec3(0, 0, front - shape.length / 2)).Add<StandingObstacle>();
  const std::string meshes = std::string("Meshes/Trailers/") + shape.name;
  // Kept apart from the frame so that ColorObject holds the painted panels alone.
  SceneObject& paint = root.AddChild("Paint");
  AddMesh(paint, "Model", Resources::Load<Mesh>(meshes), Material::CarPaint(shape.color, 0.2f, 0.7f));
  AddMesh(root, "Frame", Resources::Load<Mesh>(meshes + "/Frame"), Material::VertexColored());
  SceneObject& com = root.AddChild("COM", Vec3(0, 0.5f, 0.4f));
  KVD_TruckTrailer& trailer = root.Add<KVD_TruckTrailer>();
  trailer.rigid = body;
  trailer.COM = com;
  trailer.ColorObject = paint;
  trailer.misO = shape.name[0] == 'm';
  // The limits hold once a car is connected: the drawbar pivots, it never stretches.
  Joint& joint = root.Add<Joint>();
  joint.anchor = {0, 0.1f, 6.1f};
  joint.limits = {.linear = Vec3(0), .angular = {25, 85, 20}};
  trailer.joint = joint;
  SceneObject& hitch = root.AddChild("AttachPoint", Vec3(0, 0.45f, 6.1f));
  hitch.Add<SphereCollider>(0.3f).SetTrigger(true);
  hitch.Add<KVD_TrailerAttachPoint>();
  for (float side : {-1.0f, 1.0f}) {
    // The collider's centre is 0.1 m above the model's, which at kRadius sets the tyre on the
    // ground.
    SceneObject& holder = root.AddChild(side < 0 ? "WheelL" : "WheelR", Vec3(side * kTrack, kRadius + 0.1f, 0));
    holder.SetLayer(layer::kWheel);
    WheelCollider& wheel = holder.Add<WheelCollider>();
    wheel.radius = kRadius;
    wheel.suspensionSpring.spring = 20000;
    wheel.suspensionSpring.damper = 2000;
    wheel.mass = 30;
    wheel.motorTorque = 0.0001f;
    // This list and wheelModels are filled in the same pass, left first, so one index means the
    // same wheel in both.
    trailer.trailerWheels.emplace_back(&wheel);
    SceneObject& model = root.AddChild(side < 0 ? "WheelModelL" : "WheelModelR", Vec3(side * kTrack, kRadius, 0));
    AddMesh(model, "Wheel", Resources::Load<Mesh>("Meshes/Trailers/Wheel"), Material::VertexColored());
    trailer.wheelModels.emplace_back(&model);
  }
  // Two legs hold the drawbar up side by side while no car does.
  for (float side : {-1.0f, 1.0f}) {
    // The object stays at z = 0, since the leg mesh itself carries the 5.2 m offset to the
    // drawbar.
    SceneObject& leg = root.AddChild(side < 0 ? "Legs" : "Legs2", Vec3(side * 0.12f, 0, 0));
    AddMesh(leg, "Leg", Resources::Load<Mesh>("Meshes/Trailers/Leg"), Material::VertexColored());
    (side < 0 ? trailer.legs : trailer.legs2) = leg;
  }
}

/// The coupling point a car takes on for a mission's trailer.
void BuildCarPoint(SceneObject& root) {
  root.Add<SphereCollider>(0.3f).SetTrigger(true);
  root.Add<KVD_TrailerAttachPoint>();
}

}  // namespace

void AddTrailerTemplates() {
  Resources::Register<Mesh>("Meshes/Trailers/Wheel", [] { return WheelMesh(); });
  Resources::Register<Mesh>("Meshes/Trailers/Leg", [] {
    MeshBuilder mesh;
    mesh.SetColor(Color::Hex(0x26282c)).Beam({0, 0.5f, 5.2f}, {0, 0, 5.2f}, {0.08f, 0.08f});
    return mesh.Build("Trailer leg");
  });
  // The callbacks keep a reference to the row, which stays valid after this function returns
  // because kTrailers has static storage; a local table would leave them dangling.
  for (const TrailerShape& shape : kTrailers) {
    Resources::Register<Mesh>(std::string("Meshes/Trailers/") + shape.name, [&shape] { return PaintMesh(shape); });
    Resources::Register<Mesh>(std::string("Meshes/Trailers/") + shape.name + "/Frame",
                              [&shape] { return FrameMesh(shape); });
    Resources::RegisterTemplate(std::string("Trailers/") + shape.name,
                                [&shape](SceneObject& root) { Build(root, shape); });
  }
  Resources::RegisterTemplate("Trailers/a1", BuildCarPoint);
}

}  // namespace zt::cars
