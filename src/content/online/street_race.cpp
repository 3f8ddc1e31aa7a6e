#include "content/online/street_race.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "content/audio/menu_sounds.h"
#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/online/mission_places.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/core/triggers.h"
#include "game/data/database.h"
#include "game/online/freeroam/race_checkpoints.h"
#include "game/online/freeroam/racing_system.h"
#include "game/online/freeroam/random_music_play.h"
#include "game/online/net/local_car.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/network_views.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

constexpr int kSpots = 4;
constexpr float kSpotGap = 9;          ///< Metres between two spots of the row.
constexpr float kTrackLength = 1500;   ///< Metres a track runs at least, when the roads allow.
constexpr int kMostCheckpoints = 8;
constexpr int kStandingsRows = 6;
constexpr float kGateHeight = 4.5f;    ///< Metres.
const Color kRaceColour = Color::Hex(0x42CFC8);

// ---- pictures

/// Sprites of about `metres` across at scale 1: the checkpoints' parts are dressed at scale 1.5 and 0.4.
Asset<Sprite> GatePicture(std::string name, int width, int height, float metres,
                          std::function<void(Painter&)> paint) {
  Asset<Sprite> sprite = Sprite::Painted(width, height, std::move(paint), std::move(name));
  sprite->pixelsPerUnit = static_cast<float>(width) / metres;
  // Standing on the road.
  sprite->pivot = {0.5f, 0};
  return sprite;
}

void RegisterCheckpointPictures() {
  // The ring: an arch over the road, in the race's colour.
  Resources::Register<Sprite>("Checkpoint/check4", [] {
    return GatePicture("check4", 512, 256, 6, [](Painter& p) {
      p.MoveTo({24, 256}).LineTo({24, 70}).CurveTo({24, 20}, {74, 20}).LineTo({438, 20}).CurveTo({488, 20}, {488, 70});
      p.LineTo({488, 256});
      p.Stroke(Color::Hex(0x42CFC8), 30);
    });
  });
  // The arrows of an ordinary checkpoint: a band of chevrons, onwards.
  Resources::Register<Sprite>("Checkpoint/check2", [] {
    return GatePicture("check2", 512, 96, 8, [](Painter& p) {
      p.Rectangle({0, 0, 512, 96}, 20).Fill(Color::Hex(0x0F131A, 0.75f));
      for (int i = 0; i < 6; ++i) {
        const float x = 56 + i * 80.0f;
        p.Polyline({{x - 18, 24}, {x + 14, 48}, {x - 18, 72}}).Stroke(Color::Hex(0xFFB020), 14);
      }
    });
  });
  // The finish line's arrows: the same band in white.
  Resources::Register<Sprite>("Checkpoint/check1", [] {
    return GatePicture("check1", 512, 96, 8, [](Painter& p) {
      p.Rectangle({0, 0, 512, 96}, 20).Fill(Color::Hex(0x0F131A, 0.75f));
      for (int i = 0; i < 6; ++i) {
        const float x = 56 + i * 80.0f;
        p.Polyline({{x - 18, 24}, {x + 14, 48}, {x - 18, 72}}).Stroke(Color::Hex(0xF4F6FA), 14);
      }
    });
  });
  // The chequered flag of the finish.
  Resources::Register<Sprite>("Checkpoint/finish", [] {
    return GatePicture("finish", 512, 128, 20, [](Painter& p) {
      constexpr int kSquare = 32;
      for (int row = 0; row < 128 / kSquare; ++row) {
        for (int column = 0; column < 512 / kSquare; ++column) {
          const bool dark = (row + column) % 2 == 0;
          p.Rectangle({column * 1.0f * kSquare, row * 1.0f * kSquare, kSquare, kSquare})
              .Fill(dark ? Color::Hex(0x1C1E22) : Color::Hex(0xF4F6FA));
        }
      }
    });
  });
}

// ---- where

/// A place on a road: its middle, the way along it, and how wide it is.
struct Gate {
  Vec3 position{};
  Vec3 forward = kForward;
  float width = 10;
};

float LengthOf(const std::vector<Vec3>& line) {
  float length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += Distance(line[i - 1], line[i]);
  return length;
}

