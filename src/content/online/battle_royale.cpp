/*
 * Registers the battle royale scene and builds it on request. Registration puts the clips,
 * collider table, materials, relay template and clock sprite into Resources by name, and the build
 * then loads them by those same names, so it has to come first. The build makes the variant
 * manager, the shared services, the camera rig, the driving HUD and the arena, then one controller
 * for the solo match and one for the team match. Both controllers are wired to a single set of
 * screens and sounds, so a change to a screen reaches both variants. The arena supplies the start
 * poses, parking bays and zones that the controllers are filled with.
 */
#include "content/online/battle_royale.h"

#include <cmath>

#include "content/cars/car_catalogue.h"
#include "content/cars/player_car.h"
#include "content/driving/driving_hud.h"
#include "content/driving/skid_marks.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/online/battle_royale_arena.h"
#include "content/online/waiting_ring.h"
#include "content/startup/scene_list.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/object_pooler.h"
#include "game/core/scene_loader.h"
#include "game/online/battleroyale/obr_manager.h"
#include "game/online/battleroyale/obr_result_manager.h"
#include "game/online/battleroyale/obr_team_match_result_manager.h"
#include "game/online/battleroyale/obr_team_match_system.h"
#include "game/online/battleroyale/online_battle_royale_relay.h"
#include "game/online/battleroyale/online_battle_royale_sound_manager.h"
#include "game/online/battleroyale/online_battle_royale_system.h"
#include "game/online/battleroyale/online_battle_royale_ui_manager.h"
#include "game/online/freeroam/ingame_player_list.h"
#include "game/online/net/return_to_lobby.h"
#include "game/online/waiting_panels.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/realtime/network_views.h"
#include "platform/synth/tones.h"

