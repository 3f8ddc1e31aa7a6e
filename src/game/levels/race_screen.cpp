#include "game/levels/race_screen.h"

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/levels/racing_level.h"
#include "game/levels/start_point_script.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

constexpr const char* kCounts[] = {"3", "2", "1", "GO!"};

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

constexpr float kFarOff = 20;  ///< Metres off the segment last found beyond which a car is looked for anew.

float SegmentOff(Vec3 a, Vec3 b, Vec3 at) {
  a = Flat(a);
  const Vec3 ab = Flat(b) - a;
  const float length2 = Dot(ab, ab);
  const float t = length2 > 1e-6f ? Clamp(Dot(Flat(at) - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return Length(Flat(at) - (a + ab * t));
}

/// `RacePosition::Along` over the segments `first` to `end`.
float AlongWithin(const std::vector<Vec3>& route, Vec3 at, int first, int end, int& from) {
  float start = 0;  // Metres along the route to the start of segment `i`.
  for (int i = 0; i < first; ++i) start += Length(Flat(route[i + 1] - route[i]));
  float best = kInfinity, bestAlong = 0;
  for (int i = first; i <= end; ++i) {
    const Vec3 a = Flat(route[i]), ab = Flat(route[i + 1]) - a;
    const float length = Length(ab);
    if (length > 1e-3f) {
      float t = Dot(Flat(at) - a, ab) / (length * length);
      t = std::min(t, 1.0f);
      if (i > 0) t = std::max(t, 0.0f);
      const float off = Length(Flat(at) - (a + ab * std::max(t, 0.0f)));
      if (off < best) {
        best = off;
        bestAlong = start + t * length;
        from = i;
      }
    }
    start += length;
  }
  return bestAlong;
}

}  // namespace

void LevelRaceCountdown::OnStart() {
  if (text) text->Object().SetActive(false);
}

void LevelRaceCountdown::Count() {
  if (!text) return;
  const int index = shown % 4;
  ++shown;
  // The figures read the same in every language.
  text->text = index == 3 ? LanguageHandler::GetString(kCounts[index]) : kCounts[index];
  text->Object().SetActive(true);
  CancelCalls("Hide");
  if (index == 3) {
    shown = 0;
    CallAfter("Hide", goSeconds, [this] { text->Object().SetActive(false); });
  }
}

float RacePosition::Along(const std::vector<Vec3>& route, Vec3 at, int& from) {
  if (route.size() < 2) return 0;
  const int last = static_cast<int>(route.size()) - 2;
  const float near = AlongWithin(route, at, std::clamp(from - 2, 0, last), std::clamp(from + 10, 0, last), from);
  // A car put back elsewhere, as the rivals are after a continue, is looked for along the whole route.
  if (SegmentOff(route.at(from), route.at(from + 1), at) < kFarOff) return near;
  return AlongWithin(route, at, 0, last, from);
}

void RacePosition::OnUpdate() {
  if (!race) race = FindComponent<RacingManager>();
  if (!race || !race->startPointScript || !race->startPointScript->bus || !text) return;
  // The place that decided the race stays on the screen.
  if (race->startPointScript->IsOver()) return;
  if (route_.empty()) {
    if (!race->waypointsContainer.empty() && race->waypointsContainer.front()) {
      for (const Ref<SceneObject>& point : race->waypointsContainer.front()->waypoints) {
        if (point) route_.push_back(point->Position());
      }
    }
    if (route_.size() < 2) {
      route_.clear();
      for (const Ref<SceneObject>& checkpoint : race->checkpoints) route_.push_back(checkpoint->Position());
    }
    segments_.assign(race->aiCarController.size() + 1, 0);
  }
  const float player = Along(route_, race->startPointScript->bus->Position(), segments_.at(0));
  int ahead = 0;
  for (size_t i = 0; i < race->aiCarController.size(); ++i) {
    const Ref<KVD_CarControllerV3>& rival = race->aiCarController[i];
    if (rival && Along(route_, rival->Object().Position(), segments_.at(i + 1)) > player) ++ahead;
  }
  // Written only when it changes: a frame of the race allocates nothing.
  if (ahead + 1 == position && written_) return;
  written_ = true;
  position = ahead + 1;
  text->text = fmt::format("{}/{}", position, race->aiCarController.size() + 1);
}

}  // namespace zt
