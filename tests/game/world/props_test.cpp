/*
 * Exercises scenery and car materials: loading materials by path into renderer slots, deriving
 * loaders from materials already in place, reward panels, lamps, trigger volumes and map markers.
 * Materials are registered under their own paths, so the name of a loaded material tells which
 * path was used. Some effects are read straight after creation or a direct call, others only after
 * frames have run, and that difference is often what a test checks. Progress and car records go
 * through the shared Database instance, while the world pieces are driven by their public fields.
 */
#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/world/material_loaders.h"
#include "game/world/seasonal_events.h"
#include "game/world/world_utilities.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// Registers a small set of materials and builds a car part whose slots start empty, so a slot that
// has a name afterwards must have been filled by a loader.
class CarMaterialTest : public EngineTest {
 protected:
  CarMaterialTest() {
    for (const char* path : {"Cars/car1/Normal renkler/0", "Cars/car1/Wheels/rim", "Cars/Shared/Wheels/hub",
                             "Cars/Shared/hub", "Cars/car1/mat/1"}) {
      // The factory captures its own copy of the string, since it can be called long after the
      // loop variable has gone.
      std::string name = path;
      Resources::Register<Material>(name, [name] { return MakeAsset<Material>(Shader::Lit, name); });
    }
  }

  /// A car named car1 with one part whose slots are given.
  Ref<MaterialAssetLoader> Part(std::vector<std::shared_ptr<MaterialAssetInfo>> slots) {
    Ref<MaterialAssetLoader> loader;
    // The object name supplies the car's folder: "car1(Clone)" leads to paths that start with
    // "car1", so the suffix must not end up in them.
    SceneObject::Create("car1(Clone)", [&](SceneObject& root) {
      SceneObject& part = root.AddChild("Body");
      // Creates one empty handle per slot. This has to come before the list is moved into the
      // loader, because slots.size() could no longer be relied on after the move.
      part.Add<MeshRenderer>(Mesh::Cube(), std::vector<Asset<Material>>(slots.size()));
      loader = &part.Add<MaterialAssetLoader>();
      loader->materialInfos = std::move(slots);
    });
    return loader;
  }

  // Gives an empty string for a slot without a material. The slot must exist in the renderer.
  static std::string NameIn(const MaterialAssetLoader& loader, int slot) {
    const Asset<Material>& material = loader.rend->SharedMaterial(slot);
    return material ? material->name : "";
  }
};

TEST_F(CarMaterialTest, TheBodyColourLoadsAtWakeAndTheRestAtStartKeepingSlotZero) {
  auto loader = Part({std::make_shared<MaterialAssetInfo>("a", CarMatAssetType::Normal),
                      std::make_shared<MaterialAssetInfo>("rim", CarMatAssetType::Wheels)});
  // Read before any frame has run, so the body colour must already be there from waking. The slot
  // was given the name "a" but loads "0", so the name in the slot does not choose the colour here.
  EXPECT_EQ(NameIn(*loader, 0), "Cars/car1/Normal renkler/0");
  EXPECT_EQ(NameIn(*loader, 1), "");
  // The wheel slot fills during this frame, and slot 0 has to come through it unchanged.
  RunFrames(1);
  EXPECT_EQ(NameIn(*loader, 0), "Cars/car1/Normal renkler/0");
  EXPECT_EQ(NameIn(*loader, 1), "Cars/car1/Wheels/rim");
  EXPECT_TRUE(MaterialAssetLoader::AllFinished());
}

TEST_F(CarMaterialTest, ANormalSlotAfterTheFirstEndsEmpty) {
  auto loader = Part({std::make_shared<MaterialAssetInfo>("rim", CarMatAssetType::Wheels),
                      std::make_shared<MaterialAssetInfo>("a", CarMatAssetType::Normal)});
  RunFrames(1);
  // The colour material for car1 is registered, so the empty slot comes from its position and not
  // from a missing asset.
  EXPECT_EQ(NameIn(*loader, 1), "");
}

