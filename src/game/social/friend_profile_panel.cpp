/*
 * Opens a player's profile from a backend answer and builds the list of friends' profile rows from
 * the stored friend infos. Enabling the grid starts a routine that adds rows one by one with short
 * pauses, and CreatePanel skips names already on the grid. Reset stops that routine, gives the
 * rows back and forgets their names.
 */
#include "game/social/friend_profile_panel.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/backend/api.h"
#include "game/backend/social_records.h"
#include "game/core/object_pooler.h"
#include "game/data/external_database.h"
#include "game/social/profile_openers.h"
#include "game/social/profile_view.h"
#include "game/ui/widgets/grid_layout_size_fitter.h"

namespace zt {

namespace {

// The result is cached in the shared static; when no handler is found it stays empty and the next
// call searches again.
void FindProfileParent() {
  if (FriendProfilePanel::profileParent) return;
  if (Ref<ProfileHandler> handler = FindComponent<ProfileHandler>(Inactive::Include)) {
    FriendProfilePanel::profileParent = Ref<SceneObject>(&handler->Object());
  }
}

}  // namespace

void FriendProfilePanel::OnStart() { FindProfileParent(); }

// The callbacks hold nothing of the row that was pressed, so the answer can be shown after that
// row is gone.
void FriendProfilePanel::ShowProfile(const std::string& idnum) {
  API::EmitWhoIsThisPerson(WhoIsThisPersonRequest(idnum))
      .Then([](const WhoIsThisPersonResponse& answer) {
        if (!answer.Success()) return;
        FindProfileParent();
        Ref<ProfileView> view = whoIsThis::NewScreen(profileParent);
        if (!view) return;
        view->infos = ProfileInfosBuilder().FromAnswer(answer).BuildProfInfos();
        view->UpdateProfile();
      })
      .Catch([](const std::exception& error) { Log::Info("The profile was not fetched: {}", error.what()); });
}

void FriendProfilePanelGrid::OnWake() {
  if (gridRect) grid = gridRect->Get<GridLayoutSizeFitterComponent>();
}

void FriendProfilePanelGrid::CreateAndRefreshUI() {
  if (ExternalDatabase::Instance().FriendInfos().empty()) return;
  fps.clear();
  // A routine still running is stopped first, so two of them never walk the list at once.
  StopRoutine("CreateSlowly");
  StartRoutine(CreateSlowly(), "CreateSlowly");
}

Routine FriendProfilePanelGrid::CreateSlowly() {
  // The size is read anew on each pass, since the list can change during a pause. Rows 0 to 5 wait
  // 0.08 s each and later ones 0.2 s: ten friends take about 0.48 + 0.8 = 1.28 s.
  for (int x = 0; x < static_cast<int>(ExternalDatabase::Instance().FriendInfos().size()); ++x) {
    co_await Seconds(x <= 5 ? 0.08 : 0.2);
    CreatePanel(x);
  }
}

void FriendProfilePanelGrid::CreatePanel(int i) {
  try {
    // The local vector keeps the record reference valid to the end. If the list has shrunk below
    // this index, at() throws and the catch below logs it.
    const std::vector<OVFriendPlayerData> stored = ExternalDatabase::Instance().FriendInfos();
    const OVFriendPlayerData& record = stored.at(static_cast<size_t>(i));
    if (std::ranges::find(friendsOnGrid, record.username) != friendsOnGrid.end()) return;
    Ref<ObjectPooler> pooler = ObjectPooler::Instance();
    Ref<SceneObject> row = pooler ? pooler->Instantiate(poolNameFr, gridRect) : Ref<SceneObject>();
    Ref<FriendProfilePanel> panel = row ? row->Get<FriendProfilePanel>() : Ref<FriendProfilePanel>();
    if (!panel) return;
    row->SetLocalScale({1, 1, 1});
    panel->Initialize(record, i);
    if (grid) grid->Add(*row);
    // Row and name are noted only after the filling, so a row that failed earlier leaves its name
    // free for another try.
    fps.emplace_back(panel.Get());
    friendsOnGrid.push_back(record.username);
  } catch (const std::exception& error) {
    Log::Error("A profile row was not made: {}", error.what());
  }
}

void FriendProfilePanelGrid::Reset() {
  // Stopped before the lists are emptied, or the routine could add a row to a grid that was just
  // reset.
  StopRoutine("CreateSlowly");
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  for (const Ref<FriendPanelBase>& row : fps) {
    if (!row) continue;
    if (pooler) {
      pooler->RemoveToPool(poolNameFr, row->Object());
    } else {
      row->Object().Destroy();
    }
  }
  if (grid) grid->Clean(false);
  fps.clear();
  // The names go with their rows, or the list would reopen empty.
  friendsOnGrid.clear();
}

}  // namespace zt
