/*
 * Builds the people, dogs and cats of the city as registered templates. A numbered variant is
 * turned into a Figure, BuildPerson or BuildAnimal makes bones and one skinned mesh from it
 * through Rig, and Animate then adds the movement. Animate finds the bones by name, so it must run
 * after the builder, and a renamed bone has to change in both places. Inside Rig, bones are made
 * before the shapes that refer to them, and Finish comes after the last shape.
 */
#include "content/cities/walkers.h"

#include <cmath>

#include "engine/base/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene_object.h"
#include "game/world/character_animation.h"

namespace zt {

namespace {

/// Sizes and colours of one walker; people and animals differ only in these.
struct Figure {
  bool animal = false;
  float height = 1.75f;  ///< People: head top; animals: back.
  // Scales the torso's width and the distance of the arms from the middle; legs, head and hands
  // follow the height alone.
  float bulk = 1;
  // On animals `top` is the coat and `bottom` the muzzle, while skin and hair go unused.
  Color top, bottom, skin, hair;
  bool longSleeves = true;
};

const Color kShirts[] = {Color::Hex(0x3b6ea8), Color::Hex(0xc0504d), Color::Hex(0x4f8a55), Color::Hex(0xe0b347),
                         Color::Hex(0x7a5c99), Color::Hex(0xe8e4da), Color::Hex(0x2f3640), Color::Hex(0xd47a4a)};
const Color kTrousers[] = {Color::Hex(0x2c3e50), Color::Hex(0x4a4a4a), Color::Hex(0x6d5b45), Color::Hex(0x34495e)};
const Color kSkins[] = {Color::Hex(0xf1c9a5), Color::Hex(0xd9a27c), Color::Hex(0xa8744f), Color::Hex(0x6e4a33)};
const Color kFur[] = {Color::Hex(0x8b5a2b), Color::Hex(0xd9c3a0), Color::Hex(0x3a3a3a), Color::Hex(0xb07a45),
                      Color::Hex(0xf0efe9), Color::Hex(0x6b4a35), Color::Hex(0xc4a27a)};
constexpr Color kShoes = Color::Hex(0x1e1e22);

// Derives everything from the variant number, so a given variant looks the same each time. Man 1
// is 1.78 m tall with bulk 1.05, shirt 3, trousers 1, skin 1, brown hair and long sleeves.
Figure PersonFigure(bool woman, int variant) {
  Figure f;
  f.height = woman ? 1.66f + variant * 0.015f : 1.76f + variant * 0.02f;
  f.bulk = woman ? 0.9f : 1.0f + (variant % 3) * 0.05f;
  // Stepping by 3 through 8 shirts gives the six men 3, 6, 1, 4, 7 and 2, without a repeat.
  f.top = kShirts[(variant * 3 + (woman ? 1 : 0)) % 8];
  // Women with even numbers wear a skirt in a shirt colour: number 2 takes colour 7 and number 4
  // colour 1.
  f.bottom = woman && variant % 2 == 0 ? kShirts[(variant + 5) % 8] : kTrousers[variant % 4];
  f.skin = kSkins[(variant + (woman ? 2 : 0)) % 4];
  f.hair = variant % 3 == 0 ? Color::Hex(0x2b1d14) : variant % 3 == 1 ? Color::Hex(0x6b4423) : Color::Hex(0xc9a25e);
  f.longSleeves = variant % 2 == 1;
  return f;
}

/// One joint of a vertical chain at rest: the bone below `height` hangs from it.
struct Joint {
  float height;
  int bone;
};

/// Builds a skeleton and one mesh that hangs on it. Limbs hang straight down at rest, so a vertex's height alone
/// says which bones it follows; around each joint the two bones share it, and the skin bends there instead of parting.
class Rig {
 public:
  // Keeps a reference to the root, so a rig is meant to live no longer than the builder function
  // that uses it.
  explicit Rig(SceneObject& root) : root_(root) {}