TEST_F(CarMaterialTest, SharedSlotsReadTheirSubFolderAndCarSlotsTheirKindsFolder) {
  // The second type of a shared slot picks the folder below "Shared": Wheels gives
  // "Shared/Wheels/hub", while Shared adds no folder and gives "Shared/hub". A TrafficCarsMat slot
  // has no path at all. The results leave out the "Cars/" prefix that the registered names carry.
  auto loader =
      Part({std::make_shared<SharedMaterialAssetInfo>("hub", CarMatAssetType::Shared, CarMatAssetType::Wheels),
            std::make_shared<SharedMaterialAssetInfo>("hub", CarMatAssetType::Shared, CarMatAssetType::Shared),
            std::make_shared<MaterialAssetInfo>("1", CarMatAssetType::Mat),
            std::make_shared<MaterialAssetInfo>("x", CarMatAssetType::TrafficCarsMat)});
  EXPECT_EQ(loader->PathOf(0), "Shared/Wheels/hub");
  EXPECT_EQ(loader->PathOf(1), "Shared/hub");
  EXPECT_EQ(loader->PathOf(2), "car1/mat/1");
  EXPECT_EQ(loader->PathOf(3), "");
}

TEST_F(CarMaterialTest, ReEnablingASimpleLoaderAppliesTheSameList) {
  SceneObject& object = SceneObject::Create("Thing", [](SceneObject& made) {
    made.Add<MeshRenderer>(Mesh::Cube(), std::vector<Asset<Material>>(2));
    // The second path is not registered. Its slot must stay in the list as an empty handle, so
    // that later materials would keep their positions.
    made.Add<SimpleMaterialLoader>().materialInfo = {"Cars/car1/Wheels/rim", "Cars/missing"};
  });
  // Switching off and on enables the loader a second time. A count of 2 afterwards shows that the
  // list was replaced, since appending would have given 4.
  object.SetActive(false);
  object.SetActive(true);
  Ref<MeshRenderer> renderer = object.Get<MeshRenderer>();
  ASSERT_EQ(renderer->MaterialCount(), 2);
  EXPECT_EQ(renderer->SharedMaterial(0)->name, "Cars/car1/Wheels/rim");
  EXPECT_FALSE(renderer->SharedMaterial(1));
}

TEST_F(CarMaterialTest, TheEditorGivesEachPartALoaderThatDrawsItAsBefore) {
  // "golf" is a car of the catalogue, so its own folder makes car slots; the shared folder makes shared ones.
  for (const char* path : {"Cars/golf/Normal renkler/0", "Cars/golf/Wheels/rim", "Cars/Shared/Wheels/hub"}) {
    std::string name = path;
    Resources::Register<Material>(name, [name] { return MakeAsset<Material>(Shader::Lit, name); });
  }
  const Asset<Material> paint = Resources::Load<Material>("Cars/golf/Normal renkler/0");
  const Asset<Material> hub = Resources::Load<Material>("Cars/Shared/Wheels/hub");
  // Made directly and not through the registry, so no path leads back to it.
  const Asset<Material> lamp = Material::Emissive(colors::kWhite, colors::kWhite);
  Ref<SceneObject> body, lamps;
  // Body uses only registered materials, while Lamps mixes a registered one with the unregistered
  // lamp. One unknown material is enough to leave a whole part alone, which gives one loader with
  // two slots and one part kept.
  SceneObject& car = SceneObject::Create("golf(Clone)", [&](SceneObject& root) {
    body = &root.AddChild("Body");
    body->Add<MeshRenderer>(Mesh::Cube(), std::vector<Asset<Material>>{paint, hub});
    lamps = &root.AddChild("Lamps");
    lamps->Add<MeshRenderer>(Mesh::Cube(), std::vector<Asset<Material>>{hub, lamp});
  });
  MaterialAssetLoaderEditor& editor = car.Add<MaterialAssetLoaderEditor>();
  ASSERT_TRUE(editor.CreateMaterialAssetLoaders());
  EXPECT_EQ(editor.loadersMade, 1);
  EXPECT_EQ(editor.slotsMade, 2);
  EXPECT_EQ(editor.partsKept, 1) << "the lamps' own material is in no folder";
  Ref<MaterialAssetLoader> loader = body->Get<MaterialAssetLoader>();
  ASSERT_TRUE(loader);
  ASSERT_EQ(loader->materialInfos.size(), 2u);
  EXPECT_EQ(loader->PathOf(0), "golf/Normal renkler/0");
  EXPECT_EQ(loader->PathOf(1), "Shared/Wheels/hub");
  EXPECT_FALSE(lamps->Get<MaterialAssetLoader>());
  RunFrames(1);
  // Compares handles after the new loader has run for a frame, so the part must end up with the
  // same material objects in the same order, not merely similar ones.
  EXPECT_EQ(body->Get<MeshRenderer>()->SharedMaterials(), (std::vector<Asset<Material>>{paint, hub}));
  EXPECT_EQ(lamps->Get<MeshRenderer>()->SharedMaterial(1), lamp);
}

