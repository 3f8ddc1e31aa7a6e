#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"

namespace zt {

class Json;
struct DateTime;
template <class Key, class Value>
class OrderedMap;
struct CarProperty;
struct CarSaleData;
struct DailyQuestDBInfo;
struct FilterInfo;
struct GameMissionSave;
struct UIPropertyInfo;
enum class WorkshopItemType;

namespace profile {
using Strings = std::vector<std::string>;
using CarProperties = OrderedMap<std::string, CarProperty>;
}  // namespace profile

/// The player's profile. It keeps nothing in memory: every property reads its key of the key/value store on each call
/// and every setter writes it at once, so a list or dictionary taken from a getter is a private copy that changes
/// nothing until it is passed back to the setter. Changes last once `Save(true)` commits them. Main thread only.
class Database {
 public:
  using Strings = profile::Strings;
  using CarProperties = profile::CarProperties;

  static Database& Instance();

  /// Set by the cloud load once the backend's copy has been handled this run; uploads wait for it.
  static inline bool ServerDataParsed = false;
  /// Set when a load took the cloud copy over the local one; stays set for the run.
  static inline bool Conflict = false;

  static inline Event<> CashChanged;
  static inline Event<> XpChanged;
  static inline Event<> GoldChanged;
  static inline Event<> OwnedCarsChanged;
  static inline Event<> ParticleChanged;
  static inline Event<> CurrentCameraChanged;
  static inline Event<> ReputationPointChanged;

  /// Raises the local save number when asked, and commits the store once the game has started.
  void Save(bool increaseVersionCount);
  /// Writes the starting profile over the values it names; commits nothing. `caller` names who asked, for the backend.
  void Reset(std::string_view caller = std::source_location::current().function_name());

  /// The whole profile as one line of JSON, every member read through its getter.
  std::string ToJson();
  Json ToJsonValue();
  /// Writes every member of a profile JSON through its setter, in the order of the text, after checking them all:
  /// a copy with any member of the wrong type changes nothing and gives false. Null and unknown members are skipped.
  bool Apply(const Json& profile);
  /// The names of the profile's members, in order.
  static std::vector<std::string_view> MemberNames();

  // Owned things. Ids compare exactly; none of these commits.
  static bool CheckCar(std::string_view name, const Strings& cars, const CarProperties& carProperties);
  /// Appends a car that is neither owned nor has a customization record, and raises `OwnedCarsChanged`.
  bool AddCar(const std::string& name);
  bool CarControl(std::string_view name) const;
  bool CheckIcon(std::string_view name) const;
  void AddIcon(const std::string& name);
  bool CheckBadge(std::string_view name) const;
  void AddBadge(const std::string& name);
  bool CheckControlButtonsSteeringPedal(std::string_view checkId) const;
  void AddSteeringPedal(const std::string& id);
  bool CheckLevel(std::string_view name) const;
  /// Appends without looking for a duplicate.
  void AddToSocialRewards(const std::string& val);