  // Returns the index by which shapes, chains and child bones refer to this bone; a parent has to
  // be made first, and -1 means the root. The pivot is given in the root's space whatever the
  // parent, which lets callers use body heights directly. The rest angles are relative to the
  // parent.
  int Bone(const char* name, int parent, Vec3 pivot, Vec3 restEuler = {}) {
    SceneObject& holder = parent < 0 ? root_ : *bones_.at(parent);
    SceneObject& bone = holder.AddChild(name);
    bone.SetPosition(root_.TransformPoint(pivot));
    bone.SetLocalEulerAngles(restEuler);
    bones_.emplace_back(&bone);
    return static_cast<int>(bones_.size()) - 1;
  }
  /// Turns a bone so that it lies square with the root again, whatever its parents' rest angles.
  void Square(int bone) { bones_.at(bone)->SetRotation(root_.Rotation()); }

  MeshBuilder& Mesh() { return mesh_; }
  /// Shapes added by `add` follow the chain: `above` over the first joint, then each joint's bone.
  void Part(int above, const std::vector<Joint>& chain, const std::function<void()>& add, float band = 0.05f) {
    // Notes where the new vertices begin, so that just those are weighed. Weights and vertices
    // must stay in step, so a shape added to the mesh outside Part would shift the weights of all
    // that follow.
    const size_t first = mesh_.Data().vertices.size();
    add();
    const auto& vertices = mesh_.Data().vertices;
    for (size_t v = first; v < vertices.size(); ++v) weights_.push_back(Weigh(vertices[v].position.y, above, chain, band));
  }
  // With an empty chain the whole shape follows the one bone rigidly, as shoes, hair and thumbs
  // do.
  void Part(int bone, const std::function<void()>& add) { Part(bone, {}, add); }

  // Call once, at the end: the weights are moved out, and the bind poses are taken from the bones
  // as they stand, which makes the current pose the one in which the mesh is undistorted.
  SkinnedMeshRenderer& Finish(const char* name, float maxDistance) {
    auto skin = MakeAsset<SkinnedMesh>();
    skin->mesh = mesh_.Build(name);
    skin->weights = std::move(weights_);
    skin->bindPoses = SkinnedMeshRenderer::BindPosesOf(root_, bones_);
    SkinnedMeshRenderer& renderer = root_.Add<SkinnedMeshRenderer>(skin, Material::VertexColored());
    renderer.bones = bones_;
    renderer.maxDistance = maxDistance;
    renderer.castShadows = false;
    return renderer;
  }

  Ref<SceneObject> operator[](int bone) const { return bones_.at(bone); }

 private:
  // Takes the joints from top to bottom and returns two bones with the share of the first. Take a
  // knee at 0.5 m with a band of 0.05: a vertex at 0.52 gives d = -0.02 and a share of 0.3 for the
  // lower leg, leaving 0.7 to the upper. The share reaches 0 and 1 at the band's edges, so it
  // joins the rigid parts without a step.
  static BoneWeight Weigh(float y, int above, const std::vector<Joint>& chain, float band) {
    int bone = above;
    for (size_t k = 0; k < chain.size(); ++k) {
      const float d = chain[k].height - y;  // Positive below the joint.
      if (std::abs(d) < band) {
        // The bone above a joint is the previous joint's, or the part's own for the first.
        const int over = k == 0 ? above : chain[k - 1].bone;
        // Bone numbers are stored in a byte, which limits a rig to 256 bones; a person has 17.
        return {{uint8_t(chain[k].bone), uint8_t(over)}, 0.5f + 0.5f * d / band};
      }
      // Below this joint, so its bone applies unless a lower joint takes over.
      if (d > 0) bone = chain[k].bone;
    }
    return {{uint8_t(bone), uint8_t(bone)}, 1};
  }

