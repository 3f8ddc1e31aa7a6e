/*
 * Pays the one-time cash rewards for social pages, grants or takes back gift cars, builds the
 * support link and makes a few direct changes to the profile. `RewardCheck` wires the page buttons
 * from the claimed list; a tap on an unclaimed page runs `OpenLink`, then `SocialButton`, which
 * starts the `Claim` routine. That routine waits, asks the backend and pays only after its answer.
 * Cash, cars and claims are held by `Database`, so changes here go through its setters and then,
 * in most paths, `Save`.
 */
#include "game/data/db_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/backend/api.h"
#include "game/core/application_kit.h"
#include "game/core/developer_settings.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_manager.h"
#include "platform/device/device.h"

namespace zt {

Ref<DBManager> DBManager::instance;

namespace {

constexpr float kClaimDelay = 3;  ///< Seconds after the page opened.
constexpr std::string_view kSupportSubject = "Zentaro support";

bool Claimed(std::string_view type) {
  const Database::Strings claimed = Database::Instance().SocialRewards();
  return std::find(claimed.begin(), claimed.end(), type) != claimed.end();
}

}  // namespace

void DBManager::OnStart() { instance = this; }

// A mobile system may end a paused application without another callback, so the profile is saved
// on the way into the pause and not on resume.
void DBManager::OnApplicationPause(bool paused) {
  if (paused) Database::Instance().Save(true);
}

// Compares counts, not ids: with three buttons and two claimed pages it is false. It relies on the
// claimed list holding no duplicates and no page without a button.
bool DBManager::AllClaimed() const { return socialButtons.size() == Database::Instance().SocialRewards().size(); }

void DBManager::RewardCheck() {
  if (AllClaimed() && getRewardNotification) getRewardNotification->SetActive(false);
  for (auto& [type, buttons] : socialButtons) {
    if (!buttons.but) continue;
    // Handlers are cleared before one is added, so repeated calls do not stack up and open the
    // page several times per tap.
    buttons.but->onClick.Clear();
    const ButtonGameObject page = buttons;
    if (Claimed(type)) {
      if (buttons.obj) buttons.obj->SetActive(false);
      if (buttons.notf) buttons.notf->SetActive(false);
      buttons.but->onClick.Add(this, [this, page] { OpenLink(page); });
    } else {
      // The handler outlives this loop, so it holds its own copies of the page and its key.
      buttons.but->onClick.Add(this, [this, page, type = type] {
        OpenLink(page);
        SocialButton(type);
      });
      if (buttons.notf) buttons.notf->SetActive(true);
    }
  }
}

void DBManager::OpenLink(const ButtonGameObject& buttons) {
  if (basicButtonSound) basicButtonSound->Raise();
  if (!buttons.url.empty() && appKit) appKit->OpenURL(buttons.url);
}

void DBManager::SocialButton(std::string key) {
  const auto found = socialButtons.find(key);
  if (found == socialButtons.end()) return;
  // Disabled until `Claim` has finished waiting, so a second tap cannot start a second routine for
  // the same page.
  if (found->second.but) found->second.but->interactable = false;
  StartRoutine(Claim(std::move(key)), "Claim");
}

// `key` is taken by value because a coroutine keeps its parameters across the wait; a reference
// could dangle by then.
Routine DBManager::Claim(std::string key) {
  co_await Seconds(kClaimDelay);
  // The backend keeps the account's claims: a page claimed on another device, or before a reinstall, pays nothing.
  if (!Claimed(key)) {
    API::EmitGetSocialRewards(Request())
        .Then(this,
              [this, key](const GetSocialRewardsResponse& answer) {
                // A failed answer pays nothing and leaves the local claimed list as it was.
                if (!answer.Success()) return;
                const auto& counted = answer.socailRewards;
                // The local list is checked again because it may have changed while the request
                // was under way.
                if (Claimed(key) || std::find(counted.begin(), counted.end(), key) != counted.end()) return;
                Log::Info("Claiming {}", key);
                Database& db = Database::Instance();
                // Cash and claim are both set before the save, so they are stored together. With
                // 1000 cash and a reward of 3500 the new balance is 4500.
                db.SetCash(db.Cash() + reward);
                db.AddToSocialRewards(key);
                db.Save(true);
                PlayerManager::SaveUserData();
              })
        .Catch([](const std::exception& error) { Log::Info("The social rewards were not read: {}", error.what()); });
  }
  // Looked up afresh, since nothing found before the wait is carried into the routine.
  if (const auto found = socialButtons.find(key); found != socialButtons.end()) {
    if (found->second.but) found->second.but->interactable = true;
    if (found->second.obj) found->second.obj->SetActive(false);
    if (found->second.notf) found->second.notf->SetActive(false);
  }
  if (AllClaimed() && getRewardNotification) getRewardNotification->SetActive(false);
}

void DBManager::GiftCar(const std::string& id, std::string_view year, bool isFree) {
  Log::Info("FREEEEEEEEEEE");
  Database& db = Database::Instance();
  const bool owned = Database::CheckCar(id, db.Cars(), db.CarCustomizationInfos());
  if (isFree) {
    if (owned) {
      Log::Info("[FreeGiftCar] {} Alınmış.", id);
      return;
    }
    db.AddCar(id);
    db.Save(true);
    Log::Info("Free Gift Car  {} Verildi. ", id);
    // Raised after the save, so listeners find the car already in the stored profile.
    giftCarGranted.Raise(id);
    return;
  }
  if (!owned) return;
  Log::Info("[FreeGiftCar] False .{} Oyuncusu Değil Araba Kontrol Ediliyor. Araba Durum : True", year);
  Database::Strings kept;
  for (const std::string& car : db.Cars()) {
    if (car == id) {
      Log::Info("{} Aracına Sahip", id);
    } else {
      kept.push_back(car);
    }
  }
  db.SetCars({});
  db.SetCars(kept);
  db.Save(true);
}

std::string DBManager::MyEscapeURL(std::string_view text) {
  std::string escaped;
  // The unsigned type matters: `std::isalnum` is undefined for negative values, which bytes above
  // 127 would give as plain `char`. Text is escaped byte by byte, so "a b" becomes "a%20b" and a
  // two-byte UTF-8 letter becomes two escapes.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
      escaped += static_cast<char>(c);
    } else {
      escaped += fmt::format("%{:02X}", c);
    }
  }
  return escaped;
}

