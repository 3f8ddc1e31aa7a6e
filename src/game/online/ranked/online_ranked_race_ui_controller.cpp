/*
 * Leads the player through the screens of a ranked race, from the versus panel to the result.
 * StartAnimation opens a chain of routines that shows the intro until EndAnimation, where the
 * master goes on with the handshake; StartRace then runs the countdown that releases the car. A
 * finish, a time-out and a departure each pass BeginResult, fill the rows from the registry, and
 * use RewardControl to report the match or show unchanged points. isResultShow keeps a second
 * ending from replacing the first. The routines wait for seconds at a time, so they check after
 * each wait that the controller still exists.
 */
#include "game/online/ranked/online_ranked_race_ui_controller.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/room_records.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/online/net/relay_client.h"
#include "game/online/ranked/online_ranked_race_car_controller.h"
#include "game/online/ranked/online_ranked_race_player_info_controller.h"
#include "game/online/ranked/online_ranked_race_relay_controller.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/progression/dq_manager.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/ui/widgets/shown.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

/// The order that the result screen shows, for the log.
void LogOrder(const std::vector<OnlineRankedRacePlayerInGameInfo>& infos) {
  std::string order;
  // Racers whose order is neither 1 nor 2 are left out. With A second and B first the log reads
  // "result: 1 B 2 A", whatever their order in the list.
  for (int position : {1, 2}) {
    for (const OnlineRankedRacePlayerInGameInfo& info : infos) {
      if (info.playerOrder == position) order += fmt::format(" {} {}", position, info.playerName);
    }
  }
  Log::Info("[ranked] result:{}", order);
}



Asset<Sprite> IconSprite(const std::string& icon) { return ResourceHandler::Get<Sprite>(RT::IconSpr, icon); }

void SetIcon(const Ref<Image>& image, const std::string& icon) {
  if (!image) return;
  // The name may come from a peer, so one without a sprite leaves the present picture instead of
  // blanking it.
  if (Asset<Sprite> sprite = IconSprite(icon)) image->sprite = sprite;
}

/// A text or integer player property of a room player.
const realtime::Value* Property(const realtime::Player& player, std::string_view key) {
  for (const auto& [name, value] : player.properties) {
    // The result points into the player's own properties and is good only while that player stays
    // unchanged in the room's list.
    if (name == key) return &value;
  }
  return nullptr;
}

const realtime::Player* RoomPlayer(const std::string& nickname) {
  if (!RelayClient::Exists()) return nullptr;
  // The nickname is the key here, and the result points into the client's list, so it should be
  // used at once and not kept. Null means no relay client or nobody of that name in the room.
  for (const realtime::Player& player : RelayClient::Client().Players()) {
    if (player.nickname == nickname) return &player;
  }
  return nullptr;
}

Ref<OnlineRankedRacePlayerInfoController> Registry() { return OnlineRankedRacePlayerInfoController::Instance(); }

/// The gameplay camera's object: the race camera of the reference holder.
Ref<SceneObject> GameplayCamera() {
  Ref<OnlineRankedRaceReferenceController> refs = OnlineRankedRaceReferenceController::Instance();
  return refs && refs->cam ? Ref<SceneObject>(&refs->cam->Object()) : Ref<SceneObject>();
}

Ref<KVD_CarControllerV3> OwnCar() {
  Ref<OnlineRankedRacePlayerInfoController> registry = Registry();
  return registry && registry->myCar ? registry->myCar->Get<KVD_CarControllerV3>() : Ref<KVD_CarControllerV3>();
}

}  // namespace

std::string OnlineRankedRaceUIController::FormatRaceTime(float seconds) {
  seconds = std::max(seconds, 0.0f);
  const int whole = static_cast<int>(std::floor(seconds));
  // 83.456 seconds give whole 83 and millis 456, printed as "1:23,456". The modulo keeps a
  // fraction that rounds up to 1000 from printing four digits.
  const int millis = static_cast<int>(std::lround((seconds - whole) * 1000)) % 1000;
  return fmt::format("{:1}:{:02},{:>3}", whole / 60, whole % 60, fmt::format("{:02}", millis));
}

