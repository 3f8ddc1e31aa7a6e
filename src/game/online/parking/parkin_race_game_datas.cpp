/*
 * Runs a two-player race from the wait for the opponent to the result screen and the rematch.
 * `OnUpdate` drives it by polling flags: both `Ingame` flags start the intro, seven seconds later
 * the controller's `StartGame` is called, and once `timeSet` has armed the clock, `Timer`
 * refreshes `kalanSure`, whose drop below zero ends the race. Own faults are counted here and
 * raised to the opponent, whose events fill the `other` row after a check of shape and range. The
 * end rules meet in `ShowResult`, where the first result stands because `Ended` reads the result
 * screen's active state.
 */
#include "game/online/parking/parkin_race_game_datas.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/relay_client.h"
#include "game/online/parking/park_race_result_screen.h"
#include "game/online/parking/park_race_start_point_script.h"
#include "game/online/parking/parkin_event_type.h"
#include "game/social/friend_panel.h"
#include "platform/realtime/network_views.h"
#include "game/ui/widgets/shown.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

using E = ParkinEventType;

Ref<ParkRaceStartPointScript> Race() { return ParkRaceStartPointScript::activeScript; }

// Outside a room the event is dropped, not queued. The sender does not receive its own event, so a
// caller applies the local effect itself, as `UpdateLifes` and `ResetGame` do.
void Raise(E code, realtime::ValueArray content) {
  if (!RelayClient::Exists() || !RelayClient::Client().InRoom()) return;
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(code), realtime::Value(std::move(content)),
                                   {.target = realtime::Target::Others, .reliable = true});
}

/// The whole number at `index`, or nothing when it is missing or of another type.
std::optional<int> IntAt(const realtime::ValueArray& items, size_t index) {
  if (index >= items.size() || !items[index].Is<int32_t>()) return std::nullopt;
  return items[index].As<int32_t>();
}

// A null player, a missing "issub" or one that is not a bool all count as no member, so callers
// can pass a failed lookup straight in.
bool ClubMember(const realtime::Player* player) {
  if (!player) return false;
  for (const auto& [key, value] : player->properties) {
    if (key == "issub" && value.Is<bool>()) return value.As<bool>();
  }
  return false;
}

const realtime::Player* LocalPlayer() {
  if (!RelayClient::Exists() || !RelayClient::Client().InRoom()) return nullptr;
  return RelayClient::Client().FindPlayer(RelayClient::Client().ActorNumber());
}

// Takes the first player whose actor number is not the local one, which names the opponent only
// while the room holds two players.
const realtime::Player* OtherPlayer() {
  if (!RelayClient::Exists() || !RelayClient::Client().InRoom()) return nullptr;
  for (const realtime::Player& player : RelayClient::Client().Players()) {
    if (player.actor != RelayClient::Client().ActorNumber()) return &player;
  }
  return nullptr;
}

