/*
 * Runs two countdown chests whose opening times live in the profile. Control adds the cool-down to
 * each stored time and starts a repeating Guncelle, which counts down on the device clock and then
 * has trusted time confirm that a chest is due. An opening passes MayOpen, which takes a shared
 * lock, and ends in GiveGift, which pays a random package, releases the lock, saves and redraws.
 * The video button reads the same confirmed flags and ends in the same opening methods.
 */
#include "game/progression/gifts/chest_timer.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/safe_date_time.h"
#include "game/core/analytics_manager.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/progression/ad_network_manager.h"
#include "game/progression/cash_gold_slider.h"
#include "game/progression/game_mission_manager.h"

namespace zt {

namespace {

constexpr const char* kUpdate = "Guncelle";
constexpr const char* kAdCheck = "AdsControl";

// The widgets are optional: an unset reference is passed over, here and in SetInteractable.
void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

TimeSpan CoolDown(int hours, int minutes, int seconds) {
  return TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) + TimeSpan::FromSeconds(seconds);
}

/// The backend, and with it trusted time, can be reached.
bool Reachable() { return API::IsOpen(); }

}  // namespace

// Each part is padded to two digits, so 3 hours, 5 minutes and 9 seconds give "03:05:09".
std::string ChestTimer::Countdown(TimeSpan span) {
  return fmt::format("{:02}:{:02}:{:02}", span.Hours(), span.Minutes(), span.Seconds());
}

DateTime ChestTimer::sonVerilme() const { return Database::Instance().HediyeSandigiSonVerilmeTarihi(); }

// The older of the two slots decides: with openings at 10:00 and 11:00 and a 4 hour cool-down, the
// next is due at 14:00.
DateTime ChestTimer::reklamSonVerilme() const {
  const std::vector<DateTime> slots = Database::Instance().ReklamSandigiVerilmeGunleri();
  return slots.empty() ? DateTime{} : *std::ranges::min_element(slots);
}

void ChestTimer::OnEnable() { Control(); }

// Nothing is lost by stopping here, as OnEnable works the times out again from the profile.
void ChestTimer::OnDisable() { CancelCalls(kUpdate); }

void ChestTimer::Control() {
  // Control can be called again while the update runs; without this, two updates would run side by
  // side.
  CancelCalls(kUpdate);
  Database& db = Database::Instance();
  // With a single slot the oldest opening would also be the latest, and the ad chest would open
  // once per window instead of twice.
  if (db.ReklamSandigiVerilmeGunleri().size() < 2) db.SetReklamSandigiVerilmeGunleri({DateTime{}, DateTime{}});
  if (Reachable()) SafeDateTime::UpdateTime();
  CallEvery(kUpdate, 0.1f, 1, [this] { Guncelle(); });
  _sonrakiTarih = sonVerilme() + CoolDown(farkSaat, farkDakika, farkSaniye);
  _reklamSonrakiTarih = reklamSonVerilme() + CoolDown(reklamFarkSaat, reklamFarkDakika, reklamFarkSaniye);
  if (sandikDugmesi && sandikDugmesi->interactable) hediyeninKilidiAcildi.Raise();
  if (reklamSandikDugmesi) reklamHediyeninKilidiAcildi.Raise();
}

void ChestTimer::Guncelle() {
  // Without the backend nothing can be confirmed, so both buttons lock. The confirmed flags stay,
  // and a due chest that was confirmed earlier unlocks at the next update that reaches the
  // backend.
  if (!Reachable()) {
    SetInteractable(sandikDugmesi, false);
    SetInteractable(reklamSandikDugmesi, false);
    return;
  }
  const DateTime device = Clock::UtcNow();
  _kalanSure = _sonrakiTarih - device;
  _kalanReklamSure = _reklamSonrakiTarih - device;

  // `confirmed` and `unlocked` are references, so the loop changes the component's own flag even
  // through a const Chest.
  struct Chest {
    TimeSpan left;
    DateTime next;
    bool& confirmed;
    Ref<Button> button;
    Ref<SceneObject> countdown, open;
    Ref<Text> text;
    Event<>& unlocked;
    bool touchesButtonUnconfirmed;
  };
  // The last value differs: only the free chest has its button locked while it waits for
  // confirmation.
  const Chest chests[] = {
      {_kalanSure, _sonrakiTarih, _gercektenAcabilir, sandikDugmesi, kalanZamanObjesi, freeObject, zamanText,
       hediyeninKilidiAcildi, true},
      {_kalanReklamSure, _reklamSonrakiTarih, _reklamGercektenAcilabilir, reklamSandikDugmesi, reklamKalanZamanObjesi,
       reklamFreeObject, reklamZamanText, reklamHediyeninKilidiAcildi, false},
  };
  for (const Chest& chest : chests) {
    if (chest.left.TotalSeconds() > 0) {
      SetInteractable(chest.button, false);
      SetShown(chest.countdown, true);
      SetShown(chest.open, false);
      if (chest.text) chest.text->text = Countdown(chest.left);
    } else if (chest.confirmed) {
      // Raised at every update while the chest stays open, so listeners have to cope with repeats.
      chest.unlocked.Raise();
      SetShown(chest.countdown, false);
      SetShown(chest.open, true);
      SetInteractable(chest.button, true);
    } else {
      // The device clock says open; trusted time decides.
      SafeDateTime::UtcNow();
      if (chest.touchesButtonUnconfirmed) SetInteractable(chest.button, false);
      // Both the time and the success of the trusted clock are required. The flag takes effect at
      // the next update, which shows the chest as open.
      if ((chest.next - SafeDateTime::UtcNow()).TotalSeconds() <= 0 && SafeDateTime::Success()) chest.confirmed = true;
    }
  }
}

