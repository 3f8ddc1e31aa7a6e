/*
 * Settles a finished parking race when its screen is enabled, then carries the player's choice
 * between a rematch and the menu. Settling renews the daily gold window, pays by result, faults
 * and stops, and passes the outcome to statistics, quests and missions. The static isWin and the
 * board's numbers must be set before the screen is enabled, because they are read there. Rematch
 * questions and answers go to the other player as reliable room events, while the menu button,
 * leaving the room and a lost connection share one guarded way out.
 */
#include "game/online/parking/park_race_result_screen.h"

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/backend/experience_report.h"
#include "game/backend/safe_date_time.h"
#include "game/data/database.h"
#include "game/data/db_manager.h"
#include "game/online/net/connection_lost_notice.h"
#include "game/online/net/relay_client.h"
#include "game/online/parking/parkin_event_type.h"
#include "game/online/parking/parkin_race_game_datas.h"
#include "game/progression/dq_manager.h"
#include "game/progression/game_mission_manager.h"
#include "game/progression/game_mission_trackers.h"
#include "game/ui/widgets/shown.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

void Raise(ParkinEventType code, realtime::ValueArray content) {
  // Outside a room there is nobody to ask, so the event is dropped without an error.
  if (!RelayClient::Exists() || !RelayClient::Client().InRoom()) return;
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(code), realtime::Value(std::move(content)),
                                   {.target = realtime::Target::Others, .reliable = true});
}

}  // namespace

// The fault count is the index into the tables: a win with one fault pays 8 gold and 200
// experience, a draw with one fault 5 and 100. The range test must come before the lookup.
ParkRaceResultScreen::Reward ParkRaceResultScreen::RewardFor(int result, int faults, int stops) {
  static constexpr Reward kWin[] = {{10, 300}, {8, 200}, {5, 100}};
  static constexpr Reward kDraw[] = {{7, 150}, {5, 100}, {3, 80}};
  if (faults < 0 || faults > 2) return {};
  if (result == park_result::kWin) return kWin[faults];
  // Two players who parked nothing drew by standing still: a draw pays for stops parked, as a quiz pays for answers.
  if (result == park_result::kDraw && stops > 0) return kDraw[faults];
  return {};
}

// The window runs from its own starting time, not from midnight: one begun at 15:00 still holds at
// 14:59 the next day. The first check of a profile only stamps the time and leaves the counter as
// it is.
void ParkRaceResultScreen::ResetWinLimitCheck() {
  Database& data = Database::Instance();
  const DateTime now = SafeDateTime::UtcNow();
  if (data.ParkingRaceWinLimitTime() == DateTime{}) {
    data.SetParkingRaceWinLimitTime(now);
  } else if ((now - data.ParkingRaceWinLimitTime()).Days() >= 1) {
    data.SetParkingRaceWinLimit(0);
    data.SetParkingRaceWinLimitTime(now);
  }
}

bool ParkRaceResultScreen::CheckWinLimit() {
  // The counter is compared as it stood before this race, so the cap can be overshot: at 60 a win
  // of 10 gold is still paid and takes the counter to 70, and the next one is withheld.
  if (Database::Instance().ParkingRaceWinLimit() >= kGoldCap) {
    Log::Info("Player exceeded the win limit...");
    return true;
  }
  Log::Info("Player did not exceeded the win limit...");
  return false;
}

