/*
 * Builds the templates of the traffic's cars from a small table of shapes. BodyMesh models a car
 * around the origin with its wheels on y = 0 and its front towards +z. MakeTrafficCarTemplates
 * pairs each mesh with four materials and wraps it in a builder that adds the physics, the driving
 * component and the visible body. The mesh's slot numbers and the order of the material list have
 * to agree.
 */
#include "content/cities/traffic_cars.h"

#include "engine/base/color.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/world/world_utilities.h"
#include "platform/traffic/traffic_car.h"

namespace zt {

namespace {

/// A simple town car: what differs between the shapes of the traffic.
struct TrafficShape {
  const char* name;
  // The height is that of the lower body alone; the cabin's is added on top of it.
  float length, width, height;
  float cabinStart, cabinEnd;  ///< Shares of the length, from the rear.
  float cabinHeight;
  bool boxy;  ///< Vans and delivery trucks.
};

constexpr TrafficShape kShapes[] = {
    {"Hatch", 3.9f, 1.75f, 0.75f, 0.12f, 0.62f, 0.62f, false}, {"Saloon", 4.6f, 1.8f, 0.72f, 0.25f, 0.68f, 0.6f, false},
    {"Estate", 4.7f, 1.8f, 0.74f, 0.08f, 0.66f, 0.62f, false}, {"Van", 5.0f, 1.95f, 0.9f, 0.02f, 0.8f, 1.15f, true},
    {"Taxi", 4.6f, 1.8f, 0.72f, 0.25f, 0.68f, 0.6f, false},
};

const Color kPaints[] = {Color::Hex(0xc8ccd2), Color::Hex(0x2d3e57), Color::Hex(0x8a2a2a), Color::Hex(0xf2f2ee),
                         Color::Hex(0x3b3f45), Color::Hex(0x4d6b8a), Color::Hex(0x6b7d5a), Color::Hex(0xd9b44a)};

Asset<Mesh> BodyMesh(const TrafficShape& shape, Color paint) {
  MeshBuilder mesh;
  float l = shape.length, w = shape.width;
  float ground = 0.32f, body = shape.height;
  // Slot 0 is paint, 1 glass, 2 front lamps and 3 rear lamps, in the order of the renderer's
  // material list. The paint's colour goes into the mesh, as the body material itself is white.
  mesh.SetSlot(0).SetColor(paint);
  mesh.BevelledBox({0, ground + body / 2, 0}, {w, body, l}, 0.12f);
  // On the saloon, 4.6 m long, the shares 0.25 and 0.68 put the cabin from -1.15 to about 0.83 m.
  float rear = -l / 2 + l * shape.cabinStart, front = -l / 2 + l * shape.cabinEnd;
  float roof = ground + body + shape.cabinHeight;
  float mid = (rear + front) / 2, span = front - rear;
  if (shape.boxy) {
    mesh.BevelledBox({0, ground + body + shape.cabinHeight / 2, mid}, {w * 0.98f, shape.cabinHeight, span}, 0.08f);
  } else {
    mesh.TaperedBox({0, ground + body, mid}, {w * 0.92f, span}, {w * 0.8f, span * 0.62f}, shape.cabinHeight,
                    {0, -span * 0.04f});
  }
  // Glass as a dark band around the cabin.
  mesh.SetSlot(1).SetColor(colors::kWhite);
  if (shape.boxy) {
    // Boxy shapes get a windscreen only. On the van the roof is at 2.37 m and the pane runs from
    // about 1.68 to 2.26 m.
    mesh.Box({0, roof - shape.cabinHeight * 0.35f, front - 0.02f}, {w * 0.9f, shape.cabinHeight * 0.5f, 0.06f});
  } else {
    // Starts slightly wider than the cabin at its foot and has 78% of its height, so the glass
    // shows at the sides and a painted roof remains above.
    mesh.TaperedBox({0, ground + body + 0.06f, mid}, {w * 0.93f, span * 0.96f}, {w * 0.81f, span * 0.6f},
                    shape.cabinHeight * 0.78f, {0, -span * 0.04f});
  }
  // Lamps, bumpers, plates and wheels.
  mesh.SetSlot(2);
  mesh.SetColor(Color(1.0f, 0.95f, 0.8f));
  for (float side : {-1.0f, 1.0f}) mesh.Box({side * w * 0.34f, ground + body * 0.62f, l / 2}, {0.34f, 0.13f, 0.05f});
  mesh.SetSlot(3).SetColor(Color(0.85f, 0.1f, 0.08f));
  for (float side : {-1.0f, 1.0f}) mesh.Box({side * w * 0.36f, ground + body * 0.7f, -l / 2}, {0.3f, 0.14f, 0.05f});
  // Bumpers, plates and wheels go back to the paint's slot and differ by their mesh colours, which
  // saves further materials.
  mesh.SetSlot(0).SetColor(Color(0.16f, 0.16f, 0.17f));
  mesh.Box({0, ground + 0.12f, l / 2 - 0.05f}, {w * 1.01f, 0.2f, 0.14f});
  mesh.Box({0, ground + 0.12f, -l / 2 + 0.05f}, {w * 1.01f, 0.2f, 0.14f});
  mesh.SetColor(Color(0.92f, 0.92f, 0.88f));
  mesh.Box({0, ground + 0.3f, l / 2 + 0.02f}, {0.5f, 0.12f, 0.02f});
  mesh.Box({0, ground + 0.3f, -l / 2 - 0.02f}, {0.5f, 0.12f, 0.02f});
  const float radius = 0.33f;
  for (float side : {-1.0f, 1.0f}) {
    for (float axle : {l * 0.33f, -l * 0.32f}) {
      // The hub is one radius up, so the tyre touches the ground. Set in by half the tyre's width
      // of 0.24 m, its outer face is flush with the body; the hubcap sits 5 mm further out to stay
      // clear of that face.
      Vec3 hub{side * (w / 2 - 0.12f), radius, axle};
      mesh.SetColor(Color(0.1f, 0.1f, 0.1f)).Cylinder(hub - Vec3(0.12f, 0, 0), hub + Vec3(0.12f, 0, 0), radius, 8);
      mesh.SetColor(Color(0.7f, 0.72f, 0.74f)).Disc(hub + Vec3(side * 0.125f, 0, 0), {side, 0, 0}, radius * 0.6f, 6);
    }
  }
  return mesh.Build(shape.name);
}

}  // namespace

std::vector<Asset<Template>> MakeTrafficCarTemplates() {
  Asset<Material> glass = Material::Glossy(Color(0.1f, 0.13f, 0.17f), 0.2f, 0.9f);
  glass->name = "TrafficGlass";
  Asset<Material> front = Material::Emissive(Color(1, 0.96f, 0.85f), Color(0.9f, 0.85f, 0.7f));
  Asset<Material> rear = Material::Emissive(Color(0.8f, 0.08f, 0.06f), Color(0.7f, 0.04f, 0.02f));
  std::vector<Asset<Template>> templates;
  int index = 0;
  for (const TrafficShape& shape : kShapes) {
    for (int paint = 0; paint < 2; ++paint, ++index) {
      // Steps of 3 through 8 paints: the hatch gets 0 and 3, the saloon 6 and 1, the estate 4 and
      // 7, the van 2 and 5, so no paint repeats. Both taxis are yellow.
      Color color = std::string_view(shape.name) == "Taxi" ? Color::Hex(0xf0c419) : kPaints[(index * 3) % 8];
      Asset<Material> body = Material::CarPaint(colors::kWhite, 0.3f, 0.75f);
      body->name = std::string("TrafficPaint") + shape.name;
      Asset<Mesh> mesh = BodyMesh(shape, color);
      // The builder outlives this loop, so it captures copies of the shape and of the asset
      // handles.
      TrafficShape copy = shape;
      templates.push_back(MakeTemplate(std::string("Traffic") + shape.name + std::to_string(paint), [=](SceneObject&
                                                                                                            root) {
        // The body is added further down, after this call, and therefore sets its own layer.
        root.SetLayerOfTree(layer::kTrafficCars);
        root.SetTag("TrafficCar");
        Rigidbody& rigidbody = root.Add<Rigidbody>(1200, true);
        rigidbody.interpolate = true;
        // One box round body and cabin: the saloon's is 1.32 m high, from 0.3 to 1.62 m.
        root.Add<BoxCollider>(Vec3(copy.width, copy.height + copy.cabinHeight, copy.length),
                              Vec3(0, 0.3f + (copy.height + copy.cabinHeight) / 2, 0));
        TrafficCar& car = root.Add<TrafficCar>();
        // A recycled car lets go of its per-car parts.
        root.Add<SimpleCarDestroy>();
        car.settings.length = copy.length;
        car.settings.width = copy.width;
        // Cars longer than 4.8 m, here the van, get 0.85; the others get 0.95.
        car.settings.speedFactor = 0.85f + 0.05f * (copy.length > 4.8f ? 0 : 2);
        SceneObject& model = root.AddChild("Body");
        model.SetLayer(layer::kTrafficCars);
        MeshRenderer& renderer = model.Add<MeshRenderer>(mesh, std::vector<Asset<Material>>{body, glass, front, rear});
        renderer.maxDistance = 320;
      }));
    }
  }
  return templates;
}

}  // namespace zt
