/*
 * Checks two markers that serve the main map: a see-through beacon that turns opaque while the map
 * is open, and an icon that takes its picture and size from the player's rank. The first is driven
 * by opening and closing the map, the second by being shown after the rank data is in place.
 */
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/missions/kinds/rescue_friend_mission.h"
#include "game/missions/scheduler/mission_marker_material.h"
#include "game/online/freeroam/minimap_syncer.h"
#include "game/progression/reputation.h"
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
  // Asks the renderer for its material on each call, so the reading holds even if the marker swaps
  // materials.
  auto alpha = [&] { return shape.SharedMaterial()->GetColor().a; };
  EXPECT_FLOAT_EQ(alpha(), 0.28f);
  map.MainMapOpen();
  EXPECT_FLOAT_EQ(alpha(), 1);
  // Red is unchanged, so opening the map alters the alpha and not the colour.
  EXPECT_FLOAT_EQ(shape.SharedMaterial()->GetColor().r, 1);
  map.MainMapClose();
  EXPECT_FLOAT_EQ(alpha(), 0.28f);
  // A hidden marker no longer listens.
  marker.SetActive(false);
  map.MainMapOpen();
  EXPECT_FLOAT_EQ(alpha(), 0.28f);
}

TEST_F(MissionMarkerTest, TheRescueGiversMainMapMarkerShowsThePlayersRankAtItsSize) {
  ZTReputationSystem& ranks = SceneObject::Create("Ranks").Add<ZTReputationSystem>();
  const Asset<Sprite> rookie = Sprite::Painted(64, 64, [](Painter&) {}, "Rookie");
  const Asset<Sprite> master = Sprite::Painted(200, 100, [](Painter&) {}, "Master");
  ranks.ReputationReference[ZTReputationType::Rookie].ReputationDetailIcon = rookie;
  ranks.ReputationReference[ZTReputationType::MasterDriver].ReputationDetailIcon = master;
  Database::Instance().SetReputationPoint(2600);
  SceneObject& marker = SceneObject::Create("MainMapReference");
  // Hidden while it is put together, so that the icon is linked and the points are set before the
  // showing that fills it in.
  marker.SetActive(false);
  SpriteRenderer& icon = marker.Add<SpriteRenderer>();
  marker.Add<RescueFriendMainMapReference>().reputationIcon = &icon;
  marker.SetActive(true);
  EXPECT_EQ(icon.sprite.get(), master.get());
  // Scale times the sprite's width in units. At 100 pixels per unit, 200 pixels are 2 units, which
  // needs a scale of 20.
  EXPECT_NEAR(marker.LocalScale().x * 200 / master->pixelsPerUnit, 40, 0.01f) << "40 m across on the map";
}

}  // namespace
}  // namespace zt