// On true the lock `_isWaiting` is held, and GiveGift is what releases it. A caller that got true
// must therefore reach GiveGift, or neither chest opens again.
bool ChestTimer::MayOpen(const DateTime& next) {
  const TimeSpan span = next - SafeDateTime::UtcNow();
  // The span means nothing unless trusted time succeeded. A failure asks for a fresh time and
  // refuses this attempt, so the player has to try again.
  if (!SafeDateTime::Success()) {
    Log::Error("Success değil, patlıyorum ben...");
    SafeDateTime::UpdateTime();
    return false;
  }
  if (span.TotalSeconds() > 0) return false;
  // The top bar hides and keeps its numbers until the reward panel closes.
  if (const Ref<CashGoldSlider> bar = CashGoldSlider::Instance(); bar && bar->TopPanel) bar->TopPanel->SetActive(false);
  CashGoldSlider::ChangeIsAnim(false);
  // One flag serves both chests, so one cannot be opened while the other is being paid.
  if (_isWaiting) {
    Log::Info("[CHEST] ChestTimer Already Clicked");
    return false;
  }
  _isWaiting = true;
  return true;
}

void ChestTimer::FreePackKullan() {
  if (!MayOpen(_sonrakiTarih)) return;
  const DateTime now = SafeDateTime::UtcNow();
  // Stored before GiveGift, whose save then commits the gift and the new cool-down together.
  Database::Instance().SetHediyeSandigiSonVerilmeTarihi(now);
  // Moved on before GiveGift too, because that redraws at the end: opened at 09:30, the chest
  // already counts down to 17:30.
  _sonrakiTarih = now + CoolDown(farkSaat, farkDakika, farkSaniye);
  GiveGift(hediyeler);
  hediyeKullanildiVeKilitlendi.Raise();
  // The next opening needs its own confirmation by trusted time.
  _gercektenAcabilir = false;
  if (const Ref<GameMissionManager> missions = GameMissionManager::Instance()) {
    missions->ChangeMissionCurrentValue(GameMissionKeyList::Open5FreeChest, 1, false);
    missions->SaveMission(false);
  }
  PlayerManager::SaveUserData();
}

void ChestTimer::ReklamPackKullan() {
  if (!MayOpen(_reklamSonrakiTarih)) return;
  const DateTime now = SafeDateTime::UtcNow();
  Database& db = Database::Instance();
  std::vector<DateTime> slots = db.ReklamSandigiVerilmeGunleri();
  // Taking the minimum of an empty list would dereference its end.
  if (slots.empty()) slots = {DateTime{}, DateTime{}};
  *std::ranges::min_element(slots) = now;
  db.SetReklamSandigiVerilmeGunleri(slots);
  GiveGift(reklamHediyeler);
  reklamHediyeKullanildiVeKilitlendi.Raise();
  _reklamGercektenAcilabilir = false;
  // The opening replaced the oldest slot, so the other one may now be the minimum. Slots 09:00 and
  // 12:00 opened at 13:00 become 13:00 and 12:00, and the next opening is 16:00.
  _reklamSonrakiTarih = *std::ranges::min_element(slots) + CoolDown(reklamFarkSaat, reklamFarkDakika, reklamFarkSaniye);
  reklamHediyeKullanildiVeKilitlendi.Raise();
  PlayerManager::SaveUserData();
}

// Undoes what MayOpen and GiveGift did to the top bar.
void ChestTimer::CloseRewardPanel() {
  SetShown(odulPaneli, false);
  if (const Ref<CashGoldSlider> bar = CashGoldSlider::Instance(); bar && bar->TopPanel) bar->TopPanel->SetActive(true);
  CashGoldSlider::ChangeIsAnim(true);
}

