/*
 * Drives an event panel from the sign-in state and the server information held in the external
 * database. Show is the hub: enabling, sign-in changes and retries all pass through it, and it
 * picks the offline view, the stored information or a new request. OnlineDisplay then sets the
 * widgets and starts the countdown, whose end leads back to a request.
 */
#include "game/traffic/navigation/traffic_mode_events.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/servis_kontrol.h"
#include "game/data/external_database.h"
#include "game/data/orvane_prefs.h"

namespace zt {

namespace {

constexpr const char* kSeenKey = "eventModeActive";  ///< "true" once the running event's announcement was closed.

// Switches only on a real change, so repeated refreshes do not activate an object that is already
// active.
void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void SetShown(const Ref<Text>& text, bool shown) {
  if (text) SetShown(Ref<SceneObject>(&text->Object()), shown);
}

// Both retry delays share this name, so one cancel in OnDisable covers either.
constexpr const char* kRetry = "FetchInfos";

}  // namespace

TrafficModeEventController::TrafficModeEventController()
    : finishDate(Clock::UtcNow().AddDays(1)), exDb(ExternalDatabase::Instance()) {}

void TrafficModeEventController::OnWake() {
  auto again = [this] {
    // The handlers stay registered while the panel is hidden; a change in that time needs no work,
    // since OnEnable runs Show anyway.
    if (IsActiveAndEnabled()) Show();
  };
  ServisKontrol::SignIn.Add(this, again);
  ServisKontrol::SignOut.Add(this, again);
}

void TrafficModeEventController::OnEnable() { Show(); }

void TrafficModeEventController::Show() {
  if (!ServisKontrol::SignedInAnyNetwork()) {
    // A pending retry may stay: it ends in Show, which checks the sign-in again.
    CancelCalls(updateTimer);
    if (mainButton) mainButton->interactable = false;
    SetShown(onlineComponents, false);
    SetShown(offlineComponents, true);
    return;
  }
  if (!exDb.infosFromServer().empty()) {
    OnlineDisplay();
  } else {
    FetchInfos();
  }
}

void TrafficModeEventController::OnDisable() {
  CancelCalls(updateTimer);
  CancelCalls(kRetry);
}

void TrafficModeEventController::FetchInfos() {
  // Signed in, the game may still be reaching the backend: it asks once the connection is open (the profile's
  // arrival usually brings the information first). A failed request leaves the panel as it was, and asks again a
  // little later.
  if (!API::IsOpen()) {
    // The retry goes through Show, so information that arrived during the wait is used without
    // another request.
    CallAfter(kRetry, 1, [this] { Show(); });
    return;
  }
  API::EmitGetInfos()
      .Then(Ref<const Tracked>(this),
            [this](const InfosResponse& reply) {
              exDb.SetInfosFromServer(reply.infos);
              OnlineDisplay();
            })
      .Catch(Ref<const Tracked>(this), [this](const std::exception_ptr&) {
        if (IsActiveAndEnabled() && ServisKontrol::SignedInAnyNetwork()) CallAfter(kRetry, 3, [this] { Show(); });
      });
}

DateTime TrafficModeEventController::EndDate() const {
  const ExternalDatabase::Infos infos = exDb.infosFromServer();
  if (infos.empty()) {
    Log::Error("The server information is missing");
    return Clock::UtcNow().AddDays(1);
  }
  const auto found = infos.find("event_time");
  // A missing or empty end time is accepted quietly; only text that cannot be parsed is logged.
  if (found == infos.end() || found->second.empty()) return Clock::UtcNow().AddDays(1);
  if (std::optional<DateTime> end = DateTime::Parse(found->second)) return *end;
  Log::Error("String '{}' was not recognized as a valid DateTime.", found->second);
  return Clock::UtcNow().AddDays(1);
}

void TrafficModeEventController::OnlineDisplay() {
  SetShown(offlineComponents, false);
  SetShown(onlineComponents, true);
  finishDate = EndDate();
  const ExternalDatabase::Infos infos = exDb.infosFromServer();
  const auto status = infos.find("event_status");
  isActive = status != infos.end() && status->second == "1";
  // Clearing the mark while no event runs lets the next event announce itself.
  if (!isActive) OrvanePrefs::SetString(kSeenKey, "false");
  SetShown(EndLAbel, isActive);
  if (mainButton) mainButton->interactable = isActive;
  SetShown(StartLabel, !isActive);
  SetShown(closeMode, !isActive);
  if (modeNotification && isActive && OrvanePrefs::GetString(kSeenKey, "false") == "false") {
    modeNotification->SetActive(true);
  }
  // This method runs again after each enable, sign-in and reply, so the earlier countdown is
  // cancelled before a new one starts.
  CancelCalls(updateTimer);
  CallEvery(updateTimer, 0.5f, 1, [this] { UpdateTimer(); });
}

void TrafficModeEventController::Write(const Ref<Text>& text, int value) {
  // Compares numbers, not text: 7 is written as "07", and the next call with 7 leaves it alone.
  if (!text || ParseInt(text->text) == value) return;
  text->text = (value <= 9 ? "0" : "") + std::to_string(value);
}

void TrafficModeEventController::UpdateTimer() {
  const DateTime now = Clock::UtcNow();
  if (finishDate > now) {
    const TimeSpan left = finishDate - now;
    // With 1 day, 2 hours, 5 minutes and 9 seconds left, the fields read 02, 05 and 09; the day is
    // not shown.
    Write(HH, left.Hours());
    Write(MM, left.Minutes());
    Write(SS, left.Seconds());
    return;
  }
  // Stopped before asking, so the ticks do not send further requests while the reply is on its
  // way; the reply starts the countdown again through OnlineDisplay.
  CancelCalls(updateTimer);
  FetchInfos();
}

void TrafficModeEventController::CloseModeNotification() {
  if (!modeNotification || !modeNotification->ActiveSelf()) return;
  modeNotification->SetActive(false);
  OrvanePrefs::SetString(kSeenKey, "true");
}

}  // namespace zt
