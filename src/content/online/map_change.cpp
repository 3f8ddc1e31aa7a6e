/*
 * Builds the map vote, the gate between the cities and the music switch of an online city. Each of
 * the three entry points makes its objects and widgets first, then hands them to one game
 * component, which does the work from there on. Whatever a component is to show later, such as the
 * vote panel or the transition screen, is built here once and left hidden. Clicks travel the other
 * way, from a button into a method of that component. The vote and the music also add a button to
 * the room menu, so that menu must exist before they are called.
 */
#include "content/online/map_change.h"

#include "content/audio/menu_sounds.h"
#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/text.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/triggers.h"
#include "game/data/database.h"
#include "game/online/freeroam/image_swap_animation.h"
#include "game/online/freeroam/map_change_system.h"
#include "game/online/freeroam/map_changer.h"
#include "game/online/freeroam/random_music_play.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

constexpr Vec2 kVoteButton{420, 150};
constexpr float kTickSize = 36;

/// A vote button: the map's name over the row of its ticks, which is its first child.
Ref<Button> VoteButton(SceneObject& row, std::string_view label) {
  // The parts are found by name and moved from wherever the kit put them, so a change of the kit's
  // own layout carries over; a button without one of them is left as it is.
  kit::ButtonNode button = kit::Button(row, label, kit::Secondary, kit::icons::kMap);
  button.Size(kVoteButton);
  // The name and its icon move up to leave the ticks their row.
  for (const char* part : {"Icon", "Label"}) {
    if (Ref<SceneObject> piece = button.object.Find(part)) {
      RectOf(*piece).SetAnchoredPosition(RectOf(*piece).AnchoredPosition() + Vec2(0, 16));
    }
  }
  kit::Node ticks = kit::Group(button.object, "Ticks", kit::Flow::Row, 4);
  // The row sits 10 above the button's bottom edge. At kTickSize with gaps of 4, seven ticks take
  // 7 * 36 + 6 * 4 = 276 of its 300; an eighth would need 316.
  ticks.Size({300, kTickSize}).Place({0.5f, 0}, {0, 10});
  ticks.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleCenter;
  // The icon and label are already in the button, so the row, added last, has to be moved to
  // become the first child.
  ticks.object.MoveToFirstSibling();
  return Ref<Button>(&button.button);
}

/// The gate's arch over the lot's drive: two pillars and a glowing lintel, 9 m wide.
Asset<Mesh> GateArch() {
  // Built on the first call and shared afterwards, so both gates use one mesh. The pillars' inner
  // faces stand at 4.6 m either side, and the lintel's underside at 5.15 m dips just below their
  // tops at 5.2 m, which leaves no gap.
  static const Asset<Mesh> mesh = [] {
    MeshBuilder arch;
    arch.SetColor(Color::Hex(0x3A404A));
    for (const float side : {-5.0f, 5.0f}) arch.BevelledBox({side, 2.6f, 0}, {0.8f, 5.2f, 0.8f}, 0.1f);
    arch.SetColor(Color::Hex(0xFFB020)).BevelledBox({0, 5.6f, 0}, {11, 0.9f, 1}, 0.1f);
    return arch.Build("MapGateArch");
  }();
  return mesh;
}

/// The middle of the city's lot kept for the gate; the city's middle when it has none.
Vec3 GateSpot(const RoadNetwork& city) {
  // The first matching lot wins. Lots are flat rectangles whose y is the world's z: one from (100,
  // 40) to (140, 80) puts the gate at (120, 0.15, 60).
  for (const Lot& lot : city.lots) {
    if (lot.reservedFor == "map gate") {
      const Vec2 middle = (lot.min + lot.max) * 0.5f;
      return {middle.x, 0.15f, middle.y};
    }
  }
  const Vec2 middle = (city.min + city.max) * 0.5f;
  return {middle.x, 0, middle.y};
}

