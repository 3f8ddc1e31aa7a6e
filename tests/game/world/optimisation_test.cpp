/*
 * Checks how graphics settings and memory helpers change a scene. The floor tests choose a quality
 * level and a memory size, let a floor and camera set themselves up, then read back the mirror,
 * the grading and the floor material. Other tests unload a car's materials through the resource
 * registry and pass colliders to an occlusion gate. Quality level and forced memory are set
 * outside the scene objects, so they must be in place before the floor is built.
 */
#include "game/world/optimisation.h"
#include "engine/base/color.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/vehicle/camera_color_grading.h"
#include "game/vehicle/kvd_camera.h"
#include "platform/device/device.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A floor with a mirror and a camera with grading, set up at a quality level on a device of some memory.
class ShowroomFloorTest : public EngineTest {
 protected:
  // The memory size is forced through a static call and belongs to no scene object, so destroying
  // the scene would not withdraw it. Without this reset it could reach the next test.
  ~ShowroomFloorTest() override { Device::ForceSystemMemory(std::nullopt); }

  // Builds a new floor and camera and overwrites low, high and camera. A caller that wants a
  // second setup destroys the first floor and camera beforehand, as the loop over the cases does,
  // because afterwards the fixture no longer refers to the old camera.
  Ref<PhysicsOpt> Floor(int quality, int memory) {
    Database::Instance().SetQualityLevel(quality);
    Device::ForceSystemMemory(memory);
    low = Material::Lit(colors::kGray);
    high = Material::Glossy(colors::kGray, 0.1f, 0.8f);
    camera = &SceneObject::Create("Camera", [](SceneObject& object) {
      object.Add<Camera>();
      object.Add<CameraColorGrading>();
    });
    // The settings are wired inside the creation callback, so the floor, both materials and the
    // grading are already assigned when Create returns.
    SceneObject& floor = SceneObject::Create("Floor", [&](SceneObject& object) {
      object.Add<MeshRenderer>(Mesh::Plane(), low);
      object.Add<PlanarReflection>();
      PhysicsOpt& settings = object.Add<PhysicsOpt>();
      settings.Floor = &object;
      settings.material_low = low;
      settings.material_high = high;
      settings.colorGrading = camera->Get<CameraColorGrading>();
    });
    return floor.Get<PhysicsOpt>();
  }

  bool Mirrors(const PhysicsOpt& settings) const { return settings.Planar()->Enabled(); }
  bool Grades() const { return camera->Get<CameraColorGrading>()->Enabled(); }
  // Compares asset handles, not colours or gloss, so it holds only for the very material made by
  // the latest Floor call.
  bool HighFloor(const PhysicsOpt& settings) const { return settings.PlanarMaterial() == high; }

  Asset<Material> low, high;
  Ref<SceneObject> camera;
};

TEST_F(ShowroomFloorTest, TheQualityLevelSetsMirrorGradingAndFloorUnlessMemoryIsShort) {
  struct Case {
    int quality, memory;
    bool mirror, grading, highFloor;
    // Zero marks a case without a mirror, where the resolution is not checked.
    int size;
  };
  const Case cases[] = {
      {0, 4096, false, false, false, 0},
      {4, 4096, true, false, true, 256},
      {5, 4096, true, true, true, 512},
      // Whatever the level chose first, a small device ends plain.
      {5, 900, false, false, false, 0},
  };
  for (const Case& c : cases) {
    Ref<PhysicsOpt> settings = Floor(c.quality, c.memory);
    // The state is read after two frames, so the check sees where the setup ends and not an
    // earlier choice. With level 5 and 900 of memory, the plain result has to win over the mirror
    // and grading of the level.
    RunFrames(2);
    EXPECT_EQ(Mirrors(*settings), c.mirror) << c.quality << " " << c.memory;
    EXPECT_EQ(Grades(), c.grading) << c.quality << " " << c.memory;
    EXPECT_EQ(HighFloor(*settings), c.highFloor) << c.quality << " " << c.memory;
    if (c.size) {
      EXPECT_EQ(settings->Planar()->m_TextureResolution, c.size);
    }
    settings->Object().DestroyNow();
    camera->DestroyNow();
  }
}