TEST_F(CarMaterialTest, TheEditorReadsPathsByCarOrSharedFolderThenKind) {
  struct Case {
    const char* path;
    bool made;
    CarMatAssetType kind, sub;
    const char* name;
  };
  // A car path has no second type, so its sub column holds Shared, the same value that the check
  // below puts in when the info is not a shared one. "golf/Paint/blue" yields nothing because
  // Paint is not a known kind of folder.
  const Case cases[] = {
      {"golf/Wheels/rim", true, CarMatAssetType::Wheels, CarMatAssetType::Shared, "rim"},
      {"golf/Normal renkler/0", true, CarMatAssetType::Normal, CarMatAssetType::Shared, "0"},
      {"Shared/Wheels/hub", true, CarMatAssetType::Shared, CarMatAssetType::Wheels, "hub"},
      {"Shared/hub", true, CarMatAssetType::Shared, CarMatAssetType::Shared, "hub"},
      {"golf/Paint/blue", false, {}, {}, ""},
  };
  for (const Case& c : cases) {
    std::shared_ptr<MaterialAssetInfo> info = MaterialAssetLoaderEditor::InfoOf(c.path);
    ASSERT_EQ(bool(info), c.made) << c.path;
    // A path that makes no info ends here, so the empty values in its row are never compared.
    if (!info) continue;
    EXPECT_EQ(info->matType, c.kind) << c.path;
    EXPECT_EQ(info->assetName, c.name) << c.path;
    // The cast tells the two info types apart: it succeeds only for paths below "Shared", and only
    // those carry a second type.
    auto shared = std::dynamic_pointer_cast<SharedMaterialAssetInfo>(info);
    EXPECT_EQ(shared ? shared->sharedMatType : CarMatAssetType::Shared, c.sub) << c.path;
    EXPECT_EQ(bool(shared), std::string_view(c.path).starts_with("Shared")) << c.path;
  }
  // The closing mark is required: "Cars/golf/mat" gives "golf", but "Cars/golf" has no slash after
  // the name and gives an empty string.
  EXPECT_EQ(MaterialAssetLoaderEditor::GetBetween("Cars/golf/mat", "Cars/", "/"), "golf");
  EXPECT_EQ(MaterialAssetLoaderEditor::GetBetween("Cars/golf", "Cars/", "/"), "");
  EXPECT_EQ(MaterialAssetLoaderEditor::GetCarMatAssetType("vinlys"), CarMatAssetType::Vinlys);
  // An unknown folder name also comes back as Shared, so this result alone does not prove that the
  // name was recognised.
  EXPECT_EQ(MaterialAssetLoaderEditor::GetCarMatAssetType("nothing"), CarMatAssetType::Shared);
}

