/*
 * Builds the online garage as a scene of its own and, in the online world, the ways into it: valet
 * zones, garage gates and exit marks for both cities, the valet's side screen and the loading
 * fade. RegisterOnlineGarage has to run first, since it registers the garage scene and the car
 * button template that AddOnlineCarList loads. AddOnlineGarage then puts the manager and the valet
 * system on one object and fills their fields. What belongs to a city is kept in maps under the
 * city's name, which ties a place to the world it stands in.
 */
#include "content/online/online_garage.h"

#include "content/cities/road_network.h"
#include "content/kit/kit_parts.h"
#include "content/online/car_trade_places.h"
#include "content/online/mission_places.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/asset_loader.h"
#include "game/data/constants.h"
#include "game/garage/car_ui.h"
#include "game/online/freeroam/online_car_select_system.h"
#include "game/online/freeroam/online_garage.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/door_controls.h"
#include "game/vehicle/kvd_mobile_buttons.h"

namespace zt {

namespace {

using namespace kit::parts;

/// The garage stands far outside both cities, so that nothing of them shows behind the car.
constexpr Vec3 kGarageOrigin{4000, 0, 4000};

void RegisterCarButton() {
  Resources::RegisterTemplate(kOnlineCarButton, [](SceneObject& root) {
    RectOf(root);
    Image& face = AddImage(root, Rounded(18), kit::palette::kRaised);
    AskSize(root, {-1, 120});
    Button& button = root.Add<Button>();
    button.targetWidget = face;
    StyleStates(button);
    // The order of the three children matters: Picture, Selection and Name are the indices 0, 1
    // and 2 that AddOnlineCarList hands out.
    SceneObject& holder = AddRectChild(root, "Picture", {170, 96}, {0, 0.5f});
    RectOf(holder).SetAnchoredPosition({16, 0});
    Image& picture = holder.Add<Image>();
    picture.preserveAspect = true;
    // Taps must pass through to the face, which is the button's target; the outline and the name
    // are set the same way.
    picture.raycastTarget = false;
    AssetLoader& loader = holder.Add<AssetLoader>();
    loader.assetType = RT::CarSpr;
    loader.assetInfo = std::make_shared<AssetInfo>("");
    SceneObject& selection = AddStretchedChild(root, "Selection");
    AddImage(selection, RoundedOutline(18, 4), kit::palette::kAccent).raycastTarget = false;
    SceneObject& name = AddRectChild(root, "Name", {300, 48}, {0, 0.5f});
    // The picture ends at 16 + 170 = 186, so the name starts 20 units to the right of it.
    RectOf(name).SetAnchoredPosition({206, 0});
    AddText(name, "", kit::metrics::kBodySize, kit::palette::kText, true, TextAnchor::MiddleLeft, false)
        .raycastTarget = false;
  });
}

Asset<Mesh> GarageMesh() {
  // The mesh is built at the first call and shared from then on, so a reloaded garage does not
  // build it again.
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    // The slab's centre lies half its thickness down, which puts the floor's top at height 0. The
    // box collider in BuildGarageScene has the same size and centre; change them together.
    builder.SetColor(Color::Hex(0x2A2F38)).Box({0, -0.25f, 0}, {30, 0.5f, 30});
    // Grey walls on three sides, open to the camera, with a light band along them.
    builder.SetColor(Color::Hex(0x454C58))
        .Box({0, 3, 12}, {30, 6, 0.4f})
        .Box({-12, 3, 0}, {0.4f, 6, 30})
        .Box({12, 3, 0}, {0.4f, 6, 30});
    // The walls' inner faces are at 11.8 and the bands reach from 11.65 to 11.75, so they stand 5
    // cm clear of the walls and are not hidden in them.
    builder.SetColor(Color::Hex(0xE9EEF5))
        .Box({0, 5.2f, 11.7f}, {26, 0.25f, 0.1f})
        .Box({-11.7f, 5.2f, 0}, {0.1f, 0.25f, 22})
        .Box({11.7f, 5.2f, 0}, {0.1f, 0.25f, 22});
    // The stand: a low turntable with an amber rim.
    builder.SetColor(Color::Hex(0x1C2027)).Cylinder({0, 0, 0}, {0, 0.3f, 0}, 3.6f, 40);
    // The rim is slightly wider and taller than the stand, and has open ends so that it does not
    // put a lid over the stand's top.
    builder.SetColor(kit::palette::kAccent).Cylinder({0, 0.28f, 0}, {0, 0.32f, 0}, 3.7f, 40, Caps::Open);
    return builder.Build("OnlineGarage");
  }();
  return mesh;
}

void BuildGarageScene(Scene& scene) {
  SceneObject& garage = scene.Add("OnlineGarage");
  garage.SetPosition(kGarageOrigin);
  AddMesh(garage, "Room", GarageMesh(), Material::VertexColored());
  garage.Add<BoxCollider>(Vec3(30, 0.5f, 30), Vec3(0, -0.25f, 0));
  SceneObject& stand = garage.AddChild("Stand");
  // A square box stands in for the round stand; its top is at 0.3, the height of the mesh.
  stand.Add<BoxCollider>(Vec3(7, 0.3f, 7), Vec3(0, 0.15f, 0));
  OnlineGarageReference& reference = garage.Add<OnlineGarageReference>();
  // The car faces the camera at three quarters, on the stand's top.
  SceneObject& pivot = garage.AddChild("pivot", {0, 0.9f, 0}, Euler({0, 210, 0}));
  const Vec3 eye{-3.2f, 2.1f, -6.6f};
  // The camera aims at x = 1.4, to the right of the stand's middle, so the car appears left of the
  // picture's centre and leaves room for the side screen on the right. Eye and target are both
  // measured from the garage's origin.
  SceneObject& pivotCam = garage.AddChild("pivotCam", eye, LookRotation(Normalized(Vec3(1.4f, 0.6f, 0) - eye)));
  reference.pivot = pivot;
  reference.pivotCam = pivotCam;
}

Asset<Mesh> GateMesh() {
  static Asset<Mesh> mesh = [] {
    MeshBuilder builder;
    // The posts leave an opening of 7.6 m, wider than the 5 m zone in it. The beam starts at a
    // height of 5 m and overlaps the post tops at 5.2, so no gap shows.
    builder.SetColor(Color::Hex(0x3A86FF))
        .Box({-4, 2.6f, 0}, {0.4f, 5.2f, 0.4f})
        .Box({4, 2.6f, 0}, {0.4f, 5.2f, 0.4f})
        .Box({0, 5.4f, 0}, {8.8f, 0.8f, 0.5f});
    return builder.Build("OnlineGarageGate");
  }();
  return mesh;
}

void AddCityPlaces(OnlineGarageManager& manager, OnlineCarSelectSystem& valet, SceneObject& root,
                   const RoadNetwork& city) {
  // The valet zone, the entrance and the exit come from one calculation on the city's roads, so
  // they follow when the road network changes.
  const CarTradePlaces places = CarTradePlacesOf(city);

  SceneObject& zone = root.AddChild("ValetZone", places.valetZone.position, places.valetZone.Rotation());
  AddZone(zone, {5, 3, 8});
  zone.Add<OnlineCarSelectTriggerController>().carSelectSystem = valet;
  AddBeacon(zone, kit::palette::kAccent, 2.6f, 6);
  valet.triggerObjectForScene[city.name] = Ref<SceneObject>(&zone);
  // The car's spot is an object of its own, with the zone's position and direction but without its
  // trigger and beacon.
  SceneObject& spot = root.AddChild("ValetSpot", places.valetZone.position, places.valetZone.Rotation());
  valet.carPositionForScene[city.name] = Ref<SceneObject>(&spot);

  SceneObject& entrance =
      root.AddChild("GarageEntrance", places.garageEntrance.position, places.garageEntrance.Rotation());
  AddZone(entrance, {5, 3, 8});
  entrance.Add<OnlineGarageTrigger>();
  // The gate is added as a mesh without a solid collider, so that cars can drive through it into
  // the trigger.
  AddMesh(entrance, "Gate", GateMesh(), Material::VertexColored()).castShadows = false;
  AddBeacon(entrance, Color::Hex(0x3A86FF), 2.6f, 6);
  // The exit mark is 0.6 m above the ground, the same clearance that the garage's pivot has above
  // the top of the stand.
  SceneObject& exit = root.AddChild("GarageExit", places.garageExit.position + Vec3(0, 0.6f, 0),
                                    places.garageExit.Rotation());
  manager.garageExitPositions[city.name] = Ref<SceneObject>(&exit);
}

/// The garage's fade: a dark full-screen panel over everything, with the waiting ring's words.
void AddGarageFade(OnlineGarageManager& manager) {
  kit::Node canvas = kit::Canvas("OnlineGarageLoading", 40);
  SceneObject& panel = AddStretchedChild(canvas.object, "LoadingPanel");
  manager.loadingImage = Ref<Image>(&AddImage(panel, {}, kit::palette::kPanelSolid));
  // The group sits on the panel that also holds the picture and the words, so one alpha fades them
  // together.
  manager.canvasGroup = panel.GetOrAdd<CanvasGroup>();
  manager.canvasGroup->alpha = 0;
  kit::Node words = kit::Group(panel, "Words", kit::Flow::Column, 16);
  words.Size({900, 200}).Place({0.5f, 0.5f});
  kit::Icon(words, kit::icons::kCar, 96, kit::palette::kAccent).Height(110);
  kit::Label(words, "ONLINE GARAGE", kit::metrics::kHeadingSize, kit::palette::kText).Height(60);
  manager.loadingCanvas = panel;
  // The panel starts both inactive and at alpha 0; to show the fade it has to be switched on and
  // its alpha raised.
  panel.SetActive(false);
}

void AddValetScreen(OnlineCarSelectSystem& valet, OnlineGarageManager& manager, SceneObject& canvas) {
  SideScreen side = AddSideScreen(canvas, "CarValetPanel", "CAR VALET", "Drive another car you own.");
  kit::Node& screen = side.node;
  valet.carSelectCanvas = screen.object;
  valet.list = AddOnlineCarList(screen);
  kit::Node actions = kit::Group(screen, "Actions", kit::Flow::Column, 16);
  // Room for two buttons and the gap of 16 between them; a third button needs more height here.
  actions.Height(kit::metrics::kButtonHeight * 2 + 16);
  kit::ButtonNode change = kit::Button(actions, "DRIVE THIS CAR", kit::Primary, kit::icons::kCar);
  change.OnClick(valet, &OnlineCarSelectSystem::SelectCar).Height(kit::metrics::kButtonHeight);
  valet.carSelectButtonPanel = change.object;
  // The button starts hidden, and the valet reaches it through carSelectButtonPanel.
  change.object.SetActive(false);
  // In the garage, closing drives out; at a valet zone in the street it only closes.
  const auto leave = [valet = Ref<OnlineCarSelectSystem>(valet), manager = Ref<OnlineGarageManager>(manager)] {
    // The place is asked for at the tap, not when the screen is built, because the same screen
    // serves the garage and the street. Without a manager the tap just closes the screen.
    if (manager && manager->InGarage()) {
      manager->ExitGarage();
    } else if (valet) {
      valet->CanvasControl(false);
    }
  };
  kit::Button(actions, "DRIVE OUT", kit::Secondary, kit::icons::kBack).OnClick(leave).Height(kit::metrics::kButtonHeight);
  side.close.OnClick(leave);
  // Added after the list and the buttons, so that it is drawn over them.
  valet.waitingPanel = AddSideWaitingPanel(screen);
  screen.object.SetActive(false);
}

}  // namespace

