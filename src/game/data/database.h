#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/json_fields.h"
#include "engine/base/ordered_map.h"
#include "game/data/database_keys.h"

namespace zt {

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
  int Cash() const { return Read(profile::keys::Cash); }
  void SetCash(int value);
  /// experience points; the setter raises its change event
  int Xp() const { return Read(profile::keys::Xp); }
  void SetXp(int value);
  /// ranked-race rating
  int RankPoint() const { return Read(profile::keys::RankPoint); }
  void SetRankPoint(int value) { Write(profile::keys::RankPoint, value); }
  /// ranked matches played
  int PlayerRankedMatches() const { return Read(profile::keys::PlayerRankedMatches); }
  void SetPlayerRankedMatches(int value) { Write(profile::keys::PlayerRankedMatches, value); }
  /// 1 once the ranked placement matches are done
  int PlayerPlacementDone() const { return Read(profile::keys::PlayerPlacementDone); }
  void SetPlayerPlacementDone(int value) { Write(profile::keys::PlayerPlacementDone, value); }
  /// kind of ban the backend reported; -1 means none; chat and name changes look at it
  int BanType() const { return Read(profile::keys::BanType); }
  void SetBanType(int value) { Write(profile::keys::BanType, value); }
  /// gold balance; the setter raises its change event
  int Gold() const { return Read(profile::keys::Gold); }
  void SetGold(int value);
  /// lifetime cash earned, kept by the earnings counter
  int TotalEarnedCash() const { return Read(profile::keys::TotalEarnedCash); }
  void SetTotalEarnedCash(int value) { Write(profile::keys::TotalEarnedCash, value); }
  /// lifetime gold earned, kept the same way
  int TotalEarnedGold() const { return Read(profile::keys::TotalEarnedGold); }
  void SetTotalEarnedGold(int value) { Write(profile::keys::TotalEarnedGold, value); }
  /// correct answers given in the quiz duel
  int QuizCorrectCount() const { return Read(profile::keys::QuizCorrectCount); }
  void SetQuizCorrectCount(int value) { Write(profile::keys::QuizCorrectCount, value); }
  /// the player joined through a friend's invitation
  bool IsInvitedByFriend() const { return Read(profile::keys::IsInvitedByFriend); }
  void SetIsInvitedByFriend(bool value) { Write(profile::keys::IsInvitedByFriend, value); }
  /// the account is banned
  bool Banned() const { return Read(profile::keys::Banned); }
  void SetBanned(bool value) { Write(profile::keys::Banned, value); }
  /// the privacy policy was accepted; the key survives `OrvanePrefs.ClearPrefs`
  bool IsPrivacyPolicyAccepted() const { return Read(profile::keys::IsPrivacyPolicyAccepted); }
  void SetIsPrivacyPolicyAccepted(bool value) { Write(profile::keys::IsPrivacyPolicyAccepted, value); }
  /// the developer debug panel is shown
  bool OpenCh() const { return Read(profile::keys::OpenCh); }
  void SetOpenCh(bool value) { Write(profile::keys::OpenCh, value); }
  /// selected driving camera view; the setter raises `CurrentCameraChanged`
  int CurrentCamera() const { return Read(profile::keys::CurrentCamera); }
  void SetCurrentCamera(int value);
  /// id of the selected car; the getter migrates the legacy id
  std::string CurrentCar() const;
  void SetCurrentCar(const std::string& value) { Write(profile::keys::CurrentCar, value); }
  /// diagnostic line that the car store writes when a purchase fails for lack of money; nothing reads it
  std::string GarageStoreManager() const { return Read(profile::keys::GarageStoreManager); }
  void SetGarageStoreManager(const std::string& value) { Write(profile::keys::GarageStoreManager, value); }
  /// social reward types already claimed
  Strings SocialRewards() const { return Read(profile::keys::SocialRewards); }
  void SetSocialRewards(const Strings& value) { Write(profile::keys::SocialRewards, value); }
  /// player level last seen, used to notice a level-up
  int PrevLevel() const { return Read(profile::keys::PrevLevel); }
  void SetPrevLevel(int value) { Write(profile::keys::PrevLevel, value); }
  /// parking-sensor sound on
  bool Sensor() const { return Read(profile::keys::Sensor); }
  void SetSensor(bool value) { Write(profile::keys::Sensor, value); }
  /// graphics quality level; the setter applies it to the engine
  int QualityLevel() const { return Read(profile::keys::QualityLevel); }
  void SetQualityLevel(int value);
  /// render-resolution scale
  float ResollutionLevel() const { return Read(profile::keys::ResollutionLevel); }
  void SetResollutionLevel(float value) { Write(profile::keys::ResollutionLevel, value); }
  /// how often each car was driven
  OrderedMap<std::string, int> MostUsedCar() const { return Read(profile::keys::MostUsedCar); }
  void SetMostUsedCar(const OrderedMap<std::string, int>& value) { Write(profile::keys::MostUsedCar, value); }
  /// photo-mode colour filter saved per map
  OrderedMap<std::string, FilterInfo> CameraFilterInfo() const { return Read(profile::keys::CameraFilterInfo); }
  void SetCameraFilterInfo(const OrderedMap<std::string, FilterInfo>& value) {
    Write(profile::keys::CameraFilterInfo, value);
  }
  /// test drives taken per car
  OrderedMap<std::string, int> TestDriveInfos() const { return Read(profile::keys::TestDriveInfos); }
  void SetTestDriveInfos(const OrderedMap<std::string, int>& value) { Write(profile::keys::TestDriveInfos, value); }
  /// online match statistics shown on the profile
  OrderedMap<std::string, int> MultiplayerStats() const { return Read(profile::keys::MultiplayerStats); }
  void SetMultiplayerStats(const OrderedMap<std::string, int>& value) { Write(profile::keys::MultiplayerStats, value); }
  /// target frame rate; the setter applies it and logs it
  int FrameRate() const { return Read(profile::keys::FrameRate); }
  void SetFrameRate(int value);
  /// sound effects muted
  bool Mute() const { return Read(profile::keys::Mute); }
  void SetMute(bool value) { Write(profile::keys::Mute, value); }
  /// automatic reverse: the brake drives backwards when the car stands
  bool autoReverseEnabled() const { return Read(profile::keys::autoReverseEnabled); }
  void SetAutoReverseEnabled(bool value) { Write(profile::keys::autoReverseEnabled, value); }
  /// music muted
  bool MuteMusic() const { return Read(profile::keys::MuteMusic); }
  void SetMuteMusic(bool value) { Write(profile::keys::MuteMusic, value); }
  /// language index
  int Lang() const { return Read(profile::keys::Lang); }
  void SetLang(int value) { Write(profile::keys::Lang, value); }
  /// throttle control style
  int GasType() const { return Read(profile::keys::GasType); }
  void SetGasType(int value) { Write(profile::keys::GasType, value); }
  /// brake control style
  int BrakeType() const { return Read(profile::keys::BrakeType); }
  void SetBrakeType(int value) { Write(profile::keys::BrakeType, value); }
  /// name plates over online players shown
  bool ShowOnlineHolder() const { return Read(profile::keys::ShowOnlineHolder); }
  void SetShowOnlineHolder(bool value) { Write(profile::keys::ShowOnlineHolder, value); }
  /// pedestrians and crowds shown in the city
  bool IsOpenPublic() const { return Read(profile::keys::IsOpenPublic); }
  void SetIsOpenPublic(bool value) { Write(profile::keys::IsOpenPublic, value); }
  /// police in the city
  bool IsPolice() const { return Read(profile::keys::IsPolice); }
  void SetIsPolice(bool value) { Write(profile::keys::IsPolice, value); }
  /// tyre smoke shown
  bool UseSmokeEffect() const { return Read(profile::keys::UseSmokeEffect); }
  void SetUseSmokeEffect(bool value) { Write(profile::keys::UseSmokeEffect, value); }
  /// driver model shown in the car (stored 1 means hidden)
  bool UseDriver() const { return Read(profile::keys::UseDriver); }
  void SetUseDriver(bool value) { Write(profile::keys::UseDriver, value); }
  /// steering control type
  int ControllerType() const { return Read(profile::keys::ControllerType); }
  void SetControllerType(int value) { Write(profile::keys::ControllerType, value); }
  /// backend user id (written from backend replies)
  std::string UserId() const { return Read(profile::keys::UserId); }
  void SetUserId(const std::string& value) { Write(profile::keys::UserId, value); }
  /// the player's public id number
  std::string IdNumber() const { return Read(profile::keys::IdNumber); }
  void SetIdNumber(const std::string& value) { Write(profile::keys::IdNumber, value); }
  /// Play Games account id
  std::string GooglePlayId() const { return Read(profile::keys::GooglePlayId); }
  void SetGooglePlayId(const std::string& value) { Write(profile::keys::GooglePlayId, value); }
  /// Huawei account id; only the profile JSON carries it
  std::string HuaweiID() const { return Read(profile::keys::HuaweiID); }
  void SetHuaweiID(const std::string& value) { Write(profile::keys::HuaweiID, value); }
  /// Game Center account id
  std::string GameCenterId() const { return Read(profile::keys::GameCenterId); }
  void SetGameCenterId(const std::string& value) { Write(profile::keys::GameCenterId, value); }
  /// the authentication service's player id (written at sign-in)
  std::string OrvaneId() const { return Read(profile::keys::OrvaneId); }
  void SetOrvaneId(const std::string& value) { Write(profile::keys::OrvaneId, value); }
  /// display name
  std::string Username() const;
  void SetUsername(const std::string& value) { Write(profile::keys::Username, value); }
  /// e-mail address; only the profile JSON carries it
  std::string Email() const { return Read(profile::keys::Email); }
  void SetEmail(const std::string& value) { Write(profile::keys::Email, value); }
  /// selected profile icon id
  std::string CurrentIcon() const { return Read(profile::keys::CurrentIcon); }
  void SetCurrentIcon(const std::string& value) { Write(profile::keys::CurrentIcon, value); }
  /// selected steering-wheel skin id
  std::string CurrentSteeringPedalId() const { return Read(profile::keys::CurrentSteeringPedalId); }
  void SetCurrentSteeringPedalId(const std::string& value) { Write(profile::keys::CurrentSteeringPedalId, value); }
  /// selected badge id
  std::string CurrentBadge() const { return Read(profile::keys::CurrentBadge); }
  void SetCurrentBadge(const std::string& value) { Write(profile::keys::CurrentBadge, value); }
  /// daily login reward progress
  std::vector<int> DailyRewardCounter() const { return Read(profile::keys::DailyRewardCounter); }
  void SetDailyRewardCounter(const std::vector<int>& value) { Write(profile::keys::DailyRewardCounter, value); }
  /// when the free gift chest was last given
  DateTime HediyeSandigiSonVerilmeTarihi() const { return Read(profile::keys::HediyeSandigiSonVerilmeTarihi); }
  void SetHediyeSandigiSonVerilmeTarihi(const DateTime& value) {
    Write(profile::keys::HediyeSandigiSonVerilmeTarihi, value);
  }
  /// indexes of the invitation gifts already claimed
  std::vector<int> RedeemedGifts() const { return Read(profile::keys::RedeemedGifts); }
  void SetRedeemedGifts(const std::vector<int>& value) { Write(profile::keys::RedeemedGifts, value); }
  /// when the advert chests were last given
  std::vector<DateTime> ReklamSandigiVerilmeGunleri() const { return Read(profile::keys::ReklamSandigiVerilmeGunleri); }
  void SetReklamSandigiVerilmeGunleri(const std::vector<DateTime>& value) {
    Write(profile::keys::ReklamSandigiVerilmeGunleri, value);
  }
  /// rewarded quiz-duel wins in the current limit window
  int QuizWinLimit() const { return Read(profile::keys::QuizWinLimit); }
  void SetQuizWinLimit(int value) { Write(profile::keys::QuizWinLimit, value); }
  /// rewarded parking-race wins in the current window
  int ParkingRaceWinLimit() const { return Read(profile::keys::ParkingRaceWinLimit); }
  void SetParkingRaceWinLimit(int value) { Write(profile::keys::ParkingRaceWinLimit, value); }
  /// start of the parking-race window
  DateTime ParkingRaceWinLimitTime() const { return Read(profile::keys::ParkingRaceWinLimitTime); }
  void SetParkingRaceWinLimitTime(const DateTime& value) { Write(profile::keys::ParkingRaceWinLimitTime, value); }
  /// rewarded online traffic-driving wins in the current window
  int OtdWinLimit() const { return Read(profile::keys::OtdWinLimit); }
  void SetOtdWinLimit(int value) { Write(profile::keys::OtdWinLimit, value); }
  /// start of the online traffic-driving window
  DateTime OtdWinLimitTime() const { return Read(profile::keys::OtdWinLimitTime); }
  void SetOtdWinLimitTime(const DateTime& value) { Write(profile::keys::OtdWinLimitTime, value); }
  /// rewarded battle-royale wins in the current window
  int ObrWinLimit() const { return Read(profile::keys::ObrWinLimit); }
  void SetObrWinLimit(int value) { Write(profile::keys::ObrWinLimit, value); }
  /// start of the battle-royale window
  DateTime ObrWinLimitTime() const { return Read(profile::keys::ObrWinLimitTime); }
  void SetObrWinLimitTime(const DateTime& value) { Write(profile::keys::ObrWinLimitTime, value); }
  /// start of the quiz-duel window
  DateTime QuizWinLimitTime() const { return Read(profile::keys::QuizWinLimitTime); }
  void SetQuizWinLimitTime(const DateTime& value) { Write(profile::keys::QuizWinLimitTime, value); }
  /// local save number; `Save(true)` adds one
  int LocalKayitVersiyon() const { return Read(profile::keys::LocalKayitVersiyon); }
  void SetLocalKayitVersiyon(int value) { Write(profile::keys::LocalKayitVersiyon, value); }
  /// owned car ids; the getter migrates legacy ids
  Strings Cars() const;
  void SetCars(const Strings& value);
  /// unlocked level ids, tested by `CheckLevel`
  Strings Levels() const { return Read(profile::keys::Levels); }
  void SetLevels(const Strings& value) { Write(profile::keys::Levels, value); }
  /// one entry per offline level group: the highest unlocked level number, as text
  Strings OpenLevels() const { return Read(profile::keys::OpenLevels); }
  void SetOpenLevels(const Strings& value) { Write(profile::keys::OpenLevels, value); }
  /// owned profile icon ids
  Strings Icons() const { return Read(profile::keys::Icons); }
  void SetIcons(const Strings& value) { Write(profile::keys::Icons, value); }
  /// owned badge ids
  Strings Badges() const { return Read(profile::keys::Badges); }
  void SetBadges(const Strings& value) { Write(profile::keys::Badges, value); }
  /// owned steering-wheel skin ids
  Strings ControlButtonsSteeringPedal() const { return Read(profile::keys::ControlButtonsSteeringPedal); }
  void SetControlButtonsSteeringPedal(const Strings& value) {
    Write(profile::keys::ControlButtonsSteeringPedal, value);
  }
  /// one-time triggers already fired, each "OnceLifetime" followed by the trigger's key
  Strings StoredCustomParams() const { return Read(profile::keys::StoredCustomParams); }
  void SetStoredCustomParams(const Strings& value) { Write(profile::keys::StoredCustomParams, value); }
  /// the player is a club member (free workshop parts, club cars, icons and decals, the club mark online)
  bool Subscription() const { return Read(profile::keys::Subscription); }
  void SetSubscription(bool value) { Write(profile::keys::Subscription, value); }
  /// 1 when vibration is allowed
  int VibrationPermission() const { return Read(profile::keys::VibrationPermission); }
  void SetVibrationPermission(int value) { Write(profile::keys::VibrationPermission, value); }
  /// per-car customization and state records; read and written whole
  CarProperties CarCustomizationInfos() const;
  void SetCarCustomizationInfos(const CarProperties& value) { Write(profile::keys::CarCustomizationInfos, value); }
  /// app versions whose update reward was claimed
  std::vector<std::string> RedeemedUpdateRewardVersions() const {
    return Read(profile::keys::RedeemedUpdateRewardVersions);
  }
  void SetRedeemedUpdateRewardVersions(const std::vector<std::string>& value) {
    Write(profile::keys::RedeemedUpdateRewardVersions, value);
  }
  /// paint colours bought in the workshop
  Strings PurchasedCarColors() const { return Read(profile::keys::PurchasedCarColors); }
  void SetPurchasedCarColors(const Strings& value) { Write(profile::keys::PurchasedCarColors, value); }
  /// selected power effect; the setter raises `ParticleChanged`
  int CarPowerParticle() const { return Read(profile::keys::CarPowerParticle); }
  void SetCarPowerParticle(int value);
  /// selected brake effect; raises `ParticleChanged`
  int CarBrakeParticle() const { return Read(profile::keys::CarBrakeParticle); }
  void SetCarBrakeParticle(int value);
  /// selected grip effect; raises `ParticleChanged`
  int CarGripParticle() const { return Read(profile::keys::CarGripParticle); }
  void SetCarGripParticle(int value);
  /// selected nitro effect; raises `ParticleChanged`
  int CarNitroParticle() const { return Read(profile::keys::CarNitroParticle); }
  void SetCarNitroParticle(int value);
  /// progress of the long-term game missions
  OrderedMap<std::string, GameMissionSave> GameMissionInfos() const { return Read(profile::keys::GameMissionInfos); }
  void SetGameMissionInfos(const OrderedMap<std::string, GameMissionSave>& value) {
    Write(profile::keys::GameMissionInfos, value);
  }
  /// id numbers of the players muted in chat
  std::vector<std::string> MutedPlayers() const { return Read(profile::keys::MutedPlayers); }
  void SetMutedPlayers(const std::vector<std::string>& value) { Write(profile::keys::MutedPlayers, value); }
  /// season-pass seasons held as exclusive; only the profile JSON carries it
  std::vector<std::string> ZtPassExclusiveSeasons() const { return Read(profile::keys::ZtPassExclusiveSeasons); }
  void SetZtPassExclusiveSeasons(const std::vector<std::string>& value) {
    Write(profile::keys::ZtPassExclusiveSeasons, value);
  }
  /// season-pass free-track gifts claimed
  OrderedMap<std::string, std::vector<std::string>> ZtRedeemedNormalGifts() const {
    return Read(profile::keys::ZtRedeemedNormalGifts);
  }
  void SetZtRedeemedNormalGifts(const OrderedMap<std::string, std::vector<std::string>>& value) {
    Write(profile::keys::ZtRedeemedNormalGifts, value);
  }
  /// season-pass gold-track gifts claimed
  OrderedMap<std::string, std::vector<std::string>> ZtRedeemedGoldGifts() const {
    return Read(profile::keys::ZtRedeemedGoldGifts);
  }
  void SetZtRedeemedGoldGifts(const OrderedMap<std::string, std::vector<std::string>>& value) {
    Write(profile::keys::ZtRedeemedGoldGifts, value);
  }
  /// workshop items received as gifts
  OrderedMap<WorkshopItemType, std::vector<std::string>> WorkshopGiftedItems() const {
    return Read(profile::keys::WorkshopGiftedItems);
  }
  void SetWorkshopGiftedItems(const OrderedMap<WorkshopItemType, std::vector<std::string>>& value) {
    Write(profile::keys::WorkshopGiftedItems, value);
  }
  /// ids of ranked bot matches still to be reported to the backend
  std::vector<std::string> MatchGuidsToSend() const { return Read(profile::keys::MatchGuidsToSend); }
  void SetMatchGuidsToSend(const std::vector<std::string>& value) { Write(profile::keys::MatchGuidsToSend, value); }
  /// the player's in-race control layouts
  OrderedMap<std::string, OrderedMap<std::string, UIPropertyInfo>> GamePlayUIProperty() const {
    return Read(profile::keys::GamePlayUIProperty);
  }
  void SetGamePlayUIProperty(const OrderedMap<std::string, OrderedMap<std::string, UIPropertyInfo>>& value) {
    Write(profile::keys::GamePlayUIProperty, value);
  }
  /// ids of the hidden objects found in the seasonal hunt
  std::vector<int> FindCarReward() const { return Read(profile::keys::FindCarReward); }
  void SetFindCarReward(const std::vector<int>& value) { Write(profile::keys::FindCarReward, value); }
  /// passive-income shops owned, with the income not yet collected
  OrderedMap<std::string, int> EarningMoneyInfo() const { return Read(profile::keys::EarningMoneyInfo); }
  void SetEarningMoneyInfo(const OrderedMap<std::string, int>& value) { Write(profile::keys::EarningMoneyInfo, value); }
  /// only the profile JSON carries it
  std::vector<std::string> CharacterHouseInfo() const { return Read(profile::keys::CharacterHouseInfo); }
  void SetCharacterHouseInfo(const std::vector<std::string>& value) { Write(profile::keys::CharacterHouseInfo, value); }
  /// cars sold in the online car shop
  OrderedMap<std::string, std::vector<CarSaleData>> CarSaleHistory() const {
    return Read(profile::keys::CarSaleHistory);
  }
  void SetCarSaleHistory(const OrderedMap<std::string, std::vector<CarSaleData>>& value) {
    Write(profile::keys::CarSaleHistory, value);
  }
  /// selected garage wallpaper; a change raises the quest step "DQSub_ID5"
  std::string GarageCurrentWallpaperId() const { return Read(profile::keys::GarageCurrentWallpaperId); }
  void SetGarageCurrentWallpaperId(const std::string& value);
  /// garage light colour as colour text
  std::string GarageCurrentLightColor() const { return Read(profile::keys::GarageCurrentLightColor); }
  void SetGarageCurrentLightColor(const std::string& value) { Write(profile::keys::GarageCurrentLightColor, value); }
  /// garage wallpapers received from the season pass or a pack
  std::vector<std::string> GarageRedeemPassWallpapers() const {
    return Read(profile::keys::GarageRedeemPassWallpapers);
  }
  void SetGarageRedeemPassWallpapers(const std::vector<std::string>& value) {
    Write(profile::keys::GarageRedeemPassWallpapers, value);
  }
  /// garage light switched on
  bool GarageIsLightActive() const { return Read(profile::keys::GarageIsLightActive); }
  void SetGarageIsLightActive(bool value) { Write(profile::keys::GarageIsLightActive, value); }
  /// state of the active daily quests
  OrderedMap<std::string, DailyQuestDBInfo> DailyQuestDBInfos() const { return Read(profile::keys::DailyQuestDBInfos); }
  void SetDailyQuestDBInfos(const OrderedMap<std::string, DailyQuestDBInfo>& value) {
    Write(profile::keys::DailyQuestDBInfos, value);
  }
  /// cars marked as favourite in the garage
  std::vector<std::string> FavoriteCarsInGarage() const { return Read(profile::keys::FavoriteCarsInGarage); }
  void SetFavoriteCarsInGarage(const std::vector<std::string>& value) {
    Write(profile::keys::FavoriteCarsInGarage, value);
  }
  /// daily-quest error log for diagnosis
  OrderedMap<std::string, OrderedMap<int, std::string>> DailyQuestErrorInfo() const {
    return Read(profile::keys::DailyQuestErrorInfo);
  }
  void SetDailyQuestErrorInfo(const OrderedMap<std::string, OrderedMap<int, std::string>>& value) {
    Write(profile::keys::DailyQuestErrorInfo, value);
  }
  /// reputation points; the setter raises `ReputationPointChanged`
  int ReputationPoint() const { return Read(profile::keys::ReputationPoint); }
  void SetReputationPoint(int value);
  /// drag races won
  int DragRaceWinCount() const { return Read(profile::keys::DragRaceWinCount); }
  void SetDragRaceWinCount(int value) { Write(profile::keys::DragRaceWinCount, value); }
  /// daily-quest diagnostic log (for example "LoadUserData" to "false")
  OrderedMap<std::string, std::string> DailyQuestLog() const { return Read(profile::keys::DailyQuestLog); }
  void SetDailyQuestLog(const OrderedMap<std::string, std::string>& value) {
    Write(profile::keys::DailyQuestLog, value);
  }
  /// the one free nickname change was used
  bool NicknameChangeTrialUsed() const { return Read(profile::keys::NicknameChangeTrialUsed); }
  void SetNicknameChangeTrialUsed(bool value) { Write(profile::keys::NicknameChangeTrialUsed, value); }
  /// the one-time take-back of the car "jesko", refunded in cash, was done
  bool IsCarJeskoControled() const { return Read(profile::keys::IsCarJeskoControled); }
  void SetIsCarJeskoControled(bool value) { Write(profile::keys::IsCarJeskoControled, value); }

 private:
  Database();
  void Defaults();

  template <class Kind>
  static typename Kind::Value Read(const profile::Key<Kind>& key) {
    return Kind::Read(key);
  }
  template <class Kind>
  static void Write(const profile::Key<Kind>& key, const typename Kind::Value& value) {
    Kind::Write(key.key, value);
  }
};

}  // namespace zt