namespace zt {

namespace {

constexpr const char* kScene = "OnlineBattleRoyale";
constexpr const char* kRelayTemplate = "OnlineBattleRoyaleRelayController";
// Notices are rows of the room's player list, as the city shows them.
constexpr const char* kNoticePool = IngamePlayerList::kPanelPoolName;
constexpr const char* kCountdown = "Sprites/RankedCountdown";  // The same figures as the ranked race's start.
constexpr const char* kZoneClock = "Sprites/OBRZoneClock";
constexpr const char* kSounds = "Audios/OBR";
// Sizes both the object pool and the row limit given to the UI manager, so the two stay equal. The
// height of the notice column is worked out for this number as well.
constexpr int kNoticeRows = 4;
// The team match has four starting slots, so someone who is out has at most three others to watch.
constexpr int kSpectatorRows = 3;
constexpr int kResultRows = 4;

const Color kWarning = kit::palette::kDanger;

// Reads the Text on the node's own object, not on its children. Several callers dereference the
// result without a check, so pass a node that carries its text itself, as those from kit::Label
// and kit::Value do here.
Ref<Text> TextOf(const kit::Node& node) { return node.object.Get<Text>(); }

// ---------------------------------------------------------------------------------------------------------------
// Sounds

/// The start: three low beeps a second apart and a high one at the start.
void RenderCountdown(std::span<float> samples) {
  // Beeps start at 0, 1, 2 and 3 s. The last lasts 0.5 s and ends at 3.5 s, inside the 3.6 s that
  // AddSounds gives the clip; a longer final beep needs a longer clip. Note 69 is 440 Hz and 81 is
  // the octave above, 880 Hz.
  for (int i = 0; i < 4; ++i) {
    synth::Tone beep;
    beep.start = static_cast<float>(i);
    beep.length = i < 3 ? 0.18f : 0.5f;
    beep.frequency = synth::Midi(i < 3 ? 69 : 81);
    beep.volume = 0.25f;
    beep.wave = synth::Wave::Triangle;
    synth::Add(samples, beep);
  }
  synth::Normalize(samples, 0.35f);
}

/// The last quarter of a round: a ticking that quickens, looped.
void RenderWarning(std::span<float> samples) {
  // Eight ticks 0.25 s apart span exactly the clip's 2 s: the last starts at 1.75 s, and the loop
  // brings the first one back on the beat. Changing the count or the spacing means changing the
  // clip's length in AddSounds too.
  for (int i = 0; i < 8; ++i) {
    synth::Tone tick;
    tick.start = static_cast<float>(i) * 0.25f;
    tick.length = 0.05f;
    tick.frequency = synth::Midi(i % 2 == 0 ? 88 : 84);
    tick.volume = 0.2f;
    tick.wave = synth::Wave::Square;
    tick.brightness = 0.5f;
    synth::Add(samples, tick);
  }
  synth::Normalize(samples, 0.3f);
}

/// Wind high above the sea, with a low hum under it, looped.
void RenderAmbience(std::span<float> samples) {
  // The length comes from the buffer, so the layers stretch with the clip. At 12 s a patch of
  // noise starts every second and lasts two, so each overlaps the next by half and the wind has no
  // gaps between patches.
  const float seconds = static_cast<float>(samples.size()) / synth::kRate;
  for (int i = 0; i < 12; ++i) {
    synth::AddNoise(samples, static_cast<float>(i) * seconds / 12, seconds / 6, 0.12f, 0.25f, 31u + i);
  }
  synth::Tone hum;
  hum.length = seconds;
  hum.frequency = synth::Midi(40);
  hum.volume = 0.05f;
  hum.envelope = {.attack = 1, .decay = 0.1f, .sustain = 1, .release = 1};
  hum.vibrato = 0.01f;
  synth::Add(samples, hum);
  // The overlapping patches and the hum add up, so the peaks are limited first. Normalize comes
  // last because it sets the clip's final level, which a later step would shift.
  synth::SoftLimit(samples);
  synth::Normalize(samples, 0.3f);
}

void AddSounds() {
  // The list of names and the branches below belong together: a name that matches neither test
  // gets the ambience, so a new sound needs its own branch as well as its entry in the list.
  Resources::RegisterFolder<AudioClip>(kSounds, {"Countdown", "Warning", "Ambience"}, [](const std::string& name) {
    if (name == "Countdown") return MakeAsset<AudioClip>(name, 3.6f, RenderCountdown);
    if (name == "Warning") return MakeAsset<AudioClip>(name, 2.0f, RenderWarning);
    return MakeAsset<AudioClip>(name, 12.0f, RenderAmbience);
  });
}

// The name serves twice, as the child object's name and as the clip's name under kSounds, so it
// has to be one that AddSounds registers.
AudioSource& AddSource(SceneObject& parent, const char* name, float volume, bool loop) {
  AudioSource& source = parent.AddChild(name).Add<AudioSource>();
  source.SetClip(Resources::Load<AudioClip>(std::string(kSounds) + "/" + name));
  source.SetVolume(volume);
  source.loop = loop;
  return source;
}

OnlineBattleRoyaleSoundManager& AddSoundManager(SceneObject& root) {
  SceneObject& object = root.AddChild("Sounds");
  OnlineBattleRoyaleSoundManager& sounds = object.Add<OnlineBattleRoyaleSoundManager>();
  sounds.countdownSound = AddSource(object, "Countdown", 0.6f, false);
  sounds.timerSound = AddSource(object, "Warning", 0.4f, true);
  // The ambience starts silent at volume 0. Nothing here raises it; that is left to the sound
  // manager, which receives the source along with the two fade times below.
  AudioSource& ambience = AddSource(object, "Ambience", 0.0f, true);
  sounds.ambianceSound = ambience;
  sounds.increaseTime = 1.5f;
  sounds.decreaseTime = 0.6f;
  return sounds;
}

// ---------------------------------------------------------------------------------------------------------------
// Data the match reads

void AddResources() {
  Resources::Register<OBRColliderManager>("OBRCarInfo", [] {
    auto table = MakeAsset<OBRColliderManager>();
    // A box round each car's body, so that cars bump each other off the arena's edge.
    for (const cars::CarSpec* spec : cars::EveryCarSpec()) {
      // The box starts 0.1 above the car's clearance and is 0.55 of its height, so its underside
      // stays off the road. With a clearance of 0.2 and a height of 1.4, it starts at 0.3, is 0.77
      // high and has its centre at 0.685.
      const float low = spec->clearance + 0.1f;
      const float height = spec->height * 0.55f;
      // Entries are keyed by the car's id. Width and length are 2% over the body's, so a car 1.80
      // wide gets a box 1.836 wide and contact comes just before the bodies would meet.
      table->AddVar(spec->id,
                    {Vec3(0, low + height / 2, 0), Vec3(spec->width * 1.02f, height, spec->length * 1.02f)});
    }
    return table;
  });
  Resources::Register<PhysicsMaterial>("OBRPhysicMaterial", [] {
    return MakeAsset<PhysicsMaterial>(PhysicsMaterial{.name = "OBRPhysicMaterial", .friction = 0.3f, .bounciness = 0.4f});
  });
  Resources::RegisterTemplate(kRelayTemplate, [](SceneObject& root) {
    // The view goes on before the relay, so it is already on the object when the relay is added.
    root.Add<realtime::NetworkView>();
    root.Add<OnlineBattleRoyaleRelay>();
  });
  // The ring is painted white so that an Image's colour can tint it: AddZoneHud uses this one
  // sprite both for the dull track and for the coloured fill.
  Resources::Register<Sprite>(kZoneClock, [] {
    return Sprite::Painted(
        256, 256, [](Painter& painter) { painter.Circle({128, 128}, 120).Stroke(colors::kWhite, 22); }, "OBRZoneClock");
  });
}

// ---------------------------------------------------------------------------------------------------------------
// Screens

struct Screens {
  // Bundles what the screen builders below need. It holds plain references, so it must not outlive
  // the build of the scene; the two controllers are seen through their shared base class, which is
  // where the fields set by Both are declared.
  SceneObject& canvas;
  SceneObject& hud;
  OBRCarInfoManager& solo;
  OBRCarInfoManager& team;
};

/// Both controllers share the screens; only the one of the running variant is awake.
template <class Field, class Value>
void Both(Screens& s, Field field, const Value& value) {
  // `field` is a pointer to a member of the base class, and both controllers get the same value.
  // Where that value is a Ref, both point at one and the same object, so there is no second copy
  // of a screen to keep in step.
  s.solo.*field = value;
  s.team.*field = value;
}

void AddWaitingScreen(Screens& s, ReturnToLobby& back) {
  kit::Node screen = kit::Screen(s.canvas, "WaitingScreen");
  kit::Node panel = kit::Panel(screen, "Panel", kit::Flow::Column, {860, 420});
  panel.Place({0.5f, 0.5f});
  kit::Label(panel, "BATTLE ROYALE", kit::metrics::kTitleSize, kit::palette::kAccent);
  kit::Node waiting = kit::Group(panel, "Waiting", kit::Flow::Row, 24);
  waiting.Height(110);
  kit::Node ring = kit::Group(waiting, "Ring", kit::Flow::Column, 0);
  ring.Width(96);
  AddWaitingRing(ring);
  kit::Node caption = kit::Label(waiting, "Waiting for the other players...", kit::metrics::kBodySize,
                                 kit::palette::kTextMuted);
  caption.Grow();
  caption.object.Add<CanvasGroup>();
  kit::Node count = kit::Value(waiting, "Count", "", kit::metrics::kTitleSize);
  count.Width(110);
  // The count starts empty and hidden, leaving the caption as the row's only text. The controllers
  // get the two separately, the caption as an object and the count as a Text.
  count.object.SetActive(false);
  kit::Label(panel, "Stay in the safe zone. Do not fall off.", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  kit::Button(panel, "EXIT", kit::Secondary, kit::icons::kHome).OnClick(back, &ReturnToLobby::OnClick_ReturnToLobby);
  Both(s, &OBRCarInfoManager::waitingCanvas, Ref<SceneObject>(screen.object));
  // The countdown hides the whole panel, so that its numbers stand over the arena alone.
  Both(s, &OBRCarInfoManager::waitingObject, Ref<SceneObject>(panel.object));
  Both(s, &OBRCarInfoManager::waitingText, Ref<SceneObject>(caption.object));
  Both(s, &OBRCarInfoManager::waitingCountText, TextOf(count));
}

void AddCountdown(Screens& s) {
  kit::Node holder = kit::Group(s.canvas, "Countdown", kit::Flow::Free, 0);
  holder.Size({320, 320}).Place({0.5f, 0.6f});
  std::vector<Ref<SceneObject>> images;
  // The order matters: the images go into the list as 3, 2, 1, go, so index 0 is the first figure
  // shown in a count. Each name also completes a sprite path, such as "Sprites/RankedCountdown/3".
  // All four lie in the same spot, so they start switched off and at most one should be on at a
  // time.
  for (const char* name : {"3", "2", "1", "go"}) {
    kit::Node picture = kit::Picture(holder, std::string("Count") + name,
                                     Resources::Load<Sprite>(std::string(kCountdown) + "/" + name));
    picture.Size({300, 300}).Place({0.5f, 0.5f});
    picture.object.SetActive(false);
    images.emplace_back(&picture.object);
  }
  Both(s, &OBRCarInfoManager::countDownImageList, images);
}

/// The zone clock and, in the last round, the distance gauge; on the driving screen, top middle.
void AddZoneHud(Screens& s) {
  // The clock and gauge go on the HUD's overlay if it has one, otherwise on the HUD itself. Either
  // way they are under the HUD and vanish with it while it is switched off.
  SceneObject& overlay = s.hud.Find("Overlay") ? *s.hud.Find("Overlay") : s.hud;
  kit::Node panel = kit::Panel(overlay, "ZoneClock", kit::Flow::Row, {460, 130});
  panel.Place({0.5f, 1}, {0, -170});
  kit::Node dial = kit::Group(panel, "Dial", kit::Flow::Free, 0);
  dial.Width(96);
  // Track, fill and seconds share the dial's centre. They are made in that order so that the fill
  // lies over the track and the figures over both.
  kit::Node track = kit::Picture(dial, "Track", Resources::Load<Sprite>(kZoneClock));
  track.Size({96, 96}).Place({0.5f, 0.5f});
  track.object.Get<Image>()->color = kit::palette::kRaised;
  kit::Node clock = kit::Picture(dial, "Fill", Resources::Load<Sprite>(kZoneClock));
  clock.Size({96, 96}).Place({0.5f, 0.5f});
  Image& fill = *clock.object.Get<Image>();
  // As a radially filled image, the ring can be shown in part, which lets it sweep round like a
  // clock hand while the track behind it stays whole.
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Radial360;
  fill.fillOrigin = 2;
  fill.color = kit::palette::kAccent;
  kit::Node seconds = kit::Value(dial, "Seconds", "", kit::metrics::kHeadingSize, kit::palette::kText);
  seconds.Size({80, 60}).Place({0.5f, 0.5f});
  TextOf(seconds)->alignment = TextAnchor::MiddleCenter;
  kit::Node words = kit::Group(panel, "Words", kit::Flow::Column, 4);
  words.Grow();
  kit::Label(words, "SAFE ZONE", kit::metrics::kHeadingSize, kit::palette::kText);
  kit::Node note = kit::Label(words, "Be inside when the clock runs out", kit::metrics::kSmallSize,
                              kit::palette::kTextMuted);
  // Despite the field's name, it receives the note's object and not its Text; the seconds go to
  // zoneSecondsText below.
  Both(s, &OBRCarInfoManager::gameCountText, Ref<SceneObject>(note.object));
  Both(s, &OBRCarInfoManager::circleImage, Ref<Image>(&fill));
  Both(s, &OBRCarInfoManager::zoneSecondsText, TextOf(seconds));
  // This repeats the colour the fill was given above, so the two should be changed together;
  // circleColor is the danger red.
  Both(s, &OBRCarInfoManager::circleTempColor, kit::palette::kAccent);
  Both(s, &OBRCarInfoManager::circleColor, kWarning);

  kit::Node gauge = kit::Panel(overlay, "DistanceGauge", kit::Flow::Column, {460, 120});
  // Placed 140 lower than the clock panel, which is 130 high, so the two do not overlap. Making
  // the clock taller means moving this down.
  gauge.Place({0.5f, 1}, {0, -310});
  // The range of 0 to 10 matches the 10 that AddController enters for every zone in
  // safeAreaDistanceMaxVal. The slider is a display, so input is switched off, and its number is
  // hidden when the kit made one.
  kit::SliderNode slider = kit::Slider(gauge, "Distance", "NEAR THE CENTRE", 0, 10, 0);
  slider.slider.interactable = false;
  if (slider.value) slider.value->Object().SetActive(false);
  gauge.object.SetActive(false);
  // The gauge's whole panel shows with the slider.
  Both(s, &OBRCarInfoManager::slider, Ref<Slider>(&slider.slider));
  // Hangs the slider directly under the gauge, whatever the kit had put between them, so that its
  // parent is the very panel that was switched off above.
  slider.slider.Object().SetParent(gauge.object);
}

/// Notice rows come from the pool; team counters over them.
void AddNotices(Screens& s, OnlineBattleRoyaleUIManager& ui) {
  kit::Node column = kit::Group(s.canvas, "Notices", kit::Flow::Column, 10);
  // Under the driving screen's top row and clear of its steering buttons, with room for four rows.
  column.Size({560, 580}).Place({0, 1}, {30, -210});
  kit::Node teams = kit::Panel(column, "TeamCounters", kit::Flow::Row, {-1, 90});
  kit::Label(teams, "YOUR TEAM", kit::metrics::kSmallSize, kit::palette::kTextMuted).Grow();
  kit::Node mine = kit::Value(teams, "Mine", "0 / 2", kit::metrics::kHeadingSize, kit::palette::kGood);
  mine.Width(90);
  kit::Label(teams, "RIVALS", kit::metrics::kSmallSize, kit::palette::kTextMuted).Grow();
  kit::Node theirs = kit::Value(teams, "Theirs", "0 / 2", kit::metrics::kHeadingSize, kit::palette::kDanger);
  theirs.Width(90);
  ui.teamIDObject = teams.object;
  ui.myteamText = TextOf(mine);
  ui.opponentTeamText = TextOf(theirs);
  // Notices share the column with the counters, which are already its first child, so rows
  // appended later line up beneath them.
  ui.noticeParent = column.object;
  ui.noticePool = kNoticePool;
  ui.noticeRows = kNoticeRows;
}

// Takes the team results alone, so the solo match gets no list of players to watch.
void AddSpectatorScreen(Screens& s, OBRTeamMatchResultManager& results, ReturnToLobby& back) {
  kit::Node panel = kit::Panel(s.canvas, "WatchingScreen", kit::Flow::Column, {560, 700});
  panel.Place({1, 0.5f}, {-30, 0});
  kit::Label(panel, "YOU ARE OUT", kit::metrics::kHeadingSize, kit::palette::kDanger);
  kit::Label(panel, "Tap a player to watch", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  for (int i = 0; i < kSpectatorRows; ++i) {
    kit::ButtonNode row = kit::Button(panel, "", kit::Secondary, kit::icons::kVisibility);
    row.object.SetName("Spectate" + std::to_string(i));
    OBRSpecUI& spec = row.object.Add<OBRSpecUI>();
    spec.playerNameText = row.label;
    if (row.label) {
      // The label will carry a player's name, which is not a text to translate, so its LangText is
      // told to leave it alone.
      if (Ref<LangText> lang = row.label->Object().Get<LangText>()) lang->ignore = true;
    }
    kit::Node frame = kit::SelectionFrame(row);
    spec.selectedImage = frame.object;
    // Each button calls the OBRSpecUI on its own row, so the handler needs no index to know which
    // player was tapped. Rows start hidden, with an empty label.
    row.OnClick(Ref<OBRSpecUI>(&spec), &OBRSpecUI::ChangeSpec);
    row.object.SetActive(false);
    results.specPlayerList.emplace_back(&spec);
  }
  kit::Spacer(panel).Grow();
  kit::Button(panel, "EXIT", kit::Secondary, kit::icons::kHome).OnClick(back, &ReturnToLobby::OnClick_ReturnToLobby);
  results.watchingCanvas = panel.object;
  panel.object.SetActive(false);
}

/// The result: the winner, one row per player and, for a winner, the reward; at the side, so that the arena stays in
/// sight for whoever watches.
void AddResultScreen(Screens& s, OBRResults& solo, OBRResults& team, ReturnToLobby& back) {
  // One panel serves both variants. The nodes are built once, and the loop at the end gives the
  // same rows, texts and reward to both result managers.
  kit::Node panel = kit::Panel(s.canvas, "ResultScreen", kit::Flow::Column, {720, 900});
  panel.Place({1, 0.5f}, {-30, 0});
  kit::Label(panel, "RESULT", kit::metrics::kTitleSize, kit::palette::kAccent);
  kit::Node winner = kit::Group(panel, "Winner", kit::Flow::Row, 12);
  winner.Height(64);
  kit::Icon(winner, kit::icons::kStar, 44, kit::palette::kGold).Width(52);
  kit::Label(winner, "WINNER", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(170);
  kit::Node name = kit::Value(winner, "Name", "", kit::metrics::kHeadingSize, kit::palette::kGold);
  name.Grow();
  // An eliminated player sees the result while the others still play: the line waits for the winner's name.
  winner.object.SetActive(false);
  // A line of its own, apart from the winner's row, for a round that ends without one. It wraps
  // and is 96 high, so it can hold a sentence. Both start hidden, so neither shows before there is
  // something to say.
  kit::Node noWinner = kit::Value(panel, "NoWinner", "", kit::metrics::kBodySize, kit::palette::kText);
  noWinner.Height(96);
  TextOf(noWinner)->wrap = true;
  noWinner.object.SetActive(false);
  std::vector<Ref<OBRResultUIInfo>> rows;
  for (int i = 0; i < kResultRows; ++i) {
    kit::Node row = kit::Group(panel, "Row" + std::to_string(i), kit::Flow::Row, 14);
    row.Height(96);
    Image& background = kit::parts::AddImage(row, kit::parts::Rounded(16), kit::palette::kRaised);
    OBRResultUIInfo& info = row.object.Add<OBRResultUIInfo>();
    // Places count from 1, so the first row, with i = 0, is place 1, the same number its label
    // shows.
    info.order = i + 1;
    kit::Node order = kit::Value(row, "Order", std::to_string(i + 1), kit::metrics::kHeadingSize, kit::palette::kAccent);
    order.Width(56);
    kit::Node icon = kit::Picture(row, "Icon", nullptr);
    icon.Width(80);
    kit::Node player = kit::Value(row, "Name", "", kit::metrics::kBodySize);
    // The room left beside the icon, whatever the name asks: names of any length start there, and a long one
    // shrinks to fit.
    player.Width(0).Grow();
    // Inside the loop this `name` hides the winner's node of the same name. The winnerText
    // assignment after the loop means the outer one.
    Text& name = *TextOf(player);
    name.alignment = TextAnchor::MiddleLeft;
    // Lets the size drop from the body size to as little as 16 when a name is too long for its
    // room.
    name.bestFit = true;
    name.maxSize = kit::metrics::kBodySize;
    name.minSize = 16;
    kit::Node state = kit::Value(row, "State", "", kit::metrics::kSmallSize, kit::palette::kTextMuted);
    state.Width(250);
    kit::Spacer(row).Width(10);  // the longest states shrink to fit short of the row's edge
    info.orderText = TextOf(order);
    info.playerIcon = icon.object.Get<Image>();
    info.playerNameText = TextOf(player);
    info.playerExpText = TextOf(state);
    // The background image sits on the row's own object, so that object is what goes into the
    // list; switching it off would take the whole row with it, texts and icon included.
    info.backgrounds = {Ref<SceneObject>(&row.object)};
    info.orderColor = kit::palette::kAccentText;
    info.backgroundColor = kit::palette::kAccent;
    (void)background;
    rows.emplace_back(&info);
  }
  // The order of these entries fixes the indexes used below: amounts[0] is cash, amounts[1] gold
  // and amounts[2] experience. Reordering them here without changing the loop would put rewards
  // under the wrong icons.
  const kit::parts::RewardRowNode reward = kit::parts::RewardRow(panel,
                                                                 {{"Cash", kit::icons::kCash, kit::palette::kCash},
                                                                  {"Gold", kit::icons::kGold, kit::palette::kGold},
                                                                  {"Xp", kit::icons::kStar, kit::palette::kText}},
                                                                 false);
  kit::Spacer(panel).Grow();
  kit::Button(panel, "EXIT", kit::Primary, kit::icons::kHome).OnClick(back, &ReturnToLobby::OnClick_ReturnToLobby);
  panel.object.SetActive(false);
  for (OBRResults* results : {&solo, &team}) {
    results->resultUIInfo = rows;
    results->resultCanvas = panel.object;
    results->rewardCashText = reward.amounts[0];
    results->rewardGoldText = reward.amounts[1];
    results->rewardExpText = reward.amounts[2];
    results->rewardPanel = reward.row;
    results->winnerText = TextOf(name);
    results->winnerRow = winner.object;
    results->noWinnerText = TextOf(noWinner);
    results->defaultIcon = Resources::Load<Sprite>("Sprites/RankedMatches/player");
  }
}

// Makes one variant's controller and fills the fields both kinds share. The variants differ in
// their type and in their starts: eight poses round the middle for solo, four slots for teams. The
// collider table and physics material are loaded by name, so AddResources must have run before.
template <class Match>
Match& AddController(SceneObject& root, const char* name, const BattleRoyaleArena& arena, const std::vector<Pose>& starts,
                     SceneObject& rig) {
  SceneObject& object = root.AddChild(name);
  Match& match = object.Add<Match>();
  match.positions = starts;
  match.tempPositions = arena.parking;
  match.levelInfo = {OBRLevelInfo{"Level1", arena.levelParent, arena.zones}};
  // Zones are modelled with a radius of one, so these scales are radii in metres. Zone 0 has its
  // centre 22 m out: at 34 it spans from -12 to 56 along that axis, within the wing's edge at 65,
  // and at 10 it spans from 12 to 32.
  match.levelScaleInfo = BattleRoyaleZoneScales();
  // The round brackets matter: they make kZones entries of 10 each, while braces would make a list
  // of two numbers.
  match.safeAreaDistanceMaxVal = std::vector<float>(OBRCarInfoManager::kZones, 10);
  // Inactive objects are searched too, so the camera is found even if its object is switched off
  // at this point.
  match.kvdCamera = rig.GetInChildren<KVD_Camera>(Inactive::Include);
  match.colliderSO = Resources::Load<OBRColliderManager>("OBRCarInfo");
  match.physicMaterial = Resources::Load<PhysicsMaterial>("OBRPhysicMaterial");
  return match;
}

void BuildBattleRoyale(Scene& scene) {
  // The variant is chosen first, before the controllers it switches off can wake.
  OBRManager& manager = scene.Add("OBRManager").Add<OBRManager>();
  SceneObject& services = scene.Add("BattleRoyaleServices");
  services.Add<SceneLoader>();
  ReturnToLobby& back = services.Add<ReturnToLobby>();
  services.Add<ObjectPooler>().pools.push_back(
      {.name = kNoticePool, .size = kNoticeRows, .holderParent = Ref<SceneObject>(&services.AddChild("IdleRows"))});
  // Idle notice rows are kept under this holder. With it switched off they stay out of sight until
  // they are moved to another parent.
  services.Find("IdleRows")->SetActive(false);

  scene.Add("KVD_SceneManager").Add<KVD_SceneManager>();
  SceneObject& rig = AddCameraRig(scene);
  rig.SetTag("CameraInScene");
  SceneObject& hud = AddDrivingHud(scene);
  AddSkidmarks(scene);
  const BattleRoyaleArena arena = AddBattleRoyaleArena(scene);

  SceneObject& root = scene.Add("OBRRelayController");
  OnlineBattleRoyaleSystem& solo = AddController<OnlineBattleRoyaleSystem>(root, "Solo", arena, arena.soloStarts, rig);
  OBRTeamMatchSystem& team = AddController<OBRTeamMatchSystem>(root, "TeamMatch", arena, arena.teamSlots, rig);
  OBRResultManager& soloResults = solo.Object().Add<OBRResultManager>();
  OBRTeamMatchResultManager& teamResults = team.Object().Add<OBRTeamMatchResultManager>();
  solo.obrResultManager = soloResults;
  team.obrResultManager = teamResults;
  // The manager was created before the controllers existed, so its two lists are filled here. Each
  // holds the controller's object, which also carries that variant's result manager, so switching
  // the object off stops both.
  manager.freeForAll = {Ref<SceneObject>(&solo.Object())};
  manager.teamMatch = {Ref<SceneObject>(&team.Object())};

  OnlineBattleRoyaleSoundManager& sounds = AddSoundManager(root);
  kit::Node canvas = kit::Canvas("BattleRoyaleCanvas", 10);
  OnlineBattleRoyaleUIManager& ui = canvas.object.Add<OnlineBattleRoyaleUIManager>();
  Screens screens{canvas.object, hud, solo, team};
  // Both takes its value as const, so the Refs are made here, from the objects that may still be
  // changed.
  Both(screens, &OBRCarInfoManager::soundManager, Ref<OnlineBattleRoyaleSoundManager>(&sounds));
  Both(screens, &OBRCarInfoManager::uiManager, Ref<OnlineBattleRoyaleUIManager>(&ui));
  Both(screens, &OBRCarInfoManager::kvdCanvas, Ref<SceneObject>(&hud));
  AddZoneHud(screens);
  // From here on, the order of the calls is the order of the screens on the canvas: the countdown
  // comes after the waiting screen, and the result after everything else.
  AddNotices(screens, ui);
  AddWaitingScreen(screens, back);
  AddCountdown(screens);
  AddSpectatorScreen(screens, teamResults, back);
  AddResultScreen(screens, soloResults, teamResults, back);
  // The city's minimap has no picture of the arena.
  if (Ref<SceneObject> minimap = hud.Find("MiniMap")) minimap->SetActive(false);
  // The driving controls come with the start.
  hud.SetActive(false);
}

}  // namespace

void AddBattleRoyale() {
  // Sounds and resources are registered before the scene, so every name the build loads is already
  // known by the time it can run.
  AddSounds();
  AddResources();
  SceneEntry entry;
  entry.sceneName = kScene;
  entry.displayName = "BATTLE ROYALE";
  entry.skipMode = SkipMode::Instant;
  AddSceneEntry(std::move(entry));
  // The name has to equal the entry's sceneName, hence the shared constant. The build function is
  // handed over here and not called, so registering creates no objects in a scene.
  Scenes::Register(kScene, BuildBattleRoyale);
}

}  // namespace zt
