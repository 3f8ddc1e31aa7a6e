/*
 * Runs the clock of the match search: starting notes the time and sets up a repeating call, which
 * rewrites the two texts from the time passed until the search stops or the component is disabled.
 */
#include "game/online/battleroyale/obr_menu_lobby_ui.h"

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"

namespace zt {

namespace {

constexpr const char* kTiming = "Timing";

void SetIfChanged(const Ref<Text>& text, int value) {
  if (!text) return;
  // Padded to two digits: 7 shows as "07".
  const std::string shown = fmt::format("{:02}", value);
  if (text->text != shown) text->text = shown;
}

}  // namespace

void OBRMenuLobbyUI::StartSearchingUI() {
  searching_ = true;
  if (searchObj) searchObj->SetActive(true);
  start_ = Clock::LocalNow();
  // Without this, a second start would leave two repeating calls running.
  CancelCalls(kTiming);
  // The first repeat comes only after kRefresh, so the old search's time is cleared here.
  SetIfChanged(minute, 0);
  SetIfChanged(second, 0);
  CallEvery(kTiming, kRefresh, kRefresh, [this] { Timing(); });
}

void OBRMenuLobbyUI::StopSearchingUI() {
  searching_ = false;
  if (searchObj) searchObj->SetActive(false);
  CancelCalls(kTiming);
}

void OBRMenuLobbyUI::OnDisable() { StopSearchingUI(); }

void OBRMenuLobbyUI::Timing() {
  const TimeSpan passed = Clock::LocalNow() - start_;
  SetIfChanged(minute, passed.Minutes());
  SetIfChanged(second, passed.Seconds());
}

}  // namespace zt
