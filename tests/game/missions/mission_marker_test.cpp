#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/missions/scheduler/mission_marker_material.h"
#include "game/online/freeroam/minimap_syncer.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using MissionMarkerTest = EngineTest;

TEST_F(MissionMarkerTest, ASeeThroughMarkerIsOpaqueOnlyWhileTheMainMapIsOpen) {
  MinimapSyncer& map = SceneObject::Create("OwnCar").Add<MinimapSyncer>();
  RunFrames(1);
  SceneObject& marker = SceneObject::Create("Marker");
  MeshBuilder mesh;
  mesh.Box({0, 0, 0}, {1, 1, 1});
  MeshRenderer& shape = AddMesh(marker, "Beacon", mesh.Build("Beacon"), Material::Transparent(Color(1, 0, 0, 0.28f)));
  shape.Object().Add<DriverMissionFindMaterialControl>();
  auto alpha = [&] { return shape.SharedMaterial()->GetColor().a; };
  EXPECT_FLOAT_EQ(alpha(), 0.28f);
  map.MainMapOpen();
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_FLOAT_EQ(shape.SharedMaterial()->GetColor().r, 1);
  map.MainMapClose();
  EXPECT_FLOAT_EQ(alpha(), 0.28f);
  // A hidden marker no longer listens.
  marker.SetActive(false);
  map.MainMapOpen();
  EXPECT_FLOAT_EQ(alpha(), 0.28f);
}

}  // namespace
}  // namespace zt