  SceneObject& root_;
  MeshBuilder mesh_;
  std::vector<BoneWeight> weights_;
  std::vector<Ref<SceneObject>> bones_;
};

/// A rounded limb or body through rings of (height, half width, half depth), hanging at (x, z).
void Rings(MeshBuilder& mesh, float x, float z, const std::vector<Vec3>& rings, int sides = 6) {
  std::vector<std::vector<Vec3>> sections;
  for (Vec3 ring : rings) {
    std::vector<Vec3> section;
    for (int k = 0; k < sides; ++k) {
      const float a = 2 * kPi * k / sides;
      section.push_back({x + std::cos(a) * ring.y, ring.x, z + std::sin(a) * ring.z});
    }
    sections.push_back(std::move(section));
  }
  mesh.Loft(sections, Shading::Smooth);
}

void BuildPerson(SceneObject& root, const Figure& f, bool woman) {
  // The measures below are those of a person 1.75 m tall, scaled by s; a man of 1.78 m has s of
  // about 1.017. Widths that depend on the build use b instead.
  const float s = f.height / 1.75f, b = f.bulk * s;
  const float hip = 0.92f * s, knee = 0.5f * s, ankle = 0.08f * s, waist = 1.05f * s, shoulder = 1.45f * s;
  const float elbow = shoulder - 0.3f * s, wristY = shoulder - 0.56f * s, knuckles = wristY - 0.08f * s;
  const float neck = shoulder + 0.04f * s, armX = 0.23f * b, legX = 0.1f * s;

  Rig rig(root);
  const int hips = rig.Bone("Hips", -1, {0, hip, 0});
  const int spine = rig.Bone("Spine", hips, {0, waist, 0});
  const int head = rig.Bone("Head", spine, {0, neck, 0});
  int upLeg[2], lowLeg[2], arm[2], foreArm[2], hand[2], fingers[2], thumb[2];
  const char* upLegNames[] = {"LeftLeg", "RightLeg"};
  const char* lowLegNames[] = {"LeftLowerLeg", "RightLowerLeg"};
  const char* armNames[] = {"LeftArm", "RightArm"};
  const char* foreArmNames[] = {"LeftForeArm", "RightForeArm"};
  const char* handNames[] = {"LeftHand", "RightHand"};
  const char* fingerNames[] = {"LeftFingers", "RightFingers"};
  const char* thumbNames[] = {"LeftThumb", "RightThumb"};
  for (int side = 0; side < 2; ++side) {
    // Side 0 is the left, at negative x; the arrays of names and bones follow the same order.
    const float x = side == 0 ? -1.0f : 1.0f;
    upLeg[side] = rig.Bone(upLegNames[side], hips, {x * legX, hip, 0});
    lowLeg[side] = rig.Bone(lowLegNames[side], upLeg[side], {x * legX, knee, 0});
    arm[side] = rig.Bone(armNames[side], spine, {x * armX, shoulder - 0.04f * s, 0});
    foreArm[side] = rig.Bone(foreArmNames[side], arm[side], {x * armX, elbow, 0});
    // The wrists rest at the angles the hand holder keeps them at; the hand is built square with the body anyway.
    const Vec3 wristEuler = !woman        ? HandAnimation::kManWrist
                            : side == 0 ? HandAnimation::kWomanLeftWrist
                                        : HandAnimation::kWomanRightWrist;
    hand[side] = rig.Bone(handNames[side], foreArm[side], {x * armX, wristY, 0}, wristEuler);
    fingers[side] = rig.Bone(fingerNames[side], hand[side], {x * armX, knuckles, 0});
    // Cancels the wrist's rest angle, so the straight finger box built further down matches its
    // bone.
    rig.Square(fingers[side]);
    thumb[side] = rig.Bone(thumbNames[side], hand[side], {x * (armX - 0.02f * s), wristY - 0.03f * s, 0.03f * s});
    rig.Square(thumb[side]);
  }

  MeshBuilder& mesh = rig.Mesh();
  // Hips and body bend at the waist; the head turns on the neck.
  mesh.SetColor(f.bottom);
  rig.Part(hips, {{waist, spine}}, [&] {
    Rings(mesh, 0, 0, {{hip - 0.1f * s, 0.17f * b, 0.11f * s}, {waist + 0.02f * s, 0.16f * b, 0.1f * s}});
  });
  if (woman) {
    // The skirt hangs from the hips alone and is not pulled along by the legs. Its hem is at 0.62
    // m on the reference height, above the knee at 0.5.
    rig.Part(hips, [&] {
      mesh.TaperedBox({0, hip - 0.3f * s, 0}, {0.5f * s, 0.34f * s}, {0.36f * s, 0.24f * s}, 0.34f * s);
    });
  }
  mesh.SetColor(f.top);
  rig.Part(hips, {{waist, spine}}, [&] {
    Rings(mesh, 0, 0,
          {{waist - 0.03f * s, 0.165f * b, 0.105f * s},
           {waist + 0.2f * s, 0.18f * b, 0.11f * s},
           {shoulder - 0.02f * s, 0.21f * b, 0.11f * s},
           {shoulder + 0.03f * s, 0.1f * b, 0.07f * s}});
  });
  mesh.SetColor(f.skin);
  rig.Part(spine, {{neck, head}}, [&] {
    mesh.Box({0, neck + 0.02f * s, 0}, {0.09f * s, 0.1f * s, 0.09f * s});
    mesh.Sphere({0, shoulder + 0.2f * s, 0}, 0.115f * s, 6, Shading::Flat);
    mesh.Box({0, shoulder + 0.18f * s, 0.11f * s}, {0.03f * s, 0.05f * s, 0.04f * s});
  }, 0.02f);
  mesh.SetColor(f.hair);
  // The hair goes on the head bone as one rigid piece, with a second box down the back of the neck
  // for women.
  rig.Part(head, [&] {
    mesh.Sphere({0, shoulder + 0.25f * s, -0.02f * s}, 0.12f * s, 6, Shading::Flat);
    if (woman) mesh.Box({0, shoulder + 0.14f * s, -0.08f * s}, {0.2f * s, 0.22f * s, 0.07f * s});
  });

  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.0f : 1.0f;
    // Legs: one skin from hip to ankle that bends at the knee, and a shoe.
    mesh.SetColor(woman ? f.skin : f.bottom);
    // The first ring lies 4 cm above the hip joint, inside the blending band, so the top of the
    // leg is shared between hips and thigh. Rings just above and below the knee give the skin
    // somewhere to bend.
    rig.Part(hips, {{hip, upLeg[side]}, {knee, lowLeg[side]}}, [&] {
      Rings(mesh, x * legX, 0,
            {{hip + 0.04f * s, 0.08f * s, 0.085f * s},
             {knee + 0.05f * s, 0.06f * s, 0.065f * s},
             {knee - 0.05f * s, 0.055f * s, 0.06f * s},
             {ankle, 0.045f * s, 0.05f * s}});
    });
    mesh.SetColor(kShoes);
    // There is no foot bone; the shoe follows the lower leg. Its centre is 4 cm forward, so the
    // toe sticks out further than the heel.
    rig.Part(lowLeg[side], [&] { mesh.Box({x * legX, ankle / 2, 0.04f * s}, {0.1f * s, ankle, 0.24f * s}); });
    // Arms: a sleeve to the elbow or the wrist, then the bare forearm, the palm, the fingers and the thumb.
    const std::vector<Joint> armChain = {{shoulder - 0.04f * s, arm[side]}, {elbow, foreArm[side]}, {wristY, hand[side]}};
    const float ax = x * armX;
    mesh.SetColor(f.top);
    rig.Part(spine, armChain, [&] {
      Rings(mesh, ax, 0,
            {{shoulder + 0.02f * s, 0.055f * s, 0.06f * s},
             {elbow + 0.04f * s, 0.048f * s, 0.05f * s},
             {f.longSleeves ? wristY + 0.02f * s : elbow - 0.06f * s, 0.042f * s, 0.045f * s}});
    });
    // The bare arm starts 4 cm below the elbow, while a short sleeve ends 6 cm below it. The
    // thinner arm therefore begins inside the sleeve and leaves no gap when it moves.
    if (!f.longSleeves) {
      mesh.SetColor(f.skin);
      rig.Part(spine, armChain, [&] {
        Rings(mesh, ax, 0, {{elbow - 0.04f * s, 0.038f * s, 0.04f * s}, {wristY + 0.01f * s, 0.032f * s, 0.034f * s}});
      });
    }
    mesh.SetColor(f.skin);
    // Wrist and knuckles are 8 cm apart, less than two default bands of 5 cm, so their blending
    // zones would overlap and the wrist would win. A band of 1.2 cm keeps them separate.
    rig.Part(foreArm[side], {{wristY, hand[side]}, {knuckles, fingers[side]}}, [&] {
      mesh.Box({ax, wristY - 0.045f * s, 0}, {0.025f * s, 0.08f * s, 0.07f * s});
      mesh.Box({ax, knuckles - 0.035f * s, 0}, {0.022f * s, 0.07f * s, 0.065f * s});
    }, 0.012f);
    rig.Part(thumb[side], [&] {
      mesh.Box({x * (armX - 0.012f * s), wristY - 0.06f * s, 0.035f * s}, {0.02f * s, 0.05f * s, 0.02f * s});
    });
  }
  rig.Finish("Walker", 90);

