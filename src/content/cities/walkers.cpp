#include "content/cities/walkers.h"

#include <cmath>

#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/animator.h"

namespace zt {

namespace {

/// Sizes and colours of one walker; people and animals differ only in these.
struct Figure {
  bool animal = false;
  float height = 1.75f;  ///< People: head top; animals: back.
  float bulk = 1;
  Color top, bottom, skin, hair;
};

const Color kShirts[] = {Color::Hex(0x3b6ea8), Color::Hex(0xc0504d), Color::Hex(0x4f8a55), Color::Hex(0xe0b347),
                         Color::Hex(0x7a5c99), Color::Hex(0xe8e4da), Color::Hex(0x2f3640), Color::Hex(0xd47a4a)};
const Color kTrousers[] = {Color::Hex(0x2c3e50), Color::Hex(0x4a4a4a), Color::Hex(0x6d5b45), Color::Hex(0x34495e)};
const Color kSkins[] = {Color::Hex(0xf1c9a5), Color::Hex(0xd9a27c), Color::Hex(0xa8744f), Color::Hex(0x6e4a33)};
const Color kFur[] = {Color::Hex(0x8b5a2b), Color::Hex(0xd9c3a0), Color::Hex(0x3a3a3a), Color::Hex(0xb07a45),
                      Color::Hex(0xf0efe9), Color::Hex(0x6b4a35), Color::Hex(0xc4a27a)};

Figure PersonFigure(bool woman, int variant) {
  Figure f;
  f.height = woman ? 1.66f + variant * 0.015f : 1.76f + variant * 0.02f;
  f.bulk = woman ? 0.9f : 1.0f + (variant % 3) * 0.05f;
  f.top = kShirts[(variant * 3 + (woman ? 1 : 0)) % 8];
  f.bottom = woman && variant % 2 == 0 ? kShirts[(variant + 5) % 8] : kTrousers[variant % 4];
  f.skin = kSkins[(variant + (woman ? 2 : 0)) % 4];
  f.hair = variant % 3 == 0 ? Color::Hex(0x2b1d14) : variant % 3 == 1 ? Color::Hex(0x6b4423) : Color::Hex(0xc9a25e);
  return f;
}

/// A part that swings about its top: a leg, an arm.
SceneObject& Limb(SceneObject& parent, const char* name, Vec3 pivot, Vec3 size, Color color) {
  MeshBuilder mesh;
  mesh.SetColor(color).Box({0, -size.y / 2, 0}, size);
  SceneObject& limb = parent.AddChild(name, pivot);
  MeshRenderer& renderer = limb.Add<MeshRenderer>(mesh.Build(name), Material::VertexColored());
  renderer.maxDistance = 90;
  renderer.castShadows = false;
  return limb;
}

void BuildPerson(SceneObject& root, const Figure& f, bool woman) {
  float s = f.height / 1.75f;
  float hip = 0.92f * s, shoulder = 1.45f * s;
  MeshBuilder body;
  body.SetColor(f.top).TaperedBox({0, hip, 0}, {0.36f * f.bulk * s, 0.22f * s}, {0.44f * f.bulk * s, 0.24f * s},
                                  shoulder - hip);
  if (woman)
    body.SetColor(f.bottom).TaperedBox({0, hip - 0.3f * s, 0}, {0.5f * s, 0.34f * s}, {0.36f * s, 0.24f * s},
                                       0.32f * s);
  body.SetColor(f.skin).Box({0, shoulder + 0.05f * s, 0}, {0.1f * s, 0.1f * s, 0.1f * s});
  body.Sphere({0, shoulder + 0.2f * s, 0}, 0.12f * s, 6, Shading::Flat);
  body.SetColor(f.hair).Sphere({0, shoulder + 0.25f * s, -0.02f * s}, 0.125f * s, 6, Shading::Flat);
  MeshRenderer& torso = root.AddChild("Body").Add<MeshRenderer>(body.Build("Walker"), Material::VertexColored());
  torso.maxDistance = 90;
  torso.castShadows = false;
  Limb(root, "LeftLeg", {-0.1f * s, hip, 0}, {0.14f * s, hip, 0.16f * s}, f.bottom);
  Limb(root, "RightLeg", {0.1f * s, hip, 0}, {0.14f * s, hip, 0.16f * s}, f.bottom);
  Limb(root, "LeftArm", {-0.26f * f.bulk * s, shoulder - 0.04f, 0}, {0.1f * s, 0.62f * s, 0.11f * s}, f.top);
  Limb(root, "RightArm", {0.26f * f.bulk * s, shoulder - 0.04f, 0}, {0.1f * s, 0.62f * s, 0.11f * s}, f.top);
}

void BuildAnimal(SceneObject& root, const Figure& f, bool cat) {
  float s = f.height;
  MeshBuilder body;
  body.SetColor(f.top).Box({0, s * 0.75f, 0}, {s * 0.36f, s * 0.34f, s * (cat ? 0.85f : 1.0f)});
  body.Box({0, s * 1.0f, s * 0.5f}, {s * 0.3f, s * 0.28f, s * 0.3f});
  body.SetColor(f.bottom).Box({0, s * 0.95f, s * 0.68f}, {s * 0.14f, s * 0.12f, s * 0.12f});
  // Ears, and the tail rising behind.
  body.SetColor(f.top);
  for (float side : {-1.0f, 1.0f}) body.Box({side * s * 0.1f, s * 1.18f, s * 0.48f}, {s * 0.07f, s * 0.12f, s * 0.05f});
  body.Beam({0, s * 0.85f, -s * 0.42f}, {0, s * (cat ? 1.25f : 1.0f), -s * 0.62f}, {s * 0.06f, s * 0.06f});
  MeshRenderer& torso = root.AddChild("Body").Add<MeshRenderer>(body.Build("Animal"), Material::VertexColored());
  torso.maxDistance = 80;
  torso.castShadows = false;
  const char* names[] = {"LeftLeg", "RightLeg", "LeftArm", "RightArm"};
  Vec3 feet[] = {{-0.12f, 0, -0.3f}, {0.12f, 0, -0.3f}, {-0.12f, 0, 0.3f}, {0.12f, 0, 0.3f}};
  for (int i = 0; i < 4; ++i) {
    Limb(root, names[i], Vec3(feet[i].x * s, s * 0.62f, feet[i].z * s * (cat ? 0.85f : 1.0f)),
         {s * 0.09f, s * 0.62f, s * 0.09f}, f.top);
  }
}

/// The walk swings opposite limbs together; the idle stands still and breathes.
void Animate(SceneObject& root, bool animal) {
  Animator& animator = root.Add<Animator>();
  Ref<SceneObject> leftLeg = root.Find("LeftLeg"), rightLeg = root.Find("RightLeg");
  Ref<SceneObject> leftArm = root.Find("LeftArm"), rightArm = root.Find("RightArm");
  Ref<SceneObject> body = root.Find("Body");
  float swing = animal ? 28.0f : 24.0f;
  animator.states.push_back({"Walk", animal ? 0.5f : 1.0f, true, [=](float t) {
                               float a = std::sin(t * 2 * kPi) * swing;
                               leftLeg->SetLocalEulerAngles({a, 0, 0});
                               rightLeg->SetLocalEulerAngles({-a, 0, 0});
                               leftArm->SetLocalEulerAngles({animal ? -a : -a * 0.8f, 0, 0});
                               rightArm->SetLocalEulerAngles({animal ? a : a * 0.8f, 0, 0});
                               body->SetLocalPosition({0, std::abs(std::sin(t * 2 * kPi)) * 0.03f, 0});
                             }});
  animator.states.push_back({"Idle", 3, true, [=](float t) {
                               for (const Ref<SceneObject>& limb : {leftLeg, rightLeg, leftArm, rightArm}) {
                                 limb->SetLocalEulerAngles({});
                               }
                               body->SetLocalPosition({0, std::sin(t * 2 * kPi) * 0.01f, 0});
                             }});
  // Standing people of the crowds talk with their hands.
  animator.states.push_back({"Talk", 2.4f, true, [=](float t) {
                               float a = std::sin(t * 4 * kPi);
                               leftLeg->SetLocalEulerAngles({});
                               rightLeg->SetLocalEulerAngles({});
                               leftArm->SetLocalEulerAngles({-35 - a * 15, 0, -10});
                               rightArm->SetLocalEulerAngles({-20 + a * 20, 0, 8});
                               body->SetLocalPosition({});
                             }});
  animator.transitions.push_back({"Walk", "Idle", "IdleStart", 1});
  animator.transitions.push_back({"Idle", "Walk", "IdleStart", 0});
  animator.transitions.push_back({"", "Talk", "Talking", 1});
  animator.transitions.push_back({"", "Idle", "Idle", 1});
}

}  // namespace

void AddWalkerTemplates() {
  auto add = [](const std::string& family, int count, auto build) {
    for (int variant = 1; variant < count; ++variant) {
      Resources::RegisterTemplate("Prefabs/AIThings/" + family + "_" + std::to_string(variant), [=](SceneObject& root) {
        build(root, variant);
        Animate(root, family == "dog" || family == "cat");
      });
    }
  };
  add("man", 7, [](SceneObject& root, int v) { BuildPerson(root, PersonFigure(false, v), false); });
  add("woman", 5, [](SceneObject& root, int v) { BuildPerson(root, PersonFigure(true, v), true); });
  add("dog", 8, [](SceneObject& root, int v) {
    Figure f{.animal = true, .height = 0.45f + v * 0.05f, .top = kFur[v % 7], .bottom = Color::Hex(0x1c1c1c)};
    BuildAnimal(root, f, false);
  });
  add("cat", 3, [](SceneObject& root, int v) {
    Figure f{.animal = true, .height = 0.3f, .top = kFur[(v * 2) % 7], .bottom = Color::Hex(0xe8a0a0)};
    BuildAnimal(root, f, true);
  });
}

}  // namespace zt