/// Share `t` of the road driven from junction `from`.
Gate GateOn(const RoadNetwork& city, int road, int from, float t) {
  std::vector<Vec3> line = city.TrimmedCentre(road);
  if (city.roads[road].to == from) std::reverse(line.begin(), line.end());
  float along = t * LengthOf(line);
  Gate gate;
  gate.width = 2 * city.roads[road].HalfWidth() + 2;
  for (size_t i = 1; i < line.size(); ++i) {
    const float piece = Distance(line[i - 1], line[i]);
    if (along <= piece || i + 1 == line.size()) {
      const Vec3 direction = Normalized(line[i] - line[i - 1]);
      gate.position = line[i - 1] + direction * std::min(along, piece);
      gate.position.y = 0;
      gate.forward = Normalized(Vec3(direction.x, 0, direction.z));
      return gate;
    }
    along -= piece;
  }
  return gate;
}

bool Usable(const Road& road) { return !road.tunnel && road.kind != RoadKind::Promenade; }

/// Metres from the middle of the city that the start spots keep: the room's players arrive on the street there.
constexpr float kClearOfArrivals = 200;

/// The road of the start spots: a straight one near the middle of the city but off the street where the players
/// arrive, long enough for the row of spots, with roads going on from its end.
int StartRoad(const RoadNetwork& city) {
  const Vec3 middle{(city.min.x + city.max.x) / 2, 0, (city.min.y + city.max.y) / 2};
  int best = -1;
  float nearest = kInfinity;
  for (int r = 0; r < static_cast<int>(city.roads.size()); ++r) {
    const Road& road = city.roads[r];
    if (!Usable(road) || road.kind == RoadKind::Highway || road.centre.size() != 2) continue;
    const std::vector<Vec3> line = city.TrimmedCentre(r);
    if (LengthOf(line) < 100 || city.junctions[road.to].roads.size() < 3) continue;
    const float distance = Distance((line.front() + line.back()) * 0.5f, middle);
    if (distance < kClearOfArrivals) continue;
    if (distance < nearest) {
      nearest = distance;
      best = r;
    }
  }
  return best;
}

/// Checkpoints on from the start road's end: at every junction the roads go on by `turn(first step, choices)`, each
/// road taken once, until the track is long enough or leads nowhere new.
std::vector<Gate> Track(const RoadNetwork& city, int startRoad, bool turnFirst) {
  std::vector<Gate> gates{GateOn(city, startRoad, city.roads[startRoad].from, 0.92f)};
  std::set<int> used{startRoad};
  int road = startRoad;
  int junction = city.roads[startRoad].to;
  float length = LengthOf(city.TrimmedCentre(startRoad)) * 0.1f;
  while (length < kTrackLength && static_cast<int>(gates.size()) < kMostCheckpoints) {
    const Vec3 heading = -city.Leaving(road, junction);
    int next = -1;
    float bestScore = -kInfinity;
    for (int candidate : city.junctions[junction].roads) {
      if (used.count(candidate) || !Usable(city.roads[candidate])) continue;
      const Vec3 leaving = city.Leaving(candidate, junction);
      const float straight = Dot(heading, leaving);
      // Turning right: the leaving way lies to the right of the heading.
      const float right = heading.z * leaving.x - heading.x * leaving.z;
      const float score = turnFirst && gates.size() == 1 ? right : straight;
      if (score > bestScore) {
        bestScore = score;
        next = candidate;
      }
    }
    if (next < 0) break;
    used.insert(next);
    gates.push_back(GateOn(city, next, junction, 0.5f));
    length += LengthOf(city.TrimmedCentre(next));
    junction = city.roads[next].from == junction ? city.roads[next].to : city.roads[next].from;
    road = next;
  }
  return gates;
}

// ---- what

SceneObject& AddSprite(SceneObject& parent, std::string name, bool enabled = true) {
  SceneObject& part = parent.AddChild(std::move(name));
  SpriteRenderer& sprite = part.Add<SpriteRenderer>();
  sprite.castShadows = false;
  sprite.SetEnabled(enabled);
  return part;
}