void OnlineRankedRaceUIController::StartAnimation() {
  Log::Error("Vs paneli aktif ediliyor...");
  if (Ref<OnlineRankedRaceReferenceController> refs = OnlineRankedRaceReferenceController::Instance(); refs && refs->cam) {
    refs->cam->cameraSwitchCount = 0;
    refs->cam->ChangeCamera();
  }
  const Database& db = Database::Instance();
  Write(firstPlayerNameText, OnlineRankedRacePlayerInfoController::LocalName());
  SetIcon(firstPlayerNameImage, db.CurrentIcon());
  const auto league = [this](int points, const Ref<Image>& icon, const Ref<Image>& trophy) {
    // The points pick the league and the league picks icon and colour. One without an entry in
    // leagueInfoList leaves both pictures as they are.
    const auto info = leagueInfoList.find(GetLeauge(points));
    if (info == leagueInfoList.end()) return;
    if (icon && info->second.icon) icon->sprite = info->second.icon;
    if (trophy) trophy->color = info->second.color;
  };
  Write(firstPlayerRankText, std::to_string(db.RankPoint()));
  league(db.RankPoint(), firstPlayerRankImage, firstPlayerTrophyImage);
  if (RelayClient::Exists()) {
    const realtime::RealtimeClient& client = RelayClient::Client();
    Log::Error("Players {} others {}", client.Players().size(), client.Players().empty() ? 0 : client.Players().size() - 1);
    for (const realtime::Player& player : client.Players()) {
      // The own entry is told apart by actor number, not by name. The first other player fills the
      // second side and ends the loop; with nobody else in the room that side keeps what it showed
      // before.
      if (player.actor == client.ActorNumber()) continue;
      // Text from a peer is shown as it stands; the icon and points only when they are of their type.
      Write(secondPlayerNameText, player.nickname);
      if (const realtime::Value* icon = Property(player, "Icon"); icon && icon->Is<std::string>()) {
        SetIcon(secondPlayerNameImage, icon->As<std::string>());
      }
      const realtime::Value* points = Property(player, "RankPoint");
      if (points && points->Is<int32_t>()) {
        Write(secondPlayerRankText, std::to_string(points->As<int32_t>()));
        league(points->As<int32_t>(), secondPlayerRankImage, secondPlayerTrophyImage);
      }
      Log::Info("[ranked] versus {} at {} points", player.nickname,
                points && points->Is<int32_t>() ? std::to_string(points->As<int32_t>()) : std::string("no"));
      break;
    }
  }
  Show(waitingCanvas, false);
  Show(vsPanel, true);
  StartRoutine(WaiterVsPanel(Ref<OnlineRankedRaceUIController>(this)), "WaiterVsPanel");
}

Routine OnlineRankedRaceUIController::WaiterVsPanel(Ref<OnlineRankedRaceUIController> self) {
  co_await RealSeconds(2);
  // The controller can be gone after the wait, for instance when the scene was left; the routine
  // then ends without touching its widgets.
  if (!self) co_return;
  Show(self->vsPanel, false);
  Show(self->anim, true);
  // The race camera is off while the intro plays. EndAnimation switches it on again, and so does
  // ShowResultPanels for a race that ends during the intro.
  if (Ref<SceneObject> camera = GameplayCamera()) camera->SetActive(false);
  Log::Error("Animasyon paneli aktif ediliyor...");
  self->StartRoutine(IntroWaiter(self), "IntroWaiter");
}

Routine OnlineRankedRaceUIController::IntroWaiter(Ref<OnlineRankedRaceUIController> self) {
  // The intro's own end comes first where the map has a cinematic camera; this ends one that has none.
  co_await RealSeconds(self->introSeconds);
  if (self) self->EndAnimation();
}