void ParkRaceResultScreen::OnEnable() {
  // This must run before CheckWinLimit, or a counter from an expired window would withhold today's
  // gold.
  ResetWinLimitCheck();
  wingold = winxp = 0;
  const int faults = ParkData ? ParkData->owner.faultCount : 0;
  const int stops = ParkData ? ParkData->ownerscoreint : 0;
  bool withheld = false;
  Show(TitleWin ? Ref<SceneObject>(&TitleWin->Object()) : Ref<SceneObject>(), isWin == park_result::kWin);
  Show(TitleDraw ? Ref<SceneObject>(&TitleDraw->Object()) : Ref<SceneObject>(), isWin == park_result::kDraw);
  Show(TitleLost ? Ref<SceneObject>(&TitleLost->Object()) : Ref<SceneObject>(), isWin == park_result::kLost);
  if (isWin == park_result::kWin && TitleWin) TitleWin->color = win;
  if (isWin == park_result::kDraw && TitleDraw) TitleDraw->color = draw;
  if (isWin == park_result::kLost && TitleLost) TitleLost->color = lose;
  if (ParkData) {
    const auto name = [](const Ref<Text>& from) { return from ? from->text : std::string(); };
    if (OwnName) OwnName->text = name(ParkData->owner.playerNickname);
    if (OtherName) OtherName->text = name(ParkData->other.playerNickname);
    if (ScoreLabel) {
      ScoreLabel->text = std::to_string(ParkData->ownerscoreint) + " : " + std::to_string(ParkData->otherscoreint);
    }
  }
  Database& data = Database::Instance();
  if (isWin == park_result::kWin) {
    OrderedMap<std::string, int> stats = data.MultiplayerStats();
    data.SetMultiplayerStats(DBManager::ChangeDictionaryValue(stats, "parkingRace", 1));
  }
  if (isWin == park_result::kWin || isWin == park_result::kDraw) {
    const Reward reward = RewardFor(isWin, faults, stops);
    // A draw without a parked stop or with three faults comes out as zero here, so neither the
    // counter nor the experience report is touched.
    if (reward.gold > 0 || reward.xp > 0) {
      wingold = reward.gold;
      winxp = reward.xp;
      // The cap is tested before QuizResult adds this race's gold; the other way round, the race
      // would count against itself. Experience is paid even when the gold is withheld.
      withheld = CheckWinLimit();
      if (!withheld) data.SetGold(data.Gold() + wingold);
      data.SetXp(data.Xp() + winxp);
      QuizResult();
    }
    if (GoldLabel) GoldLabel->text = std::to_string(withheld ? 0 : wingold);
    if (XpLabel) XpLabel->text = std::to_string(winxp);
    Show(WinTiedScreen, true);
    if (isWin == park_result::kWin) DQManager::DailyQuestSubEventInvoke("DQSub_ID55", 1);
  } else {
    Show(WinTiedScreen, false);
  }
  Log::Info("[parking] paid {} gold{} and {} experience", withheld ? 0 : wingold, withheld ? " (capped)" : "",
            winxp);
  if (!GameResult.empty() && ResultLocation) {
    if (Asset<Template> result = Resources::Load<Template>(GameResult)) {
      SceneObject& shown = result->Instantiate(*ResultLocation);
      shown.SetPosition(ResultLocation->Position());
      shown.SetLocalScale(Vec3(1));
    }
  }
  if (Ref<GameMissionManager> missions = GameMissionManager::Instance()) {
    if (missions->gameMissionParkingRaceTracker) {
      // The mission tracker is told of losses too, so this stands outside the reward branch.
      missions->gameMissionParkingRaceTracker->ParkingRaceTracker(isWin);
    } else {
      Log::Info("GameMissionParkingRaceTracker Not Found!");
    }
  }
}

// Takes its amounts from wingold and winxp, so both must be set before the call.
void ParkRaceResultScreen::QuizResult() {
  Database& data = Database::Instance();
  // Withheld gold counts too: the window's counter is of the gold the races earned.
  data.SetParkingRaceWinLimit(data.ParkingRaceWinLimit() + wingold);
  ReportWinExperience(winxp, "parking");
}

// ---- Buttons and the room

void ParkReturnToLobby::OnWake() {
  if (RelayClient::Exists()) RelayClient::Client().SetDisconnectTimeout(kBackgroundTimeout);
}

void ParkReturnToLobby::ResetGameRequest() {
  Log::Info("[parking] asking for a rematch");
  Raise(ParkinEventType::ResetGameRequest, {});
}

void ParkReturnToLobby::CancelGameRequest() { Raise(ParkinEventType::CancelGameRequest, {}); }

void ParkReturnToLobby::ReplyRequestRematch(bool value) {
  Log::Info("[parking] {} the rematch", value ? "accepting" : "declining");
  // Acceptance and refusal travel under the same code; only the single bool in the content tells
  // them apart.
  Raise(ParkinEventType::ResetGame, {value});
}

void ParkReturnToLobby::OnPlayerLeftRoom(const realtime::Player& player) {
  // The race controller gives the win and opens the result; nobody is left to play a rematch with.
  Log::Info("DisconnectedPlayer + ={}", player.nickname);
  if (InviteButton) InviteButton->interactable = false;
}

void ParkReturnToLobby::Leave() {
  if (leaving_) return;
  // Set before the menu call, because the callbacks for leaving and disconnecting lead back here.
  leaving_ = true;
  Log::Info("[parking] back to the menu");
  GoToMainMenu();
}

void ParkReturnToLobby::OnLeftRoom() { Leave(); }

void ParkReturnToLobby::OnDisconnected(const std::string& cause) {
  Log::Info("Disconnected2. ({})", cause);
  ConnectionLostNotice::Report(cause);
  Leave();
}

}  // namespace zt