/// A checkpoint: a trigger across the road, its arrows and its ring (two children); the finish line has five (the
/// arrows and the ring, shown once it is the player's turn, the arch, the flag with its banner and the caption).
SceneObject& AddCheckpoint(SceneObject& track, RaceCheckpointSystem& system, const Gate& gate, bool last,
                           int number) {
  SceneObject& checkpoint = track.AddChild(last ? "FinalCheckpoint" : "Checkpoint" + std::to_string(number),
                                           gate.position, LookRotation(gate.forward));
  checkpoint.SetLayer(layer::kIgnoreRaycast);
  checkpoint.Add<BoxCollider>(Vec3(gate.width, kGateHeight, 3), Vec3(0, kGateHeight / 2, 0)).SetTrigger(true);
  RaceCheckpoint& point = checkpoint.Add<RaceCheckpoint>();
  point.rCheckpointSystem = &system;
  point.finish = last;
  if (!last) {
    SceneObject& arrows = AddSprite(checkpoint, "Arrows");
    arrows.SetLocalPosition({0, kGateHeight + 0.6f, 0});
    AddSprite(checkpoint, "Ring");
    return checkpoint;
  }
  SceneObject& arrows = AddSprite(checkpoint, "Arrows", false);
  arrows.SetLocalPosition({0, kGateHeight + 0.6f, 0});
  AddSprite(checkpoint, "Ring", false);
  AddSprite(checkpoint, "Arch");
  // The flag over the road, with a banner under it that lights up once it is the player's turn.
  SceneObject& flag = AddSprite(checkpoint, "Flag");
  flag.SetLocalPosition({0, kGateHeight + 0.2f, 0});
  MeshBuilder banner;
  // Drawn at the flag's scale of 0.4.
  banner.SetColor(colors::kWhite).Box({0, -0.4f, 0}, {gate.width * 2.2f, 0.5f, 0.3f});
  flag.Add<MeshRenderer>(banner.Build("FinishBanner"), Material::Emissive(kRaceColour, kRaceColour)).SetEnabled(false);
  SceneObject& caption = checkpoint.AddChild("Caption");
  caption.Add<WorldText>("FINISH", 1.4f).castShadows = false;
  return checkpoint;
}

/// A start spot: a painted bay at the kerb and its trigger, with a post that can be seen from down the road.
SceneObject& AddSpot(SceneObject& parent, RacingSystem& race, const Spot& spot, int id) {
  SceneObject& object = parent.AddChild("Spot" + std::to_string(id), spot.position, spot.Rotation());
  object.SetLayer(layer::kIgnoreRaycast);
  object.Add<BoxCollider>(Vec3(2.6f, 2, 4.5f), Vec3(0, 1, 0)).SetTrigger(true);
  RaceSpot& race_spot = object.Add<RaceSpot>();
  race_spot.rSystem = &race;
  race_spot.spotID = id;
  MeshBuilder bay;
  bay.SetColor(kRaceColour);
  for (float side : {-1.3f, 1.3f}) bay.Floor({side, 0.03f, 0}, {0.2f, 5});
  bay.Floor({0, 0.03f, 2.4f}, {2.8f, 0.2f});
  bay.Floor({0, 0.03f, -2.4f}, {2.8f, 0.2f});
  AddMesh(object, "Bay", bay.Build("RaceSpotBay"), Material::Unlit(kRaceColour)).castShadows = false;
  AddBeacon(object, kRaceColour, 1.2f, 6);
  SceneObject& number = object.AddChild("Number", Vec3(0, 3.2f, 0));
  WorldText& label = number.Add<WorldText>(std::to_string(id), 0.9f, kRaceColour);
  label.castShadows = false;
  return object;
}

struct CityRaceParts {
  std::string scene;
  RacingSystem::CityRace race;
};