void OnlineRankedRaceUIController::EndAnimation() {
  // Both the intro's own end and IntroWaiter lead here. Only the first arrival acts; a second
  // would send the master's Ready again.
  if (introEnded_) return;
  introEnded_ = true;
  // Ends the fallback wait when the intro's own end came first.
  StopRoutine("IntroWaiter");
  if (Ref<SceneObject> camera = GameplayCamera()) camera->SetActive(true);
  Show(anim, false);
  Log::Error("Animasyon bitti. 3-2-1 işleminden önce oyuncuların durumları güncellenecek.");
  // The handshake goes on from the master's side, so the other player's intro ends without sending
  // anything here. Event 0 reaches only the other player, which is why the master's own record is
  // set to Ready by hand below.
  if (RelayClient::Exists() && RelayClient::Client().IsMaster()) {
    Log::Error("Master, diğer oyuncuya Ready olduğunu belirtmek için istek atıyor...");
    if (Ref<OnlineRankedRaceRelayController> relay = OnlineRankedRaceRelayController::Instance()) {
      relay->SendReadyToOther(OnlineRankedRacePlayerState::Ready);
    }
    if (Registry()) {
      Registry()->UpdateStatePlayerInGameInfo(OnlineRankedRacePlayerInfoController::LocalName(),
                                              OnlineRankedRacePlayerState::Ready);
    }
  }
}

void OnlineRankedRaceUIController::StartRace() {
  StartRoutine(StartRaceWaiter(Ref<OnlineRankedRaceUIController>(this)), "StartRaceWaiter");
}

// Runs beside the race clock that RaceStart has already started. Three pictures and the go image
// take one second each, so the car is released after about 4 seconds and the recovery button
// returns after about 7.
Routine OnlineRankedRaceUIController::StartRaceWaiter(Ref<OnlineRankedRaceUIController> self) {
  Show(self->kvdCanvas, true);
  Show(self->timerPanel, true);
  if (Ref<KVD_CarControllerV3> car = OwnCar()) {
    car->StartEngine();
    // Holds the car with its engine running through the countdown; clearing it below is what
    // releases the car. The gear control is locked for the same span.
    car->NGear = true;
  }
  if (self->gearScroll) self->gearScroll->interactable = false;
  if (self->recoveryButton) self->recoveryButton->interactable = false;
  if (self->goImageImage) self->goImageImage->Object().SetActive(false);
  for (int step = 0; step < 3; ++step) {
    if (self->countDownImage) {
      self->countDownImage->Object().SetActive(true);
      // With fewer than three pictures in the list the last one stays up, and the countdown still
      // takes its three seconds.
      if (step < static_cast<int>(self->countDownListImage.size())) {
        self->countDownImage->sprite = self->countDownListImage[step];
      }
    }
    co_await RealSeconds(1);
    if (!self) co_return;
  }
  if (self->countDownImage) self->countDownImage->Object().SetActive(false);
  if (self->goImageImage) self->goImageImage->Object().SetActive(true);
  co_await RealSeconds(1);
  if (!self) co_return;
  Show(self->timerPanel, false);
  Show(self->rankedPanel, true);
  if (self->gearScroll) self->gearScroll->interactable = true;
  if (Ref<KVD_CarControllerV3> car = OwnCar()) car->NGear = false;
  Log::Info("[ranked] the race is on: the car is released");
  co_await RealSeconds(3);
  if (!self) co_return;
  if (self->recoveryButton) self->recoveryButton->interactable = true;
  // Comes after the last wait, so it is not raised if the controller is gone before about 7
  // seconds have passed since StartRace.
  DQManager::DailyQuestSubEventInvoke("DQSub_ID50", 1);
}

bool OnlineRankedRaceUIController::BeginResult() {
  // Only reads the flag; ShowResultPanels sets it. An ending that gets true here therefore has to
  // go on to ShowResultPanels, or the next ending would pass as well.
  if (isResultShow) return false;
  // Stops the race clock, so Elapsed() holds still for the result rows and for the 15-second rule
  // in FinishRaceDisconnect.
  if (Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance()) system->isRaceStart = false;
  if (Registry() && Registry()->myCar) {
    if (Ref<OnlineRankedRaceCarController> car = Registry()->myCar->Get<OnlineRankedRaceCarController>()) {
      car->isWaypointControl = false;
    }
  }
  return true;
}

