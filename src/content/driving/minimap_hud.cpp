#include "content/driving/minimap_hud.h"

#include "content/controls/layout_editor.h"
#include "content/kit/kit.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/input/keys.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/font.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/map_side_changes.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "game/vehicle/minimap.h"
#include "game/vehicle/navigation_tilter.h"
#include "game/world/world_utilities.h"

namespace zt {
namespace {

constexpr Color kPanel = Color::Hex(0x15181d, 0.62f);
constexpr Color kAccent = Color::Hex(0xf2a516);
constexpr Color kMapDistance = Color::Hex(0x262b33);  ///< The minimap's far edge, a shade over its frame.
// Metres from the minimap's lens: the fade starts beyond the car, however far the zoom and the tilt draw the lens
// back, and is whole at the far clip, where the backdrop of the same colour takes over.
constexpr float kMapFogStart = 470;
constexpr float kMapFogEnd = 900;
constexpr float kHeight = 300;      ///< Metres over the car.
constexpr float kMainHeight = 700;  ///< The main map's lens.
constexpr float kTilt = 100;        ///< Degrees about x: looking down, the car's heading up the map.
constexpr float kMiniFov = 76;      ///< Shown: keeps the car in sight through the tilt and the zoom.
/// How much further out each way the minimap's camera draws than is shown, so that its picture, drawn every few
/// frames and moved with the car in between, still fills the view as the car turns.
constexpr float kMapMargin = 1.15f;
constexpr int kMiniPicture = 320;   ///< Pixels across that a 1920x1080 screen shows.
constexpr float kMainSize = 420;    ///< Half the main map's height, metres.
/// Pixels across, in the minimap's picture, below which a renderer is left out.
constexpr float kMapSmallestPixels = 1.5f;

/// Plain, without a picture, sliced a pixel in from each side: for a frame whose middle is left out.
Asset<Sprite> FrameEdge() {
  static const Asset<Sprite> edge = MakeAsset<Sprite>(Sprite{.rect = {0, 0, 3, 3}, .border = Vec4(1), .name = "Frame Edge"});
  return edge;
}

/// A flat arrowhead pointing along +z, `length` metres long.
Asset<Mesh> ArrowMesh(float length) {
  MeshBuilder mesh;
  const float w = length * 0.6f;
  mesh.Polygon(
      {{0, 0, length * 0.6f}, {w / 2, 0, -length * 0.4f}, {0, 0, -length * 0.15f}, {-w / 2, 0, -length * 0.4f}}, kUp);
  return mesh.Build("MapArrow");
}

void AddMarker(SceneObject& parent, std::string name, int layer, float length, Color color, float height) {
  SceneObject& marker = parent.AddChild(std::move(name), Vec3(0, height, 0));
  marker.SetLayer(layer);
  MeshRenderer& shape = AddMesh(marker, "Shape", ArrowMesh(length), Material::Unlit(color));
  shape.castShadows = false;
  shape.receiveShadows = false;
  shape.Object().SetLayer(layer);
}

void RegisterMapAssets() {
  // Asked of the registry rather than remembered, so that a registry made anew gets the markers again.
  if (Resources::Exists<Template>("Minimap/CarIcon")) return;
  // The own car's marker: small on the minimap, large on the main map.
  Resources::RegisterTemplate("Minimap/CarIcon", [](SceneObject& root) {
    AddMarker(root, "MiniMap", layer::kMiniMap, 22, kAccent, 20);
    AddMarker(root, "MainMap", layer::kMainMap, 46, kAccent, 20);
  });
}

/// A small square button on the minimap's edge.
KVD_KeyButton& AddMapButton(SceneObject& parent, std::string name, const std::string& face, Vec2 offset, Key key,
                            Vec2 anchor = {1, 1}) {
  SceneObject& button = AddRectChild(parent, std::move(name), {64, 64}, anchor);
  RectOf(button).SetAnchoredPosition(offset);
  button.Add<Image>().color = kPanel;
  SceneObject& label = AddRectChild(button, "Face", {56, 56});
  Text& text = label.Add<Text>();
  text.text = face;
  text.font = Font::Icons();
  text.fontSize = 36;
  text.raycastTarget = false;
  KVD_KeyButton& press = button.Add<KVD_KeyButton>();
  press.key = key;
  return press;
}

/// A spot with a white rim, lying flat, `radius` metres across the ground.
Asset<Mesh> SpotMesh(float radius) {
  MeshBuilder mesh;
  mesh.SetColor(colors::kWhite).Disc({}, kUp, radius, 20);
  mesh.SetColor(Color(0.1f, 0.1f, 0.1f, 1)).Ring({0, 0.01f, 0}, kUp, radius * 0.72f, radius * 0.82f, 20);
  return mesh.Build("MapSpot");
}

}  // namespace

void AddMapMarker(SceneObject& target, Color color) {
  static const Asset<Mesh> mini = SpotMesh(9);
  static const Asset<Mesh> main = SpotMesh(24);
  const Asset<Material> paint = Material::Unlit(color);
  // Below the car's own marker, so that the car stays on top when it reaches the spot.
  const std::pair<int, const Asset<Mesh>*> maps[] = {{layer::kMiniMap, &mini}, {layer::kMainMap, &main}};
  for (const auto& [layer, mesh] : maps) {
    SceneObject& spot = target.AddChild(layer == layer::kMiniMap ? "MiniMapMarker" : "MainMapMarker");
    spot.SetLocalPosition(kUp * 18.0f);
    spot.SetLayer(layer);
    MeshRenderer& shape = spot.Add<MeshRenderer>(*mesh, paint);
    shape.castShadows = false;
    shape.receiveShadows = false;
  }
}

SceneObject& AddMinimap(Scene& scene, SceneObject& canvas, SceneObject& overlay, UIPropertiesSystem& editor) {
  RegisterMapAssets();
  const int miniAcross = MapPictureSize::Across(kMiniPicture * kMapMargin, 2 * kMiniPicture);
  Asset<RenderTexture> miniPicture = MakeAsset<RenderTexture>(miniAcross, miniAcross, "MiniMap");
  Asset<RenderTexture> mainPicture = MakeAsset<RenderTexture>(1280, 720, "MainMap");
  // The maps show the picture of the frame before: the screen then never waits for their drawing.
  miniPicture->showsLastFrame = true;
  mainPicture->showsLastFrame = true;

  // The cameras wait above the origin until the own car takes them. The minimap's lens looks ahead and down from
  // behind the car, and the navigation tilter draws it back and flattens it at speed; the main map's lens, beside it,
  // looks straight down on the car from high above.
  SceneObject& rig = scene.Add("MiniMapCamera");
  SceneObject& lens = rig.AddChild("Lens", Vec3(0, kHeight, NavigationTilter::kNearZ));
  lens.SetLocalRotation(Euler(NavigationTilter::kMaxPitch, 0, 0));
  Camera& mini = lens.Add<Camera>();
  mini.fieldOfView = 2 * std::atan(std::tan(kMiniFov * 0.5f * kDegToRad) * kMapMargin) / kDegToRad;
  mini.nearClip = 50;
  mini.farClip = kMapFogEnd;
  mini.target = miniPicture;
  // Flattened at speed, the lens looks up to the horizon: the far streets fade into the frame's own colour, and
  // neither the sky nor the far plane shows.
  mini.backdrop = Backdrop::Color;
  mini.backgroundColor = kMapDistance;
  mini.ownFog = CameraFog{kMapDistance, kMapFogStart, kMapFogEnd};
  mini.depth = -5;
  mini.cullingMask = kAllLayers & ~MaskOf(layer::kMainMap);
  // From 220 m up and beyond, wheels, cones, lamps and the signs over stops are less than a pixel or two: left out,
  // they cost a draw each and show nothing. The cars themselves stay, four pixels long near the car.
  mini.smallestPixels = kMapSmallestPixels;
  // Seen from above, no building hides another: building the occluders' picture would only cost the frame.
  mini.useOcclusionCulling = false;
  MiniMapCamera& minimap = rig.Add<MiniMapCamera>();
  minimap.carIconPrefab = Resources::Load<Template>("Minimap/CarIcon");
  minimap.lens = lens;
  NavigationTilter& tilter = lens.Add<NavigationTilter>();
  lens.Add<FreezeMinimapRotation>();
  SceneObject& wide =
      rig.AddChild("MainMapCamera", Vec3(0, kMainHeight, kMainHeight * std::tan((kTilt - 90) * kPi / 180)));
  wide.SetLocalRotation(Euler(kTilt, 0, 0));
  wide.Add<FreezeMinimapRotation>();
  Camera& main = wide.Add<Camera>();
  main.orthographic = true;
  main.orthographicSize = kMainSize;
  main.nearClip = 100;
  main.farClip = 1400;
  main.target = mainPicture;
  main.depth = -6;
  main.cullingMask = kAllLayers & ~MaskOf(layer::kMiniMap);
  MainMapCameraNearInfo& near = wide.Add<MainMapCameraNearInfo>();
  near.cam = main;
  near.MainMapCameraNearInfoDict = {{"BigCityMeshCombine", 100}, {"ocean_city_dusk", 150}};

  // The destination arrow circles the car on the minimap.
  SceneObject& pointer = scene.Add("MinimapIndicator");
  pointer.SetLayer(layer::kMiniMap);
  MinimapIndicator& indicator = pointer.Add<MinimapIndicator>();
  // The indicator lays its own -z upward and its +y toward the target, so the arrow is drawn in its xy plane, facing
  // -z, and stands off along -z to float over the streets beside the car's marker.
  MeshBuilder flat;
  const float length = 26;
  flat.Polygon({{0, length * 0.6f, 0},
                {length * 0.3f, -length * 0.4f, 0},
                {0, -length * 0.15f, 0},
                {-length * 0.3f, -length * 0.4f, 0}},
               -kForward);
  MeshRenderer& arrow = AddMesh(pointer, "Arrow", flat.Build("MapPointer"), Material::Unlit(Color::Hex(0x46d36b)));
  arrow.castShadows = false;
  arrow.Object().SetLocalPosition({0, 0, -19});
  arrow.Object().SetLayer(layer::kMiniMap);
  indicator.arrowSprite = arrow;

  // The minimap under the switches, top left.
  SceneObject& frame = AddRectChild(canvas, "MiniMap", {300, 300}, {0, 1});
  RectOf(frame).SetAnchoredPosition({190, -330});
  // Only the frame's edge is drawn: its middle lies under the map's opaque picture, and blending it there cost as
  // many pixels again as the picture itself.
  Image& panel = frame.Add<Image>();
  panel.color = kPanel;
  panel.sprite = FrameEdge();
  panel.type = ImageType::Sliced;
  panel.borderScale = 6;
  panel.fillCenter = false;
  SceneObject& view = AddStretchedChild(frame, "View", {6, 6, 6, 6});
  RawImage& picture = view.Add<RawImage>();
  picture.texture = miniPicture;
  picture.raycastTarget = false;
  MapPictureSize& fit = view.Add<MapPictureSize>();
  fit.picture = picture;
  fit.camera = mini;
  fit.margin = kMapMargin;
  // Drawn every few frames, the picture moves with the car in between; the car's marker, drawn over it where the
  // camera sees the car now, holds still on it.
  MapPictureMotion& motion = view.Add<MapPictureMotion>();
  motion.camera = mini;
  motion.margin = kMapMargin;
  SceneObject& markerView = AddStretchedChild(view, "CarMarker", {0, 0, 0, 0});
  MapMarkerOverlay& marker = markerView.Add<MapMarkerOverlay>();
  marker.camera = mini;
  marker.margin = kMapMargin;
  marker.raycastTarget = false;
  minimap.markerOverlay = marker;
  MinimapZoom& zoom = frame.Add<MinimapZoom>();
  AddMapButton(frame, "ZoomIn", "\ue145", {30, -40}, Key::Equals).pressed.Bind(zoom, &MinimapZoom::ZoomIn);
  AddMapButton(frame, "ZoomOut", "\ue15b", {30, -112}, Key::Minus).pressed.Bind(zoom, &MinimapZoom::ZoomOut);
  KVD_KeyButton& openMap = AddMapButton(frame, "OpenMap", "\ue55b", {30, -184}, Key::Tab);
  // The tilt buttons hang under the map's left corner; held, they look further down or further ahead.
  tilter.tiltDownButton = AddMapButton(frame, "TiltDown", "\ue5db", {36, -40}, Key::PageDown, {0, 0});
  tilter.tiltUpButton = AddMapButton(frame, "TiltUp", "\ue5d8", {108, -40}, Key::PageUp, {0, 0});
  AddMovableControl(editor, frame, "MiniMap");

  kit::ModalNode map = kit::Modal(overlay, "MainMap", "MAP", {1640, 980}, true);
  SceneObject& big = kit::Group(map, "View", kit::Flow::Free).Grow().object;
  RawImage& bigPicture = big.Add<RawImage>();
  bigPicture.texture = mainPicture;
  bigPicture.raycastTarget = false;
  map.close.OnClick(zoom, &MinimapZoom::MainMapClose);
  // Escape closes the map, through its close button, rather than pausing the drive beneath it.
  if (Ref<SceneObject> pause = canvas.Find("Pause")) pause->Require<KVD_KeyButton>().yieldTo = map.root;
  // Tab opens the map and closes it again.
  openMap.pressed.Bind(zoom, [&zoom, shown = Ref<SceneObject>(map.root)] {
    if (shown && shown->ActiveSelf()) {
      zoom.MainMapClose();
    } else {
      zoom.MainMapOpen();
    }
  });
  zoom.mainMapPanelMissions = map.root;
  // The city room lists under the map the kinds of mission that its city offers.
  map.root.Add<MainMapMissions>();
  map.root.Add<MapSideChanges>();
  map.root.SetActive(false);
  MainMapCameraSwitch& drawing = wide.Add<MainMapCameraSwitch>();
  drawing.cam = main;
  drawing.mapPanel = map.root;
  main.SetEnabled(false);
  return frame;
}

}  // namespace zt
