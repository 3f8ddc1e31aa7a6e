/*
 * Searches for players by name, lists the matches and sends friend or clan invitations from the
 * rows. A search clears the old rows, waits for the answer and fills one pooled row per match.
 * Since those rows are reused, their filling must reset whatever an earlier player left behind. A
 * sent friend invitation travels back through the shared `inviteSent` event, which the search
 * screen uses to note the name and show its notice.
 */
#include "game/social/search_add_player.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/clan_records.h"
#include "game/backend/social_records.h"
#include "game/core/object_pooler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_level.h"
#include "game/social/friend_panel.h"
#include "game/ui/widgets/grid_layout_size_fitter.h"
#include "game/core/language_handler.h"

namespace zt {

// ---- SearchAddSent

void SearchAddSent::SentCallback(const std::string& name) {
  Object().SetActive(true);
  if (invitedText) {
    // The name is another player's text, so its markup is not interpreted.
    invitedText->richText = false;
    invitedText->text = "\"" + name + "\"";
  }
}

// ---- SearchAddPlayer

void SearchAddPlayer::OnWake() {
  if (gridRect) gridSizeFitter = gridRect->Get<GridLayoutSizeFitterComponent>();
}

// Subscribed only while enabled. The matching RemoveAll keeps repeated enabling from handling one
// invitation several times.
void SearchAddPlayer::OnEnable() { inviteSent.Add(this, &SearchAddPlayer::InviteSent); }
void SearchAddPlayer::OnDisable() { inviteSent.RemoveAll(this); }

void SearchAddPlayer::EnableUiObjects(bool hint, bool waiting) {
  if (infoTxtGO) infoTxtGO->SetActive(hint);
  if (waitingGO) waitingGO->SetActive(waiting);
}

void SearchAddPlayer::SearchPlayers() {
  const std::string typed = pName ? pName->GetText() : std::string();
  // Only the test uses the trimmed text; the request carries the name as typed. A blank search
  // brings up the hint and leaves earlier results in place.
  if (Trim(typed).empty()) {
    EnableUiObjects(true, false);
    return;
  }
  // Old rows go before the request is sent, so they are not taken for results of the new search.
  Reset();
  if (waitingGO) waitingGO->SetActive(true);
  if (infoTxtGO) infoTxtGO->SetActive(false);
  API::EmitSearchPlayer(SearchPlayerRequest(typed))
      .Then(this,
            [this](const SearchPlayerResponse& answer) {
              if (!answer.Success()) {
                Log::Info("response failed.");
                return;
              }
              if (answer.searchDt.empty()) {
                EnableUiObjects(true, false);
                return;
              }
              EnableUiObjects(false, false);
              InitializePanels(answer.searchDt);
            })
      .Catch([](const std::exception& error) { Log::Info("The search was not sent: {}", error.what()); });
}

void SearchAddPlayer::InitializePanels(const std::vector<OVFriendPlayerData>& datas) {
  const Database& profile = Database::Instance();
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  for (size_t ind = 0; ind < datas.size(); ++ind) {
    const OVFriendPlayerData& entry = datas[ind];
    // The player is left out of the results, whether matched by name or by id.
    if (entry.username == profile.Username() || entry.idnumber == profile.IdNumber()) continue;
    // Without a pooler no row can be made, and the entry is skipped.
    Ref<SceneObject> row = pooler ? pooler->Instantiate(searchPoolName, gridRect) : Ref<SceneObject>();
    if (!row) continue;
    row->SetLocalScale({1, 1, 1});
    // The index is the entry's place in the answer, counting skipped entries too.
    if (Ref<SearchedPlayerPanel> panel = row->Get<SearchedPlayerPanel>()) panel->Initialize(entry, static_cast<int>(ind));
    if (gridSizeFitter) gridSizeFitter->Add(*row);
    // Remembered so that Reset can hand the row back to the same pool.
    rows_.push_back(row);
  }
  Log::Info("Searched players: {}", ToJson(datas).Dump());
}

void SearchAddPlayer::Reset() {
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  for (const Ref<SceneObject>& row : rows_) {
    if (!row) continue;
    if (pooler) {
      pooler->RemoveToPool(searchPoolName, *row);
    } else {
      // With no pooler left to take the row back, it is destroyed instead.
      row->Destroy();
    }
  }
  rows_.clear();
  if (gridSizeFitter) gridSizeFitter->Clean(false);
}

void SearchAddPlayer::InviteSent(const std::string& name) {
  sendeds.push_back(name);
  if (searchAddSent) searchAddSent->SentCallback(name);
}

// ---- SearchedPlayerPanel

void SearchedPlayerPanel::Initialize(const OVFriendPlayerData& data, int ind) {
  // An exception is logged and ends the filling of this row only; InitializePanels goes on with
  // the next entry.
  try {
    if (lvlTxt) lvlTxt->text = LanguageHandler::LevelText(PlayerLevel().CalculateLevel(data.Xp));
    if (nameTxt) {
      nameTxt->richText = false;
      nameTxt->text = data.username;
    }
    // Kept because both invitations identify the player by it later.
    idnumber = data.idnumber;
    Object().SetName("Found_" + data.username);
    if (playerIcon) {
      playerIcon->sprite = ProfileIcon(data.icon);
      playerIcon->SetEnabled(static_cast<bool>(playerIcon->sprite));
    }
    const std::vector<std::string> friends = ExternalDatabase::Instance().OVFriends();
    // Friends are matched by username, so a player already in the list gets a dimmed button that
    // cannot be pressed.
    InitializeButton(std::ranges::find(friends, data.username) != friends.end());
    if (clan) {
      // A reused row may still have its handler from an earlier filling; adding another would send
      // two invitations for one click.
      clan->onClick.RemoveAll(this);
      clan->onClick.Add(this, &SearchedPlayerPanel::InviteToClan);
      const ExternalDatabase& external = ExternalDatabase::Instance();
      const int rank = external.clanRank();
      // InviteToClan switches the button off, so a reused row needs it switched on again.
      clan->interactable = true;
      // Shown only to a clan member of rank 1 or 2.
      clan->Object().SetActive(!external.clanId().empty() && (rank == 1 || rank == 2));
    }
    if (mainImage) mainImage->color = ind % 2 == 1 ? color2 : color1;
  } catch (const std::exception& failure) {
    Log::Error("A search row was not filled: {}", failure.what());
  }
}

void SearchedPlayerPanel::InitializeButton(bool isFriended) {
  if (isFriended) {
    SetButtonProps(false, 0.5f);
    return;
  }
  SetButtonProps(true, 1);
  if (!inviteBut) return;
  inviteBut->onClick.RemoveAll(this);
  inviteBut->onClick.Add(this, &SearchedPlayerPanel::SendInvite);
}

void SearchedPlayerPanel::SetButtonProps(bool interactable, float alpha) {
  if (!inviteBut) return;
  inviteBut->interactable = interactable;
  // The fade applies to the canvas group found from the button upwards, so other widgets in that
  // group fade too.
  if (Ref<CanvasGroup> group = inviteBut->Object().GetInParents<CanvasGroup>()) group->alpha = alpha;
}

void SearchAddPlayer::SendFriendRequest(const std::string& username, const std::string& idnumber) {
  // Name and id are those of the invited player; icon, XP and subscription are the sender's own.
  const Database& profile = Database::Instance();
  API::Emit("FRE",
            ToJson(FriendReqInfo(username, idnumber, profile.CurrentIcon(), profile.Xp(), profile.Subscription())));
}

void SearchedPlayerPanel::SendInvite() {
  // Switched off before anything is sent, so a second click does not repeat the request.
  SetButtonProps(false, 0.5f);
  // The name is read back from the label, so the label must hold the plain username. The event is
  // raised before the request goes out, and the notice does not wait for the backend.
  const std::string name = nameTxt ? nameTxt->text : std::string();
  SearchAddPlayer::inviteSent.Raise(name);
  SearchAddPlayer::SendFriendRequest(name, idnumber);
}

void SearchedPlayerPanel::InviteToClan() {
  InviteClanRequest request;
  request.clanId = ExternalDatabase::Instance().clanId();
  request.invitedId = idnumber;
  // A failure is ignored, and the button goes off either way until the row is filled again.
  API::EmitInviteClanRequest(std::move(request)).Catch([](const std::exception_ptr&) {});
  if (clan) clan->interactable = false;
}

void SearchedPlayerPanel::OnDisable() {
  // Keeps a reused row from showing the previous player's icon; Initialize sets a new one.
  if (playerIcon) playerIcon->sprite = {};
}

}  // namespace zt