void OnlineRankedRaceUIController::ShowResultPanels() {
  Show(finishPanel, true);
  for (const Ref<SceneObject>& panel : {kvdCanvas, waitingCanvas, vsPanel, timerPanel, rankedPanel, anim}) {
    Show(panel, false);
  }
  // The race can end while the intro has this camera switched off, and nothing would switch it on
  // behind the result otherwise.
  if (Ref<SceneObject> camera = GameplayCamera()) camera->SetActive(true);
  isResultShow = true;
}

namespace {

/// Fills a result row; the racer who reached the finish shows the time his own game measured, on both sides alike
/// (the own race clock when none came with his finish), and a racer who did not "-".
void FillRow(const OnlineRankedRacePlayerInGameInfo& info, const std::string& icon, const Ref<Text>& name,
             const Ref<Image>& image, const Ref<Text>& time, bool finished) {
  Write(name, info.playerName);
  SetIcon(image, icon);
  const Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance();
  // A finishTime of 92.5 is shown as "1:32,500". A negative value means that no time came, while 0
  // counts as a time.
  const float seconds = info.finishTime >= 0 ? info.finishTime : system ? system->Elapsed() : 0;
  Write(time, finished ? OnlineRankedRaceUIController::FormatRaceTime(seconds) : "-");
}

/// The icon of a racer as the room has it, "0" for a player without one.
std::string RoomIcon(const OnlineRankedRacePlayerInGameInfo& info) {
  const realtime::Player* player = RoomPlayer(info.playerName);
  // A racer who has left is no longer in the room's list, but the registry record still has his
  // icon.
  if (!player) return info.playerIcon;
  const realtime::Value* icon = Property(*player, "Icon");
  return icon && icon->Is<std::string>() ? icon->As<std::string>() : "0";
}

}  // namespace

void OnlineRankedRaceUIController::FinishRace() {
  if (!BeginResult() || !Registry()) return;
  // The registry must have decided playerOrder before this runs, since the rows and the reported
  // winner both follow from it. A racer with another order gets no row, and only the first row
  // shows a time.
  for (const OnlineRankedRacePlayerInGameInfo& info : Registry()->playerInGameInfo) {
    if (info.playerOrder == 1) {
      FillRow(info, RoomIcon(info), rank1PlayerNameText, resultFirstPlayerNameImage, rank1TimeText, true);
    } else if (info.playerOrder == 2) {
      FillRow(info, RoomIcon(info), rank2PlayerNameText, resultSecondPlayerNameImage, rank2TimeText, false);
    }
  }
  ShowResultPanels();
  const OnlineRankedRacePlayerInGameInfo* mine = Registry()->GetMyInfo();
  LogOrder(Registry()->playerInGameInfo);
  // A lost match is reported just like a won one. Without an own record the match goes out as
  // lost.
  RewardControl(true, mine && mine->playerOrder == 1, true);
}

namespace {

/// Fills the rows by the order; `firstFinished` when the first of them reached the finish.
void FillRowsByOrder(OnlineRankedRaceUIController& screens, const std::vector<OnlineRankedRacePlayerInGameInfo>& infos,
                     bool firstFinished) {
  // Icons come from the registry records, which still hold them for a racer who has left the room.
  // Unlike in FinishRace, every order other than 1 lands in the second row, so a racer without a
  // decided place is shown too.
  for (const OnlineRankedRacePlayerInGameInfo& info : infos) {
    if (info.playerOrder == 1) {
      FillRow(info, info.playerIcon, screens.rank1PlayerNameText, screens.resultFirstPlayerNameImage,
              screens.rank1TimeText, firstFinished);
    } else {
      FillRow(info, info.playerIcon, screens.rank2PlayerNameText, screens.resultSecondPlayerNameImage,
              screens.rank2TimeText, false);
    }
  }
}

}  // namespace