CityRaceParts AddCity(SceneObject& parent, RacingSystem& race, const RoadNetwork& city, int firstSpotId) {
  CityRaceParts parts{city.name, {}};
  SceneObject& root = parent.AddChild(city.name);
  parts.race.root = &root;
  const int startRoad = StartRoad(city);
  if (startRoad < 0) {
    Log::Error("No road for the street race in {}", city.name);
    return parts;
  }
  SceneObject& spots = root.AddChild("RaceSpots");
  const float length = LengthOf(city.TrimmedCentre(startRoad));
  for (int i = 0; i < kSpots; ++i) {
    const float t = (length * 0.35f + i * kSpotGap) / length;
    Spot spot = KerbSpot(city, startRoad, t);
    // A car parks 2 m short of its spot along z: the spot stands that far the other way, so the car is in the lane.
    spot.position.z += 2;
    parts.race.raceSpots.emplace_back(&AddSpot(spots, race, spot, firstSpotId + i));
  }
  for (int level = 0; level < 2; ++level) {
    SceneObject& track = root.AddChild("Track" + std::to_string(level + 1));
    RaceCheckpointSystem& system = track.Add<RaceCheckpointSystem>();
    system.rSystem = &race;
    const std::vector<Gate> gates = Track(city, startRoad, level == 1);
    for (size_t i = 0; i < gates.size(); ++i) {
      SceneObject& checkpoint = AddCheckpoint(track, system, gates[i], i + 1 == gates.size(), static_cast<int>(i));
      system.raceCheckpoints.emplace_back(&checkpoint);
    }
    track.SetActive(false);
    parts.race.levels.emplace_back(&track);
  }
  return parts;
}

// ---- screens

void AddBanner(RacingSystem& race, SceneObject& canvas) {
  // Under the driving screen's top row of buttons.
  kit::Node banner = kit::Panel(canvas, "RaceStartBanner", kit::Flow::Row, {900, 100}).Place({0.5f, 1}, {0, -240});
  kit::Icon(banner, kit::icons::kTimer, 56, kit::palette::kAccent);
  kit::Node text = kit::Value(banner, "Text", "", kit::metrics::kHeadingSize);
  text.Grow();
  if (Ref<LangText> lang = text.object.Get<LangText>()) lang->ignore = true;
  race.Last15UI = &banner.object;
  banner.object.SetActive(false);
}

/// The race's two tunes, each over the city's own music, which pauses while one plays.
void AddRaceMusic(RacingSystem& race, RaceCountdown& count, SceneObject& services) {
  const std::vector<std::string>& tracks = CityMusicTracks();
  // The city's music comes later in the scene: it is looked up when a tune starts or ends.
  const auto cityMusic = [holder = Ref<SceneObject>(&services)] {
    const Ref<SceneObject> city = holder ? holder->Find("RandomMusicPlay") : Ref<SceneObject>();
    return city ? city->Get<RandomMusicPlay>() : Ref<RandomMusicPlay>();
  };
  for (const std::string& track : {tracks.front(), tracks.back()}) {
    SceneObject& music = services.AddChild("RaceMusic");
    AudioSource& source = music.Add<AudioSource>();
    source.SetClip(Resources::Load<AudioClip>(track));
    source.SetVolume(0.35f);
    source.loop = true;
    source.playOnEnable = true;
    music.Add<TriggerOnEnable>().OnTriggered.Bind([cityMusic, source = Ref<AudioSource>(&source)] {
      source->mute = Database::Instance().MuteMusic();
      if (Ref<RandomMusicPlay> other = cityMusic()) other->StopMusics();
    });
    music.Add<TriggerOnDisable>().OnTriggered.Bind([cityMusic] {
      if (Ref<RandomMusicPlay> other = cityMusic()) other->Resume();
    });
    music.SetActive(false);
    race.raceMusic.emplace_back(&music);
  }
  count.music1 = race.raceMusic[0];
  count.music2 = race.raceMusic[1];
}

void AddCancelButton(RacingSystem& race, SceneObject& canvas) {
  kit::ButtonNode cancel = kit::Button(canvas, "CANCEL RACE", kit::Danger, kit::icons::kClose);
  cancel.object.SetName("CancelRace");
  cancel.Place({0.5f, 0}, {0, 300}).Width(420);
  cancel.OnClick(race, &RacingSystem::CancelRace);
  race.cancelRaceButton = &cancel.object;
  cancel.object.SetActive(false);
}

