#include "game/online/battleroyale/online_battle_royale_ui_manager.h"

#include <array>

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/object_pooler.h"
#include "game/online/battleroyale/obr_car_info_manager.h"
#include "game/online/battleroyale/obr_results.h"
#include "game/online/battleroyale/obr_team_match_result_manager.h"
#include "game/online/freeroam/ingame_player_list.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

void OnlineBattleRoyaleUIManager::OnWake() {
  ObrPlayerInfoEvent.Add(this, &OnlineBattleRoyaleUIManager::ShowPlayerInfo);
  OBRTeamPlayerInfoEvent.Add(this, &OnlineBattleRoyaleUIManager::ShowPlayerInfoTeamMatch);
  if (myteamText) myteamText->text = "0 / 2";
  if (opponentTeamText) opponentTeamText->text = "0 / 2";
  isTeamMatch = obr::IsTeamMatch();
  if (teamIDObject) teamIDObject->SetActive(isTeamMatch);
}

void OnlineBattleRoyaleUIManager::OnStart() {
  if (!noticePool.empty()) StartRoutine(TakeNoticeRows(), "TakeNoticeRows");
}

Routine OnlineBattleRoyaleUIManager::TakeNoticeRows() {
  co_await Until([] { return ObjectPooler::Exists() && ObjectPooler::Instance()->PoolsReady(); });
  for (int i = 0; i < noticeRows; ++i) {
    Ref<SceneObject> row = ObjectPooler::Instance()->Instantiate(noticePool, noticeParent);
    if (!row) break;
    // Laid out by the column, at the canvas's scale rather than the pool's.
    row->SetLocalScale({1, 1, 1});
    row->SetActive(false);
    playerInfoTexts.push_back(row);
  }
}

void OnlineBattleRoyaleUIManager::OnDestroy() {
  ObrPlayerInfoEvent.Remove(this, &OnlineBattleRoyaleUIManager::ShowPlayerInfo);
  OBRTeamPlayerInfoEvent.Remove(this, &OnlineBattleRoyaleUIManager::ShowPlayerInfoTeamMatch);
}

void OnlineBattleRoyaleUIManager::Notice(const std::string& name, OBRGameStatus status) {
  Log::Info("PlayerName {} status {}", name, StatusName(status));
  for (const Ref<SceneObject>& row : playerInfoTexts) {
    if (!row || row->ActiveSelf()) continue;
    if (Ref<IngamePlayerListInfo> player = row->Get<IngamePlayerListInfo>()) {
      // A row of the room's player list: the player as the list shows him, and what befell him.
      player->ShowAsNotice(name, obr::StateText(status));
    } else if (!row->Children().empty()) {
      if (Ref<Text> text = row->Children().front()->Get<Text>()) text->text = name;
    }
    row->SetActive(true);
    break;
  }
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match) return;
  for (const OBRPlayerInfo& info : match->carInfoList) {
    if (info.playerName != name) continue;
    Log::Info("PlayerName {} TeamID {}", name, info.teamID);
    if (info.playerCar) {
      // A camera on the bonnet or at a wheel rides inside the car: it leaves it first, or the view goes black.
      if (match->kvdCamera && match->kvdCamera->Object().IsWithin(*info.playerCar)) {
        match->kvdCamera->ChangeCamera(KVD_Camera::CameraMode::TPS);
      }
      info.playerCar->SetActive(false);
      break;
    }
  }
}

void OnlineBattleRoyaleUIManager::ShowPlayerInfo(const std::string& name, OBRGameStatus status) {
  Notice(name, status);
}

void OnlineBattleRoyaleUIManager::ShowPlayerInfoTeamMatch(const std::string& name, OBRGameStatus status) {
  Notice(name, status);
  UpdateTeamPlayerInfo(name);
  // The result screen picks whom an out player watches before the news of that player's own end hides his car: the
  // view, left inside a car that is no longer drawn, moves on to another car in play or looks down on the deck.
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match || !match->isMyGameFinish || !match->kvdCamera) return;
  const Ref<KVD_CarControllerV3>& followed = match->kvdCamera->playerCar;
  if (followed && followed->Object().ActiveInHierarchy()) return;
  if (Ref<OBRTeamMatchResultManager> results = OBRTeamMatchResultManager::Instance()) results->SpecMode();
}

void OnlineBattleRoyaleUIManager::UpdateTeamPlayerInfo(const std::string& name) {
  Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match) return;
  int team1 = 0, team2 = 0;
  for (const OBRPlayerInfo& info : match->carInfoList) {
    const OBRGameStatus s = info.playerGameStatus;
    if (info.playerName == name) Log::Info("PlayerName {} TeamID {}", name, info.teamID);
    if (s != OBRGameStatus::Waiting && s != OBRGameStatus::Playing && s != OBRGameStatus::Ready) continue;
    ++(info.teamID == 1 ? team1 : team2);
  }
  const OBRPlayerInfo* mine = match->MyPlayerInfo();
  Log::Info("TeamID1 {} TeamID2 {} MyTeamID {}", team1, team2, mine ? mine->teamID : 0);
  if (!mine) return;
  // Once the result is shown the counters keep the players still in play at the end: winners who then leave the
  // room are no players out of the match.
  Ref<OBRTeamMatchResultManager> results = OBRTeamMatchResultManager::Instance();
  if (results && !results->isShow) return;
  const bool first = mine->teamID == 1;
  if (myteamText) myteamText->text = std::to_string(first ? team1 : team2) + "/ 2";
  if (opponentTeamText) opponentTeamText->text = std::to_string(first ? team2 : team1) + "/ 2";
}

void OBRSpecUI::LoadUI(const std::string& name) {
  if (playerNameText) playerNameText->text = name;
}

void OBRSpecUI::ChangeSpec() {
  if (Ref<OBRTeamMatchResultManager> results = OBRTeamMatchResultManager::Instance()) {
    results->ChangeSpecPlayer(playerName);
  }
}

std::vector<Image*> OBRResultUIInfo::BackgroundImages() const {
  std::vector<Image*> images;
  for (const Ref<SceneObject>& background : backgrounds) {
    if (!background) continue;
    if (Ref<Image> image = background->Get<Image>()) images.push_back(image.Get());
  }
  return images;
}

void OBRResultUIInfo::MyPanel() {
  const std::array<Ref<Text>, 3> texts{orderText, playerNameText, playerExpText};
  const std::vector<Image*> images = BackgroundImages();
  if (!marked_) {
    marked_ = true;
    plainColors_.clear();
    for (const Ref<Text>& text : texts) plainColors_.push_back(text ? text->color : Color{});
    for (const Image* image : images) plainColors_.push_back(image->color);
  }
  for (const Ref<Text>& text : texts) {
    if (text) text->color = orderColor;
  }
  for (Image* image : images) image->color = backgroundColor;
}

void OBRResultUIInfo::Unmark() {
  if (!marked_) return;
  marked_ = false;
  size_t i = 0;
  for (const Ref<Text>& text : {orderText, playerNameText, playerExpText}) {
    if (text) text->color = plainColors_.at(i);
    ++i;
  }
  for (Image* image : BackgroundImages()) {
    if (i < plainColors_.size()) image->color = plainColors_[i++];
  }
}

}  // namespace zt
