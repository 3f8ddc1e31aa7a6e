/*
 * Works out the player's run of consecutive claimed days, marks the day buttons accordingly and
 * pays the gift of the current day. DailyReward receives the claimed day numbers at start or
 * through onUserConnect, clears a broken run and sets each button's look. The button that becomes
 * openable registers itself as the panel's lastOpenable, through which the claim button, the
 * countdown and the video reward reach it. Its Claim records today in Database and has
 * HediyeVerici pay by button index. The day number comes from the shared DailyReward::now, which
 * must be set before a streak is judged.
 */
#include "game/progression/daily_reward.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/language_handler.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/progression/ad_network_manager.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

namespace {

/// The day on which the one video bonus a day was paid.
constexpr const char* kBonusDayKey = "DailyRewardBonusDay";

bool Holds(const std::vector<int>& days, int day) { return std::ranges::find(days, day) != days.end(); }

}  // namespace

// The division drops the time of day, so 23:59 and 00:01 two minutes later give consecutive
// numbers. Streaks compare these numbers, not elapsed hours.
int DailyReward::TodayNumber() { return static_cast<int>(now.ticks / (TimeSpan::kTicksPerSecond * 86400LL)); }

void DailyReward::OnEnable() {
  Log::Error("Checking if player connected for daily rewards...");
  onUserConnect.Add(this, &DailyReward::OnCurrentUserDataReceived);
}

void DailyReward::OnDisable() { onUserConnect.RemoveAll(this); }

void DailyReward::OnStart() {
  // Until the login data bring the backend's time and the claimed days, the game's clock and the local list stand
  // in; the player manager evaluates the streak again when they arrive.
  now = Clock::UtcNow();
  OnCurrentUserDataReceived(Database::Instance().DailyRewardCounter());
}

void DailyReward::OnCurrentUserDataReceived(const std::vector<int>& claimedIn) {
  std::vector<int> claimed = claimedIn;
  Log::Error("[DAILY-REWARD] OnCurrentUserDataReceived {}",
             static_cast<double>(now.ticks) / (TimeSpan::kTicksPerSecond * 86400.0));
  // Holds a day number in spite of its name, with 0 for nothing claimed. The streak day starts at
  // 1, which is the day to claim when there is no run.
  lastOpenedDayTicks = 0;
  artArdaGirilenGunAdedi = 1;
  if (!claimed.empty()) {
    std::ranges::sort(claimed);
    lastOpenedDayTicks = claimed.back();
  }
  const int today = TodayNumber();
  Database& db = Database::Instance();
  // A difference of 1 means that yesterday was claimed and the run goes on: today 100 and last 99
  // continue, while last 98 has missed a day and resets. With nothing claimed, the 0 leads here as
  // well.
  if (today - lastOpenedDayTicks > 1) {
    const std::vector<int> local = db.DailyRewardCounter();
    // The old list is read before it is emptied below, and only one of four days or more is worth
    // a backup. A failure to build the request is swallowed, so that it cannot stop the reset.
    if (local.size() > 3) {
      try {
        pendingBackup = DailyRewardResetBackupRequest(local, today);
      } catch (...) {
      }
    }
    db.SetDailyRewardCounter({});
    claimed.clear();
    lastOpenedDayTicks = 0;
  }
  // The first look at the streak comes before the backend is reached: its backup waits for the login data.
  SendPendingBackup();
  // Today is claimed already, or the clock stands before the last claim. The buttons stay
  // untouched here; the panel draws the claimed looks itself.
  if (today <= lastOpenedDayTicks) return;
  if (Holds(claimed, today)) return;
  // The gifts are prepared before the panel, because CreateUI labels its buttons from the gift
  // list.
  if (Ref<HediyeVerici> gifts = HediyeVerici::Instance()) gifts->ControlGifts();
  Ref<DailyRewardsPanel> panel = DailyRewardsPanel::Instance();
  if (panel) panel->CreateUI();
  const int count = static_cast<int>(claimed.size());
  // Walks back from the newest day while the numbers fall by one. Claimed days 97, 98 and 99 match
  // three times, so today is day 4; with 95, 98 and 99 the gap ends the walk and today is day 3.
  for (int k = 0; k < count; ++k) {
    const int entry = claimed[count - 1 - k];
    if (entry != lastOpenedDayTicks - k) break;
    Log::Info("[DAILY-REWARD] Gun {} oynanmış:{}", artArdaGirilenGunAdedi, entry);
    ++artArdaGirilenGunAdedi;
  }
  if (panel) {
    // Cleared first, since only Openable sets it again. When the run is longer than the row of
    // buttons, none becomes openable and there is nothing to claim.
    panel->lastOpenable = nullptr;
    for (size_t b = 0; b < panel->dailyButtons.size(); ++b) {
      const Ref<DailyRewardButton>& button = panel->dailyButtons[b];
      if (!button) continue;
      // Turns the streak day into a button index: on day 4 button 3 is openable, buttons 0 to 2
      // are claimed and the later ones closed.
      const int openable = (lastOpenedDayTicks == 0 || claimed.empty()) ? 0 : artArdaGirilenGunAdedi - 1;
      if (static_cast<int>(b) == openable) {
        button->Openable();
      } else if (static_cast<int>(b) < openable) {
        button->Opened();
      } else {
        button->Closed();
      }
    }
  }
  // Without a panel, 30 stands in for the number of buttons. The gift is announced only while the
  // streak day still has a button, so day 31 of 30 raises nothing.
  const int buttons = panel ? static_cast<int>(panel->dailyButtons.size()) : 30;
  if (artArdaGirilenGunAdedi <= buttons) AvailableGift.Raise();
}

