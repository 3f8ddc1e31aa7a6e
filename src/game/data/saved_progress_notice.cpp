#include "game/data/saved_progress_notice.h"

#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/servis_kontrol.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "platform/security/protected_store.h"

namespace zt {

void SavedProgressNotice::OnStart() {
  if (!panel || Database::ServerDataParsed) return;
  if (Prefs::OpeningNotice().empty()) {
    if (!ProtectedStore::OpeningNotice().empty() && !ServisKontrol::SignedInAnyNetwork()) {
      Show(ProtectedStore::kSignInLost);
    }
    return;
  }
  Show(kLost);
  PlayerManager::UserDataReceived.Add(this, &SavedProgressNotice::ProfileReceived);
}

void SavedProgressNotice::ProfileReceived() {
  if (!PlayerManager::isCloud || !Database::Conflict) return;
  Show(kRestored);
}

// The message translates itself when the panel opens, so it is opened afresh with the English text in it.
void SavedProgressNotice::Show(const char* english) {
  if (!panel) return;
  panel->SetActive(false);
  if (message) message->text = english;
  panel->SetActive(true);
}

}  // namespace zt
