/*
 * Builds three developer scenes in code and puts them on the scene list. AddTestScenes registers a
 * builder function under a name, then adds a list entry that carries the same name, so the two
 * strings must stay equal. A builder lights its scene with AddDaylight, adds ground or tiles, a
 * camera or the player's car, and the component under test. The two car scenes also get a canvas,
 * where buttons call that component directly or a hint names the key to press.
 */
#include "content/developer/test_scenes.h"

#include "content/cars/player_car.h"
#include "content/startup/scene_list.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/application_kit.h"
#include "game/core/max_player_tester.h"
#include "game/core/pool_manager.h"
#include "game/core/scene_loader.h"
#include "game/garage/garage_quality.h"

namespace zt {

namespace {

constexpr Color kPanel = Color::Hex(0x12161e, 0.85f);
constexpr Color kAccent = Color::Hex(0xffb020);

// Shared by the three scenes. The fog takes the same colour as the second colour of the sky, so
// far ground fades into the sky without a visible edge.
void AddDaylight(Scene& scene) {
  Environment& environment = scene.Add("Environment").Add<Environment>();
  environment.sky = Material::Sky(Color::Hex(0x4f86c6), Color::Hex(0xcfe0ee), Color::Hex(0x8c8a84));
  environment.fog = true;
  environment.fogColor = Color::Hex(0xcfe0ee);
  SceneObject& sun = scene.Add("Sun");
  sun.SetRotation(Euler(50, -30, 0));
  sun.Add<Light>(LightKind::Directional, Color::Hex(0xfff1dc), 1.1f);
}

/// A 50-metre stretch of road; each of the tiles has its own roadside colour so that the turns show.
Asset<Template> RoadTile(std::string name, Color verge) {
  // The colour is captured by value, so the builder keeps its own copy and does not depend on when
  // the template runs it.
  return MakeTemplate(std::move(name), [verge](SceneObject& root) {
    MeshBuilder mesh;
    // The layers lie a centimetre apart, verge at -0.01, road at 0 and marks at 0.01, because
    // surfaces at one height would flicker through each other.
    mesh.SetColor(verge).Floor({0, -0.01f, 25}, {60, 50});
    mesh.SetColor(Color::Hex(0x3b3e44)).Floor({0, 0, 25}, {10, 50});
    mesh.SetColor(Color::Hex(0xf0efe8));
    // Marks stand at z = 2, 11, 20, 29, 38 and 47. The last reaches 49, so it stays inside the
    // 50-metre tile.
    for (float z = 2; z < 50; z += 9) mesh.Floor({0, 0.01f, z}, {0.16f, 4});
    mesh.SetColor(Color::Hex(0xb7c3c9)).Box({-12, 4, 25}, {6, 8, 12});
    AddMesh(root, "Road", mesh.Build(root.Name()), Material::VertexColored());
  });
}

Button& Press(SceneObject& parent, std::string label) {
  SceneObject& box = AddRectChild(parent, label, {260, 72});
  // The label's text picks the colour, so renaming "ADD CAR" loses the accent. This has to run
  // before the label is moved into the text below.
  box.Add<Image>().color = label == "ADD CAR" ? kAccent : kPanel;
  Button& button = box.Add<Button>();
  Text& text = AddStretchedChild(box, "Label").Add<Text>();
  text.text = std::move(label);
  text.fontSize = 28;
  text.fontStyle = FontStyle::Bold;
  // Reads the colour back from the image because the label has already been moved from by now.
  text.color = box.Get<Image>()->color == kAccent ? colors::kBlack : colors::kWhite;
  return button;
}

void BuildPoolTest(Scene& scene) {
  AddDaylight(scene);
  scene.Add("PoolManager").Add<PoolManager>();
  SceneObject& runner = scene.Add("Runner", [](SceneObject& o) {
    Runner& run = o.Add<Runner>();
    run.Tiles = {RoadTile("TileGreen", Color::Hex(0x6f8f55)), RoadTile("TileSand", Color::Hex(0xc9b27c)),
                 RoadTile("TileRock", Color::Hex(0x8a8f94))};
  });
  // The camera is a child of the runner and so travels along the road with it, 3 metres up and 8
  // behind.
  SceneObject& eye = runner.AddChild("MainCamera", {0, 3, -8}, Euler(12, 0, 0));
  eye.SetTag("MainCamera");
  eye.Add<Camera>();
}

void BuildMaxPlayerTest(Scene& scene) {
  AddDaylight(scene);
  SceneObject& ground = scene.Add("Ground");
  MeshBuilder mesh;
  mesh.SetColor(Color::Hex(0x6f8f55)).Floor({0, -0.01f, 0}, {300, 300});
  mesh.SetColor(Color::Hex(0x3b3e44)).Floor({0, 0, 0}, {60, 200});
  AddMesh(ground, "Road", mesh.Build("Test ground"), Material::VertexColored()).castShadows = false;
  // One metre thick and centred at -0.5, so its top lies at height 0, level with the drawn road.
  ground.Add<BoxCollider>(Vec3(300, 1, 300), Vec3(0, -0.5f, 0));

  MaxPlayerTester& tester = scene.Add("MaxPlayerTester").Add<MaxPlayerTester>();
  for (int i = 0; i < 12; ++i) {
    // Two rows of six, from integer remainder and division: i = 7 gives column 1 and row 1, so x =
    // -20 + 8 = -12 and z = 10 + 12 = 22.
    const Vec3 place{-20.0f + 8.0f * static_cast<float>(i % 6), 0.05f, 10.0f + 12.0f * static_cast<float>(i / 6)};
    // The two lists grow in step: entry i of characterPosition is the driver's place two metres
    // beside entry i of carsPosition.
    tester.carsPosition.push_back(
        scene.Add(fmt::format("CarPlace{}", i), [&](SceneObject& o) { o.SetLocalPosition(place); }));
    tester.characterPosition.push_back(
        scene.Add(fmt::format("DriverPlace{}", i), [&](SceneObject& o) { o.SetLocalPosition(place + Vec3(2, 0, 0)); }));
  }
  AddPlayerCar(scene, {{0, 0.05f, -20}, {}});
  scene.Add("SceneLoader").Add<SceneLoader>();

  SceneObject& canvas = AddScreenCanvas("TestCanvas", 10);
  SceneObject& bar = AddRectChild(canvas, "Buttons", {1180, 90}, {0.5f, 1});
  RectOf(bar).SetAnchoredPosition({0, -70});
  HorizontalLayout& row = bar.Add<HorizontalLayout>();
  row.spacing = 20;
  // The buttons keep the 260 by 72 that Press gives them. Four of them with three gaps of 20 take
  // 1100 of the bar's 1180.
  row.controlChildWidth = false;
  row.controlChildHeight = false;
  Press(bar, "ADD CAR").onClick.Bind(tester, &MaxPlayerTester::AddCar);
  Press(bar, "REMOVE CAR").onClick.Bind(tester, &MaxPlayerTester::RemoveCar);
  Press(bar, "MY CAR").onClick.Bind(tester, &MaxPlayerTester::SetMyCar);
  ApplicationKit& kit = canvas.Add<ApplicationKit>();
  Press(bar, "MAIN MENU").onClick.Bind(kit, [&kit] { kit.LoadScene("0-ASIL MENU"); });
  Text& count = AddRectChild(canvas, "Count", {200, 80}, {0, 1}).Add<Text>();
  RectOf(count.Object()).SetAnchoredPosition({140, -70});
  count.fontSize = 56;
  count.fontStyle = FontStyle::Bold;
  count.color = kAccent;
  tester.text = count;
}

/// The car models one after the other on a bare floor: space shows the next car, and space again takes it away.
void BuildCarModelsTest(Scene& scene) {
  AddDaylight(scene);
  SceneObject& ground = scene.Add("Ground");
  MeshBuilder mesh;
  mesh.SetColor(Color::Hex(0x8a8f94)).Floor({0, -0.01f, 0}, {60, 60});
  AddMesh(ground, "Floor", mesh.Build("Model floor"), Material::VertexColored()).castShadows = false;
  ground.Add<BoxCollider>(Vec3(60, 1, 60), Vec3(0, -0.5f, 0));
  scene.Add("Spawner", [](SceneObject& o) {
    o.SetLocalPosition({0, 0.05f, 0});
    o.Add<Spawns>();
  });
  scene.Add("MainCamera", [](SceneObject& o) {
    o.SetLocalPosition({5.5f, 2.4f, -6.5f});
    o.SetRotation(Euler(12, -40, 0));
    o.SetTag("MainCamera");
    o.Add<Camera>();
  });
  SceneObject& canvas = AddScreenCanvas("TestCanvas", 10);
  Text& hint = AddRectChild(canvas, "Hint", {900, 70}, {0.5f, 1}).Add<Text>();
  RectOf(hint.Object()).SetAnchoredPosition({0, -60});
  hint.text = "SPACE: next car";
  hint.fontSize = 36;
  hint.color = kAccent;
}

}  // namespace

void AddTestScenes() {
  Scenes::Register("CarModelsTest", BuildCarModelsTest);
  AddSceneEntry({.sceneName = "CarModelsTest", .displayName = "CAR MODELS", .skipMode = SkipMode::Instant});
  Scenes::Register("PoolTest", BuildPoolTest);
  Scenes::Register("MaxPlayerTest", BuildMaxPlayerTest);
  AddSceneEntry({.sceneName = "MaxPlayerTest", .displayName = "CAR COUNT TEST", .skipMode = SkipMode::Instant});
  AddSceneEntry({.sceneName = "PoolTest", .displayName = "POOL TEST", .skipMode = SkipMode::Instant});
}

}  // namespace zt
