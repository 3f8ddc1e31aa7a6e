/*
 * Opens profile screens and fills them, for the player himself from Database and ExternalDatabase,
 * and for someone else from the backend's answer. MyProfileHandler makes its screen first and
 * draws it at once unless clan details are lacking; then it asks for them and draws when the
 * request ends, either way. Another player's profile is drawn only after a successful answer.
 * Replies may come after the component or screen is gone, so their handlers hold references and
 * test them.
 */
#include "game/social/profile_openers.h"

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "game/backend/api.h"
#include "game/backend/clan_records.h"
#include "game/backend/social_records.h"
#include "game/backend/socket_manager.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/social/friend_profile_panel.h"
#include "game/social/profile_view.h"

namespace zt {

namespace {

Ref<SceneObject> ProfileParent() {
  if (Ref<ProfileHandler> handler = FindComponent<ProfileHandler>(Inactive::Include)) {
    return Ref<SceneObject>(&handler->Object());
  }
  return {};
}

ProfileInfos OwnProfile() {
  const Database& db = Database::Instance();
  const ExternalDatabase& mirror = ExternalDatabase::Instance();
  // Taken by value, so the car added below with a count of 0 does not enter the stored figures.
  OrderedMap<std::string, int> used = db.MostUsedCar();
  // A player who has not driven yet is shown with the car he is about to drive.
  if (used.empty() && !db.CurrentCar().empty()) used[db.CurrentCar()] = 0;
  return ProfileInfosBuilder()
      .AddStats(db.MultiplayerStats())
      .AddMostUsedCars(std::move(used))
      .AddProfIcon(db.CurrentIcon())
      .AddCarCount(static_cast<int>(db.Cars().size()))
      .AddUsername(db.Username())
      .AddTotalXP(db.Xp())
      .AddRankScore(db.RankPoint())
      .AddRankMatchs(db.PlayerRankedMatches())
      .AddReputationScore(db.ReputationPoint())
      .AddDragRaceScore(db.DragRaceWinCount())
      .SetIsSelf(true)
      .AddHasClan(!mirror.clanId().empty())
      .AddClanName(mirror.clanName())
      .AddClanIcon(mirror.clanIcon())
      .AddClanColor(mirror.clanColor())
      .BuildProfInfos();
}

}  // namespace

// ---- MyProfileHandler

void MyProfileHandler::OnWake() {
  if (!profileParent) profileParent = ProfileParent();
}

void MyProfileHandler::OpenProfile() {
  if (!OVSocketManager::Connected() || !OVSocketManager::verified) {
    if (loginPanel) loginPanel->SetActive(true);
    return;
  }
  Ref<ProfileView> view = whoIsThis::NewScreen(profileParent);
  if (!view) return;
  const ExternalDatabase& mirror = ExternalDatabase::Instance();
  const std::string clanId = mirror.clanId();
  // No clan, or both name and emblem already stored, needs no request. With a clan id and a name
  // but an empty emblem, the request is made.
  if (clanId.empty() || (!mirror.clanName().empty() && !mirror.clanIcon().empty())) return BuildProifle(*view);
  // A member whose card lacks the clan's name or emblem asks for the clan once, and draws whatever the answer.
  GetClanInfoRequest request;
  request.clanId = clanId;
  API::EmitGetClanInfo(request)
      .Then([view](const GetClanInfoResponse& answer) {
        if (answer.Success()) {
          // Stored before drawing, because BuildProifle reads the clan from ExternalDatabase and
          // not from the answer.
          ExternalDatabase& stored = ExternalDatabase::Instance();
          stored.SetClanInfos(answer.clan);
          stored.SetClanRank(answer.myClanRank);
        }
        if (view) BuildProifle(*view);
      })
      .Catch([view](const std::exception& error) {
        Log::Info("The clan was not fetched for the profile: {}", error.what());
        // Drawn with whatever clan details are already stored, so a failed request does not leave
        // the new screen unfilled.
        if (view) BuildProifle(*view);
      });
}

void MyProfileHandler::BuildProifle(ProfileView& view) {
  view.infos = OwnProfile();
  view.UpdateProfile();
}

// ---- MyProfileHandlerExtreme

void MyProfileHandlerExtreme::OnWake() {
  if (!profileView) profileView = FindComponent<ProfileView>(Inactive::Include);
}

// Neither checks the connection nor asks for the clan: it draws what is stored at the moment.
void MyProfileHandlerExtreme::OpenProfile() {
  if (profileView) MyProfileHandler::BuildProifle(*profileView);
}

// ---- whoIsThis

Ref<ProfileView> whoIsThis::NewScreen(Ref<SceneObject> under) {
  if (!under) under = ProfileParent();
  Asset<Template> screen = Resources::Load<Template>(FriendProfilePanel::kProfileView);
  // Without a template or a parent the result is empty, and both openers that call this then give
  // up without drawing.
  if (!screen || !under) return {};
  return screen->Instantiate(*under).Get<ProfileView>();
}

void whoIsThis::OpenProfileScreen(const std::string& idnumber) {
  const Ref<whoIsThis> self(this);
  API::EmitWhoIsThisPerson(WhoIsThisPersonRequest(idnumber))
      .Then([self](const WhoIsThisPersonResponse& answer) {
        if (!answer.Success() || !self) return;
        // A screen that is set is reused and refilled on each call; otherwise each successful
        // answer makes another one.
        Ref<ProfileView> view = self->profileHandler ? self->profileHandler : NewScreen(self->parent);
        if (!view) return;
        view->Object().SetActive(true);
        view->infos = ProfileInfosBuilder().FromAnswer(answer).BuildProfInfos();
        view->UpdateProfile();
      })
      .Catch([](const std::exception& error) { Log::Info("The profile was not fetched: {}", error.what()); });
}

}  // namespace zt
