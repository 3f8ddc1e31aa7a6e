/*
 * Lists clans to apply to, invitations to answer and clans to look at, and shows the profile of a
 * chosen one. Each list asks the backend, empties its grid on success and adds a row per clan; the
 * row keeps its own clan and handles its own buttons. ClanSearch and ClanRequest build their rows
 * in one go, while ClanView and ShowOtherClan use routines that add one row a frame. A click in
 * ClanView's list goes from the row up to the view and on to ShowOtherClan, which fetches the clan
 * anew.
 */
#include "game/social/clan_lists.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/data/external_database.h"
#include "game/social/clan_profile.h"
#include "game/social/clan_system_controller.h"

namespace zt {

namespace {

std::string Names(const std::vector<Clan>& clans) {
  std::vector<std::string> names;
  for (const Clan& clan : clans) names.push_back(clan.clanName);
  return Join(names, ", ");
}

}  // namespace

// ---- Rows

void ClanRowBase::Fill(int index, const Clan& clan, bool tint) {
  // The row keeps its own copy, because its buttons are pressed long after the answer that held
  // the clan is gone.
  clan_ = clan;
  Object().SetName("Clan_" + clan.clanName);
  if (order) order->text = "#" + std::to_string(index);
  ShowLiteral(clanName, clan.clanName);
  if (currentPlayerCount) currentPlayerCount->text = std::to_string(clan.playerCount);
  if (maxplayerCount) maxplayerCount->text = std::to_string(clan.maxplayerCount);
  ShowClanEmblem(clanIcon, clan.icon, clan.color, tint);
}

void FindClanItem::Initialize(int index, const Clan& clan) {
  Fill(index, clan, true);
  if (!joinClan) return;
  joinClan->interactable = true;
  // Removes this row's earlier handler first; a second Initialize would otherwise send two
  // applications for one click.
  joinClan->onClick.RemoveAll(this);
  joinClan->onClick.Add(this, &FindClanItem::Apply);
}

void FindClanItem::Apply() {
  // Locked while the application is under way, so a second click cannot repeat it. Success leaves
  // it locked; a refusal or an error unlocks it.
  if (joinClan) joinClan->interactable = false;
  ApplyToJoinClan request;
  request.clanId = clan_.clanId;
  // The application stands once the backend has taken it, also when the list was built anew meanwhile, as a search's
  // answer does; a refused or lost one can be made again from the row, where it is still there.
  const std::string clanName = clan_.clanName;
  // The handlers hold the button and the name instead of the row, which a new search may have
  // destroyed by then. The button is therefore tested before it is used.
  const Ref<Button> button = joinClan;
  API::EmitApplyJoinClan(request)
      .Then([clanName, button](const Response& answer) {
        if (answer.Success()) {
          Log::Info("Applied to the clan {}", clanName);
          return;
        }
        Log::Info("The application to the clan {} was refused: {}", clanName, answer.description);
        if (button) button->interactable = true;
      })
      .Catch([clanName, button](const std::exception& error) {
        Log::Info("The application to the clan {} was not sent: {}", clanName, error.what());
        if (button) button->interactable = true;
      });
}

void ClanRequestItem::Initialize(int index, const Clan& clan) {
  Fill(index, clan, false);
  if (accept) {
    accept->onClick.RemoveAll(this);
    accept->onClick.Add(this, [this] { Reply(true); });
  }
  if (reject) {
    reject->onClick.RemoveAll(this);
    reject->onClick.Add(this, [this] { Reply(false); });
  }
}

void ClanRequestItem::Reply(bool accepted) {
  // The row goes at once, whatever the backend says, so an invitation is answered only once. The
  // code below still reads clan_, which relies on the object living until this method returns.
  Object().Destroy();
  ReplyClanInviteRequest request;
  request.clanId = clan_.clanId;
  request.reply = accepted;
  Promise<Response> answer = API::EmitReplyClanInvite(request);
  if (!accepted) {
    // A declined invitation changes nothing locally, so its answer is not looked at and an error
    // is dropped.
    answer.Catch([](const std::exception&) {});
    return;
  }
  // Copied because the row is gone when the answer comes.
  const std::string clanId = clan_.clanId;
  answer
      .Then([clanId](const Response& reply) {
        if (!reply.Success()) return;
        // The id and rank are set before RefeshUI, so that the screens are refreshed with the new
        // membership in place.
        ExternalDatabase::Instance().SetClanId(clanId);
        ExternalDatabase::Instance().SetClanRank(clan_rank::kMember);
        Log::Info("Joined the clan {} by its invitation", clanId);
        if (Ref<ClanSystemController> controller = ClanSystemController::Instance()) controller->RefeshUI();
      })
      .Catch([](const std::exception& error) { Log::Info("The invitation was not answered: {}", error.what()); });
}

void ShowClanItem::Initialize(int index, const Clan& clan) {
  Fill(index, clan, true);
  if (exp) exp->text = std::to_string(clan.weeklyXp);
  if (!showClan) return;
  showClan->onClick.RemoveAll(this);
  showClan->onClick.Add(this, &ShowClanItem::Show);
}

void ShowClanItem::Show() {
  // A hidden clan is turned away here with a popup, before anything is requested.
  if (!clan_.clanVisibility) {
    return ClanPopupManager::Show("Guards won't let us in. They want to keep the clan information as a secret!");
  }
  // The row finds its view through its parents, so it works only when placed somewhere below a
  // ClanView.
  if (Ref<ClanView> view = Object().GetInParents<ClanView>()) view->ViewOtherClan(clan_.clanId);
}

// ---- Lists

void ClanListBase::Empty() {
  if (!grid) return;
  // Counts upwards over the children, which relies on Destroy leaving them in place until the loop
  // is over.
  for (int i = 0; i < grid->ChildCount(); ++i) grid->Child(i).Destroy();
}

// Returns an empty reference when the template or the grid is missing; the callers then skip that
// row.
Ref<SceneObject> ClanListBase::AddRow() {
  if (!prefab || !grid) return {};
  SceneObject& row = prefab->Instantiate(*grid);
  row.SetLocalScale({1, 1, 1});
  return Ref<SceneObject>(&row);
}

void ClanSearch::GetRandomClans() {
  API::EmitGetRandomCLans(Request())
      .Then(this, [this](const GetRandomClansResponse& answer) {
        // The list is rebuilt only on success, so a failed request leaves the rows that were
        // there.
        if (answer.Success()) List(answer.clans);
      })
      .Catch([](const std::exception&) {});
}

void ClanSearch::FindClans() {
  GetFindClanRequest request;
  // Blank text is sent as it is, unlike in ClanView::FindClans, which then asks for random clans.
  request.clanName = clanName ? clanName->GetText() : std::string();
  API::EmitFindCLans(request)
      .Then(this, [this](const GetFindClansResponse& answer) {
        if (answer.Success()) List(answer.clans);
      })
      .Catch([](const std::exception&) {});
}

void ClanSearch::List(const std::vector<Clan>& clans) {
  Empty();
  for (size_t i = 0; i < clans.size(); ++i) {
    Ref<SceneObject> row = AddRow();
    if (!row) continue;
    // Rows count from 1, so the first clan shows "#1".
    if (Ref<FindClanItem> item = row->Get<FindClanItem>()) item->Initialize(static_cast<int>(i) + 1, clans[i]);
  }
  Log::Info("Clans to apply to: {}", Names(clans));
}

void ClanRequest::GetClanRequest() {
  API::EmitGetMyClanInvites(Request())
      .Then(this,
            [this](const GetMyClanInvitesResponse& answer) {
              if (!answer.Success()) return;
              // Emptied only once a good answer is there, so the old invitations stay visible
              // while waiting and after a failure.
              Empty();
              for (size_t i = 0; i < answer.clans.size(); ++i) {
                Ref<SceneObject> row = AddRow();
                if (!row) continue;
                if (Ref<ClanRequestItem> item = row->Get<ClanRequestItem>()) {
                  item->Initialize(static_cast<int>(i) + 1, answer.clans[i]);
                }
              }
              Log::Info("Clan invitations: {}", Names(answer.clans));
            })
      .Catch([](const std::exception&) {});
}

void ClanView::GetViewRandomClans() {
  API::EmitShowOtherClans(Request())
      .Then(this, [this](const GetFindClansResponse& answer) {
        if (answer.Success()) StartListing(answer.clans);
      })
      .Catch([](const std::exception&) {});
}

void ClanView::FindClans() {
  const std::string typed = clanName ? clanName->GetText() : std::string();
  // A search for nothing but spaces falls back to the random selection.
  if (Trim(typed).empty()) return GetViewRandomClans();
  GetFindClanRequest request;
  request.clanName = typed;
  API::EmitFindCLans(request)
      .Then(this, [this](const GetFindClansResponse& answer) {
        if (answer.Success()) StartListing(answer.clans);
      })
      .Catch([](const std::exception&) {});
}

void ClanView::StartListing(const std::vector<Clan>& clans) {
  // A newer answer ends the older listing, which would otherwise go on adding its clans among the
  // new ones.
  StopRoutine("Listing");
  StartRoutine(Listing(clans), "Listing");
}

// Takes a copy of the clans, since it runs on for one frame per row: 20 clans need 20 frames, long
// after the answer is gone.
Routine ClanView::Listing(std::vector<Clan> clans) {
  Empty();
  for (size_t i = 0; i < clans.size(); ++i) {
    co_await EndOfFrame();
    Ref<SceneObject> row = AddRow();
    if (!row) continue;
    if (Ref<ShowClanItem> item = row->Get<ShowClanItem>()) item->Initialize(static_cast<int>(i) + 1, clans[i]);
  }
  Log::Info("Clans to look at: {}", Names(clans));
}

void ClanView::ViewOtherClan(const std::string& clanId) {
  if (otherClan) otherClan->ShowClanProfile(clanId);
}

// ---- ShowOtherClan

void ShowOtherClan::ShowClanProfile(const std::string& clanId) {
  GetClanInfoRequest request;
  request.clanId = clanId;
  API::EmitGetClanInfo(request)
      .Then(this,
            [this](const GetClanInfoResponse& answer) {
              if (!answer.Success()) return;
              ShowClanEmblem(clanIcon, answer.clan.icon, answer.clan.color);
              ShowLiteral(clanName, answer.clan.clanName);
              ShowCountry(location, answer.clan.clanLocation);
              ShowLiteral(description, answer.clan.clanDescription);
              // Shown first: a listing of a hidden panel would end at once.
              if (panel) panel->SetActive(true);
              // Opening another clan while members are still being added must end that listing, or
              // the two clans' members would mix.
              StopRoutine("MemberListing");
              StartRoutine(MemberListing(answer.clan), "MemberListing");
            })
      .Catch([](const std::exception&) {});
}

Routine ShowOtherClan::MemberListing(Clan clan) {
  // Ordered before the first row is made, because the place in this list becomes the number each
  // member shows.
  const std::vector<PlayerOfClan> members = OrderedMembers(clan.players);
  if (totalClanExp) totalClanExp->text = std::to_string(clan.weeklyXp);
  co_await EndOfFrame();
  // The former clan's rows are removed here, one frame after the new name and emblem are set.
  if (grid) {
    for (int i = 0; i < grid->ChildCount(); ++i) grid->Child(i).Destroy();
  }
  for (size_t i = 0; i < members.size(); ++i) {
    co_await EndOfFrame();
    // Checked again for every member, since the template or grid may change during the wait before
    // it.
    if (!prefab || !grid) continue;
    SceneObject& row = prefab->Instantiate(*grid);
    row.SetLocalScale({1, 1, 1});
    if (Ref<PlayerInCLan> member = row.Get<PlayerInCLan>()) member->Initialize(static_cast<int>(i) + 1, members[i], false);
  }
  Log::Info("The clan {} shows {} members", clan.clanName, members.size());
}

}  // namespace zt
