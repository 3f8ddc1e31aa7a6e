#include "game/data/database.h"

#include "game/backend/api.h"
#include "game/backend/servis_kontrol.h"

#include <cstdlib>

#include "engine/application.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "game/core/game_manager.h"
#include "game/data/damaged_values.h"
#include "game/data/orvane_prefs.h"
#include "game/progression/dq_manager.h"
#include "game/progression/total_infos.h"

namespace zt {

namespace {

using profile::CarProperties;
using profile::Strings;

/// One member of the profile JSON: how to write it from its getter, and how to check a value and hand it to its setter.
struct ProfileMember {
  std::string_view name;
  std::function<Json(Database&)> dump;
  /// Throws `JsonError` for a value of the wrong type; the setter runs only when the returned step is called.
  std::function<std::function<void(Database&)>(const Json&)> prepare;
  /// Whether the stored value is absent or reads as its kind, within its bounds.
  std::function<bool()> fits;
};

/// The balances, which are never negative.
bool IsBalance(std::string_view name) { return name == "Cash" || name == "Gold" || name == "Xp"; }

bool StoredAs(std::string_view key, Prefs::Type type) {
  const Prefs::Type stored = Prefs::TypeOf(key);
  return stored == Prefs::Type::Absent || stored == type;
}

/// Blank text and null read as the default; anything else must be JSON that the kind loads.
template <class Kind>
bool StoredJsonFits(std::string_view key) {
  if (!StoredAs(key, Prefs::Type::Text)) return false;
  const std::string text = Prefs::GetString(key);
  if (Trim(text).empty()) return true;
  const std::optional<Json> json = Json::TryParse(text);
  if (!json) return false;
  if (json->IsNull()) return true;
  try {
    Kind::Load(*json);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

template <class Kind>
bool Fits(const profile::Key<Kind>& key) {
  if constexpr (std::is_base_of_v<profile::TextFlag, Kind> || std::is_base_of_v<profile::Text, Kind>) {
    return StoredAs(key.key, Prefs::Type::Text);
  } else if constexpr (std::is_base_of_v<profile::Flag, Kind> || std::is_base_of_v<profile::Int, Kind>) {
    return StoredAs(key.key, Prefs::Type::Int) && !(IsBalance(key.name) && Prefs::GetInt(key.key) < 0);
  } else if constexpr (std::is_same_v<Kind, profile::Float>) {
    return StoredAs(key.key, Prefs::Type::Float);
  } else if constexpr (std::is_same_v<Kind, profile::Date>) {
    const std::string text = Prefs::GetString(key.key);
    return StoredAs(key.key, Prefs::Type::Text) && (text.empty() || DateTime::Parse(text).has_value());
  } else {
    return StoredJsonFits<Kind>(key.key);
  }
}

template <class Kind, class Value, class SetValue>
ProfileMember Member(const profile::Key<Kind>& key, Value (Database::*get)() const, void (Database::*set)(SetValue)) {
  return {key.name, [get](Database& db) { return Kind::Dump((db.*get)()); },
          [set, name = key.name](const Json& json) -> std::function<void(Database&)> {
            auto value = Kind::Load(json);
            if constexpr (std::is_same_v<decltype(value), int>) {
              if (IsBalance(name) && value < 0) throw JsonError("a balance cannot be negative");
            }
            return [set, value = std::move(value)](Database& db) { (db.*set)(value); };
          },
          [&key] { return Fits(key); }};
}

const std::vector<ProfileMember>& Members() {
  static const std::vector<ProfileMember> members = {
      Member(profile::keys::Cash, &Database::Cash, &Database::SetCash),
      Member(profile::keys::Xp, &Database::Xp, &Database::SetXp),
      Member(profile::keys::RankPoint, &Database::RankPoint, &Database::SetRankPoint),
      Member(profile::keys::PlayerRankedMatches, &Database::PlayerRankedMatches, &Database::SetPlayerRankedMatches),
      Member(profile::keys::PlayerPlacementDone, &Database::PlayerPlacementDone, &Database::SetPlayerPlacementDone),
      Member(profile::keys::BanType, &Database::BanType, &Database::SetBanType),
      Member(profile::keys::Gold, &Database::Gold, &Database::SetGold),
      Member(profile::keys::TotalEarnedCash, &Database::TotalEarnedCash, &Database::SetTotalEarnedCash),
      Member(profile::keys::TotalEarnedGold, &Database::TotalEarnedGold, &Database::SetTotalEarnedGold),
      Member(profile::keys::QuizCorrectCount, &Database::QuizCorrectCount, &Database::SetQuizCorrectCount),
      Member(profile::keys::IsInvitedByFriend, &Database::IsInvitedByFriend, &Database::SetIsInvitedByFriend),
      Member(profile::keys::Banned, &Database::Banned, &Database::SetBanned),
      Member(profile::keys::IsPrivacyPolicyAccepted, &Database::IsPrivacyPolicyAccepted,
             &Database::SetIsPrivacyPolicyAccepted),
      Member(profile::keys::OpenCh, &Database::OpenCh, &Database::SetOpenCh),
      Member(profile::keys::CurrentCamera, &Database::CurrentCamera, &Database::SetCurrentCamera),
      Member(profile::keys::CurrentCar, &Database::CurrentCar, &Database::SetCurrentCar),
      Member(profile::keys::GarageStoreManager, &Database::GarageStoreManager, &Database::SetGarageStoreManager),
      Member(profile::keys::SocialRewards, &Database::SocialRewards, &Database::SetSocialRewards),
      Member(profile::keys::PrevLevel, &Database::PrevLevel, &Database::SetPrevLevel),
      Member(profile::keys::Sensor, &Database::Sensor, &Database::SetSensor),
      Member(profile::keys::QualityLevel, &Database::QualityLevel, &Database::SetQualityLevel),
      Member(profile::keys::ResollutionLevel, &Database::ResollutionLevel, &Database::SetResollutionLevel),
      Member(profile::keys::MostUsedCar, &Database::MostUsedCar, &Database::SetMostUsedCar),
      Member(profile::keys::CameraFilterInfo, &Database::CameraFilterInfo, &Database::SetCameraFilterInfo),
      Member(profile::keys::TestDriveInfos, &Database::TestDriveInfos, &Database::SetTestDriveInfos),
      Member(profile::keys::MultiplayerStats, &Database::MultiplayerStats, &Database::SetMultiplayerStats),
      Member(profile::keys::FrameRate, &Database::FrameRate, &Database::SetFrameRate),
      Member(profile::keys::Mute, &Database::Mute, &Database::SetMute),
      Member(profile::keys::autoReverseEnabled, &Database::autoReverseEnabled, &Database::SetAutoReverseEnabled),
      Member(profile::keys::MuteMusic, &Database::MuteMusic, &Database::SetMuteMusic),
      Member(profile::keys::Lang, &Database::Lang, &Database::SetLang),
      Member(profile::keys::GasType, &Database::GasType, &Database::SetGasType),
      Member(profile::keys::BrakeType, &Database::BrakeType, &Database::SetBrakeType),
      Member(profile::keys::ShowOnlineHolder, &Database::ShowOnlineHolder, &Database::SetShowOnlineHolder),
      Member(profile::keys::IsOpenPublic, &Database::IsOpenPublic, &Database::SetIsOpenPublic),
      Member(profile::keys::IsPolice, &Database::IsPolice, &Database::SetIsPolice),
      Member(profile::keys::UseSmokeEffect, &Database::UseSmokeEffect, &Database::SetUseSmokeEffect),
      Member(profile::keys::UseDriver, &Database::UseDriver, &Database::SetUseDriver),
      Member(profile::keys::ControllerType, &Database::ControllerType, &Database::SetControllerType),
      Member(profile::keys::UserId, &Database::UserId, &Database::SetUserId),
      Member(profile::keys::IdNumber, &Database::IdNumber, &Database::SetIdNumber),
      Member(profile::keys::GooglePlayId, &Database::GooglePlayId, &Database::SetGooglePlayId),
      Member(profile::keys::HuaweiID, &Database::HuaweiID, &Database::SetHuaweiID),
      Member(profile::keys::GameCenterId, &Database::GameCenterId, &Database::SetGameCenterId),
      Member(profile::keys::OrvaneId, &Database::OrvaneId, &Database::SetOrvaneId),
      Member(profile::keys::Username, &Database::Username, &Database::SetUsername),
      Member(profile::keys::Email, &Database::Email, &Database::SetEmail),
      Member(profile::keys::CurrentIcon, &Database::CurrentIcon, &Database::SetCurrentIcon),
      Member(profile::keys::CurrentSteeringPedalId, &Database::CurrentSteeringPedalId,
             &Database::SetCurrentSteeringPedalId),
      Member(profile::keys::CurrentBadge, &Database::CurrentBadge, &Database::SetCurrentBadge),
      Member(profile::keys::DailyRewardCounter, &Database::DailyRewardCounter, &Database::SetDailyRewardCounter),
      Member(profile::keys::HediyeSandigiSonVerilmeTarihi, &Database::HediyeSandigiSonVerilmeTarihi,
             &Database::SetHediyeSandigiSonVerilmeTarihi),
      Member(profile::keys::RedeemedGifts, &Database::RedeemedGifts, &Database::SetRedeemedGifts),
      Member(profile::keys::ReklamSandigiVerilmeGunleri, &Database::ReklamSandigiVerilmeGunleri,
             &Database::SetReklamSandigiVerilmeGunleri),
      Member(profile::keys::QuizWinLimit, &Database::QuizWinLimit, &Database::SetQuizWinLimit),
      Member(profile::keys::ParkingRaceWinLimit, &Database::ParkingRaceWinLimit, &Database::SetParkingRaceWinLimit),
      Member(profile::keys::ParkingRaceWinLimitTime, &Database::ParkingRaceWinLimitTime,
             &Database::SetParkingRaceWinLimitTime),
      Member(profile::keys::OtdWinLimit, &Database::OtdWinLimit, &Database::SetOtdWinLimit),
      Member(profile::keys::OtdWinLimitTime, &Database::OtdWinLimitTime, &Database::SetOtdWinLimitTime),
      Member(profile::keys::ObrWinLimit, &Database::ObrWinLimit, &Database::SetObrWinLimit),
      Member(profile::keys::ObrWinLimitTime, &Database::ObrWinLimitTime, &Database::SetObrWinLimitTime),
      Member(profile::keys::QuizWinLimitTime, &Database::QuizWinLimitTime, &Database::SetQuizWinLimitTime),
      Member(profile::keys::LocalKayitVersiyon, &Database::LocalKayitVersiyon, &Database::SetLocalKayitVersiyon),
      Member(profile::keys::Cars, &Database::Cars, &Database::SetCars),
      Member(profile::keys::Levels, &Database::Levels, &Database::SetLevels),
      Member(profile::keys::OpenLevels, &Database::OpenLevels, &Database::SetOpenLevels),
      Member(profile::keys::Icons, &Database::Icons, &Database::SetIcons),
      Member(profile::keys::Badges, &Database::Badges, &Database::SetBadges),
      Member(profile::keys::ControlButtonsSteeringPedal, &Database::ControlButtonsSteeringPedal,
             &Database::SetControlButtonsSteeringPedal),
      Member(profile::keys::StoredCustomParams, &Database::StoredCustomParams, &Database::SetStoredCustomParams),
      Member(profile::keys::Subscription, &Database::Subscription, &Database::SetSubscription),
      Member(profile::keys::VibrationPermission, &Database::VibrationPermission, &Database::SetVibrationPermission),
      Member(profile::keys::CarCustomizationInfos, &Database::CarCustomizationInfos,
             &Database::SetCarCustomizationInfos),
      Member(profile::keys::RedeemedUpdateRewardVersions, &Database::RedeemedUpdateRewardVersions,
             &Database::SetRedeemedUpdateRewardVersions),
      Member(profile::keys::PurchasedCarColors, &Database::PurchasedCarColors, &Database::SetPurchasedCarColors),
      Member(profile::keys::CarPowerParticle, &Database::CarPowerParticle, &Database::SetCarPowerParticle),
      Member(profile::keys::CarBrakeParticle, &Database::CarBrakeParticle, &Database::SetCarBrakeParticle),
      Member(profile::keys::CarGripParticle, &Database::CarGripParticle, &Database::SetCarGripParticle),
      Member(profile::keys::CarNitroParticle, &Database::CarNitroParticle, &Database::SetCarNitroParticle),
      Member(profile::keys::GameMissionInfos, &Database::GameMissionInfos, &Database::SetGameMissionInfos),
      Member(profile::keys::MutedPlayers, &Database::MutedPlayers, &Database::SetMutedPlayers),
      Member(profile::keys::ZtPassExclusiveSeasons, &Database::ZtPassExclusiveSeasons,
             &Database::SetZtPassExclusiveSeasons),
      Member(profile::keys::ZtRedeemedNormalGifts, &Database::ZtRedeemedNormalGifts,
             &Database::SetZtRedeemedNormalGifts),
      Member(profile::keys::ZtRedeemedGoldGifts, &Database::ZtRedeemedGoldGifts, &Database::SetZtRedeemedGoldGifts),
      Member(profile::keys::WorkshopGiftedItems, &Database::WorkshopGiftedItems, &Database::SetWorkshopGiftedItems),
      Member(profile::keys::MatchGuidsToSend, &Database::MatchGuidsToSend, &Database::SetMatchGuidsToSend),
      Member(profile::keys::GamePlayUIProperty, &Database::GamePlayUIProperty, &Database::SetGamePlayUIProperty),
      Member(profile::keys::FindCarReward, &Database::FindCarReward, &Database::SetFindCarReward),
      Member(profile::keys::EarningMoneyInfo, &Database::EarningMoneyInfo, &Database::SetEarningMoneyInfo),
      Member(profile::keys::CharacterHouseInfo, &Database::CharacterHouseInfo, &Database::SetCharacterHouseInfo),
      Member(profile::keys::CarSaleHistory, &Database::CarSaleHistory, &Database::SetCarSaleHistory),
      Member(profile::keys::GarageCurrentWallpaperId, &Database::GarageCurrentWallpaperId,
             &Database::SetGarageCurrentWallpaperId),
      Member(profile::keys::GarageCurrentLightColor, &Database::GarageCurrentLightColor,
             &Database::SetGarageCurrentLightColor),
      Member(profile::keys::GarageRedeemPassWallpapers, &Database::GarageRedeemPassWallpapers,
             &Database::SetGarageRedeemPassWallpapers),
      Member(profile::keys::GarageIsLightActive, &Database::GarageIsLightActive, &Database::SetGarageIsLightActive),
      Member(profile::keys::DailyQuestDBInfos, &Database::DailyQuestDBInfos, &Database::SetDailyQuestDBInfos),
      Member(profile::keys::FavoriteCarsInGarage, &Database::FavoriteCarsInGarage, &Database::SetFavoriteCarsInGarage),
      Member(profile::keys::DailyQuestErrorInfo, &Database::DailyQuestErrorInfo, &Database::SetDailyQuestErrorInfo),
      Member(profile::keys::ReputationPoint, &Database::ReputationPoint, &Database::SetReputationPoint),
      Member(profile::keys::DragRaceWinCount, &Database::DragRaceWinCount, &Database::SetDragRaceWinCount),
      Member(profile::keys::DailyQuestLog, &Database::DailyQuestLog, &Database::SetDailyQuestLog),
      Member(profile::keys::NicknameChangeTrialUsed, &Database::NicknameChangeTrialUsed,
             &Database::SetNicknameChangeTrialUsed),
      Member(profile::keys::IsCarJeskoControled, &Database::IsCarJeskoControled, &Database::SetIsCarJeskoControled),
  };
  return members;
}

constexpr std::string_view kLegacyF488 = "vardoclub_f488";
constexpr std::string_view kStarterCar = "m1";

bool Has(const Strings& list, std::string_view id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

Database& Database::Instance() {
  static Database* instance = new Database();
  return *instance;
}

Database::Database() { Log::Info("DB Instance Created"); }

void Database::Save(bool increaseVersionCount) {
  if (increaseVersionCount) SetLocalKayitVersiyon(LocalKayitVersiyon() + 1);
  if (!GameManager::AppStarted) return;
  if (increaseVersionCount) Log::Info("[DATABASE] KayitNo: {}", LocalKayitVersiyon());
  OrvanePrefs::Save();
}

void Database::Reset(std::string_view caller) {
  Log::Info("Resetting database... ({})", caller);
  if (!ServisKontrol::newAccountLogin) {
    // The notice is written now, so it carries the profile as it was before the reset.
    DatabaseReset notice;
    notice.StackTrace = std::string(caller);
    API::EmitDatabaseReset(notice).Catch([](const std::exception&) {});
  }
  Defaults();
}

void Database::Defaults() {
  SetCash(2000);
  SetGold(50);
  SetCurrentCar("m1");
  SetCurrentIcon("0");
  SetCurrentSteeringPedalId("0");
  SetIcons({"0", "1"});
  SetBadges({});
  SetCars({"m1"});
  SetLevels({"FunMap1", "cnst1"});
  SetOpenLevels({"1", "1", "1", "1", "1"});
  SetCarCustomizationInfos({});
  SetAutoReverseEnabled(false);
  SetQualityLevel(5);
  SetResollutionLevel(1.0f);
  SetMute(false);
  SetMuteMusic(false);
  SetLang(0);
  SetControllerType(2);
  SetGasType(0);
  SetBrakeType(0);
  SetShowOnlineHolder(true);
  SetIsOpenPublic(true);
  SetSensor(true);
}

Json Database::ToJsonValue() {
  Json::Object members;
  for (const ProfileMember& member : Members()) members.emplace_back(std::string(member.name), member.dump(*this));
  return members;
}

std::string Database::ToJson() { return Utils::DumpJson(ToJsonValue()); }

bool Database::Apply(const Json& profile) {
  if (!profile.IsObject()) return false;
  std::vector<std::function<void(Database&)>> steps;
  for (const auto& [name, value] : profile.Members()) {
    if (value.IsNull()) continue;
    const auto member =
        std::find_if(Members().begin(), Members().end(), [&](const ProfileMember& m) { return m.name == name; });
    if (member == Members().end()) continue;
    try {
      steps.push_back(member->prepare(value));
    } catch (const JsonError& error) {
      Log::Warning("[DATABASE] The profile's member {} does not fit: {}", name, error.what());
      return false;
    }
  }
  for (const auto& step : steps) step(*this);
  return true;
}

std::vector<std::string_view> profile::DamagedValues() {
  std::vector<std::string_view> damaged;
  for (const ProfileMember& member : Members()) {
    if (!member.fits()) damaged.push_back(member.name);
  }
  return damaged;
}

std::vector<std::string_view> Database::MemberNames() {
  std::vector<std::string_view> names;
  for (const ProfileMember& member : Members()) names.push_back(member.name);
  return names;
}

// Setters with side effects. The quest steps and the earnings total run before the new balance is stored, so their
// listeners still read the old one.

void Database::SetCash(int value) {
  const int old = Cash();
  if (old < value) {
    TotalInfos::OnCashChange(value - old);
    DQManager::DailyQuestSubEventInvoke("DQSub_ID18", value - old);
  } else {
    DQManager::DailyQuestSubEventInvoke("DQSub_ID16", old - value);
  }
  Write(profile::keys::Cash, value);
  CashChanged.Raise();
}

void Database::SetGold(int value) {
  const int old = Gold();
  if (old < value) TotalInfos::OnGoldChange(value - old);
  Write(profile::keys::Gold, value);
  GoldChanged.Raise();
}

void Database::SetXp(int value) {
  const int old = Xp();
  Write(profile::keys::Xp, value);
  XpChanged.Raise();
  DQManager::DailyQuestSubEventInvoke("DQSub_ID47", value - old);
}

void Database::SetQualityLevel(int value) {
  Write(profile::keys::QualityLevel, value);
  Quality::SetLevel(value);
}

void Database::SetFrameRate(int value) {
  Application::SetFrameCap(value);
  Write(profile::keys::FrameRate, value);
  Log::Info("FrameRate: {}", value);
}

void Database::SetCurrentCamera(int value) {
  Write(profile::keys::CurrentCamera, value);
  CurrentCameraChanged.Raise();
}

void Database::SetReputationPoint(int value) {
  Write(profile::keys::ReputationPoint, value);
  ReputationPointChanged.Raise();
}

void Database::SetCarPowerParticle(int value) {
  Write(profile::keys::CarPowerParticle, value);
  ParticleChanged.Raise();
}
void Database::SetCarBrakeParticle(int value) {
  Write(profile::keys::CarBrakeParticle, value);
  ParticleChanged.Raise();
}
void Database::SetCarGripParticle(int value) {
  Write(profile::keys::CarGripParticle, value);
  ParticleChanged.Raise();
}
void Database::SetCarNitroParticle(int value) {
  Write(profile::keys::CarNitroParticle, value);
  ParticleChanged.Raise();
}

void Database::SetGarageCurrentWallpaperId(const std::string& value) {
  if (value != GarageCurrentWallpaperId()) DQManager::DailyQuestSubEventInvoke("DQSub_ID5", 1);
  Write(profile::keys::GarageCurrentWallpaperId, value);
}

void Database::SetCars(const Strings& value) {
  Strings cars;
  for (const std::string& id : value) {
    if (!id.empty()) cars.push_back(id);
  }
  Write(profile::keys::Cars, cars);
}

// The starter car is always owned, and an old id of one car is renamed wherever it is met.
Database::Strings Database::Cars() const {
  Strings cars = Read(profile::keys::Cars);
  if (cars.empty()) {
    cars = {std::string(kStarterCar)};
    Write(profile::keys::Cars, cars);
  }
  if (auto legacy = std::find(cars.begin(), cars.end(), kLegacyF488); legacy != cars.end()) {
    Log::Info("Database'de F448 Aracının İsmi Var. Değiştirilecek.");
    *legacy = "f488";
    Write(profile::keys::Cars, cars);
  }
  if (!Has(cars, kStarterCar)) {
    Log::Info("m1 veriyok");
    cars.emplace_back(kStarterCar);
    Write(profile::keys::Cars, cars);
  }
  return Read(profile::keys::Cars);
}

Database::CarProperties Database::CarCustomizationInfos() const {
  if (Trim(OrvanePrefs::GetString(profile::keys::CarCustomizationInfos.key, "")).empty()) {
    CarProperty starter;
    starter.carName = std::string(kStarterCar);
    starter.carCurrentFuel = 10;
    CarProperties infos;
    infos[std::string(kStarterCar)] = starter;
    return infos;
  }
  CarProperties infos = Read(profile::keys::CarCustomizationInfos);
  if (auto legacy = infos.find(std::string(kLegacyF488)); legacy != infos.end()) {
    CarProperty moved = legacy->second;
    moved.carName = "f488";
    infos.erase(legacy);
    infos["f488"] = moved;
    Write(profile::keys::CarCustomizationInfos, infos);
  }
  return infos;
}

std::string Database::CurrentCar() const {
  if (Read(profile::keys::CurrentCar) == kLegacyF488) Write(profile::keys::CurrentCar, "f488");
  return Read(profile::keys::CurrentCar);
}

std::string Database::Username() const {
  if (OrvanePrefs::HasKey(profile::keys::Username.key)) return Read(profile::keys::Username);
  const char* user = std::getenv("USER");
  return user && *user ? user : "Player";
}

// Owned things.

bool Database::CheckCar(std::string_view name, const Strings& cars, const CarProperties& carProperties) {
  return Has(cars, name) || carProperties.contains(std::string(name));
}

bool Database::AddCar(const std::string& name) {
  if (CheckCar(name, Cars(), CarCustomizationInfos())) return false;
  Strings cars = Cars();
  cars.push_back(name);
  SetCars(cars);
  OwnedCarsChanged.Raise();
  return true;
}

bool Database::CarControl(std::string_view name) const { return Has(Cars(), name); }
bool Database::CheckIcon(std::string_view name) const { return Has(Icons(), name); }
void Database::AddIcon(const std::string& name) {
  if (CheckIcon(name)) return;
  Strings icons = Icons();
  icons.push_back(name);
  SetIcons(icons);
}
bool Database::CheckBadge(std::string_view name) const { return Has(Badges(), name); }
void Database::AddBadge(const std::string& name) {
  if (CheckBadge(name)) return;
  Strings badges = Badges();
  badges.push_back(name);
  SetBadges(badges);
}
bool Database::CheckControlButtonsSteeringPedal(std::string_view checkId) const {
  return Has(ControlButtonsSteeringPedal(), checkId);
}
void Database::AddSteeringPedal(const std::string& id) {
  if (CheckControlButtonsSteeringPedal(id)) return;
  Strings pedals = ControlButtonsSteeringPedal();
  pedals.push_back(id);
  SetControlButtonsSteeringPedal(pedals);
}
bool Database::CheckLevel(std::string_view name) const { return Has(Levels(), name); }
void Database::AddToSocialRewards(const std::string& val) {
  Strings rewards = SocialRewards();
  rewards.push_back(val);
  SetSocialRewards(rewards);
}

}  // namespace zt