void DailyReward::SendPendingBackup() {
  // Until the API is open the request is kept, and each evaluation of the streak tries again. Once
  // open, it gets a single attempt and is dropped below even if sending throws.
  if (!pendingBackup || !API::IsOpen()) return;
  try {
    resetBackupSent.Raise(*pendingBackup);
    API::EmitDailyRewardsReset(*pendingBackup).Catch([](const std::exception&) {});
  } catch (...) {
  }
  pendingBackup.reset();
}

// Moves or lengthens the run backwards so that today can be claimed as its next day. With today
// 100, claimed days 98, 99 and 100 become 97, 98 and 99, and today is day 4; if today was not
// claimed, 98 and 99 gain 97 and the run grows by one.
void DailyReward::AddMeAnotherDayOnTheBack() {
  Database& db = Database::Instance();
  std::vector<int> days = db.DailyRewardCounter();
  // With nothing claimed there is no run to keep, and today is claimable already.
  if (days.empty()) return;
  // Taken before today is removed, because today may be the only entry: a list of just 100 becomes
  // 99.
  const int smallest = *std::ranges::min_element(days);
  if (auto found = std::ranges::find(days, TodayNumber()); found != days.end()) days.erase(found);
  days.push_back(smallest - 1);
  std::ranges::sort(days);
  db.SetDailyRewardCounter(days);
}

// --- panel

