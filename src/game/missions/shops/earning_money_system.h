#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class EarningMoneyNPCTriggerController;
class Material;
class Scene;
class SceneObject;
enum class LoadMode;

/// One shop of the online city: what it costs and what it earns per period.
struct EarningMoneyInfo {
  std::string shopID;
  int shopPurchasePrice = 0;
  bool shopPriceIsGold = false;
  int earningMoneyPrice = 0;  ///< Income per period.
  int maxEarningMoney = 0;    ///< A cap per shop that no step applies: only the total cap limits income.
  bool earningMoneyIsGold = false;
};

/// One owned shop's income: a period counter on game time and the amount not yet collected.
class EarningMoneyTimer : public Component {
 public:
  std::string earningMoneyShopID = "0";
  int earningMoneyAmount = 0;
  int earnMoneyPerMin = 0;
  bool earnMoneyIsGold = false;
  int elapsedMin = 0;  ///< Periods credited since the timer was made.
  int period = 60;     ///< Seconds of game time.
  bool startEarningMoneyTimer = false;
  float nextActionTime = 0;  ///< Game time at which the running period ends.
  float time = 0;            ///< Game time seen at the last frame.

  void LoadInfo(std::string shopID, int amount, int perPeriod, bool isGold);
  /// Runs from now: the first period ends one period later.
  void StartEarningMoney();
  void StopEarningMoneyTimer() { startEarningMoneyTimer = false; }
  void UpdateTimer(bool startorStop);
  /// One period's income, unless the shop is out of service or the total has reached its cap.
  void UpdateEarningMoney();

 private:
  void OnUpdate() override;
};

/// The passive-income shops: which the player owns, their timers, buying and collecting, and the backend's list of
/// shops out of service. Lives across scenes; the timers run only while a city scene is loaded.
class EarningMoneySystem : public Component {
 public:
  static const OrderedMap<std::string, EarningMoneyInfo>& EarningMoneyInfoDictionary();
  static constexpr int maxEarningMoney = 99000;  ///< Cap on the total of all shops' amounts.
  static const std::vector<std::string> earningMoneySceneNameList;
  /// Scene name -> shops taken out of service there by the backend.
  static inline OrderedMap<std::string, std::vector<std::string>> earningMoneyErrorInfo;
  /// Raised after every income step and after a collection.
  static inline Event<> updateEarningMoneyAmount;

  static Ref<EarningMoneySystem> Instance() { return instance_; }

  OrderedMap<std::string, std::vector<std::string>> earningMoneyErrorInfoInspector;
  std::vector<Ref<EarningMoneyTimer>> earningMoneyTimers;
  OrderedMap<std::string, int> earningMoneyDBInfo;
  bool isMaxEarningMoney = false;  ///< Set by the total display once the cap is reached: timers add nothing.
  Asset<Material> activeMaterial;  ///< The look of an owned shop's area.
  OrderedMap<std::string, std::string> specialCarInfo;  ///< Car object name -> its special type's name.
  std::vector<Ref<SceneObject>> cars;
  std::vector<std::string> hwlunarCars;  ///< The Halloween and Lunar pack cars of `cars`.

  /// Brings the timers in line with the stored shops and reads the backend's switch. A timer of a shop that the
  /// stored map no longer holds goes: it would earn for a shop the player does not own.
  void LoadEarningMoney();
  void SaveEarningMoney();
  void BuyShop(EarningMoneyNPCTriggerController& timerInfo);
  void TakeAllEarningMoney();
  void TakeEarningMoney(EarningMoneyTimer& timer);
  EarningMoneyTimer& AddNewTimer(const std::string& id, int amount);
  void UpdateEarningMoney(bool startorStop);
  void EarningMoneySystemErrorInfo();
  static bool IsErrorStore(std::string_view sceneName, std::string_view storeID);
  static bool IsErrorSpecStore(std::string_view storeID);
  bool IsMaxEarningMoney() const;
  void DBUpdate();
  /// Lists the special cars among `cars`; nothing reads the lists.
  void GetSpecialCarInfo();

  /// The amounts of all timers together, uncapped.
  int TotalAmount() const;
  static bool IsShopScene(std::string_view sceneName);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void SceneLoaded(Scene& scene, LoadMode mode);
  void SceneUnloaded(const std::string& name);

  static inline Ref<EarningMoneySystem> instance_;
};

}  // namespace zt