void AddStandings(RacingSystem& race, SceneObject& canvas) {
  kit::ModalNode panel = kit::Modal(canvas, "RaceStandings", "STANDINGS", {760, 760}, true);
  RaceStandings& standings = panel.root.Add<RaceStandings>();
  static const char* const kPlaces[] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH"};
  kit::Node rows = kit::Group(panel, "Rows", kit::Flow::Column, 12);
  rows.Grow();
  for (int i = 0; i < kStandingsRows; ++i) {
    kit::Node row = kit::Panel(rows, "Row" + std::to_string(i + 1), kit::Flow::Row, {-1, 78});
    // The name is the row's first child.
    kit::Node name = kit::Value(row, "Name", "", kit::metrics::kHeadingSize);
    name.Grow();
    if (Ref<LangText> lang = name.object.Get<LangText>()) lang->ignore = true;
    kit::Label(row, kPlaces[i], kit::metrics::kBodySize, i == 0 ? kit::palette::kAccent : kit::palette::kTextMuted)
        .Width(110);
    standings.standings.emplace_back(&row.object);
    row.object.SetActive(false);
  }
  kit::Button(panel, "OK", kit::Primary, kit::icons::kCheck).OnClick([root = Ref<SceneObject>(panel.root)] {
    root->SetActive(false);
  });
  race.rStandings = &standings;
  panel.root.SetActive(false);
}

}  // namespace

void AddStreetRace(SceneObject& services, SceneObject& canvas) {
  RegisterCheckpointPictures();
  SceneObject& object = services.AddChild("RacingSystem");
  // A scene view: the race's calls reach this component on every client.
  object.Add<realtime::NetworkView>().SetSceneViewId(RacingSystem::kViewId);
  RacingSystem& race = object.Add<RacingSystem>();
  SceneObject& world = services.AddChild("StreetRaces");
  int firstSpotId = 1;
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) {
    CityRaceParts parts = AddCity(world, race, city, firstSpotId);
    firstSpotId += kSpots;
    race.cities[parts.scene] = std::move(parts.race);
  }
  AddBanner(race, canvas);
  RaceCountdown& count = AddStreetRaceCountdown(canvas);
  race.countdownPanel = count;
  AddRaceMusic(race, count, services);
  AddCancelButton(race, canvas);
  AddStandings(race, canvas);
}

}  // namespace zt

namespace zt {

RaceCountdown& AddStreetRaceCountdown(SceneObject& canvas) {
  kit::Node panel = kit::Group(canvas, "RaceCountdown", kit::Flow::Free, 0);
  // Below the own car's name plate, over the road ahead.
  panel.Size({340, 340}).Place({0.5f, 0.5f}, {0, -30});
  RaceCountdown& count = panel.object.Add<RaceCountdown>();
  // The figure's disc and ring, with the count written over it.
  kit::Node disc = kit::Picture(panel, "Disc", kit::parts::CountdownFigure("", false, "RaceCountdownDisc"));
  disc.Size({340, 340}).Place({0.5f, 0.5f});
  kit::Node figure = kit::Label(disc, "", 170, kit::palette::kText);
  figure.Size({320, 320}).Place({0.5f, 0.5f});
  Ref<Text> text = figure.object.Get<Text>();
  text->alignment = TextAnchor::MiddleCenter;
  if (Ref<LangText> lang = figure.object.Get<LangText>()) lang->ignore = true;
  UiTween& tween = disc.object.Add<UiTween>();
  tween.scale = {.enabled = true, .closed = {1.5f, 1.5f}, .opened = {1, 1}};
  tween.duration = 0.25f;
  count.countdownText = text;
  count.countdownTextAnimation = tween;
  // Starts the local car's engine, should it be off: a click on a running engine changes nothing.
  Button& engine = panel.object.AddChild("StartEngine").Add<Button>();
  engine.onClick.Bind([] {
    if (Ref<KVD_CarControllerV3> car = local_car::Controller(); car && !car->engineRunning) car->StartEngine();
  });
  count.startEngineButton = engine;
  // A second a figure: 3, 2, 1 and "GO!"; the engine and the tune at once.
  Animator& animation = panel.object.Add<Animator>();
  const Ref<RaceCountdown> self = count;
  AnimationState clip{.name = "Count", .seconds = RaceCountdown::kFrom + 1.0f};
  clip.cues.push_back({0, [self] { self->StartEngingInvoke(); }});
  clip.cues.push_back({0, [self] { self->StartRacingMusic(); }});
  for (int i = 0; i <= RaceCountdown::kFrom; ++i) {
    clip.cues.push_back({i / clip.seconds, [self] { self->AnimEvent(); }});
  }
  animation.states.push_back(std::move(clip));
  panel.object.SetActive(false);
  return count;
}

}  // namespace zt