void DailyRewardsPanel::CreateUI() {
  if (!dailyButtons.empty()) {
    // Built once; but the list may have been replaced since (the login data bring the backend's), and a day must show
    // what its claim pays.
    RelabelButtons();
    return;
  }
  // The missing pieces checked here are thrown to the catch below, so a panel that cannot be built
  // is logged and the streak evaluation that called this carries on.
  try {
    Asset<Template> prefab = Resources::Load<Template>("Prefabs/dailyRewardBut");
    if (!prefab || !grid) throw std::runtime_error("no day button template or grid");
    Ref<HediyeVerici> gifts = HediyeVerici::Instance();
    if (!gifts) throw std::runtime_error("no gift list");
    if (gifts->OlasiHediyeler.empty()) gifts->ControlGifts();
    dailyButtons.clear();
    for (int i = 0; i < dailyRewardCount; ++i) {
      if (i >= static_cast<int>(gifts->OlasiHediyeler.size())) throw std::out_of_range("gift list too short");
      SceneObject& made = prefab->Instantiate(*grid);
      Ref<DailyRewardButton> button = made.Get<DailyRewardButton>();
      if (!button) throw std::runtime_error("day button without its component");
      // An empty slot gets a default gift instead of being skipped, which keeps the button index,
      // the day and the gift index the same number.
      const std::optional<Hediye>& entry = gifts->OlasiHediyeler[i];
      button->Initialize(entry ? *entry : Hediye{}, i);
      dailyButtons.push_back(button);
    }
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

void DailyRewardsPanel::RelabelButtons() {
  Ref<HediyeVerici> gifts = HediyeVerici::Instance();
  if (!gifts) return;
  // Stops at the shorter of the two lists; buttons beyond the gifts keep their earlier label.
  for (size_t i = 0; i < dailyButtons.size() && i < gifts->OlasiHediyeler.size(); ++i) {
    if (!dailyButtons[i]) continue;
    const std::optional<Hediye>& entry = gifts->OlasiHediyeler[i];
    dailyButtons[i]->Initialize(entry ? *entry : Hediye{}, static_cast<int>(i));
  }
}

void DailyRewardsPanel::CreateDailyRewarPanels() {
  lastOpenable = nullptr;
  try {
    // The event makes an enabled DailyReward evaluate the streak, and its Openable call fills
    // lastOpenable. That has to happen before the claim button is switched below, which is
    // interactable only when a day has registered.
    DailyReward::onUserConnect.Raise(Database::Instance().DailyRewardCounter());
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
  if (!TodayOpen()) ShowClaimedLooks();
  if (claimButt) claimButt->interactable = static_cast<bool>(lastOpenable);
}

bool DailyRewardsPanel::TodayOpen() const {
  // Today is open when it is not in the stored list. A day number of 0 does not count as a day, so
  // nothing is open while the time is not set.
  return !Holds(Database::Instance().DailyRewardCounter(), DailyReward::TodayNumber()) &&
         DailyReward::TodayNumber() > 0;
}

// With today claimed the evaluation leaves the looks alone: show the run so far as claimed and the rest as closed.
void DailyRewardsPanel::ShowClaimedLooks() {
  std::vector<int> days = Database::Instance().DailyRewardCounter();
  std::ranges::sort(days);
  int run = 0;
  for (int k = 0; k < static_cast<int>(days.size()); ++k) {
    // The same backward walk as in the evaluation, but with today included: 98, 99 and 100 give a
    // run of 3 and mark buttons 0 to 2 as claimed. An empty list gives 0 and closes all buttons.
    if (days[days.size() - 1 - k] != days.back() - k) break;
    ++run;
  }
  lastOpenable = nullptr;
  if (watchAdsButt) watchAdsButt->interactable = false;
  for (size_t b = 0; b < dailyButtons.size(); ++b) {
    if (!dailyButtons[b]) continue;
    if (static_cast<int>(b) < run) {
      dailyButtons[b]->Opened();
    } else {
      dailyButtons[b]->Closed();
    }
  }
}

void DailyRewardsPanel::Claim(bool withAds) {
  Log::Info("Closing DailyRewards");
  try {
    // Having nothing to claim is thrown and logged like a failed claim, so the panel is hidden
    // below in either case.
    if (!lastOpenable) throw std::runtime_error("no gift to claim today");
    lastOpenable->Claim(withAds);
  } catch (const std::exception& error) {
    Log::Info("Exception --> {}", error.what());
  }
  Object().SetActive(false);
}

void DailyRewardsPanel::AdsButton() {
  if (!AdNetworkManager::Available()) {
    Log::Info("Rewarded video is not available!");
    return;
  }
  Log::Info("Rewarded Video available! Showing...");
  // The panel can be gone by the time the video ends, so the callback tests its reference first
  // and falls back to the instance that exists then. With neither, no claim is made.
  Ref<DailyRewardsPanel> self(this);
  AdNetworkManager::Instance().ShowAdWithDelegate([self] {
    if (self) {
      self->ClaimWithAds();
    } else if (Ref<DailyRewardsPanel> panel = DailyRewardsPanel::Instance()) {
      panel->ClaimWithAds();
    }
  });
}

void DailyRewardsPanel::OnClick() { Object().SetActive(false); }

void DailyRewardsPanel::AdsControl() {
  if (!AdNetworkManager::Available()) {
    Log::Info("No rewarded video is ready");
    if (watchAdsButt) watchAdsButt->interactable = false;
    // Looks again every 0.1 s until a video is ready, and the button stays disabled meanwhile.
    CallAfter("AdsControl", 0.1f, [this] { AdsControl(); });
    return;
  }
  CancelCalls("AdsControl");
  // Only gifts flagged _cashMoney can earn the video bonus; Claim tests the same flag before it
  // pays one.
  if (watchAdsButt) watchAdsButt->interactable = lastOpenable && lastOpenable->_cashMoney;
}

void DailyRewardsPanel::OnEnable() {
  CreateDailyRewarPanels();
  AdsControl();
}

void DailyRewardsPanel::OnDisable() {
  // Ends the polling for a video, which would otherwise go on behind the hidden panel.
  CancelCalls("AdsControl");
  if (notification) notification->SetActive(TodayOpen());
  hidden.Raise();
}

void DailyRewardsPanel::OnUpdate() {
  if (!lastOpenable) return;
  // The countdown runs only while a day is claimable, and at its end claims without the bonus. It
  // is set back to 10 before the claim hides the panel, so the next opening starts with the full
  // ten seconds.
  CloseTimer -= Clock::DeltaTime();
  if (CloseTimer >= 0) return;
  CloseTimer = 10;
  Claim(false);
}

// --- day button

const char* DailyRewardButton::ParticlePicture(GiftTypee type) {
  switch (type) {
    case GiftTypee::power:
      return "Sprites/InApp/p1";
    case GiftTypee::brake:
      return "Sprites/InApp/p2";
    case GiftTypee::grip:
      return "Sprites/InApp/p3";
    case GiftTypee::nitro:
      return "Sprites/InApp/p4";
    case GiftTypee::allFourParts:
      return "Sprites/InApp/p5";
    default:
      return "";
  }
}

// Also runs on buttons that exist already, when RelabelButtons brings a changed gift list, so it
// must overwrite what an earlier gift left behind.
void DailyRewardButton::Initialize(const Hediye& gift, int dayIndex) {
  hediye = gift;
  index = dayIndex;
  if (dayText) {
    // The panel's "DAY " label, in the player's language and word order.
    dayText->text = ReplaceAll(LanguageHandler::GetString("DAY {0}"), "{0}", std::to_string(index + 1));
  }
  // The scale is set for other gifts too; a button whose car was replaced would otherwise keep the
  // car's size.
  if (gifticon) gifticon->Object().SetLocalScale(Vec3(gift.type == GiftTypee::car ? carPictureScale : 1.0f));
  // Decides which gifts a video can pay a second time: money, gold and parts can, while a car or
  // money and gold together fall to the default and cannot.
  switch (gift.type) {
    case GiftTypee::money:
    case GiftTypee::gold:
      _cashMoney = true;
      if (giftText) giftText->Object().SetActive(true);
      break;
    case GiftTypee::grip:
    case GiftTypee::power:
    case GiftTypee::brake:
    case GiftTypee::allFourParts:
    case GiftTypee::nitro:
      _cashMoney = true;
      break;
    default:
      _cashMoney = false;
      break;
  }
  if (gifticon && HediyeVerici::IsParticle(gift.type))
    gifticon->sprite = Resources::Load<Sprite>(ParticlePicture(gift.type));
  if (!giftText) return;
  switch (gift.type) {
    case GiftTypee::money:
      giftText->text = FormatPrice(gift.Money);
      if (gifticon) gifticon->sprite = moneySprite;
      break;
    case GiftTypee::gold:
      giftText->text = FormatPrice(gift.Gold);
      if (gifticon) gifticon->sprite = goldSprite;
      break;
    case GiftTypee::car:
      giftText->text = DailyRewardsPanel::car;
      if (gifticon) {
        gifticon->sprite = ResourceHandler::Get<Sprite>(RT::CarSpr, gift.CarId);
        // A car without a picture of its own gets the general car picture.
        if (!gifticon->sprite) gifticon->sprite = carSprite;
      }
      break;
    case GiftTypee::moneyAndGold:
      if (gifticon) gifticon->sprite = moneySprite;
      giftText->text = FormatPrice(gift.Money) + " + " + FormatPrice(gift.Gold);
      break;
    case GiftTypee::power:
      giftText->text = "x" + std::to_string(gift.Power);
      break;
    case GiftTypee::grip:
      giftText->text = "x" + std::to_string(gift.Grip);
      break;
    case GiftTypee::brake:
      giftText->text = "x" + std::to_string(gift.Brake);
      break;
    case GiftTypee::nitro:
      giftText->text = "x" + std::to_string(gift.Nitro);
      break;
    case GiftTypee::allFourParts:
      // One number labels all four parts, and it is taken from Power.
      giftText->text = "x" + std::to_string(gift.Power);
      break;
  }
}

void DailyRewardButton::Openable() {
  Ref<DailyRewardsPanel> panel = DailyRewardsPanel::Instance();
  if (_cashMoney && panel && panel->watchAdsButt) panel->watchAdsButt->interactable = true;
  dailyRewardButStatus = DailyRewardButStatus::Openable;
  // Finds the button component on first use, so it has to come before _but is tested.
  CheckButton();
  // Today's day is claimed from the panel's button, or by its timer.
  if (_but) _but->interactable = false;
  UpdateUI();
  // This registration makes the day claimable, since the panel claims through lastOpenable and not
  // through an index.
  if (panel) panel->lastOpenable = Ref<DailyRewardButton>(this);
}

void DailyRewardButton::Opened() {
  dailyRewardButStatus = DailyRewardButStatus::Opened;
  CheckButton();
  UpdateUI();
  if (DailyReward::artArdaGirilenGunAdedi == index + 1) {
    DailyRewardsPanel::indexOfCurrent = index;
    if (_but) _but->interactable = true;
    if (gifticon) gifticon->color = colors::kWhite;
  }
}

void DailyRewardButton::Closed() {
  dailyRewardButStatus = DailyRewardButStatus::Closed;
  CheckButton();
  if (_but) _but->interactable = false;
  if (tickImage) tickImage->SetActive(false);
  // A gift of four parts is dimmed through its separate images when these are assigned; otherwise
  // the single icon takes the closed colour.
  if (hediye.type == GiftTypee::allFourParts && !_imagesToClose.empty()) {
    for (const Ref<Image>& image : _imagesToClose) {
      if (image) image->color = closedColor;
    }
  } else if (gifticon) {
    gifticon->color = closedColor;
  }
}

void DailyRewardButton::UpdateUI() {
  if (border) border->SetActive(dailyRewardButStatus == DailyRewardButStatus::Openable);
  // A closed day keeps the colours that Closed gives it; going on would paint it in the white of
  // an open day.
  if (dailyRewardButStatus == DailyRewardButStatus::Closed) return;
  const bool claimed = dailyRewardButStatus == DailyRewardButStatus::Opened;
  const Color face = claimed ? Color(0.75f, 0.78f, 0.8f, 1) : colors::kWhite;
  if (gifticon) gifticon->color = face;
  if (giftText) giftText->color = face;
  if (backgroundImage) backgroundImage->color = claimed ? claimedBgColor : darkerBgColor;
  if (tickImage) tickImage->SetActive(claimed);
}

void DailyRewardButton::Init() {
  _but = Object().Get<Button>();
  if (!_but) return;
  // The handlers are added in this order so that the claim comes before the panel is hidden. A
  // click passes no video, so it cannot earn the bonus.
  _but->onClick.Add(this, [this] { Claim(); });
  _but->onClick.Add(this, [] {
    if (Ref<DailyRewardsPanel> panel = DailyRewardsPanel::Instance()) panel->OnClick();
  });
}

void DailyRewardButton::CheckButton() {
  // Init must not run again once the button is found, because each run adds another pair of click
  // handlers and one click would then claim twice.
  if (!_but) Init();
}

// A day is recorded and paid once; a video that finishes after the day was claimed pays its one bonus at most.
void DailyRewardButton::Claim(bool withAds) {
  Database& db = Database::Instance();
  std::vector<int> days = db.DailyRewardCounter();
  const int today = DailyReward::TodayNumber();
  Log::Info("[DAILY-REWARD] Hediye {}. Gün", DailyReward::artArdaGirilenGunAdedi);
  Ref<HediyeVerici> gifts = HediyeVerici::Instance();
  // Tested before anything is recorded, so a missing gift list does not use up the day.
  if (!gifts) throw std::runtime_error("no gift list");
  // The bonus needs a finished video, a gift flagged _cashMoney and no bonus paid yet today. With
  // an unclaimed day the gift is paid twice, so 500 becomes 1000; if the countdown claimed the day
  // during the video, only the second 500 is paid now.
  const bool bonus = withAds && _cashMoney && OrvanePrefs::GetInt(kBonusDayKey, 0) != today;
  if (Holds(days, today)) {
    if (!bonus) {
      Log::Info("[DAILY-REWARD] today was claimed already");
      return;
    }
  } else {
    // The day is recorded before the gift is paid, so an error while paying leaves the day claimed
    // and cannot lead to a second payment.
    days.push_back(today);
    std::ranges::sort(days);
    db.SetDailyRewardCounter(days);
    gifts->Ver(index);
  }
  if (bonus) {
    // The bonus day is written before its payment for the same reason; a second video on the same
    // day then finds it and pays nothing.
    OrvanePrefs::SetInt(kBonusDayKey, today);
    gifts->Ver(index);
  }
  db.Save(true);
}

}  // namespace zt
