/*
 * Keeps the list of defined achievements in process memory and their progress as one JSON object
 * in the preferences, a number per id. Loading and reporting both go by the defined list, so
 * definitions must be set first: until then no state comes back and each report is refused.
 */
#include "platform/device/achievements.h"

#include <algorithm>

#include "engine/base/json.h"
#include "engine/prefs/prefs.h"

namespace zt {

namespace {

constexpr const char* kKey = "LocalAchievements";

std::vector<AchievementDescription>& Defined() {
  static std::vector<AchievementDescription> defined;
  return defined;
}

}  // namespace

void Achievements::Define(std::vector<AchievementDescription> descriptions) { Defined() = std::move(descriptions); }

const std::vector<AchievementDescription>& Achievements::LoadDescriptions() { return Defined(); }

std::vector<AchievementState> Achievements::LoadStates() {
  const Json stored = Json::TryParse(Prefs::GetString(kKey, "{}")).value_or(Json::Object{});
  std::vector<AchievementState> states;
  for (const AchievementDescription& description : Defined()) {
    AchievementState state{description.id};
    const Json& percent = stored[description.id];
    if (percent.IsNumber()) state.percent = std::clamp(percent.AsFloat(), 0.0f, 100.0f);
    // Derived on each load from the clamped percentage; only the number is stored.
    state.unlocked = state.percent >= 100;
    states.push_back(state);
  }
  return states;
}

bool Achievements::Report(const std::string& id, float percent) {
  const bool known =
      std::any_of(Defined().begin(), Defined().end(), [&](const AchievementDescription& d) { return d.id == id; });
  // The negated comparison also refuses NaN, which `percent < 0` would let through.
  if (!known || !(percent >= 0)) return false;
  Json stored = Json::TryParse(Prefs::GetString(kKey, "{}")).value_or(Json::Object{});
  if (!stored.IsObject()) stored = Json::Object{};
  const float before = stored[id].IsNumber() ? stored[id].AsFloat() : 0;
  // With 40 stored, a report of 25 keeps 40 and one of 130 stores 100.
  stored.Set(id, std::min(100.0f, std::max(before, percent)));
  Prefs::SetString(kKey, stored.Dump());
  return true;
}

}  // namespace zt
