#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/progression/gifts/restore_records.h"
#include "game/progression/hediye.h"

namespace zt {

class InputField;
class SceneObject;
class Text;

/// Asks the backend to confirm the restore the last profile load carried, then adds it to the profile.
class DataRestore : public Component {
 public:
  /// Set from every profile load; nothing when the load carried no restore.
  static inline std::optional<DataToRestore> dataToRestore;

  /// Adds a confirmed restore to the profile, commits and uploads.
  static void Restore(DataToRestore& record);

  void OnStart() override;

 private:
  /// Confirms with the backend and restores; the backend confirms each order once.
  void Check();
};

/// The redeem code field: sends the code and tells the player what became of it. A valid code pays its gift here,
/// once, since the backend accepts each code once per player.
class RedeemCodeSystem : public Component {
 public:
  Ref<InputField> inputField;
  Ref<Text> resultText;  ///< Where the answer is shown.

  void RedeemToken();
  /// The message for an answer.
  static std::string Message(const Response& reply);
  /// Pays the gift a valid code carries.
  static void PayCodeGift(const Json& gift);

 private:
  bool pending_ = false;
};

/// The reward of a new app version: 350 gold and 25,000 cash, once per version, offered by its popup to a player who
/// played an earlier one.
class UpdateGameManager : public SingletonBehaviour<UpdateGameManager> {
 public:
  int goldAmount = 350;
  int cashAmount = 25000;
  Ref<SceneObject> rewardPopup;
  Ref<Text> goldAmountText, cashAmountText;

  /// Pays the reward of this version unless it was paid, records the version and tells the backend.
  void FreeGoldCash();
  void GiveGift() { FreeGoldCash(); }
  /// Sends the recorded versions.
  void SyncWithServer();
  /// Pays and hides the popup.
  void ClaimButtonClicked();
  bool HasPlayerRedeemedRewardForThisVersion() const;
  /// A login answered "no_user": no reward before the account exists.
  void NoUserControl();
  /// Shows the popup when this version's reward is still to be paid and the profile has been settled; a profile that
  /// never recorded a version is new on this one and only records it.
  void ShowIfOwed();

  void OnStart() override;

 private:
  void OnUserDataReceived() { ShowIfOwed(); }
};

/// The popups of the two special gift cars.
class CarGiftCont : public SingletonBehaviour<CarGiftCont> {
 public:
  Ref<SceneObject> SpecCarPop;
  Ref<SceneObject> SpecCarPop2021;

  void PopUpOpen();
  void PopUpClose();
  void PopUpOpen2021();
  void PopUpClose2021();

  void OnStart() override;

 private:
  void OnGiftCar(const std::string& car);
};

}  // namespace zt