// `map` is the city in which this gate stands, not the one it leads to: both calls pass a city
// together with that same city's spot.
void AddGateTrigger(SceneObject& gate, MapType map, Vec3 at) {
  SceneObject& trigger = gate.AddChild("MapChangeSystemCollider", at);
  trigger.SetLayer(layer::kIgnoreRaycast);
  // The centre lies 2 m up, so the 4 m high box starts at the gate's base and ends below the
  // lintel. As a trigger it notices a car without stopping it.
  trigger.Add<BoxCollider>(Vec3(10, 4, 10), Vec3(0, 2, 0)).SetTrigger(true);
  trigger.Add<MapChangeSystemCollider>().mapType = map;
  AddMesh(trigger, "Arch", GateArch(), Material::VertexColored());
}

}  // namespace

void AddMapVote(SceneObject& canvas, kit::ModalNode& roomMenu) {
  SceneObject& holder = canvas.AddChild("MapChanger");
  realtime::NetworkView& view = holder.Add<realtime::NetworkView>();
  // The id is a constant of the class, so each client that builds this canvas gives the view the
  // same one.
  view.SetSceneViewId(MapChanger::kViewId);
  MapChanger& changer = holder.Add<MapChanger>();

  kit::ModalNode panel = kit::Modal(canvas, "MapProposePanel", "MAP VOTE", {1000, 470});
  kit::Node heading = kit::Group(panel, "Heading", kit::Flow::Row, 16);
  heading.Height(48);
  // A blinking mark that tells that the vote is open.
  kit::Node lamp = kit::Group(heading, "Live", kit::Flow::Free);
  lamp.Size({40, 40});
  kit::Node on = kit::Icon(lamp, kit::icons::kTimer, 40, kit::palette::kAccent);
  kit::Node off = kit::Icon(lamp, kit::icons::kTimer, 40, kit::palette::kTextMuted);
  on.object.SetName("On");
  off.object.SetName("Off");
  // Both icons show the same glyph in one free-flow group and differ only in colour, so swapping
  // them reads as a blink.
  ImageSwapAnimation& blink = lamp.object.Add<ImageSwapAnimation>();
  blink.bfOn = on.object;
  blink.bfOff = off.object;
  kit::Label(heading, "Vote for the city this room drives in.", kit::metrics::kBodySize, kit::palette::kTextMuted)
      .Grow();
  kit::Node row = kit::Group(panel, "Maps", kit::Flow::Row, 40);
  row.Height(kVoteButton.y);
  // Growing spacers on both sides keep the pair of buttons centred. With the three gaps of 40 the
  // row needs 960 of the panel's 1000.
  kit::Spacer(row, 0).Grow();
  // The two lists pair up by position: Weather::Day stands for the ocean city here. Reorder both
  // or neither, or a vote goes to the wrong city. Braced lists are evaluated left to right, so
  // this order is also the order on screen.
  changer.weatherButtonDict = WeatherButtonDictionary({Weather::Day, Weather::BigCity},
                                                      {VoteButton(row, "OCEAN CITY"), VoteButton(row, "BIG CITY")});
  kit::Spacer(row, 0).Grow();
  kit::Label(panel, "More than half of the room decides.", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  kit::Node tick = kit::Icon(panel, kit::icons::kCheck, kTickSize, kit::palette::kAccent);
  tick.object.SetName("Tick");
  tick.object.SetActive(false);
  changer.tickImg = tick.object;
  // The changer gets the modal's root, not the node that holds the contents, so that hiding it
  // takes the whole modal away.
  changer.mapProposePanel = panel.root;
  panel.root.SetActive(false);

  kit::DialogNode offer = kit::Dialog(canvas, "MapChangeOfferPanel", "MAP VOTE",
                                      "Vote on another city for this room? The vote opens when everybody agrees.");
  if (offer.yes) offer.yes->onClick.Bind(&changer, &MapChanger::AnswerMapChangeOffer, true);
  if (offer.no) offer.no->onClick.Bind(&changer, &MapChanger::AnswerMapChangeOffer, false);
  changer.mapChangeOfferPanel = offer.object;

  kit::ButtonNode open = kit::Button(roomMenu, "MAP VOTE", kit::Secondary, kit::icons::kMap);
  // The click comes long after this function has returned, so the callback keeps its own Refs
  // instead of the caller's menu node.
  open.OnClick([changer = Ref<MapChanger>(&changer), menu = Ref<SceneObject>(roomMenu.root)] {
    menu->SetActive(false);
    changer->ProposeMapChange();
  });
}

void AddMapGate(Scene& scene, SceneObject& canvas) {
  SceneObject& gate = scene.Add("MapChangeSystem");
  MapChangeSystem& system = gate.Add<MapChangeSystem>();
  // Both gates are made whichever city is being driven, and they share one system, one question
  // and one transition.
  AddGateTrigger(gate, MapType::OceanCity, GateSpot(MakeOceanCity()));
  AddGateTrigger(gate, MapType::BigCity, GateSpot(MakeBigCity()));

  kit::DialogNode dialog = kit::Dialog(canvas, "MapChangeDialog", "OTHER CITY",
                                       "Drive on to the other city? You leave this room for one there.");
  if (dialog.yes) dialog.yes->onClick.Bind(&system, &MapChangeSystem::ChangeMap);
  if (dialog.no) dialog.no->onClick.Bind(&system, &MapChangeSystem::RefuseToChangeMap);
  system.questionDialog = dialog.object;

  // Over every other layer of the city, the in-game menu's button too: the player is on the way out.
  kit::Node layer = kit::Canvas("MapChangeCanvas", 90);
  kit::Node transition = kit::Screen(layer, "MapChangeTransition");
  transition.object.Add<Image>().color = kit::palette::kPanelSolid;
  // Offsets count from the screen's centre: the icon covers 10 to 170 above it and the message 0
  // to 80 below, so they don't touch.
  kit::Icon(transition, kit::icons::kMap, 120, kit::palette::kAccent).Size({160, 160}).Place({0.5f, 0.5f}, {0, 90});
  kit::Node message = kit::Label(transition, "ON THE WAY TO THE OTHER CITY...", kit::metrics::kTitleSize);
  message.Size({1400, 80}).Place({0.5f, 0.5f}, {0, -40});
  message.object.Require<Text>().alignment = TextAnchor::MiddleCenter;
  transition.object.SetActive(false);
  system.transition = transition.object;
}

void AddCityMusic(SceneObject& services, kit::ModalNode& roomMenu) {
  SceneObject& holder = services.AddChild("RandomMusicPlay");
  AudioSource& source = holder.Add<AudioSource>();
  source.SetVolume(0.35f);
  RandomMusicPlay& music = holder.Add<RandomMusicPlay>();
  music.player = source;
  for (const std::string& track : CityMusicTracks()) music.musics.push_back(Resources::Load<AudioClip>(track));
  kit::ButtonNode toggle = kit::Button(roomMenu, "MUSIC", kit::Secondary, kit::icons::kMusic);
  // May be empty; `show` then carries an empty Ref and leaves the icon alone.
  const Ref<SceneObject> glyph = toggle.object.FindDescendant("Icon");
  // The button's icon tells whether the music plays.
  const auto show = [icon = glyph ? glyph->Get<Text>() : Ref<Text>()] {
    // Icons are characters of a font, so changing one means setting a text of a single code point.
    const char32_t shown = Database::Instance().MuteMusic() ? kit::icons::kMusicOff : kit::icons::kMusic;
    if (icon) icon->text = EncodeUtf8(std::u32string(1, shown));
  };
  TriggerOnStart& start = holder.Add<TriggerOnStart>();
  start.OnTriggered.Bind([music = Ref<RandomMusicPlay>(&music), show] {
    // The stored setting reaches the player before FinishMusic runs, so a player who muted the
    // music earlier hears none at the start.
    music->player->mute = Database::Instance().MuteMusic();
    music->FinishMusic();
    show();
  });
  toggle.OnClick([music = Ref<RandomMusicPlay>(&music), show] {
    // The setting still holds the state before the click, hence the opposite call. `show` must
    // come last, because it reads the setting again.
    if (Database::Instance().MuteMusic()) {
      music->UnMute();
    } else {
      music->Mute();
    }
    show();
  });
}

}  // namespace zt