  // Both hands keep their wrists and a loosely closed hand over the walk and the talk.
  for (int side = 0; side < 2; ++side) {
    HandAnimation& holder = root.Add<HandAnimation>();
    holder.womanChar = woman;
    holder.wrist = rig[hand[side]];
    holder.leftWrist = rig[hand[0]];
    holder.rightWrist = rig[hand[1]];
    holder.targetFingers = {rig[fingers[side]]};
    // The target is counted from the finger's present angle, which Square has left to offset the
    // wrist. The sign differs because the hands mirror each other.
    holder.transformAmount = rig[fingers[side]]->LocalEulerAngles().z + (side == 0 ? -25.0f : 25.0f);
    holder.rotateNow = true;
  }
  // Some carry a bag in the right hand.
  if (woman || f.bulk > 1.05f) {
    SceneObject& bag = root.AddChild("Bag");
    MeshBuilder shape;
    shape.SetColor(woman ? Color::Hex(0x5a2e22) : Color::Hex(0x2a2d33));
    // Modelled hanging from its origin: the handle's top is at 0, the bag from 7 to 27 cm below.
    // The origin is thus the point that belongs in the hand.
    shape.Box({0.03f * s, -0.17f * s, 0}, {0.08f * s, 0.2f * s, 0.26f * s});
    shape.SetColor(Color::Hex(0x1a1a1a)).Beam({0.03f * s, -0.07f * s, -0.06f * s}, {0.03f * s, 0, 0}, Vec2(0.012f * s));
    MeshRenderer& look = bag.Add<MeshRenderer>(shape.Build("Bag"), Material::VertexColored());
    look.maxDistance = 60;
    look.castShadows = false;
    // The bag stays a child of the root and is tied to the hand through `targetHand`; the grip is
    // an empty object under the right fingers that marks the place.
    SceneObject& grip = rig[fingers[1]]->AddChild("Grip");
    bag.Add<RestingPositions>().targetHand = grip;
  }
}

void BuildAnimal(SceneObject& root, const Figure& f, bool cat) {
  // All sizes are shares of the height at the back, so a dog of 0.5 m has legs 0.31 m long. Cats
  // have a body 15% shorter for their height.
  const float s = f.height, length = cat ? 0.85f : 1.0f;
  const float shoulderY = s * 0.62f;
  Rig rig(root);
  const int spine = rig.Bone("Spine", -1, {0, shoulderY, 0});
  const int headBone = rig.Bone("Head", spine, {0, s * 0.9f, s * 0.42f * length});
  const int tail = rig.Bone("Tail", spine, {0, s * 0.85f, -s * 0.42f * length});
  // The front legs are named as arms, so Animate can move them with the code it uses for people.
  // The first two entries of `feet` have negative z and are the hind legs, in the same order as
  // the names.
  const char* names[] = {"LeftLeg", "RightLeg", "LeftArm", "RightArm"};
  Vec3 feet[] = {{-0.12f, 0, -0.3f}, {0.12f, 0, -0.3f}, {-0.12f, 0, 0.3f}, {0.12f, 0, 0.3f}};
  MeshBuilder& mesh = rig.Mesh();
  mesh.SetColor(f.top);
  rig.Part(spine, [&] { mesh.Box({0, s * 0.75f, 0}, {s * 0.36f, s * 0.34f, s * length}); });
  rig.Part(headBone, [&] {
    mesh.Box({0, s * 1.0f, s * 0.5f}, {s * 0.3f, s * 0.28f, s * 0.3f});
    for (float side : {-1.0f, 1.0f}) mesh.Box({side * s * 0.1f, s * 1.18f, s * 0.48f}, {s * 0.07f, s * 0.12f, s * 0.05f});
    mesh.SetColor(f.bottom).Box({0, s * 0.95f, s * 0.68f}, {s * 0.14f, s * 0.12f, s * 0.12f});
  });
  mesh.SetColor(f.top);
  rig.Part(tail, [&] {
    mesh.Beam({0, s * 0.85f, -s * 0.42f}, {0, s * (cat ? 1.25f : 1.0f), -s * 0.62f}, {s * 0.06f, s * 0.06f});
  });
  for (int i = 0; i < 4; ++i) {
    // Leg and bone start at shoulder height, 4% of the height above the body's underside, so the
    // top of the leg stays hidden in the body as it swings.
    const Vec3 top(feet[i].x * s, shoulderY, feet[i].z * s * length);
    // The legs hang from the root, not from the spine, so the feet don't rise and fall with the
    // body's bobbing.
    const int leg = rig.Bone(names[i], -1, top);
    rig.Part(leg, [&] { mesh.Box({top.x, shoulderY / 2, top.z}, {s * 0.09f, shoulderY, s * 0.09f}); });
  }
  rig.Finish("Animal", 80);
}

/// The walk swings opposite limbs together and bends the knees and elbows; the idle stands and breathes; the talk
/// gestures with both forearms.
void Animate(SceneObject& root, bool animal) {
  Animator& animator = root.Add<Animator>();
  Ref<SceneObject> leftLeg = root.FindDescendant("LeftLeg"), rightLeg = root.FindDescendant("RightLeg");
  Ref<SceneObject> leftArm = root.FindDescendant("LeftArm"), rightArm = root.FindDescendant("RightArm");
  // Animals have no such bones; `bend` passes over the empty references, so the states need no
  // separate version for them.
  Ref<SceneObject> leftKnee = root.FindDescendant("LeftLowerLeg"), rightKnee = root.FindDescendant("RightLowerLeg");
  Ref<SceneObject> leftElbow = root.FindDescendant("LeftForeArm"), rightElbow = root.FindDescendant("RightForeArm");
  Ref<SceneObject> body = root.FindDescendant(animal ? "Spine" : "Hips"), spine = root.FindDescendant("Spine");
  // The states set the body's height from this rest position instead of adding to the current one,
  // so the bobbing doesn't build up.
  const Vec3 bodyRest = body->LocalPosition();
  const float swing = animal ? 28.0f : 24.0f;
  // Also sets the other two angles to zero, which clears the sideways tilt that Talk gives the
  // arms.
  auto bend = [](const Ref<SceneObject>& joint, float degrees) {
    if (joint) joint->SetLocalEulerAngles({degrees, 0, 0});
  };
  animator.states.push_back({"Walk", animal ? 0.5f : 1.0f, true, [=](float t) {
                               // One full swing while t goes from 0 to 1, so the end of the cycle
                               // meets its start. At t = 0.25 a person's left leg is at 24
                               // degrees, the right at -24, the left arm at -19.2 and the right at
                               // 19.2.
                               const float phase = t * 2 * kPi, a = std::sin(phase) * swing;
                               bend(leftLeg, a);
                               bend(rightLeg, -a);
                               // A knee bends while its leg swings forward under the body.
                               bend(leftKnee, std::max(0.0f, std::cos(phase)) * 40);
                               bend(rightKnee, std::max(0.0f, -std::cos(phase)) * 40);
                               // On animals this pairs each front leg with the hind leg of the
                               // other side.
                               bend(leftArm, animal ? -a : -a * 0.8f);
                               bend(rightArm, animal ? a : a * 0.8f);
                               bend(leftElbow, -15 - std::max(0.0f, a) * 0.6f);
                               bend(rightElbow, -15 - std::max(0.0f, -a) * 0.6f);
                               // The absolute sine rises twice per cycle, once for each step, by
                               // up to 3 cm.
                               body->SetLocalPosition(bodyRest + Vec3(0, std::abs(std::sin(phase)) * 0.03f, 0));
                               if (!animal) spine->SetLocalEulerAngles({4, -a * 0.25f, 0});
                             }});
  // The states write straight to the bones, so each one has to set whatever another may have left
  // turned. Here the legs, arms and knees go back to 0; a joint added to one state needs a value
  // in the others too.
  animator.states.push_back({"Idle", 3, true, [=](float t) {
                               for (const Ref<SceneObject>& joint :
                                    {leftLeg, rightLeg, leftArm, rightArm, leftKnee, rightKnee}) {
                                 bend(joint, 0);
                               }
                               bend(leftElbow, -8);
                               bend(rightElbow, -8);
                               body->SetLocalPosition(bodyRest + Vec3(0, std::sin(t * 2 * kPi) * 0.01f, 0));
                               if (!animal) spine->SetLocalEulerAngles({std::sin(t * 2 * kPi) * 1.5f, 0, 0});
                             }});
  // Standing people of the crowds talk with their hands.
  animator.states.push_back({"Talk", 2.4f, true, [=](float t) {
                               // Two gestures per cycle. The elbows move against each other: with
                               // a = 1 the left is at -80 degrees and the right at -20, with a =
                               // -1 they are at -40 and -70.
                               const float a = std::sin(t * 4 * kPi);
                               for (const Ref<SceneObject>& joint : {leftLeg, rightLeg, leftKnee, rightKnee}) {
                                 bend(joint, 0);
                               }
                               if (leftArm) leftArm->SetLocalEulerAngles({-20 - a * 10, 0, -8});
                               if (rightArm) rightArm->SetLocalEulerAngles({-12 + a * 12, 0, 6});
                               bend(leftElbow, -60 - a * 20);
                               bend(rightElbow, -45 + a * 25);
                               body->SetLocalPosition(bodyRest);
                               if (!animal) spine->SetLocalEulerAngles({0, a * 6, 0});
                             }});
  // The value of IdleStart switches between walking and standing: 1 stops the walk, 0 resumes it.
  // The names must match those of the states above.
  animator.transitions.push_back({"Walk", "Idle", "IdleStart", 1});
  animator.transitions.push_back({"Idle", "Walk", "IdleStart", 0});
  animator.transitions.push_back({"", "Talk", "Talking", 1});
  animator.transitions.push_back({"", "Idle", "Idle", 1});
}

}  // namespace

