#include "content/cars/network_car_overlay.h"

#include <algorithm>

#include "content/kit/kit.h"
#include "engine/base/math.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_event.h"
#include "game/core/global_variable.h"
#include "game/data/player_manager.h"
#include "game/online/freeroam/chat_syncer.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/freeroam/mainmap_syncer.h"
#include "game/online/freeroam/minimap_syncer.h"
#include "game/online/freeroam/name_syncer.h"
#include "game/ui/widgets/ui_animations.h"
#include "game/vehicle/billboards.h"
#include "game/vehicle/minimap.h"

namespace zt::cars {

namespace {

/// The shared events whose listeners the own car's network player component binds, in its order.
constexpr const char* kOverlayEvents[] = {"Events/Quiz/onShowQuizEmote", "Events/Realtime/OpenCloseNameTexts",
                                          "Events/Realtime/Horn/playNetworkHorn",
                                          "Events/Realtime/Horn/stopNetworkHorn", "Events/Realtime/onClickMap"};
constexpr Color kPlate = Color::Hex(0x15181d, 0.82f);
constexpr Color kClub = Color::Hex(0xf2c14e);
constexpr float kPlateWidth = 512, kPlateHeight = 128;  ///< Pixels, at 100 a metre before the plate's scale.
/// The main map's letters, metres: about 19 pixels tall on the open map, which shows 840 m over some 530 pixels.
constexpr float kNicknameSize = 30;
constexpr Vec2 kNicknameBox{250, 34};  ///< Metres; longer names shrink to it.
/// Metres over the car of its main-map marker and name: over the tallest roofs, which the cities keep below the
/// minimap's lowest camera, and within the main map's view, which ends 550 m up.
constexpr float kOverRoofs = MiniMapCamera::kLowest;
/// Metres from the marker's middle down the map to the name's, clear of the marker's point.
constexpr float kNicknameDrop = 45;

/// The plate's frame: a dark rounded panel with a disc in the room colour on its left, where the number stands.
Asset<Sprite> Frame(Color colour, bool club, const std::string& name) {
  return Sprite::Painted(
      static_cast<int>(kPlateWidth), static_cast<int>(kPlateHeight),
      [colour, club](Painter& painter) {
        painter.Rectangle({6, 10, kPlateWidth - 12, kPlateHeight - 20}, 46).Fill(kPlate);
        painter.Rectangle({6, 10, kPlateWidth - 12, kPlateHeight - 20}, 46).Stroke(club ? kClub : colour, club ? 7 : 4);
        painter.Circle({64, 64}, 42).Fill(club ? kClub : colour);
      },
      name);
}

Asset<Sprite> Symbol(char32_t icon, Color colour, const std::string& name) {
  return Sprite::Painted(
      96, 96,
      [icon, colour](Painter& painter) {
        painter.Circle({48, 48}, 44).Fill(kPlate);
        painter.Icon(icon, {48, 48}, 64).Fill(colour);
      },
      name);
}

/// A map marker: a white arrowhead pointing up the picture, which the marker's tint colours.
Asset<Sprite> MarkerArrow() {
  static const Asset<Sprite> arrow = Sprite::Painted(
      128, 128,
      [](Painter& painter) {
        painter.Polygon({{64, 6}, {116, 118}, {64, 92}, {12, 118}})
            .FillOutlined(colors::kWhite, Color::Hex(0x15181d), 6);
      },
      "RoomCarMarker");
  return arrow;
}

/// The rounded dark band behind a main-map name, 2.56 by 0.64 m before its scale.
Asset<Sprite> NicknameBand() {
  static const Asset<Sprite> band = Sprite::Painted(
      256, 64,
      [](Painter& painter) {
        painter.Rectangle({0, 0, 256, 64}, 32).Fill(Color::Hex(0x15181d, 0.78f));
      },
      "MainMapNameBand");
  return band;
}

/// A white bar that the room colour tints, for the plate's accents.
Asset<Sprite> Bar() {
  static const Asset<Sprite> bar = Sprite::Painted(
      64, 16,
      [](Painter& painter) {
        painter.Rectangle({0, 0, 64, 16}, 8).Fill(colors::kWhite);
      },
      "PlateBar");
  return bar;
}

/// A dark rounded panel, `width` by `height` pixels at 100 a metre, that keeps white words readable against the sky.
Asset<Sprite> Backing(int width, int height, const std::string& name) {
  return Sprite::Painted(
      width, height,
      [width, height](Painter& painter) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        painter.Rectangle({4, 4, w - 8, h - 8}, std::min(w, h) / 2 - 4).Fill(kPlate);
      },
      name);
}

/// Pieces on the plate's frame are drawn after the frame, wherever the camera stands.
constexpr int kOnFrame = 1;

WorldText& Words(SceneObject& parent, std::string name, Vec3 at, float size, Color colour = colors::kWhite) {
  SceneObject& object = parent.AddChild(std::move(name), at);
  WorldText& text = object.Add<WorldText>(std::string(), size, colour);
  text.castShadows = false;
  text.receiveShadows = false;
  text.sortingOrder = kOnFrame;
  return text;
}

SpriteRenderer& Picture(SceneObject& parent, std::string name, Vec3 at, Asset<Sprite> sprite,
                        Color colour = colors::kWhite) {
  SceneObject& object = parent.AddChild(std::move(name), at);
  SpriteRenderer& picture = object.Add<SpriteRenderer>(std::move(sprite), colour);
  picture.castShadows = false;
  picture.receiveShadows = false;
  return picture;
}

/// Turns a piece toward the driving camera; its pictures and letters read from the other side, so it is mirrored.
void Billboard(SceneObject& object) {
  LookAt& look = object.Add<LookAt>();
  look.targetType = true;
  look.reverseX = true;
}

void AddPlate(SceneObject& root) {
  SpriteRenderer& frame =
      Picture(root, "cerceve", {0, 1.8f, 0}, Resources::Load<Sprite>("Sprites/OnlineBackSprites/v2/1"));
  frame.Object().SetLocalScale(Vec3(0.4f));
  Billboard(frame.Object());
  SceneObject& plate = frame.Object();
  SpriteRenderer& badge = Picture(plate, "badgeIcon", {3.0f, 0, 0}, {});
  badge.sortingOrder = kOnFrame;
  badge.Object().SetActive(false);
  SceneObject& holder = plate.AddChild("NameHolder");
  holder.SetActive(false);
  WorldText& name = Words(holder, "3dNameText", {0.45f, 0, 0.01f}, 0.5f);
  name.box = {3.6f, 0.7f};
  name.autoSize = true;
  Words(holder, "number", {-1.92f, 0, 0.01f}, 0.55f, Color::Hex(0x15181d));
  WorldText& clan = Words(holder, "3dClanName", {0.45f, 0.92f, 0}, 0.4f);
  clan.box = {3.2f, 0.5f};
  clan.autoSize = true;
  clan.Object().SetActive(false);
  SpriteRenderer& clanIcon = Picture(clan.Object(), "clanIcon", {-2.0f, 0, 0}, {});
  clanIcon.sortingOrder = kOnFrame;
  clanIcon.Object().SetLocalScale(Vec3(0.5f));
  clanIcon.Object().SetActive(false);
  // Four accents in the room colour: under and over the name, and a dot at either end of the plate. The billboard
  // turns +z toward the camera, so the pieces on the frame stand a little on that side of it.
  const std::pair<Vec3, Vec3> accents[] = {{{0.45f, -0.5f, 0.005f}, {5, 0.35f, 1}},
                                           {{0.45f, 0.5f, 0.005f}, {5, 0.35f, 1}},
                                           {{-2.42f, 0, 0.005f}, {0.25f, 1.2f, 1}},
                                           {{2.42f, 0, 0.005f}, {0.25f, 1.2f, 1}}};
  for (int i = 0; i < 4; ++i) {
    SpriteRenderer& accent = Picture(holder, "top" + std::to_string(i), accents[i].first, Bar());
    accent.Object().SetLocalScale(accents[i].second);
    accent.sortingOrder = kOnFrame;
  }
}

void AddMarks(SceneObject& root) {
  for (auto [name, path, x] : {std::tuple{"gmIcon", "Sprites/OnlineIcons/gm", -0.7f},
                               std::tuple{"gclubicon", "Sprites/OnlineIcons/club", 0.7f}}) {
    SpriteRenderer& mark = Picture(root, name, {x, 2.45f, 0}, Resources::Load<Sprite>(path));
    mark.faceCamera = true;
    mark.Object().SetLocalScale(Vec3(0.5f));
    mark.Object().SetActive(false);
  }
}

void AddMapPieces(SceneObject& root) {
  SpriteRenderer& mainIcon = Picture(root, "MainMapIcon", {0, kOverRoofs, 0}, MarkerArrow());
  mainIcon.Object().SetLocalRotation(Euler(90, 0, 0));
  mainIcon.Object().SetLocalScale(Vec3(25));
  mainIcon.Object().SetLayer(layer::kMainMap);
  SpriteRenderer& miniIcon = Picture(root, "MiniMapIcon", {0, 20, 0}, MarkerArrow());
  miniIcon.Object().SetLocalRotation(Euler(90, 0, 0));
  miniIcon.Object().SetLocalScale(Vec3(11));
  miniIcon.Object().SetLayer(layer::kMiniMap);
  // The label turns with the main map's camera rather than with the car, so that it reads upright however the car
  // heads; its name stands under the marker in the label's own plane, which is the map's.
  SceneObject& nickname = root.AddChild("mainmap-nickname", Vec3(0, kOverRoofs + 5, 0));
  nickname.SetLayer(layer::kMainMap);
  WorldText& label = Words(nickname, "NameText", {0, -kNicknameDrop, 0}, kNicknameSize);
  label.box = kNicknameBox;
  label.autoSize = true;
  label.pixelsPerMetre = 3;  // The map shows about 0.6 pixels a metre.
  label.Object().SetLayer(layer::kMainMap);
  // A dark band behind the letters keeps them readable over parks, roofs and roads alike; it stands a little behind
  // them, away from the camera, which looks along the label's +z.
  SpriteRenderer& band = Picture(label.Object(), "Band", {0, 0, 0.5f}, NicknameBand());
  band.Object().SetLocalScale({kNicknameBox.x * 1.08f / 2.56f, kNicknameBox.y * 1.25f / 0.64f, 1});
  band.Object().SetLayer(layer::kMainMap);

  OnlineMainmapNameSyncer& placing = root.Add<OnlineMainmapNameSyncer>();
  placing.mainmapObj = nickname;
  placing.name = label;
  // Both maps show 840 m from top to bottom, so one placement serves both.
  const MainmapHolderSize place{Vec3(1), {0, kOverRoofs + 5, 0}, kNicknameBox, Vec3(1), {}};
  placing.maps.SetData({"ocean_city_dusk", "BigCityMeshCombine"}, {place, place});
  FixMainMapIndicatorScale& scale = root.Add<FixMainMapIndicatorScale>();
  scale.mainMapIndicator = mainIcon.Object();
  scale.miniMapIndicator = miniIcon.Object();
  scale.stringMapCarScale = {{"ocean_city_dusk", 25}, {"BigCityMeshCombine", 32}};
}

void AddBubbles(SceneObject& root) {
  SceneObject& emotes = root.AddChild("EmoteCanvas", Vec3(0, 3.3f, 0));
  emotes.SetLocalScale(Vec3(0.005f));
  SpriteRenderer& emote = Picture(emotes, "Emote", {}, {});
  emote.faceCamera = true;
  emotes.SetActive(false);
  // The bubble stands over the plate, the typing mark beside it, so that both can show at once.
  WorldText& chat = Words(root, "ChatText", {0, 2.5f, 0}, 0.28f);
  chat.box = {3.2f, 0.7f};
  chat.wrap = true;
  chat.autoSize = true;
  Billboard(chat.Object());
  Picture(chat.Object(), "Backing", {0, 0, -0.01f}, Backing(340, 90, "ChatBubble"));
  chat.Object().Add<ChatTextCloser>();
  chat.Object().SetActive(false);
  // Three dots that come and go one by one while the player types.
  SceneObject& writing = root.AddChild("Writing", Vec3(1.75f, 1.8f, 0));
  Billboard(writing);
  for (int i = 0; i < 3; ++i) {
    WorldText& dot = Words(writing, "Dot" + std::to_string(i), {(i - 1) * 0.28f, 0, 0}, 0.6f, colors::kWhite);
    dot.text = "•";
    dot.Object().SetActive(false);
  }
  // After the dots, which the animation takes from the first children.
  Picture(writing, "Backing", {0, 0.1f, -0.01f}, Backing(120, 56, "TypingMark"));
  writing.Add<OvChatImageAnim>();
  writing.SetActive(false);
}

void AddListeners(SceneObject& root) {
  SceneObject& listeners = root.AddChild("Listeners");
  for (const char* path : kOverlayEvents) {
    SceneObject& holder = listeners.AddChild(path);
    holder.Add<GameEventListener>().Event = Resources::Load<GameEvent>(path);
  }
}

void RegisterOverlayAssets() {
  std::vector<std::string> frames;
  for (int i = 0; i < 10; ++i) frames.push_back(std::to_string(i));
  frames.push_back("vip");
  Resources::RegisterFolder<Sprite>("Sprites/OnlineBackSprites/v2", frames, [](const std::string& key) {
    if (key == "vip") return Frame(kClub, true, "PlateFrameClub");
    const auto colour = PlayerManager::pColors.find(key);
    return Frame(colour == PlayerManager::pColors.end() ? kit::palette::kAccent : colour->second, false,
                 "PlateFrame" + key);
  });
  Resources::Register<Sprite>("Sprites/OnlineIcons/gm",
                              [] { return Symbol(0xE8E8, Color::Hex(0xffe14d), "GameMasterMark"); });
  Resources::Register<Sprite>("Sprites/OnlineIcons/club", [] { return Symbol(0xE838, kClub, "ClubMark"); });
  for (const char* path : kOverlayEvents) Resources::Register<GameEvent>(path, [] { return MakeAsset<GameEvent>(); });
  Resources::Register<GameEvent>(emote_assets::kDisableEmotes, [] { return MakeAsset<GameEvent>(); });
  Resources::Register<BoolVariable>("Data/Variables/nameTextCheck",
                                    [] { return BoolVariable::CreateInstance<BoolVariable>(true); });
  Resources::Register<FloatVariable>(emote_assets::kForceTime, [] {
    return FloatVariable::CreateInstance<FloatVariable>(emote_assets::kEmoteTime);
  });
  Resources::Register<StringVariable>(emote_assets::kCurrentEmoteId,
                                      [] { return StringVariable::CreateInstance<StringVariable>(""); });
}

}  // namespace

void AddNetworkCarOverlay() {
  RegisterOverlayAssets();
  Resources::RegisterTemplate("Serializer", [](SceneObject& root) {
    AddPlate(root);
    AddMarks(root);
    AddMapPieces(root);
    AddBubbles(root);
    AddListeners(root);
    root.Add<NameSyncer>();
    root.Add<MainmapSyncer>();
    // The minimap's lens rides 300 m over its rig, so the rig goes that much lower to put the lens at the height.
    root.Add<MinimapSyncer>().camPosOffset = {0, -MinimapSyncer::kStartHeight, 0};
  });
}

}  // namespace zt::cars