TEST_F(CarMaterialTest, WindRosesDrawTheirSpeedFromTheirOwnGenerator) {
  // Seeds the shared generator and works out its first value from a separate copy. If a rose drew
  // from the shared one, the last check would see a later value.
  Rng() = Random(5);
  const uint32_t expected = Random(5).Next();
  std::vector<float> speeds;
  // Two equal seeds and a different one show that the speed follows the seed. The comparisons by
  // index below need the roses to be found in an order that leaves the third one last.
  for (uint64_t seed : {11u, 11u, 12u}) {
    SceneObject::Create("Rotor", [&](SceneObject& rotor) { rotor.Add<RotateWindRose>().random = Random(seed); });
  }
  RunFrames(1);
  for (const Ref<RotateWindRose>& rose : FindComponents<RotateWindRose>()) {
    EXPECT_GE(rose->rotationSpeed, rose->minRotationSpeed);
    // The upper bound is exclusive: a speed may equal the minimum but not the maximum.
    EXPECT_LT(rose->rotationSpeed, rose->maxRotationSpeed);
    speeds.push_back(rose->rotationSpeed);
  }
  ASSERT_EQ(speeds.size(), 3u);
  EXPECT_EQ(speeds[0], speeds[1]) << "one seed, one speed";
  EXPECT_NE(speeds[0], speeds[2]);
  EXPECT_EQ(Rng().Next(), expected) << "the shared generator was not drawn from";
}

class SnowmanHuntTest : public EngineTest {};

TEST_F(SnowmanHuntTest, TheTakeButtonShowsWithExactlyTenFinds) {
  FindCarMenuController& panel = SceneObject::Create("Panel").Add<FindCarMenuController>();
  panel.takeButton = &SceneObject::Create("Take");
  // The same panel is opened for each count, so the button must be set both ways: it appears at 10
  // and has to disappear again at 11.
  for (auto [finds, shown] : {std::pair{9, false}, std::pair{10, true}, std::pair{11, false}}) {
    std::vector<int> found(finds);
    // Fills the list with distinct finds counted from 1, so 10 finds are the numbers 1 to 10.
    std::iota(found.begin(), found.end(), 1);
    Database::Instance().SetFindCarReward(found);
    panel.OpenBox();
    EXPECT_EQ(panel.takeButton->ActiveSelf(), shown) << finds;
  }
}

TEST_F(SnowmanHuntTest, TakingTheRewardAgainKeepsTheCarsCustomization) {
  Database& database = Database::Instance();
  Database::CarProperties records;
  CarProperty painted;
  painted.carName = "m1";
  // Serves as a marker: if taking the reward wrote a fresh record for m1, the 7 would be lost.
  painted.matIndex = 7;
  records["m1"] = painted;
  database.SetCarCustomizationInfos(records);
  FindCarMenuController& panel = SceneObject::Create("Panel").Add<FindCarMenuController>();
  panel.TakeFindCar("m1", 0);
  // The repeated take must change nothing further: the record keeps its 7 and "snowmobile" stands
  // in the car list once, not twice.
  panel.TakeFindCar("m1", 0);
  EXPECT_EQ(database.CarCustomizationInfos().at("m1").matIndex, 7);
  EXPECT_EQ(database.CurrentCar(), GameConfigs::Cars.at(0));
  Database::Strings cars = database.Cars();
  EXPECT_EQ(std::count(cars.begin(), cars.end(), "snowmobile"), 1);
}

class WorldPiecesTest : public EngineTest {};

