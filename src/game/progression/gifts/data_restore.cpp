/*
 * Adds goods to the profile from outside normal play: confirmed restores, redeem code gifts and a
 * reward per app version, and opens the popups of gift cars. The restore and the version reward
 * check once at start and again whenever user data arrives, since either may come first. Payments
 * follow one order: change the balances or cars in the Database, commit with Save, then hand over
 * to PlayerManager::SaveUserData.
 */
#include "game/progression/gifts/data_restore.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/data/db_manager.h"
#include "game/data/player_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_store_manager.h"
#include "game/progression/cash_gold_slider.h"

namespace zt {

namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void DataRestore::OnStart() {
  // A load that lands after this scene started carries its restore too.
  PlayerManager::UserDataReceived.Add(this, &DataRestore::Check);
  // Data that arrived before this scene raises no further event, so it is looked for now.
  Check();
}

void DataRestore::Check() {
  if (!dataToRestore || !API::IsOpen()) return;
  // The callback uses only static members, so it does not depend on this component. It reads the
  // record again because a later load may have cleared it while the request was under way.
  API::EmitDataRestore(Request()).Then([](const Response& reply) {
    if (!reply.Success() || !dataToRestore) return;
    Restore(*dataToRestore);
  });
}

void DataRestore::Restore(DataToRestore& record) {
  Log::Info("Data restoration request has arrived, restoring data");
  Database& db = Database::Instance();
  // A restore gives back: an amount below zero would take from the balance, so it counts as nothing.
  CashGoldSlider::ChangeIsAnim(true);
  db.SetCash(db.Cash() + std::max(record.cash, 0));
  db.SetGold(db.Gold() + std::max(record.gold, 0));
  db.SetXp(db.Xp() + std::max(record.xp, 0));
  std::vector<std::string> added;
  for (std::string& id : record.cars) {
    // Changed in place before AddCar, so the profile and the customization records use the same
    // id.
    if (id == "vardoclub_f488") id = "f488";
    // A car that AddCar turns down is skipped and gets no new customization record below.
    if (!db.AddCar(id)) continue;
    added.push_back(id);
    // A restore can run where there is no garage, and the mission check is then left out.
    if (const Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->garageStoreManager) {
      garage->garageStoreManager->GameMissionControlForCar();
    }
  }
  // A restored car is driven like a bought one, so it gets its default record too.
  if (!added.empty()) GarageStoreManager::AddCarCustomizationInfo(added);
  db.Save(true);
  PlayerManager::SaveUserData();
}

// Success of the reply and the code are separate: a successful reply with a code such as 2 still
// ends in "Unknown error!". The texts are also the keys that RedeemToken looks up for translation.
std::string RedeemCodeSystem::Message(const Response& reply) {
  if (reply.Success()) {
    if (reply.code == -1) return "No such code";
    if (reply.code == 1) return "Success!";
    if (reply.code == 0) return "This code has already been used";
  }
  return "Unknown error!";
}

void RedeemCodeSystem::PayCodeGift(const Json& gift) {
  try {
    FromJson<Gift>(gift).ToHediye().Give(true, true);
  } catch (const JsonError& error) {
    Log::Error("The code's gift does not read: {}", error.what());
    // A gift that cannot be read leaves without saving or uploading.
    return;
  }
  Database::Instance().Save(true);
  PlayerManager::SaveUserData();
}

void RedeemCodeSystem::RedeemToken() {
  // One request at a time: a second tap is ignored until the answer or the failure clears
  // `pending_`.
  if (!inputField || pending_) return;
  RedeemCodeRequest request;
  request.code = inputField->GetText();
  if (Trim(request.code).empty()) return;
  pending_ = true;
  const auto show = [this](const std::string& message) {
    if (resultText) resultText->text = LanguageHandler::GetString(message);
  };
  API::EmitRedeemCode(request)
      .Then(this,
            [this, show](const RedeemCodeResponse& reply) {
              // Cleared before the answer is judged, so the player can try again whatever it says.
              pending_ = false;
              const std::string message = Message(reply);
              Log::Error("{}", message);
              show(message);
              if (reply.Success() && reply.code == 1 && reply.gift) PayCodeGift(*reply.gift);
              // Only an accepted code empties the field; a mistyped one stays there to be
              // corrected.
              if (inputField && reply.Success() && reply.code == 1) inputField->SetText("");
            })
      .Catch(this, [this, show](const std::exception&) {
        pending_ = false;
        show("Something went wrong please try again!");
      });
}

// Versions are compared as whole strings, so "1.2" and "1.2.0" count as different.
bool UpdateGameManager::HasPlayerRedeemedRewardForThisVersion() const {
  const std::vector<std::string> versions = Database::Instance().RedeemedUpdateRewardVersions();
  return std::ranges::find(versions, Application::Version()) != versions.end();
}

void UpdateGameManager::FreeGoldCash() {
  // Checked again at payment: the first claim records the version, so a second tap pays nothing.
  if (HasPlayerRedeemedRewardForThisVersion()) return;
  Database& db = Database::Instance();
  std::vector<std::string> versions = db.RedeemedUpdateRewardVersions();
  versions.push_back(Application::Version());
  // The version is written before the balances, so that no failure between them can pay twice.
  db.SetRedeemedUpdateRewardVersions(versions);
  CashGoldSlider::ChangeIsAnim(true);
  db.SetGold(db.Gold() + goldAmount);
  db.SetCash(db.Cash() + cashAmount);
  db.Save(true);
  SyncWithServer();
  PlayerManager::SaveUserData();
}

void UpdateGameManager::SyncWithServer() {
  if (!API::IsOpen()) return;
  RedeemedUpdateRewardsRequest request;
  request._redeemedVersions = Database::Instance().RedeemedUpdateRewardVersions();
  // A failure is ignored because the profile already holds the versions, and each send carries the
  // whole list, including any missed before.
  API::UpdateRedeemedGameVersions(request).Catch([](const std::exception&) {});
}

void UpdateGameManager::ClaimButtonClicked() {
  FreeGoldCash();
  SetShown(rewardPopup, false);
}

void UpdateGameManager::NoUserControl() { Log::Info("Kullanıcı Kayıtlı Olmadığından Gold Verilmeyecek."); }

// With "1.0" recorded and 1.1 running, the popup appears. With nothing recorded, 1.1 is stored and
// no popup is shown. With 1.1 already recorded, nothing happens.
void UpdateGameManager::ShowIfOwed() {
  // Only a profile settled with the backend knows which versions were paid on other devices.
  if (!PlayerManager::isCloud || HasPlayerRedeemedRewardForThisVersion()) return;
  Database& db = Database::Instance();
  if (db.RedeemedUpdateRewardVersions().empty()) {
    // A player who starts on this version has not updated: nothing is owed, and the next version pays.
    db.SetRedeemedUpdateRewardVersions({Application::Version()});
    db.Save(true);
    SyncWithServer();
    return;
  }
  if (goldAmountText) goldAmountText->text = FormatGrouped(goldAmount);
  if (cashAmountText) cashAmountText->text = FormatGrouped(cashAmount);
  SetShown(rewardPopup, true);
}

void UpdateGameManager::OnStart() {
  // At start the profile may not be settled yet; ShowIfOwed then does nothing, and this event
  // brings it back.
  PlayerManager::UserDataReceived.Add(this, &UpdateGameManager::OnUserDataReceived);
  ShowIfOwed();
}

void CarGiftCont::OnStart() { DBManager::giftCarGranted.Add(this, &CarGiftCont::OnGiftCar); }

// Any car other than these two opens no popup.
void CarGiftCont::OnGiftCar(const std::string& car) {
  if (car == "sonata") PopUpOpen();
  if (car == "xtrail") PopUpOpen2021();
}

void CarGiftCont::PopUpOpen() {
  if (SpecCarPop && !SpecCarPop->ActiveInHierarchy()) SpecCarPop->SetActive(true);
}
void CarGiftCont::PopUpClose() { SetShown(SpecCarPop, false); }
void CarGiftCont::PopUpOpen2021() {
  if (SpecCarPop2021 && !SpecCarPop2021->ActiveInHierarchy()) SpecCarPop2021->SetActive(true);
}
void CarGiftCont::PopUpClose2021() { SetShown(SpecCarPop2021, false); }

}  // namespace zt