TEST_F(ShowroomFloorTest, StepsUpAndDownRoundHalfTheLevelAwayFromZero) {
  Ref<PhysicsOpt> settings = Floor(3, 4096);
  RunFrames(2);
  // 1.5 rounds to 2: up is step 3, a 256 mirror without grading; down is step 2, no mirror.
  settings->GetGraphicsIncrease();
  EXPECT_TRUE(Mirrors(*settings));
  EXPECT_EQ(settings->Planar()->m_TextureResolution, 256);
  EXPECT_FALSE(Grades());
  EXPECT_TRUE(HighFloor(*settings));
  // Runs right after the increase, when the mirror and the high material are known to be on, so
  // their absence afterwards shows that this call took them away.
  settings->GetGraphicsDecrease();
  EXPECT_FALSE(Mirrors(*settings));
  EXPECT_FALSE(HighFloor(*settings));
}

TEST_F(ShowroomFloorTest, AFloorWithoutARendererHasNoMaterialToGive) {
  Ref<PhysicsOpt> settings = Floor(0, 4096);
  // Points the settings at an object with no renderer once the floor is built. The material query
  // must then throw instead of handing back an empty handle.
  settings->Floor = &SceneObject::Create("Bare");
  EXPECT_THROW(settings->PlanarMaterial(), std::runtime_error);
}

class MemoryToolsTest : public EngineTest {};

TEST_F(MemoryToolsTest, UnloadingACarLetsTheRegistryMakeItsMaterialsAnew) {
  Resources::Register<Material>("Test/Paint", [] { return Material::Lit(colors::kRed); });
  // Kept only to compare addresses later; it is a plain pointer and does not own the material.
  const Material* first = Resources::Load<Material>("Test/Paint").get();
  SceneObject& holder = SceneObject::Create("Holder");
  SceneObject& car = SceneObject::Create("Car");
  // The painted mesh hangs under the object that carries the unloader, not under the car. The car
  // itself is an empty object whose disappearance is checked separately.
  holder.AddChild("Body").Add<MeshRenderer>(Mesh::Cube(), Resources::Load<Material>("Test/Paint"));
  TextureUnloader& unloader = holder.Add<TextureUnloader>();
  unloader.Car = car;
  unloader.DestroyThisCar();
  RunFrames(1);
  EXPECT_FALSE(unloader.Car) << "the car is gone";
  EXPECT_NE(Resources::Load<Material>("Test/Paint").get(), first) << "the next load makes the material anew";
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

class OcclusionSwitchTest : public EngineTest {};

TEST_F(OcclusionSwitchTest, TheGatesFlipTheRigCamerasCullingAndOnlyThePlayersCarCounts) {
  // The camera is a child of the rig and is assigned to cam during creation, so the manager
  // reaches it through the KVD_Camera it is given.
  SceneObject& rig = SceneObject::Create(
      "KVDCamera", [](SceneObject& object) { object.Add<KVD_Camera>().cam = object.AddChild("Camera").Add<Camera>(); });
  Ref<Camera> camera = rig.Get<KVD_Camera>()->cam;
  SceneObject& holder = SceneObject::Create("Occlusion");
  OcclusionControlManager& manager = holder.Add<OcclusionControlManager>();
  manager.cam = rig.Get<KVD_Camera>();
  SceneObject& gate = holder.AddChild("OcclusionGate");
  gate.Add<BoxCollider>(Vec3(10, 4, 2)).SetTrigger(true);
  gate.Add<OcclusionControl>().manager = manager;
  SceneObject& car = SceneObject::Create("Car", [](SceneObject& object) {
    object.SetTag("Player");
    object.Add<BoxCollider>(Vec3(2, 1.5f, 4));
  });
  SceneObject& traffic = SceneObject::Create("Traffic", [](SceneObject& object) { object.Add<BoxCollider>(Vec3(2)); });
  // The handler is called directly with a collider, so the result depends on the tag and not on
  // positions or a physics step. The traffic car has no "Player" tag and leaves useOcc at true;
  // the first pass of the tagged car turns it to false and the second turns it back.
  gate.Get<OcclusionControl>()->OnTriggerEnter(*traffic.Get<BoxCollider>());
  EXPECT_TRUE(manager.useOcc) << "another car leaves it alone";
  gate.Get<OcclusionControl>()->OnTriggerEnter(*car.Get<BoxCollider>());
  EXPECT_FALSE(manager.useOcc);
  EXPECT_FALSE(camera->useOcclusionCulling);
  RunFrames(2);
  EXPECT_FALSE(camera->useOcclusionCulling) << "nothing sets it back";
  gate.Get<OcclusionControl>()->OnTriggerEnter(*car.Get<BoxCollider>());
  EXPECT_TRUE(camera->useOcclusionCulling);
}

}  // namespace
}  // namespace zt