// Makes the scrolling list and describes it to the code that fills it: the button template, the
// parent for the buttons and the child index of each part. No cars are added here.
OnlineCarList AddOnlineCarList(kit::Node& panel) {
  kit::ListNode list = kit::ScrollList(panel, "Cars");
  list.Grow();
  OnlineCarList cars;
  cars.carUIPrefab = Resources::Load<Template>(kOnlineCarButton);
  cars.carUIParent = list.content;
  // These indices follow the order in which RegisterCarButton adds its children. A child put in
  // between there must be counted here too, or the picture, the mark and the name get mixed up.
  cars.carImageIndex = 0;
  cars.carSelectedIndex = 1;
  cars.carNameIndex = 2;
  return cars;
}

SideScreen AddSideScreen(SceneObject& canvas, std::string name, std::string_view title, std::string_view line) {
  // Left of the room menu's button in the top right corner.
  kit::Node screen = kit::Panel(canvas, std::move(name), kit::Flow::Column, {660, 940});
  screen.Place({1, 0.5f}, {-190, 0});
  kit::Node header = kit::Group(screen, "Header", kit::Flow::Row, 16);
  header.Height(80);
  kit::Label(header, title, kit::metrics::kHeadingSize, kit::palette::kText).Grow();
  kit::ButtonNode shut = kit::IconButton(header, "Close", kit::icons::kClose, kit::Secondary, 72);
  kit::Label(screen, line, kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(40);
  // The close button has no handler yet; the caller has to connect it, as AddValetScreen does with
  // `leave`. Further content goes into the returned node, below the header and the line.
  return {screen, shut};
}

SceneObject& AddSideWaitingPanel(kit::Node& screen) {
  SceneObject& waiting = AddStretchedChild(screen.object, "WaitingPanel");
  // Without this the column would give the panel a slot of its own instead of letting it cover the
  // screen.
  waiting.GetOrAdd<LayoutElement>().ignoreLayout = true;
  // It dims the screen but lets taps through: a sale may be asked while another is under way.
  AddImage(waiting, Rounded(kit::metrics::kRadius), kit::palette::kPanelSolid.WithAlpha(0.6f)).raycastTarget = false;
  kit::Node words = kit::Label(waiting, "PLEASE WAIT", kit::metrics::kHeadingSize, kit::palette::kText);
  words.Size({600, 80}).Place({0.5f, 0.5f});
  waiting.SetActive(false);
  return waiting;
}

// Run this before the garage scene is loaded by its name and before a car list is made, as both
// look up what is registered here.
void RegisterOnlineGarage() {
  RegisterCarButton();
  Scenes::Register(std::string(Constants::OnlineGarage), BuildGarageScene);
}

OnlineGarageManager& AddOnlineGarage(Scene& scene, SceneObject& services, SceneObject& hud, SceneObject& onlineCanvas) {
  SceneObject& object = services.AddChild("OnlineGarageManager");
  OnlineGarageManager& manager = object.Add<OnlineGarageManager>();
  OnlineCarSelectSystem& valet = object.Add<OnlineCarSelectSystem>();
  manager.carSelectSystem = valet;
  valet.kvdCanvas = hud;
  valet.multiplayerCanvas = onlineCanvas;
  valet.kvdMobileButton = hud.Get<KVD_MobileButtons>();
  // Inactive objects are searched as well, since door controls that are hidden at this moment
  // would otherwise be missed. The hud must already have its controls when this runs.
  valet.ambulanceDoorSystem = hud.GetInChildren<AmbulanceDoorSystem>(Inactive::Include);
  valet.cabrioController = hud.GetInChildren<CabrioController>(Inactive::Include);

  SceneObject& world = scene.Add("CarTrade");
  // Places are built for both cities whichever one is in use, and placesForScene gives the manager
  // each city's root by name. The networks live just for this loop, so nothing may keep a
  // reference to them; the objects take their positions and names.
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) {
    SceneObject& root = world.AddChild("CarTrade_" + city.name);
    manager.placesForScene[city.name] = Ref<SceneObject>(&root);
    AddCityPlaces(manager, valet, root, city);
  }

  kit::Node canvas = kit::Canvas("CarValetCanvas", 12);
  AddValetScreen(valet, manager, canvas.object);
  AddGarageFade(manager);
  return manager;
}

}  // namespace zt
