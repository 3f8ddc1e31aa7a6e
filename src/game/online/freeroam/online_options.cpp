/*
 * Switches the options panel's tabs, fills in the lobby's username and rewinds a horizontal list.
 */
#include "game/online/freeroam/online_options.h"

#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/ui/widgets/shown.h"

namespace zt {

void OnlineOptionFields::OpenObjects() const {
  Show(MainPanel, true);
  Show(SelectBorder, true);
}

void OnlineOptionFields::CloseObjects() const {
  Show(MainPanel, false);
  Show(SelectBorder, false);
}

void OnlineGameSettings::ChangeOptions(OnlineOptionsType type) {
  // Closing all first leaves no earlier page open beside the chosen one. `find` adds no empty tab
  // for an unknown type, as `operator[]` would.
  for (const auto& [kind, fields] : options) fields.CloseObjects();
  if (auto chosen = options.find(type); chosen != options.end()) chosen->second.OpenObjects();
}

void MultiplayerLobbyUi::OnEnable() {
  if (usernameText) usernameText->text = Database::Instance().Username();
}

void ResetLevelScroll::ResetScroll() {
  if (scroll) scroll->SetHorizontalNormalizedPosition(0);
}

}  // namespace zt