  // The profile's values, in the order of its JSON. Their keys and fallbacks are in database_keys.h.
  /// cash balance; the setter raises its change event
  int Cash() const;
  void SetCash(int value);
  /// experience points; the setter raises its change event
  int Xp() const;
  void SetXp(int value);
  /// ranked-race rating
  int RankPoint() const;
  void SetRankPoint(int value);
  /// ranked matches played
  int PlayerRankedMatches() const;
  void SetPlayerRankedMatches(int value);
  /// 1 once the ranked placement matches are done
  int PlayerPlacementDone() const;
  void SetPlayerPlacementDone(int value);
  /// kind of ban the backend reported; -1 means none; chat and name changes look at it
  int BanType() const;
  void SetBanType(int value);
  /// gold balance; the setter raises its change event
  int Gold() const;
  void SetGold(int value);
  /// lifetime cash earned, kept by the earnings counter
  int TotalEarnedCash() const;
  void SetTotalEarnedCash(int value);
  /// lifetime gold earned, kept the same way
  int TotalEarnedGold() const;
  void SetTotalEarnedGold(int value);
  /// correct answers given in the quiz duel
  int QuizCorrectCount() const;
  void SetQuizCorrectCount(int value);
  /// the player joined through a friend's invitation
  bool IsInvitedByFriend() const;
  void SetIsInvitedByFriend(bool value);
  /// the account is banned
  bool Banned() const;
  void SetBanned(bool value);
  /// the privacy policy was accepted; the key survives `OrvanePrefs.ClearPrefs`
  bool IsPrivacyPolicyAccepted() const;
  void SetIsPrivacyPolicyAccepted(bool value);
  /// the developer debug panel is shown
  bool OpenCh() const;
  void SetOpenCh(bool value);
  /// selected driving camera view; the setter raises `CurrentCameraChanged`
  int CurrentCamera() const;
  void SetCurrentCamera(int value);
  /// id of the selected car; the getter migrates the legacy id
  std::string CurrentCar() const;
  void SetCurrentCar(const std::string& value);
  /// diagnostic line that the car store writes when a purchase fails for lack of money; nothing reads it
  std::string GarageStoreManager() const;
  void SetGarageStoreManager(const std::string& value);
  /// social reward types already claimed
  Strings SocialRewards() const;
  void SetSocialRewards(const Strings& value);
  /// player level last seen, used to notice a level-up
  int PrevLevel() const;
  void SetPrevLevel(int value);
  /// parking-sensor sound on
  bool Sensor() const;
  void SetSensor(bool value);
  /// graphics quality level; the setter applies it to the engine
  int QualityLevel() const;
  void SetQualityLevel(int value);
  /// render-resolution scale
  float ResollutionLevel() const;
  void SetResollutionLevel(float value);
  /// how often each car was driven
  OrderedMap<std::string, int> MostUsedCar() const;
  void SetMostUsedCar(const OrderedMap<std::string, int>& value);
  /// photo-mode colour filter saved per map
  OrderedMap<std::string, FilterInfo> CameraFilterInfo() const;
  void SetCameraFilterInfo(const OrderedMap<std::string, FilterInfo>& value);
  /// test drives taken per car
  OrderedMap<std::string, int> TestDriveInfos() const;
  void SetTestDriveInfos(const OrderedMap<std::string, int>& value);
  /// online match statistics shown on the profile
  OrderedMap<std::string, int> MultiplayerStats() const;
  void SetMultiplayerStats(const OrderedMap<std::string, int>& value);
  /// target frame rate; the setter applies it and logs it
  int FrameRate() const;
  void SetFrameRate(int value);
  /// sound effects muted
  bool Mute() const;
  void SetMute(bool value);
  /// automatic reverse: the brake drives backwards when the car stands
  bool autoReverseEnabled() const;
  void SetAutoReverseEnabled(bool value);
  /// music muted
  bool MuteMusic() const;
  void SetMuteMusic(bool value);
  /// language index
  int Lang() const;
  void SetLang(int value);
  /// throttle control style
  int GasType() const;
  void SetGasType(int value);
  /// brake control style
  int BrakeType() const;
  void SetBrakeType(int value);
  /// name plates over online players shown
  bool ShowOnlineHolder() const;
  void SetShowOnlineHolder(bool value);
  /// pedestrians and crowds shown in the city
  bool IsOpenPublic() const;
  void SetIsOpenPublic(bool value);
  /// police in the city
  bool IsPolice() const;
  void SetIsPolice(bool value);
  /// tyre smoke shown
  bool UseSmokeEffect() const;
  void SetUseSmokeEffect(bool value);
  /// driver model shown in the car (stored 1 means hidden)
  bool UseDriver() const;
  void SetUseDriver(bool value);
  /// steering control type
  int ControllerType() const;
  void SetControllerType(int value);
  /// backend user id (written from backend replies)
  std::string UserId() const;
  void SetUserId(const std::string& value);
  /// the player's public id number
  std::string IdNumber() const;
  void SetIdNumber(const std::string& value);
  /// Play Games account id
  std::string GooglePlayId() const;
  void SetGooglePlayId(const std::string& value);
  /// Huawei account id; only the profile JSON carries it
  std::string HuaweiID() const;
  void SetHuaweiID(const std::string& value);
  /// Game Center account id
  std::string GameCenterId() const;
  void SetGameCenterId(const std::string& value);
  /// the authentication service's player id (written at sign-in)
  std::string OrvaneId() const;
  void SetOrvaneId(const std::string& value);
  /// display name
  std::string Username() const;
  void SetUsername(const std::string& value);
  /// e-mail address; only the profile JSON carries it
  std::string Email() const;
  void SetEmail(const std::string& value);
  /// selected profile icon id
  std::string CurrentIcon() const;
  void SetCurrentIcon(const std::string& value);
  /// selected steering-wheel skin id
  std::string CurrentSteeringPedalId() const;
  void SetCurrentSteeringPedalId(const std::string& value);
  /// selected badge id
  std::string CurrentBadge() const;
  void SetCurrentBadge(const std::string& value);
  /// daily login reward progress
  std::vector<int> DailyRewardCounter() const;
  void SetDailyRewardCounter(const std::vector<int>& value);
  /// when the free gift chest was last given
  DateTime HediyeSandigiSonVerilmeTarihi() const;
  void SetHediyeSandigiSonVerilmeTarihi(const DateTime& value);
  /// indexes of the invitation gifts already claimed
  std::vector<int> RedeemedGifts() const;
  void SetRedeemedGifts(const std::vector<int>& value);
  /// when the advert chests were last given
  std::vector<DateTime> ReklamSandigiVerilmeGunleri() const;
  void SetReklamSandigiVerilmeGunleri(const std::vector<DateTime>& value);
  /// rewarded quiz-duel wins in the current limit window
  int QuizWinLimit() const;
  void SetQuizWinLimit(int value);
  /// rewarded parking-race wins in the current window
  int ParkingRaceWinLimit() const;
  void SetParkingRaceWinLimit(int value);
  /// start of the parking-race window
  DateTime ParkingRaceWinLimitTime() const;
  void SetParkingRaceWinLimitTime(const DateTime& value);
  /// rewarded online traffic-driving wins in the current window
  int OtdWinLimit() const;
  void SetOtdWinLimit(int value);
  /// start of the online traffic-driving window
  DateTime OtdWinLimitTime() const;
  void SetOtdWinLimitTime(const DateTime& value);
  /// rewarded battle-royale wins in the current window
  int ObrWinLimit() const;
  void SetObrWinLimit(int value);
  /// start of the battle-royale window
  DateTime ObrWinLimitTime() const;
  void SetObrWinLimitTime(const DateTime& value);
  /// start of the quiz-duel window
  DateTime QuizWinLimitTime() const;
  void SetQuizWinLimitTime(const DateTime& value);
  /// local save number; `Save(true)` adds one
  int LocalKayitVersiyon() const;
  void SetLocalKayitVersiyon(int value);
  /// owned car ids; the getter migrates legacy ids
  Strings Cars() const;
  void SetCars(const Strings& value);
  /// unlocked level ids, tested by `CheckLevel`
  Strings Levels() const;
  void SetLevels(const Strings& value);
  /// one entry per offline level group: the highest unlocked level number, as text
  Strings OpenLevels() const;
  void SetOpenLevels(const Strings& value);
  /// owned profile icon ids
  Strings Icons() const;
  void SetIcons(const Strings& value);
  /// owned badge ids
  Strings Badges() const;
  void SetBadges(const Strings& value);
  /// owned steering-wheel skin ids
  Strings ControlButtonsSteeringPedal() const;
  void SetControlButtonsSteeringPedal(const Strings& value);
  /// one-time triggers already fired, each "OnceLifetime" followed by the trigger's key
  Strings StoredCustomParams() const;
  void SetStoredCustomParams(const Strings& value);
  /// the player is a club member (free workshop parts, club cars, icons and decals, the club mark online)
  bool Subscription() const;
  void SetSubscription(bool value);
  /// 1 when vibration is allowed
  int VibrationPermission() const;
  void SetVibrationPermission(int value);
  /// per-car customization and state records; read and written whole
  CarProperties CarCustomizationInfos() const;
  void SetCarCustomizationInfos(const CarProperties& value);
  /// app versions whose update reward was claimed
  std::vector<std::string> RedeemedUpdateRewardVersions() const;
  void SetRedeemedUpdateRewardVersions(const std::vector<std::string>& value);
  /// paint colours bought in the workshop
  Strings PurchasedCarColors() const;
  void SetPurchasedCarColors(const Strings& value);
  /// selected power effect; the setter raises `ParticleChanged`
  int CarPowerParticle() const;
  void SetCarPowerParticle(int value);
  /// selected brake effect; raises `ParticleChanged`
  int CarBrakeParticle() const;
  void SetCarBrakeParticle(int value);
  /// selected grip effect; raises `ParticleChanged`
  int CarGripParticle() const;
  void SetCarGripParticle(int value);
  /// selected nitro effect; raises `ParticleChanged`
  int CarNitroParticle() const;
  void SetCarNitroParticle(int value);
  /// progress of the long-term game missions
  OrderedMap<std::string, GameMissionSave> GameMissionInfos() const;
  void SetGameMissionInfos(const OrderedMap<std::string, GameMissionSave>& value);
  /// id numbers of the players muted in chat
  std::vector<std::string> MutedPlayers() const;
  void SetMutedPlayers(const std::vector<std::string>& value);
  /// season-pass seasons held as exclusive; only the profile JSON carries it
  std::vector<std::string> ZtPassExclusiveSeasons() const;
  void SetZtPassExclusiveSeasons(const std::vector<std::string>& value);
  /// season-pass free-track gifts claimed
  OrderedMap<std::string, std::vector<std::string>> ZtRedeemedNormalGifts() const;
  void SetZtRedeemedNormalGifts(const OrderedMap<std::string, std::vector<std::string>>& value);
  /// season-pass gold-track gifts claimed
  OrderedMap<std::string, std::vector<std::string>> ZtRedeemedGoldGifts() const;
  void SetZtRedeemedGoldGifts(const OrderedMap<std::string, std::vector<std::string>>& value);
  /// workshop items received as gifts
  OrderedMap<WorkshopItemType, std::vector<std::string>> WorkshopGiftedItems() const;
  void SetWorkshopGiftedItems(const OrderedMap<WorkshopItemType, std::vector<std::string>>& value);
  /// ids of ranked bot matches still to be reported to the backend
  std::vector<std::string> MatchGuidsToSend() const;
  void SetMatchGuidsToSend(const std::vector<std::string>& value);
  /// the player's in-race control layouts
  OrderedMap<std::string, OrderedMap<std::string, UIPropertyInfo>> GamePlayUIProperty() const;
  void SetGamePlayUIProperty(const OrderedMap<std::string, OrderedMap<std::string, UIPropertyInfo>>& value);
  /// ids of the hidden objects found in the seasonal hunt
  std::vector<int> FindCarReward() const;
  void SetFindCarReward(const std::vector<int>& value);
  /// passive-income shops owned, with the income not yet collected
  OrderedMap<std::string, int> EarningMoneyInfo() const;
  void SetEarningMoneyInfo(const OrderedMap<std::string, int>& value);
  /// only the profile JSON carries it
  std::vector<std::string> CharacterHouseInfo() const;
  void SetCharacterHouseInfo(const std::vector<std::string>& value);
  /// cars sold in the online car shop
  OrderedMap<std::string, std::vector<CarSaleData>> CarSaleHistory() const;
  void SetCarSaleHistory(const OrderedMap<std::string, std::vector<CarSaleData>>& value);
  /// selected garage wallpaper; a change raises the quest step "DQSub_ID5"
  std::string GarageCurrentWallpaperId() const;
  void SetGarageCurrentWallpaperId(const std::string& value);
  /// garage light colour as colour text
  std::string GarageCurrentLightColor() const;
  void SetGarageCurrentLightColor(const std::string& value);
  /// garage wallpapers received from the season pass or a pack
  std::vector<std::string> GarageRedeemPassWallpapers() const;
  void SetGarageRedeemPassWallpapers(const std::vector<std::string>& value);
  /// garage light switched on
  bool GarageIsLightActive() const;
  void SetGarageIsLightActive(bool value);
  /// state of the active daily quests
  OrderedMap<std::string, DailyQuestDBInfo> DailyQuestDBInfos() const;
  void SetDailyQuestDBInfos(const OrderedMap<std::string, DailyQuestDBInfo>& value);
  /// cars marked as favourite in the garage
  std::vector<std::string> FavoriteCarsInGarage() const;
  void SetFavoriteCarsInGarage(const std::vector<std::string>& value);
  /// daily-quest error log for diagnosis
  OrderedMap<std::string, OrderedMap<int, std::string>> DailyQuestErrorInfo() const;
  void SetDailyQuestErrorInfo(const OrderedMap<std::string, OrderedMap<int, std::string>>& value);
  /// reputation points; the setter raises `ReputationPointChanged`
  int ReputationPoint() const;
  void SetReputationPoint(int value);
  /// drag races won
  int DragRaceWinCount() const;
  void SetDragRaceWinCount(int value);
  /// daily-quest diagnostic log (for example "LoadUserData" to "false")
  OrderedMap<std::string, std::string> DailyQuestLog() const;
  void SetDailyQuestLog(const OrderedMap<std::string, std::string>& value);
  /// the one free nickname change was used
  bool NicknameChangeTrialUsed() const;
  void SetNicknameChangeTrialUsed(bool value);
  /// the one-time take-back of the car "jesko", refunded in cash, was done
  bool IsCarJeskoControled() const;
  void SetIsCarJeskoControled(bool value);

 private:
  Database();
  void Defaults();
};

}  // namespace zt