TEST_F(WorldPiecesTest, LampsSwitchCarsMeshesGoWithTheirObjectAndOfflineNothingIsCleared) {
  SceneObject& lamp = SceneObject::Create("Lamp");
  Light& light = lamp.Add<Light>(LightKind::Spot);
  // Starts with every layer lit except the traffic cars. The first Task lights traffic and drops
  // the player's car layer; the second must bring back exactly this mask, with no other layer
  // changed.
  light.cullingMask = kAllLayers & ~MaskOf(layer::kTrafficCars);
  SpotlightToggle& toggle = lamp.Add<SpotlightToggle>();
  toggle.m_Spotlight = light;
  toggle.Task();
  EXPECT_TRUE(light.cullingMask & MaskOf(layer::kTrafficCars));
  EXPECT_FALSE(light.cullingMask & MaskOf(layer::kCar));
  toggle.Task();
  EXPECT_EQ(light.cullingMask, kAllLayers & ~MaskOf(layer::kTrafficCars));

  SceneObject& snowman = SceneObject::Create("Snowman");
  MeshRenderer& body = AddMesh(snowman, "Body", Mesh::Cube());
  // The component sits on the child that holds the mesh, while the parent is what gets hidden, so
  // the mesh must also go when an ancestor is switched off.
  body.Object().Add<MeshFilterDestroy>();
  // The frame shows that the mesh survives while the object is visible, so its later loss comes
  // from hiding.
  RunFrames(1);
  EXPECT_TRUE(body.mesh);
  snowman.SetActive(false);
  EXPECT_FALSE(body.mesh) << "hiding the object lets go of its mesh";

  Ref<SceneObject> pieces = &SceneObject::Create("Pieces");
  SceneObject::Create("Clearer").Add<MultiObjectDestroy>().Container = {pieces};
  // Waits for three seconds so that a delayed clearing would have time to happen. The reference
  // would turn false if the pieces were destroyed.
  RunSeconds(3);
  EXPECT_TRUE(pieces) << "offline the pieces stay";
}

class ColliderTriggerTest : public EngineTest {};

TEST_F(ColliderTriggerTest, AnEmptyTagAnswersEveryColliderAndADisabledTriggerNone) {
  ColliderTrigger& trigger = SceneObject::Create("Trigger").Add<ColliderTrigger>();
  int entered = 0, left = 0;
  trigger.enter.Add(this, [&] { ++entered; });
  trigger.exit.Add(this, [&] { ++left; });
  SceneObject& car = SceneObject::Create("Car");
  car.SetTag("Player");
  BoxCollider& body = car.Add<BoxCollider>();
  // With the tag empty, this enter and the exit after it are the only calls that count, which
  // gives one of each. The calls further down must add nothing.
  trigger.OnTriggerEnter(body);
  trigger.OnTriggerExit(body);
  // The car is tagged "Player", so a trigger that asks for "Yeti" must ignore it.
  trigger.tag = "Yeti";
  trigger.OnTriggerEnter(body);
  // The tag is emptied again before the trigger is disabled, so only the disabled state can hold
  // back the last call.
  trigger.tag.clear();
  trigger.SetEnabled(false);
  trigger.OnTriggerEnter(body);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

class MainMapMissionsTest : public EngineTest {};

TEST_F(MainMapMissionsTest, OnlyTheOpenMapsKindsShowAndNothingIsHidden) {
  SceneObject& map = SceneObject::Create("MainMap");
  SceneObject& taxi = map.AddChild("Taxi");
  SceneObject& drift = map.AddChild("Drift");
  SceneObject& shown = map.AddChild("AlreadyShown");
  // Hides two markers and leaves the third active, so the test can see both a marker being shown
  // and one being left alone.
  for (SceneObject* marker : {&taxi, &drift}) marker->SetActive(false);
  MainMapMissions& missions = map.Add<MainMapMissions>();
  missions.missionObjs = {
      {DriverMissionType::Taxi, &taxi}, {DriverMissionType::Drift, &drift}, {DriverMissionType::Speed, &shown}};
  // Drift is offered only under another scene's name, so a lookup that ignored the active scene
  // would wrongly show its marker.
  missions.mapMissions = {{"elsewhere", {{DriverMissionType::Drift}}}};
  missions.MapMissionsControl();
  EXPECT_FALSE(taxi.ActiveSelf());
  EXPECT_FALSE(drift.ActiveSelf()) << "a scene without an entry shows no marker";
  // Package is offered here but has no marker in missionObjs, and the call must cope with that.
  // Taxi has both and appears; Drift has a marker but no offer and stays hidden.
  missions.mapMissions[Scenes::Active().Name()] = {{DriverMissionType::Taxi, DriverMissionType::Package}};
  missions.MapMissionsControl();
  EXPECT_TRUE(taxi.ActiveSelf());
  EXPECT_FALSE(drift.ActiveSelf());
  EXPECT_TRUE(shown.ActiveSelf()) << "a kind that is not offered keeps its marker as it was";
}

}  // namespace
}  // namespace zt