void AddWalkerTemplates() {
  auto add = [](const std::string& family, int count, auto build) {
    // Numbers start at 1 and stop before the count, so 7 gives man_1 to man_6, 5 gives woman_1 to
    // woman_4, 8 gives dog_1 to dog_7 and 3 gives cat_1 and cat_2.
    for (int variant = 1; variant < count; ++variant) {
      // Captures by copy, because the builder is kept after `add` has returned and its parameters
      // are gone.
      Resources::RegisterTemplate("Prefabs/AIThings/" + family + "_" + std::to_string(variant), [=](SceneObject& root) {
        build(root, variant);
        Animate(root, family == "dog" || family == "cat");
      });
    }
  };
  add("man", 7, [](SceneObject& root, int v) { BuildPerson(root, PersonFigure(false, v), false); });
  add("woman", 5, [](SceneObject& root, int v) { BuildPerson(root, PersonFigure(true, v), true); });
  add("dog", 8, [](SceneObject& root, int v) {
    // Dogs grow by 5 cm per variant, from 0.5 m for number 1 to 0.8 m for number 7, each with its
    // own fur out of seven.
    Figure f{.animal = true, .height = 0.45f + v * 0.05f, .top = kFur[v % 7], .bottom = Color::Hex(0x1c1c1c)};
    BuildAnimal(root, f, false);
  });
  add("cat", 3, [](SceneObject& root, int v) {
    Figure f{.animal = true, .height = 0.3f, .top = kFur[(v * 2) % 7], .bottom = Color::Hex(0xe8a0a0)};
    BuildAnimal(root, f, true);
  });
}

}  // namespace zt