// The desk link wins, then the backend's address, then the built-in one; an empty entry counts as
// missing.
std::string DBManager::SupportLink(const OrderedMap<std::string, std::string>& infos) {
  if (const auto desk = infos.find("FreshDeskLink"); desk != infos.end() && !desk->second.empty()) return desk->second;
  const auto mail = infos.find("CurrentEmail");
  const std::string address =
      mail != infos.end() && !mail->second.empty() ? mail->second : DeveloperSettings::Current().supportAddress;
  return fmt::format("mailto:{}?subject={}&body={}", address, MyEscapeURL(kSupportSubject), MyEscapeURL(""));
}

void DBManager::SendEmail() {
  const std::string link = SupportLink(ExternalDatabase::Instance().infosFromServer());
  if (appKit) {
    appKit->OpenURL(link);
  } else if (!Device::OpenLink(link)) {
    Log::Warning("Cannot open {}", link);
  }
}

OrderedMap<std::string, int>& DBManager::ChangeDictionaryValue(OrderedMap<std::string, int>& dict,
                                                               const std::string& key, int value) {
  dict[key] += value;
  return dict;
}

void DBManager::OpenAllLevels() {
  Database::Strings levels = Database::Instance().OpenLevels();
  if (levels.size() < 5) return;
  const std::array<std::string_view, 5> opened = {"30", "50", "30", "30", "30"};
  for (size_t i = 0; i < opened.size(); ++i) levels[i] = opened[i];
  Database::Instance().SetOpenLevels(levels);
}

void DBManager::GiveGold(int amount) {
  Database& db = Database::Instance();
  db.SetCash(db.Cash() + amount);
  // Integer division drops the remainder: an amount of 95 adds 95 cash and 9 gold.
  db.SetGold(db.Gold() + amount / 10);
  db.Save(true);
}

}  // namespace zt