bool OnlineRankedRaceUIController::AddNewInfo() {
  // With an empty registry the time-out result would have no name to show, so the own player is
  // entered from the profile. Existing entries are left alone, and the answer is true either way.
  if (Ref<OnlineRankedRacePlayerInfoController> registry = Registry(); registry && registry->playerInGameInfo.empty()) {
    const Database& db = Database::Instance();
    registry->playerInGameInfo.emplace_back(db.Username(), -1, 1, OnlineRankedRacePlayerState::Default,
                                            db.CurrentIcon(), Ref<OnlineRankedRaceUI>(), db.IdNumber());
  }
  return true;
}

void OnlineRankedRaceUIController::FinishRaceTimeOut() {
  if (!BeginResult()) return;
  AddNewInfo();
  Log::Info("Liste kontrolü yapıldı.");
  if (Registry()) {
    FillRowsByOrder(*this, Registry()->playerInGameInfo, false);
    LogOrder(Registry()->playerInGameInfo);
  }
  ShowTimeUp();
  ShowResultPanels();
  // The false state ends RewardControl before it looks at the winner, so the true passed for win
  // has no effect: nothing is reported and the points stay.
  RewardControl(false, true, false);
}

void OnlineRankedRaceUIController::FinishRaceDisconnect(bool finished) {
  if (!BeginResult() || !Registry()) return;
  const std::string me = OnlineRankedRacePlayerInfoController::LocalName();
  for (OnlineRankedRacePlayerInGameInfo& info : Registry()->playerInGameInfo) {
    const bool mine = info.playerName == me;
    // finished tells whether the leaver had crossed the finish: if so he is placed first and the
    // own player second, if not the other way round. This overwrites any earlier order, and the
    // rows below depend on it.
    info.playerOrder = finished ? (mine ? 2 : 1) : (mine ? 1 : 2);
  }
  // The leaver is first only having finished.
  FillRowsByOrder(*this, Registry()->playerInGameInfo, finished);
  LogOrder(Registry()->playerInGameInfo);
  const Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance();
  const float elapsed = system ? system->Elapsed() : 0;
  if (finished) {
    Log::Error("Oyuncu oyunu bitirip çıktığı için ödül verilecek!");
    const OnlineRankedRacePlayerInGameInfo* mine = Registry()->GetMyInfo();
    // The own record was placed second above, so win is false here and the opponent's id goes out
    // as the winner.
    RewardControl(true, mine && mine->playerOrder == 1, true);
  } else {
    Log::Error("Oyuncu oyunu bitirmeden çıktığı için zamana bakılıp ödül verilecek. Zaman {}", elapsed);
    // Elapsed() counts from RaceStart, countdown included: 14.9 seconds report nothing and leave
    // the points, 15.0 report a win. Without a race system the time is 0, which also means no
    // report.
    if (elapsed < 15) {
      Log::Error("15 saniye geçmediği için ödül verilmeyecek.");
      RewardControl(false, true, false);
    } else {
      Log::Error("15 saniye geçtiği için ödül verilecek.");
      RewardControl(true, true, true);
    }
  }
  ShowResultPanels();
}