std::string TwoDigits(int value) { return (value > -10 && value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// An icon id that yields no picture leaves the sprite already on the card.
void ParkRaceIntroCard::setDatas(const std::string& nickname, const std::string& iconId, bool isSub) const {
  Write(name, nickname);
  if (icon) {
    if (Asset<Sprite> picture = ProfileIcon(iconId)) icon->sprite = picture;
  }
  Show(clubBadge, isSub);
}

// ---- Life cycle

void ParkinRaceGameDatas::OnWake() {
  gameIsStart = false;
  startLevelTime = Clock::UtcNow();
  if (!timeCounter) return;
  // Inactive children are searched too, so the clock texts are found even while the counter is
  // still hidden.
  for (const Ref<Text>& text : timeCounter->GetAllInChildren<Text>(Inactive::Include)) {
    const std::string& name = text->Object().Name();
    if (name == "MlSec") ms = text;
    if (name == "Sec") s = text;
    if (name == "Min") min = text;
  }
}

void ParkinRaceGameDatas::OnStart() {
  activescript = this;
  // Building fresh rows sets `Ingame` and `faultCount` back to their defaults, so nothing may be
  // recorded in `owner` or `other` before this point.
  owner = ParkingRacePlayerDatas(firstplayerIcon, firstplayerNickname, firstplayerScore, firstplayerFaults);
  other = ParkingRacePlayerDatas(secondplayerIcon, secondplayerNickname, secondplayerScore, secondplayerFaults);
  const Database& data = Database::Instance();
  if (owner.playerIcon) {
    if (Asset<Sprite> icon = ProfileIcon(data.CurrentIcon())) owner.playerIcon->sprite = icon;
  }
  Write(owner.playerNickname, data.Username());
  Write(owner.playerScore, "0");
  Write(other.playerScore, "0");
  owner.Ingame = true;
  player1.setDatas(data.Username(), data.CurrentIcon(), ClubMember(LocalPlayer()));
}

void ParkinRaceGameDatas::OnUpdate() {
  // Noted ahead of the early return below, so that `clockEnd_` is kept up to date even while the
  // controller is not yet updating.
  clockEnd_.Note();
  // Until the opponent's own call names him, his row shows the name under which the room knows him.
  if (other.playerNickname && other.playerNickname->text.empty()) {
    if (const realtime::Player* rival = OtherPlayer()) {
      // The name is the other player's free text; without rich text, markup in it shows as typed.
      other.playerNickname->richText = false;
      Write(other.playerNickname, rival->nickname);
    }
  }
  Ref<ParkRaceStartPointScript> race = Race();
  if (!race || !race->isUpdate) return;
  // The comparison is strict because `timeFinished` leaves `kalanSure` at exactly zero, which must
  // not count as running out again.
  if (gameIsStart && kalanSure.TotalSeconds() < 0 && RelayHeardSinceTheClockEnded()) timeFinished();
  // A race that has ended, as by the absence rule, is not started again by an opponent who comes late.
  if (other.Ingame && owner.Ingame && !startAnim && !Ended()) {
    Show(WaitingOpponent, false);
    StartAnimation();
  }
  // `startAnim` stays true after the intro, so it cannot begin twice; `isStartGame`, set through
  // `StopAnim`, keeps this line from firing again.
  if (startAnim && !isStartGame && (Clock::UtcNow() - animStartTime).TotalSeconds() >= kIntroSeconds) StopAnim();
  levelTimer = Clock::UtcNow() - startLevelTime;
  if (!other.Ingame && levelTimer.TotalSeconds() > kAbsenceSeconds && !Ended() && RelayHeardSinceTheClockEnded()) {
    Log::Info("[parking] the opponent never came");
    ShowResult(park_result::kWin);
    Show(WaitingOpponent, false);
  }
  if (gameIsStart) {
    Show(f150, true);
    Show(f1502, true);
  }
}

// ---- Intro and clock

void ParkinRaceGameDatas::StartAnimation() {
  Show(WaitOther, false);
  startAnim = true;
  animStartTime = Clock::UtcNow();
  Show(animation, true);
  Show(KVDCANVAS, false);
  Show(KVDCAMMM, false);
  Log::Info("[parking] both cars are in; the intro runs");
}

void ParkinRaceGameDatas::StopAnim() {
  Show(animation, false);
  Show(KVDCANVAS, true);
  Show(KVDCAMMM, true);
  StartGame();
}

// The race clock is not armed here. Until `timeSet` runs, `gameIsStart` stays false and the
// time-up rule cannot apply.
void ParkinRaceGameDatas::StartGame() {
  if (!isTimeShown) {
    isTimeShown = true;
    Show(CounterDown, true);
  }
  isStartGame = true;
  if (Ref<ParkRaceStartPointScript> race = Race()) race->StartGame();
}

// The end is stored as a moment, so late ticks do not lengthen the race: 31.4 seconds after
// arming, `Timer` finds 58.6 left. `kalanSure` is filled at once so that `OnUpdate` has a valid
// value before the first tick.
void ParkinRaceGameDatas::timeSet() {
  sonrakiTarih = Clock::UtcNow() + TimeSpan::FromSeconds(kRaceSeconds);
  kalanSure = TimeSpan::FromSeconds(kRaceSeconds);
  gameIsStart = true;
  Log::Info("[parking] the race is on");
}

void ParkinRaceGameDatas::TimerStart() { CallEvery("Timer", 0.01f, 0.1f, [this] { Timer(); }); }

void ParkinRaceGameDatas::Timer() {
  kalanSure = sonrakiTarih - Clock::UtcNow();
  TimerWiterUI();
}

// The last 200 milliseconds already read as zero: 0.150 s gives "00", "00", "00", while 0.250 s
// gives "00", "00", "250". Milliseconds are not padded, so 1 min 5.042 s gives "01", "05", "42".
ParkinRaceGameDatas::ClockTexts ParkinRaceGameDatas::ClockOf(TimeSpan left) {
  if (left.Milliseconds() > 200 || left.Minutes() != 0 || left.Seconds() != 0) {
    return {TwoDigits(left.Minutes()), TwoDigits(left.Seconds()), std::to_string(left.Milliseconds())};
  }
  return {"00", "00", "00"};
}

void ParkinRaceGameDatas::TimerWiterUI() {
  const ClockTexts texts = ClockOf(kalanSure);
  Write(min, texts.min);
  Write(s, texts.s);
  Write(ms, texts.ms);
}

// ---- Faults

void ParkinRaceGameDatas::UpdateLifes() {
  const int limit = static_cast<int>(owner.playerfaults.size());
  // With three images the third fault brings the count to the limit and loses the race; a fourth
  // stops here. Without images the limit is 0 and no fault is counted.
  if (owner.faultCount >= limit) return;
  if (Ref<Image> image = owner.playerfaults.at(owner.faultCount)) image->color = fault;
  ++owner.faultCount;
  Log::Info("[parking] fault {} of {}", owner.faultCount, limit);
  Raise(E::SyncLifeCount, {owner.faultCount});
  if (owner.faultCount == limit) {
    ShowResult(park_result::kLost);
    Raise(E::FinishGame, {owner.faultCount, kalanSure.Minutes(), kalanSure.Seconds(), kalanSure.Milliseconds()});
  }
}

// The event carries the total, not an increment, so a repeated one changes nothing: a 2 after a 1
// leaves the first image and colours the second.
void ParkinRaceGameDatas::SyncLifes(const realtime::ValueArray& content) {
  const std::optional<int> count = IntAt(content, 0);
  if (!count || *count < 0 || *count > static_cast<int>(other.playerfaults.size())) {
    Log::Warning("[parking] dropped an opponent's fault count that fits no fault image");
    return;
  }
  for (int i = 0; i < *count; ++i) {
    if (Ref<Image> image = other.playerfaults.at(i); image && image->color != fault) image->color = fault;
  }
  other.faultCount = *count;
}

void ParkinRaceGameDatas::FinishGame(const realtime::ValueArray& content) {
  const std::optional<int> count = IntAt(content, 0), minutes = IntAt(content, 1), seconds = IntAt(content, 2),
                           millis = IntAt(content, 3);
  const int limit = static_cast<int>(other.playerfaults.size());
  // The opponent's own faults must have run out; its time left is a time of this race.
  const bool fits = count && minutes && seconds && millis && *count == limit && *minutes >= 0 && *minutes <= 1 &&
                    *seconds >= 0 && *seconds < 60 && *millis >= 0 && *millis < 1000;
  if (!fits) {
    Log::Warning("[parking] dropped an opponent's end that does not fit the race");
    return;
  }
  if (Ended()) return;
  SyncLifes({*count});
  // The timer must stop before `kalanSure` is set, or its next tick would overwrite the opponent's
  // time with the local one.
  CancelCalls("Timer");
  kalanSure = TimeSpan::FromMinutes(*minutes) + TimeSpan::FromSeconds(*seconds) + TimeSpan::FromMilliseconds(*millis);
  TimerWiterUI();
  ShowResult(park_result::kWin);
}

// ---- End rules

int ParkinRaceGameDatas::ResultAtTimeUp(int ownScore, int otherScore, int ownFaults, int otherFaults) {
  if (ownScore != otherScore) return ownScore > otherScore ? park_result::kWin : park_result::kLost;
  if (ownFaults != otherFaults) return ownFaults < otherFaults ? park_result::kWin : park_result::kLost;
  return park_result::kDraw;
}

void ParkinRaceGameDatas::timeFinished() {
  if (Ended()) return;
  CancelCalls("Timer");
  kalanSure = TimeSpan{};
  TimerWiterUI();
  ShowResult(ResultAtTimeUp(ownerscoreint, otherscoreint, owner.faultCount, other.faultCount));
}

bool ParkinRaceGameDatas::Ended() const { return ResultScreen && ResultScreen->ActiveSelf(); }

bool ParkinRaceGameDatas::RelayHeardSinceTheClockEnded() { return !Ended() && clockEnd_.Holds(); }

// `result` must be a `park_result` code, as it also indexes `kNames`. It is stored before the
// screen is activated, so the screen finds it on opening.
void ParkinRaceGameDatas::ShowResult(int result) {
  if (Ended()) return;
  ParkRaceResultScreen::isWin = result;
  static constexpr const char* kNames[] = {"lost", "draw", "win"};
  Log::Info("[parking] result: {} score {} to {} faults {} to {}", kNames[result], ownerscoreint, otherscoreint,
            owner.faultCount, other.faultCount);
  Show(ResultScreen, true);
}

// ---- Scores and names

void ParkinRaceGameDatas::ChangeMyScore() { Write(owner.playerScore, std::to_string(ownerscoreint)); }

void ParkinRaceGameDatas::ChangeOtherScore(int otherScore) {
  Write(other.playerScore, std::to_string(otherScore));
  otherscoreint = otherScore;
}

void ParkinRaceGameDatas::SyncPlayerDatas(const std::string& iconId, const std::string& username) {
  Log::Error("[P] other datas : {}", username);
  if (other.playerIcon) {
    if (Asset<Sprite> icon = ProfileIcon(iconId)) other.playerIcon->sprite = icon;
  }
  Write(other.playerNickname, username);
  player2.setDatas(username, iconId, ClubMember(OtherPlayer()));
}

void ParkinRaceGameDatas::OtherIngame(const std::string&, const std::vector<int>& levelMix) {
  if (Ref<ParkRaceStartPointScript> race = Race()) race->TakeMastersOrder(levelMix);
}

// Lets `OnUpdate` start the intro and switches off the absence rule.
void ParkinRaceGameDatas::OtherInGameSyncer() {
  other.Ingame = true;
  Log::Info("Other.InGame True");
}

// ---- The rematch

void ParkinRaceGameDatas::ResetGameRequest() { Show(RematchRequest, true); }

void ParkinRaceGameDatas::CancelGameRequest() {
  if (RematchRequest && RematchRequest->ActiveSelf()) RematchRequest->SetActive(false);
}

// A refusal just closes the waiting panel. An acceptance on the client that is not the master is
// passed on as another `ResetGame`, which takes the master into its own branch here; the master
// then restarts both sides.
void ParkinRaceGameDatas::ResetGame(const realtime::ValueArray& content) {
  if (content.empty() || !content[0].Is<bool>()) return;
  const bool accepted = content[0].As<bool>();
  if (!accepted) {
    if (SendRequestWaitPanel && SendRequestWaitPanel->ActiveSelf()) SendRequestWaitPanel->SetActive(false);
    return;
  }
  if (RelayClient::Exists() && RelayClient::Client().IsMaster()) {
    Log::Info("[parking] the rematch starts");
    // The new race's cars and calls only: nobody is to be sent the old ones again.
    RelayClient::Session().ClearRoomBuffer();
    Raise(E::ForceRestart, {});
    ReloadRace();
  } else {
    Raise(E::ResetGame, {true});
  }
}

void ParkinRaceGameDatas::ForceRestart() {
  Log::Info("[parking] the master restarts the race");
  ReloadRace();
}

void ParkinRaceGameDatas::ReloadRace() {
  // Static state outlives the scene load, so the old race's players are dropped by hand.
  Players::allPlayers.reset();
  OrvanePrefs::SetString("currentMode", "ParkingRace");
  if (RelayClient::Exists()) {
    // Flushed ahead of the pause and the load, so that a `ForceRestart` just raised is not left
    // waiting.
    RelayClient::Client().FlushNow();
    // Held until the new race scene stands to take them.
    RelayClient::Client().SetQueuePaused(true);
    // Each client loads the scene itself, the master from `ResetGame` and the other from
    // `ForceRestart`, so the session must not do it as well.
    RelayClient::Session().automaticallySyncScene = false;
  }
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, "ocean_city_dusk", false, true);
  }
}

}  // namespace zt
