/*
 * Decides when a set of scene triggers raise their events: by a date window, a chance,
 * alternation, a stored marker, a delay, a preference's text or the platform. Trigger is the entry
 * point, called directly or, for the TriggerBehaviour kinds, at the scene moment set in Method.
 * Some state lasts from one call to the next: the flip-flop's side, the once-only marker in the
 * stored custom parameters, and the delay's cancel flag. SetDatabaseValue raises nothing; it
 * writes preferences and switches the privacy panel.
 */
#include "game/core/triggers.h"

#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"

namespace zt {

namespace {

/// Throws for fields that form no calendar date and time.
DateTime CheckedDate(int year, int month, int day, int hour, int minute, int second) {
  static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Century years are leap only when divisible by 400: 2000 has a 29 February, 1900 does not.
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  // The month is tested before it indexes kDays, so 0 or 13 ends here and not in the array access.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > (month == 2 && !leap ? 28 : kDays.at(month - 1)) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    throw std::out_of_range("not a date and time");
  }
  return DateTime::FromDate(year, month, day, hour, minute, second);
}

}  // namespace

void TriggerByDateTime::Trigger() {
  const DateTime start = CheckedDate(BeforeYear, BeforeMonth, BeforeDay, BeforeHour, BeforeMinute, BeforeSecond);
  const DateTime end = CheckedDate(AfterYear, AfterMonth, AfterDay, AfterHour, AfterMinute, AfterSecond);
  const DateTime now = Clock::UtcNow();
  Log::Info("TriggerByDateTime {}", now.ToString());
  Log::Info("{}\n{}", start.ToString(), end.ToString());
  // Both ends are excluded. With the default fields start and end are the same moment, so nothing
  // fires until the window is set.
  if (end > now && now > start) OnTriggered.Raise();
}

void TriggerByPossibility::Trigger() {
  // A possibility of 0 cannot fire, because no draw is below 0.
  if (Rng().Range(0.0f, 1.0f) < TriggerPossibility) OnTriggered.Raise();
}

void TriggerFlipFlop::OnWake() {
  // The side changes as a listener of the events themselves, so raising OnFlip or OnFlop from
  // elsewhere also turns it over.
  OnFlip.Add(this, [this] { IsFlip = !IsFlip; });
  OnFlop.Add(this, [this] { IsFlip = !IsFlip; });
}

void TriggerFlipFlop::Trigger() {
  if (IsFlip) {
    OnFlip.Raise();
  } else {
    OnFlop.Raise();
  }
}

void TriggerOnceLifetime::Trigger() {
  if (Key.empty()) Log::Error("TriggerOnceLifetime Key Empty !!!");
  const std::string marker = "OnceLifetime" + Key;
  const Database::Strings stored = Database::Instance().StoredCustomParams();
  TriggeredBefore = std::find(stored.begin(), stored.end(), marker) != stored.end();
  if (TriggeredBefore) return;
  OnTriggered.Raise();
  SaveKey();
}

void TriggerOnceLifetime::SaveKey() {
  // The list is read again because listeners of OnTriggered ran since Trigger read it; writing
  // back the earlier copy would lose what they stored.
  Database::Strings stored = Database::Instance().StoredCustomParams();
  stored.push_back("OnceLifetime" + Key);
  Database::Instance().SetStoredCustomParams(stored);
}

void TriggerOverTime::Trigger() {
  // A call while the object goes away, such as the menu's bar disabled as its scene unloads, has nothing to wait on.
  if (!IsActiveAndEnabled()) return;
  StartRoutine(Wait(), "TriggerOverTime");
}

Routine TriggerOverTime::Wait() {
  if (RealTime) {
    co_await RealSeconds(Seconds);
  } else {
    // The namespace is spelled out because the member Seconds hides the function of the same name.
    co_await zt::Seconds(Seconds);
  }
  if (!Canceled) OnTriggered.Raise();
  Canceled = false;
}

void TriggerIfEqual::Trigger() {
  if (Prefs::GetString(Key, "") == Value) OnTriggered.Raise();
}

void TriggerByPlatform::Trigger() {
#if defined(__ANDROID__)
  onAndroid.Raise();
#elif defined(__APPLE__)
  onIos.Raise();
#endif
}

void SetDatabaseValue::CheckPrivacy() {
  if (privacyPanel) privacyPanel->SetActive(!Database::Instance().IsPrivacyPolicyAccepted());
}

void SetDatabaseValue::SetPrivacy() { Database::Instance().SetIsPrivacyPolicyAccepted(true); }
void SetDatabaseValue::SetInt(int v) { Prefs::SetInt(PrefsKey, v); }
void SetDatabaseValue::SetFloat(float v) { Prefs::SetFloat(PrefsKey, v); }
void SetDatabaseValue::SetString(std::string v) { Prefs::SetString(PrefsKey, v); }

}  // namespace zt