void ChestTimer::GiveGift(const std::vector<Hediye>& list) {
  if (list.empty()) {
    Log::Error("[CHEST] ERROR Verebilecek hiç hediyemiz yok  :`(");
  } else {
    const Hediye& gift = list.at(static_cast<size_t>(Rng().Range(0, static_cast<int>(list.size()))));
    gift.Give(true, false);
    const std::pair<Ref<SceneObject>, int> rows[] = {{paraParent, gift.Money}, {altinParent, gift.Gold},
                                                     {gucParent, gift.Power},  {frenParent, gift.Brake},
                                                     {gripParent, gift.Grip},  {nitroParent, gift.Nitro}};
    // Only what was paid gets a row: a package of 500 money and 2 nitro shows two rows and hides
    // four.
    for (const auto& [row, amount] : rows) SetShown(row, amount > 0);
    const std::pair<Ref<Text>, int> amounts[] = {{paraMiktarTxt, gift.Money}, {altinMiktarTxt, gift.Gold},
                                                 {gucMiktarTxt, gift.Power},  {frenMiktarTxt, gift.Brake},
                                                 {gripMiktarTxt, gift.Grip},  {nitroMiktarTxt, gift.Nitro}};
    for (const auto& [text, amount] : amounts) {
      if (text) text->text = std::to_string(amount);
    }
    SetShown(odulPaneli, true);
  }
  CashGoldSlider::ChangeIsAnim(false);
  // Outside the branches, so that an empty list releases the lock as well.
  _isWaiting = false;
  AnalyticsManager::Instance().Log("TimedChest");
  Database::Instance().Save(true);
  Guncelle();
}

// The ad chest's button

void PackVideoController::OnEnable() { AdsControl(); }

void PackVideoController::OnDisable() { CancelCalls(kAdCheck); }

// Checks once a second until a video is ready, then stops; OnEnable starts it again.
void PackVideoController::AdsControl() {
  CancelCalls(kAdCheck);
  if (AdNetworkManager::Instance().isAdReady) {
    // A ready video unlocks only a chest that trusted time has opened; the chest unlocks it otherwise.
    if (rewardButton && (!chest || (isFree ? chest->_gercektenAcabilir : chest->_reklamGercektenAcilabilir))) {
      rewardButton->interactable = true;
    }
    return;
  }
  if (rewardButton) rewardButton->interactable = false;
  CallAfter(kAdCheck, 1, [this] { AdsControl(); });
}

void PackVideoController::AdsWatchPack() {
  // The video may outlast this component, so the callback tests its reference before using it.
  const Ref<PackVideoController> self(this);
  AdNetworkManager::Instance().ShowAdWithDelegate([self] {
    if (self) self->VideoStart();
  });
}

void PackVideoController::VideoStart() {
  CallAfter("VideoEnded", 0.25f, [this] { VideoEnded(); });
}

// A finished video only asks for the opening: MayOpen still checks the time and the lock.
void PackVideoController::VideoEnded() {
  Log::Info("Video Bitti");
  if (!chest) return;
  if (isFree) {
    chest->FreePackKullan();
  } else {
    chest->ReklamPackKullan();
  }
}

void PackVideoController::VideoStop() { Log::Info("Video Durdu."); }

Routine PackVideoController::ClosePlayer() {
  float t = 0;
  // Each frame removes the share `t` of what is left, and `t` grows by the frame time. With 0.1
  // second frames alpha goes 1, 0.9, 0.72. The cut at 0.001 ends the long tail.
  while (canvas && canvas->alpha > 0) {
    canvas->alpha = std::max(0.0f, canvas->alpha + (0 - canvas->alpha) * std::min(t, 1.0f));
    if (canvas->alpha < 0.001f) canvas->alpha = 0;
    t += Clock::DeltaTime();
    co_await NextFrame();
  }
  Object().SetActive(false);
}

void GiftAnimation::OnUpdate() {
  const float dt = Clock::DeltaTime();
  time += dt;
  if (!rotateObject) return;
  // `speed` is the seconds one way takes, so a larger value is slower: at 5, the picture is
  // halfway out at 2.5 seconds and halfway back at 7.5.
  const float p = PingPong(Clock::Time() / speed, 1);
  rotateObject->SetLocalPosition(startPos + (endPos - startPos) * p);
  rotateObject->SetLocalRotation(rotateObject->LocalRotation() * AngleAxis(rotSpeed * dt, axis));
}

}  // namespace zt
