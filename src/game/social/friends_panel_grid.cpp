/*
 * Builds the rows of the friends list from pooled objects and keeps them in step with the backend
 * while the list is enabled. Opening it fetches and stores the friends, then asks who is online;
 * that answer refreshes the standing rows and starts a routine that adds missing ones one by one.
 * A timer in the update repeats the online request and, less often, the whole fetch. The rows are
 * held in `fps`, while the presence cache and the names of removed friends are static and so
 * shared between lists. Rows come from TakeRow and leave through GiveBack.
 */
#include "game/social/friends_panel_grid.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/social_records.h"
#include "game/core/object_pooler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/online/net/city_lobbies.h"
#include "game/social/friend_panel.h"
#include "game/social/friend_requests.h"
#include "game/social/player_status.h"
#include "game/ui/widgets/dialog_box.h"
#include "game/ui/widgets/grid_layout_size_fitter.h"

namespace zt {

namespace {

/// The presence of an online friend as the cache holds it; one that does not read is an empty record.
PlayerStatus StatusOf(const std::string& idNumber) {
  const auto found = OVClientCallbacks::onlineFriendsFromSocket.find(idNumber);
  if (found == OVClientCallbacks::onlineFriendsFromSocket.end()) return {};
  try {
    return FromJson<PlayerStatus>(found->second);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// ---- FriendsPanelGridBase

void FriendsPanelGridBase::OnWake() {
  if (gridRect) grid = gridRect->Get<GridLayoutSizeFitterComponent>();
}

Ref<SceneObject> FriendsPanelGridBase::TakeRow() {
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  if (!pooler) return {};
  Ref<SceneObject> row = pooler->Instantiate(poolNameFr, gridRect);
  if (!row) return {};
  row->SetLocalScale({1, 1, 1});
  // GiveBack makes the matching Remove call, so a row that leaves the list by another way would
  // leave the fitter with one Add too many.
  if (grid) grid->Add(*row);
  return row;
}

void FriendsPanelGridBase::GiveBack(SceneObject& row) {
  if (grid) grid->Remove();
  if (Ref<ObjectPooler> pooler = ObjectPooler::Instance()) {
    pooler->RemoveToPool(poolNameFr, row);
  } else {
    // With no pooler to take the row back, it is destroyed instead of being left under the list.
    row.Destroy();
  }
}

void FriendsPanelGridBase::Reset() {
  for (const Ref<FriendPanelBase>& row : fps) {
    if (row) GiveBack(row->Object());
  }
  fps.clear();
}

// ---- FriendsPanelGrid

void FriendsPanelGrid::OnEnable() {
  RemoveFriend.Add(this, &FriendsPanelGrid::Remove);
  onFriendRemoved.Add(this, &FriendsPanelGrid::OnFriendRemoved);
  FriendRequestGrid::onRepliedFreq.Add(this, &FriendsPanelGrid::OnReplied);
  GetFriendsFromServer();
}

// Undoes the three subscriptions of OnEnable; without this a closed list would go on fetching and
// asking for confirmation, and reopening it would subscribe it again.
void FriendsPanelGrid::OnDisable() {
  RemoveFriend.RemoveAll(this);
  onFriendRemoved.RemoveAll(this);
  FriendRequestGrid::onRepliedFreq.RemoveAll(this);
}

void FriendsPanelGrid::OnReplied(const std::string&, bool accepted, const std::string&) {
  if (accepted) GetFriendsFromServer();
}

void FriendsPanelGrid::GetFriendsFromServer() {
  API::EmitGetFriends(GetFriendsRequest(Database::Instance().IdNumber()))
      .Then(this,
            [this](const GetFriendResponse& answer) {
              // A refused answer leaves the stored friends, the rows and the count as they were.
              if (!answer.Success()) return;
              Log::Info("Friendslist Arrived");
              ExternalDatabase::Instance().SetFriendInfos(answer.friendInfos);
              OVClientCallbacks::friendInfos = answer.friendInfos;
              GetFriendsUpdateUI();
              if (friendCountText) WriteFriendCount();
            })
      .Catch([](const std::exception& error) { Log::Info("The friends were not fetched: {}", error.what()); });
}

void FriendsPanelGrid::GetFriendsUpdateUI() {
  API::EmitOnlineFriends(Request())
      .Then(this,
            [this](const OnlineFriendsSocketResponse& answer) {
              // When the request is refused the old presence stays in the cache, and the rows are
              // still refreshed from it.
              if (answer.Success()) OVClientCallbacks::onlineFriendsFromSocket = answer.onlineFriends;
              OnOnlineFriends();
            })
      .Catch([](const std::exception& error) { Log::Error("ONLINE_FRIENDS failed: {}", error.what()); });
  // These two calls do not wait for the answer above: they redraw the standing rows from the
  // presence already cached.
  ClearOnlineFriends();
  OrderPanels();
}

void FriendsPanelGrid::OnOnlineFriends() {
  try {
    if (!ExternalDatabase::Instance().OVFriends().empty()) {
      OnUpdatedFriendList();
      OrderPanels();
    } else {
      Reset();
    }
  } catch (const std::exception& error) {
    Log::Error("The friends list was not refreshed: {}", error.what());
  }
}

void FriendsPanelGrid::OnUpdatedFriendList() {
  // Standing rows are brought up to date first; the routine started next adds rows only for
  // friends who lack one.
  if (!fps.empty()) RefreshPanelByServer();
  CreateFriendPanels();
  OrderPanels();
}

// Finds a row by the id number it cached, not by name, so a renamed friend is still recognised.
Ref<FriendPanel> FriendsPanelGrid::RowOf(const std::string& idNumber) const {
  for (const Ref<FriendPanelBase>& row : fps) {
    if (!row) continue;
    if (Ref<FriendPanel> panel = row->Object().Get<FriendPanel>(); panel && panel->cachedIdNumber == idNumber) {
      return panel;
    }
  }
  return {};
}

void FriendsPanelGrid::RefreshPanelByServer() {
  const std::vector<OVFriendPlayerData> stored = ExternalDatabase::Instance().FriendInfos();
  for (const auto& [id, presence] : OVClientCallbacks::onlineFriendsFromSocket) {
    if (Ref<FriendPanel> row = RowOf(id)) {
      // Being in the presence cache is not enough to count as online; IsFriendReallyOnline
      // decides, and the row's look, relay info and place all follow it.
      const bool online = OVClientCallbacks::IsFriendReallyOnline(id);
      row->setOnlineStatus(online);
      row->RefreshRelayInfo(online, false);
      row->UpdatePlayerState(StatusOf(id));
      if (online) row->Object().MoveToFirstSibling();
      continue;
    }
    const auto record = std::ranges::find(stored, id, &OVFriendPlayerData::idnumber);
    // An online id without a stored friend record gets no row, and neither does a friend removed
    // in this run.
    if (record == stored.end() || std::ranges::find(removeds, record->username) != removeds.end()) continue;
    CreatePanel(*record, static_cast<int>(fps.size()));
  }
}

void FriendsPanelGrid::CreateFriendPanels() {
  Log::Info("Creating friend panels");
  // Stops a build still under way, so that two routines never add rows side by side.
  StopRoutine("CreateSlowly");
  StartRoutine(CreateSlowly(ExternalDatabase::Instance().FriendInfos()), "CreateSlowly");
}

// The friends are taken by value because the routine outlives the call that starts it. With 7
// friends, x runs from 0 to 6: six waits of 0.09 seconds and one of 0.3, about 0.84 seconds in
// all.
Routine FriendsPanelGrid::CreateSlowly(std::vector<OVFriendPlayerData> friends) {
  for (size_t x = 0; x < friends.size(); ++x) {
    // A long list builds over several frames, the first rows quickest.
    co_await Seconds(x <= 5 ? 0.09 : 0.3);
    if (!friends[x].username.empty()) CreatePanel(friends[x], static_cast<int>(x));
    // Becomes true when as many names have had a row as there are friends, which lets OnUpdate ask
    // once more for presence. An empty list never enters the loop and leaves the flag alone.
    ready = friendsOnGrid_.size() == friends.size();
  }
}

void FriendsPanelGrid::CreatePanel(const OVFriendPlayerData& data, int i) {
  // A friend already listed keeps his row, which takes a new name or icon that the backend now gives him.
  if (Ref<FriendPanel> listed = RowOf(data.idnumber); listed && !data.idnumber.empty()) {
    if (listed->PlayerData.username != data.username || listed->PlayerData.icon != data.icon) {
      // The old name is read from the row here, so this must come before Initialize is given the
      // new record.
      std::ranges::replace(friendsOnGrid_, listed->PlayerData.username, data.username);
      listed->Initialize(data, i);
    }
    return;
  }
  if (std::ranges::find(friendsOnGrid_, data.username) != friendsOnGrid_.end()) return;
  if (std::ranges::find(removeds, data.username) != removeds.end()) return;
  const bool online = OVClientCallbacks::IsFriendReallyOnline(data.idnumber);
  // A party's list leaves offline friends out before a row is taken from the pool.
  if (forMatchmakingSystem && !online) return;
  Ref<SceneObject> object = TakeRow();
  if (!object) return;
  Ref<FriendPanel> row = object->Get<FriendPanel>();
  if (!row) return;
  row->forMatchmakingSystem = forMatchmakingSystem;
  row->Initialize(data, i);
  if (forMatchmakingSystem) {
    Log::Error("[FR ORDER] {}", i);
    // The size is read before this row joins `fps`: the first row sees 0 and gets the even
    // colours, the second sees 1 and gets the odd ones.
    const bool odd = fps.size() % 2 == 1;
    if (row->bg) row->bg->color = odd ? oddBg : evenBg;
    if (row->nameTxt) row->nameTxt->color = odd ? oddTxt : evenTxt;
  }
  row->RefreshRelayInfo(online, false);
  friendsOnGrid_.push_back(data.username);
  fps.emplace_back(row.Get());
  if (online) row->UpdatePlayerState(StatusOf(data.idnumber));
}

void FriendsPanelGrid::OnUpdate() {
  // `updated` latches, so this extra refresh does not repeat on every frame that `ready` stays
  // true.
  if (ready && !updated) {
    updated = true;
    GetFriendsUpdateUI();
  }
  UpdateTimer -= Clock::DeltaTime();
  // The timer keeps falling while the list is empty, so the first row to appear after it has run
  // out brings a refresh on the next update.
  if (UpdateTimer > 0 || fps.empty()) return;
  // `i_` counts timed refreshes. From 0 it passes 3 on the fifth one, which reloads the friends
  // and leaves it at 1; from then on every fourth refresh reloads, about every 20 seconds.
  if (i_ > 3) {
    GetFriendsFromServer();
    i_ = 0;
  }
  GetFriendsUpdateUI();
  UpdateTimer = 5;
  ++i_;
}

void FriendsPanelGrid::OrderPanels() {
  // Empty references must go first, because the sort and the loop below use each row without a
  // check.
  std::erase_if(fps, [](const Ref<FriendPanelBase>& row) { return !row; });
  const auto online = [](const Ref<FriendPanelBase>& row) {
    return OVClientCallbacks::IsFriendReallyOnline(row->cachedIdNumber);
  };
  // Sorts offline rows before online ones. With A offline, B online and C offline, `fps` becomes
  // A, C, B, and the list then shows B, C, A from top to bottom.
  std::ranges::stable_sort(fps, [&](const auto& a, const auto& b) { return !online(a) && online(b); });
  // Each row in turn goes to the top, so the online ones, moved last, stand above the rest.
  for (const Ref<FriendPanelBase>& row : fps) row->Object().MoveToFirstSibling();
  std::string order;
  for (const Ref<FriendPanel>& row : ShownRows()) order += (order.empty() ? "" : ", ") + row->PlayerData.username;
  // Logged only when the order differs from the last one, since this runs on every refresh.
  if (order != shownOrder_) Log::Info("The friends list shows: {}", order);
  shownOrder_ = order;
}

// Removes no row and no cached presence; it sets each row's online look again from
// IsFriendReallyOnline.
void FriendsPanelGrid::ClearOnlineFriends() {
  for (const Ref<FriendPanelBase>& row : fps) {
    if (!row) continue;
    if (Ref<FriendPanel> panel = row->Object().Get<FriendPanel>()) {
      panel->setOnlineStatus(OVClientCallbacks::IsFriendReallyOnline(panel->cachedIdNumber));
    }
  }
}

// The caller must have checked `friendCountText`. Twelve friends read "12 / 100".
void FriendsPanelGrid::WriteFriendCount() {
  friendCountText->text = std::to_string(OVClientCallbacks::friendInfos.size()) + " / " + std::to_string(kShownLimit);
}

void FriendsPanelGrid::Remove(const std::string& friendName) {
  if (!dBoxRemoveFree) return;
  // The removal is built now and copied into the dialog's callback, so a later change of
  // `idNumberForInvite` does not alter whom this confirmation removes. The row stays until
  // `onFriendRemoved` is raised.
  const Json removal = Json::Object{{"idnumber", idNumberForInvite}, {"username", friendName}};
  dBoxRemoveFree->Show([removal] { API::Emit("REMOVE_FRE", removal); }, {}, {}, " " + friendName, "REMOVE FRIEND?");
}

void FriendsPanelGrid::OnFriendRemoved(const std::string& friendName) {
  // The event carries only a name, so the row is found by the name it displays.
  const auto row = std::ranges::find_if(fps, [&](const Ref<FriendPanelBase>& panel) {
    return panel && panel->nameTxt && panel->nameTxt->text == friendName;
  });
  if (row == fps.end()) {
    Log::Error("No row of the removed friend {}", friendName);
    return;
  }
  GiveBack((*row)->Object());
  fps.erase(row);
  std::vector<OVFriendPlayerData> stored = ExternalDatabase::Instance().FriendInfos();
  std::erase_if(stored, [&](const OVFriendPlayerData& record) { return record.username == friendName; });
  ExternalDatabase::Instance().SetFriendInfos(stored);
  // Recorded before the fetch below, so that CreatePanel refuses this friend even if the answer
  // still lists him.
  removeds.push_back(friendName);
  Log::Info("Removed the friend {}", friendName);
  GetFriendsFromServer();
}

// Reads the children of `gridRect`, not `fps`, because `fps` runs from bottom to top after
// OrderPanels.
std::vector<Ref<FriendPanel>> FriendsPanelGrid::ShownRows() const {
  std::vector<Ref<FriendPanel>> rows;
  if (!gridRect) return rows;
  for (const Ref<SceneObject>& child : gridRect->Children()) {
    if (Ref<FriendPanel> row = child->Get<FriendPanel>(); row && child->ActiveSelf()) rows.push_back(row);
  }
  return rows;
}

// ---- FriendsTopPanelUI

void FriendsTopPanelUI::RefreshFriendsCount() {
  if (friendCount) friendCount->text = std::to_string(ExternalDatabase::Instance().OVFriends().size());
}

}  // namespace zt