void OnlineRankedRaceUIController::RewardControl(bool state, bool win, bool save) {
  if (Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance()) {
    // Undoes what CheckpointListControl switched on, so a car still rolling behind the result
    // meets no active finish.
    if (system->endObject) system->endObject->SetActive(false);
  }
  Database& db = Database::Instance();
  // Both flags have to be set for a report; otherwise the screen shows a change of 0 with the
  // present points and nothing is sent.
  if (!state || !save) {
    ShowLeague(0, db.RankPoint());
    return;
  }
  const std::string own = db.IdNumber();
  std::string opponent;
  if (Registry()) {
    for (const OnlineRankedRacePlayerInGameInfo& info : Registry()->playerInGameInfo) {
      // The first record with a different id is taken as the opponent. If that id is empty, the
      // check below stops the report.
      if (info.playerIDNumber != own) {
        opponent = info.playerIDNumber;
        break;
      }
    }
  }
  Ref<OnlineRankedRaceRelayController> relay = OnlineRankedRaceRelayController::Instance();
  const std::string matchId = relay ? relay->guidID : std::string();
  if (opponent.empty() || matchId.empty()) {
    // Without an opponent's id or a match id there is nothing the backend could count.
    Log::Error("[ranked] no report: the opponent's id or the match id is missing");
    ShowLeague(0, db.RankPoint());
    return;
  }
  Log::Info("[ranked] reporting match {} against {}: {}", matchId, opponent, win ? "won" : "lost");
  // Read before the request, because the first step after the answer stores the new total in the
  // profile; read later, the difference would come out as 0.
  const int before = db.RankPoint();
  // The profile takes the count also when the player has left the result screen before the answer came, as on a slow
  // line; the screen shows it only while it is there.
  API::EmitMatchResult(MatchResultRequest(matchId, opponent, win ? own : opponent))
      .Then([win](const MatchResultResponse& answer) -> std::optional<int> {
        if (!answer.Success()) {
          Log::Info("[ranked] the backend did not count the match: {}", answer.description);
          // Tells the next step that nothing was counted, so the screen is left as it is. That
          // differs from -1, which comes with a counted match that brought no new total.
          return std::nullopt;
        }
        ExternalDatabase& external = ExternalDatabase::Instance();
        if (win) {
          external.SetWinCount(external.winCount() + 1);
        } else {
          external.SetLoseCount(external.loseCount() + 1);
        }
        if (answer.rankedPoints != -1) Database::Instance().SetRankPoint(answer.rankedPoints);
        Log::Info("[ranked] match counted: rank points {}", Database::Instance().RankPoint());
        return answer.rankedPoints;
      })
      .Then(Ref<const Tracked>(this),
            [this, before](const std::optional<int>& answered) {
              if (!answered) return;
              const PointChange moved = ChangeOf(before, *answered);
              ShowLeague(moved.change, moved.total);
            })
      .Catch([](const std::exception& error) { Log::Info("[ranked] the match report was not sent: {}", error.what()); });
  // Does not wait for the backend's answer, so it is raised for a reported win even if the request
  // fails later.
  if (win) DQManager::DailyQuestSubEventInvoke("DQSub_ID52", 1);
}

OnlineRankedRaceUIController::PointChange OnlineRankedRaceUIController::ChangeOf(int before, int answered) {
  // From 1200 points an answer of 1225 gives a change of 25 and 1190 one of -10, each with the
  // answered total. -1 is no total, so the change is 0 and 1200 stays.
  if (answered == -1) return {0, before};
  return {answered - before, answered};
}

void OnlineRankedRaceUIController::ShowTimeUp() {
  Show(timeUpNotice, true);
  // Nobody won: the first row loses the winner's tint and looks like the second.
  if (rank1RowImage && rank2RowImage) rank1RowImage->color = rank2RowImage->color;
  Log::Info("[ranked] the race's time ran out: nobody finished");
}

void OnlineRankedRaceUIController::ShowLeague(int change, int totalPoints) {
  // Looked up by the new total, so a match that moves the player into another league already shows
  // that league's icon and colour.
  const auto info = leagueInfoList.find(GetLeauge(totalPoints));
  if (pointText) {
    // Zero is handled apart because the signed format would print "+0" in the league's colour.
    // Otherwise 25 becomes "+25" and -10 becomes "-10".
    if (change == 0) {
      pointText->text = "0";
      pointText->color = colors::kWhite;
    } else {
      pointText->text = fmt::format("{:+}", change);
      if (info != leagueInfoList.end()) pointText->color = info->second.color;
    }
  }
  Log::Info("[ranked] rank points {:+}, now {}", change, totalPoints);
  // A league without an entry or without an icon leaves the picture that is already there.
  if (leagueImage && info != leagueInfoList.end() && info->second.icon) leagueImage->sprite = info->second.icon;
}

void OnlineRankedRaceUIController::WrongWayPanel(bool shown) { Show(wrongWayPanel, shown); }

}  // namespace zt
