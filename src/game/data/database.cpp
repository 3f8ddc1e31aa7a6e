/*
 * Serves the player profile as typed getters and setters over a key-value store; the class holds
 * no copy of the values itself. One table ties each listed member to its getter, setter and
 * stored-value check, and the JSON export, the import and the damage scan all walk that table. An
 * import checks the whole input before the first setter runs. Setters may also raise events,
 * advance quests or change engine settings, so importing and resetting have those effects too.
 * Some getters write as well, because they repair old car ids while reading. Save is a separate
 * step that callers take after their changes.
 */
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
#include "game/data/database_keys.h"
#include "game/data/orvane_prefs.h"
#include "game/progression/dq_manager.h"
#include "game/progression/total_infos.h"

namespace zt {

namespace {

using profile::CarProperties;
using profile::Strings;

// Kind is deduced from the key's type, so a getter names only its key and the key decides how the
// value is stored and what type comes back.
template <class Kind>
typename Kind::Value Read(const profile::Key<Kind>& key) {
  return Kind::Read(key);
}
// The value's type is taken from the key's kind and not deduced from the argument, so a literal or
// a braced list converts to what the key stores.
template <class Kind>
void Write(const profile::Key<Kind>& key, const typename Kind::Value& value) {
  Kind::Write(key.key, value);
}

/// One member of the profile JSON: how to write it from its getter, and how to check a value and hand it to its setter.
struct ProfileMember {
  // A view, not a copy: the text it points to must outlive the table.
  std::string_view name;
  // Takes a mutable Database although it only calls a getter, so that it has the same shape as the
  // setter steps.
  std::function<Json(Database&)> dump;
  /// Throws `JsonError` for a value of the wrong type; the setter runs only when the returned step is called.
  std::function<std::function<void(Database&)>(const Json&)> prepare;
  /// Whether the stored value is absent or reads as its kind, within its bounds.
  std::function<bool()> fits;
};

/// The balances, which are never negative.
bool IsBalance(std::string_view name) { return name == "Cash" || name == "Gold" || name == "Xp"; }

// An absent key counts as a fit, because a member that was never written is simply at its default
// and not damaged.
bool StoredAs(std::string_view key, Prefs::Type type) {
  const Prefs::Type stored = Prefs::TypeOf(key);
  return stored == Prefs::Type::Absent || stored == type;
}

/// Blank text and null read as the default; anything else must be JSON that the kind loads.
template <class Kind>
bool StoredJsonFits(std::string_view key) {
  // The type is checked first, so a number stored under a key that should hold JSON text is
  // reported and not parsed.
  if (!StoredAs(key, Prefs::Type::Text)) return false;
  const std::string text = Prefs::GetString(key);
  if (Trim(text).empty()) return true;
  const std::optional<Json> json = Json::TryParse(text);
  if (!json) return false;
  // The word null is valid JSON but might not load as a list or map, so it has to be accepted
  // before Load is tried.
  if (json->IsNull()) return true;
  try {
    // The loaded value is dropped; only whether loading throws matters here.
    Kind::Load(*json);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Picks the check from the key's kind at compile time. The tests use base classes, so a kind
// derived from one of those listed takes the same branch without a change here. A kind that
// matches none is treated as JSON text and must therefore have a Load that throws on a bad value.
template <class Kind>
bool Fits(const profile::Key<Kind>& key) {
  if constexpr (std::is_base_of_v<profile::TextFlag, Kind> || std::is_base_of_v<profile::Text, Kind>) {
    return StoredAs(key.key, Prefs::Type::Text);
  } else if constexpr (std::is_base_of_v<profile::Flag, Kind> || std::is_base_of_v<profile::Int, Kind>) {
    // Flags share the integer check because they are stored as integers too. The lower bound holds
    // for the balances alone: a stored -5 is damage under Cash, but passes for an integer member
    // that is not a balance.
    return StoredAs(key.key, Prefs::Type::Int) && !(IsBalance(key.name) && Prefs::GetInt(key.key) < 0);
  } else if constexpr (std::is_same_v<Kind, profile::Float>) {
    return StoredAs(key.key, Prefs::Type::Float);
  } else if constexpr (std::is_same_v<Kind, profile::Date>) {
    // The text is read before its type is checked, but the result counts only if both tests pass.
    // An empty text means the date was never set.
    const std::string text = Prefs::GetString(key.key);
    return StoredAs(key.key, Prefs::Type::Text) && (text.empty() || DateTime::Parse(text).has_value());
  } else {
    return StoredJsonFits<Kind>(key.key);
  }
}

// Builds one table row from a key and a getter and setter pair. Value and SetValue are separate
// parameters because a getter returns by value while its setter may take a const reference. The
// check captures the key by reference and runs long after this call, so the key must live as long
// as the table; the constants in profile::keys do, a temporary would not.
template <class Kind, class Value, class SetValue>
ProfileMember Member(const profile::Key<Kind>& key, Value (Database::*get)() const, void (Database::*set)(SetValue)) {
  // The getter is called, not the raw store, so the dump shows repaired car ids and fallback
  // values just as the game sees them.
  return {key.name, [get](Database& db) { return Kind::Dump((db.*get)()); },
          [set, name = key.name](const Json& json) -> std::function<void(Database&)> {
            // Loading happens while preparing, so a wrong type throws here, before any setter of
            // the import has run.
            auto value = Kind::Load(json);
            // The sign test is compiled only for int values, since comparing a list or a string
            // with 0 would not build. With it {"Cash": -5} is refused, while {"Cash": 0} passes.
            if constexpr (std::is_same_v<decltype(value), int>) {
              if (IsBalance(name) && value < 0) throw JsonError("a balance cannot be negative");
            }
            // The step owns its value, so it can run after the JSON it came from is gone.
            return [set, value = std::move(value)](Database& db) { (db.*set)(value); };
          },
          [&key] { return Fits(key); }};
}

// Built on the first call and shared from then on. The row order is the member order of
// ToJsonValue, MemberNames and DamagedValues; Apply follows the order of its input instead. A
// member without a row here is not exported, is ignored by Apply and is not scanned for damage, so
// a new key needs its row as well as its getter and setter.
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

// An id that old profiles may still hold for the car now called "f488". Cars,
// CarCustomizationInfos and CurrentCar each replace it when they read it.
constexpr std::string_view kLegacyF488 = "vardoclub_f488";
// The car that Cars puts back when it is not in the list, and the one that gets a record when no
// customization is stored.
constexpr std::string_view kStarterCar = "m1";

// An exact, case-sensitive match; an empty list gives false.
bool Has(const Strings& list, std::string_view id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

Database& Database::Instance() {
  // Allocated once and never deleted, so the database can still be used by code that runs while
  // static objects are being destroyed at exit.
  static Database* instance = new Database();
  return *instance;
}

Database::Database() { Log::Info("DB Instance Created"); }

// Callers pass true when the save should count as a newer state of the profile, as both outcomes
// of the cloud choice do.
void Database::Save(bool increaseVersionCount) {
  // The counter is raised before the start check below, so a call made too early still counts:
  // from 7 it goes to 8 even though the store is not asked to save.
  if (increaseVersionCount) SetLocalKayitVersiyon(LocalKayitVersiyon() + 1);
  // Until the app has started only the values set so far are held by the store; the save itself
  // waits for a later call.
  if (!GameManager::AppStarted) return;
  if (increaseVersionCount) Log::Info("[DATABASE] KayitNo: {}", LocalKayitVersiyon());
  OrvanePrefs::Save();
}

// The caller's name is only for the log and the notice; it does not change what is reset.
void Database::Reset(std::string_view caller) {
  Log::Info("Resetting database... ({})", caller);
  // A login to a new account resets as a matter of course, so no notice is sent for it.
  if (!ServisKontrol::newAccountLogin) {
    // The notice is written now, so it carries the profile as it was before the reset.
    DatabaseReset notice;
    notice.StackTrace = std::string(caller);
    // The handler is empty on purpose of flow: a notice that fails is dropped, and the defaults
    // are set whether or not it arrives.
    API::EmitDatabaseReset(notice).Catch([](const std::exception&) {});
  }
  Defaults();
}

// Goes through the public setters, so a reset has their side effects: with 5000 cash,
// SetCash(2000) reports 3000 as spent to the quests, and with 20 gold, SetGold(50) adds 30 to the
// earnings. Members not named here, such as Xp or UserId, keep the value they have. Nothing is
// saved yet; that is left to the caller.
void Database::Defaults() {
  SetCash(2000);
  SetGold(50);
  SetCurrentCar("m1");
  SetCurrentIcon("0");
  SetCurrentSteeringPedalId("0");
  SetIcons({"0", "1"});
  SetBadges({});
  // Matches the current car set above, so that the selected car is one the player owns.
  SetCars({"m1"});
  SetLevels({"FunMap1", "cnst1"});
  SetOpenLevels({"1", "1", "1", "1", "1"});
  SetCarCustomizationInfos({});
  SetAutoReverseEnabled(false);
  // Takes effect at once, because this setter also changes the renderer's level.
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

// Calls the getters in table order. Reading can write: a profile that still holds the old car id
// is repaired in storage while it is being dumped.
Json Database::ToJsonValue() {
  Json::Object members;
  for (const ProfileMember& member : Members()) members.emplace_back(std::string(member.name), member.dump(*this));
  return members;
}

std::string Database::ToJson() { return Utils::DumpJson(ToJsonValue()); }

// Works in two passes so that a bad profile changes nothing. The first checks each value and
// collects a step for it, the second runs the steps. {"Gold": 10, "Cash": -1} is refused at Cash,
// and Gold keeps its old value although it was fine. The result is not saved here.
bool Database::Apply(const Json& profile) {
  if (!profile.IsObject()) return false;
  std::vector<std::function<void(Database&)>> steps;
  for (const auto& [name, value] : profile.Members()) {
    // A null leaves the member as it is on the device; it does not reset it to a default.
    if (value.IsNull()) continue;
    const auto member =
        std::find_if(Members().begin(), Members().end(), [&](const ProfileMember& m) { return m.name == name; });
    // A name that is not in the table is passed over, so a profile with additional members still
    // applies.
    if (member == Members().end()) continue;
    try {
      // May throw, and must stay in this first loop: a failure among the setters below would leave
      // the profile half changed.
      steps.push_back(member->prepare(value));
    } catch (const JsonError& error) {
      Log::Warning("[DATABASE] The profile's member {} does not fit: {}", name, error.what());
      // One unfit member refuses the whole profile, and the steps collected so far are discarded
      // unused.
      return false;
    }
  }
  // Runs in the order of the incoming JSON, with the setters' events and quest steps. Members the
  // JSON does not name keep their values.
  for (const auto& step : steps) step(*this);
  return true;
}

// Looks at the stored values directly and not through the getters, because a getter would hide
// damage behind a default or repair it while reading. An empty result means that each listed
// member is absent or readable.
std::vector<std::string_view> profile::DamagedValues() {
  std::vector<std::string_view> damaged;
  for (const ProfileMember& member : Members()) {
    if (!member.fits()) damaged.push_back(member.name);
  }
  return damaged;
}

// The views point at the names held by the table, which lives until the program ends, so the
// caller may keep them.
std::vector<std::string_view> Database::MemberNames() {
  std::vector<std::string_view> names;
  for (const ProfileMember& member : Members()) names.push_back(member.name);
  return names;
}

// Setters with side effects. The quest steps and the earnings total run before the new balance is stored, so their
// listeners still read the old one.

void Database::SetCash(int value) {
  // The old balance has to be read before the write, since the amounts below are differences: 2000
  // to 2500 reports 500 earned, 2000 to 1700 reports 300 spent.
  const int old = Cash();
  if (old < value) {
    TotalInfos::OnCashChange(value - old);
    // A rise and a fall advance different quest steps, and both are given a positive amount.
    DQManager::DailyQuestSubEventInvoke("DQSub_ID18", value - old);
  } else {
    // An unchanged balance also comes here and reports an amount of 0.
    DQManager::DailyQuestSubEventInvoke("DQSub_ID16", old - value);
  }
  Write(profile::keys::Cash, value);
  // Raised after the write, so a listener that calls Cash gets the new balance. It is raised even
  // when the balance did not change.
  CashChanged.Raise();
}

void Database::SetGold(int value) {
  const int old = Gold();
  // Only a rise counts towards the earnings; spending gold is not reported, and gold has no quest
  // step here.
  if (old < value) TotalInfos::OnGoldChange(value - old);
  Write(profile::keys::Gold, value);
  GoldChanged.Raise();
}

void Database::SetXp(int value) {
  // Kept for the difference below, which can no longer be worked out once the new value is stored.
  const int old = Xp();
  Write(profile::keys::Xp, value);
  XpChanged.Raise();
  // Unlike the cash steps, this one comes after the write, so its listeners already read the new
  // Xp. The amount is signed: 100 to 80 sends -20.
  DQManager::DailyQuestSubEventInvoke("DQSub_ID47", value - old);
}

void Database::SetQualityLevel(int value) {
  Write(profile::keys::QualityLevel, value);
  // Changes the running renderer too, so an imported profile or a reset shows its quality without
  // a restart.
  Quality::SetLevel(value);
}

void Database::SetFrameRate(int value) {
  // The cap is applied to the running game as well as stored, so callers need not set it
  // themselves.
  Application::SetFrameCap(value);
  Write(profile::keys::FrameRate, value);
  Log::Info("FrameRate: {}", value);
}

void Database::SetCurrentCamera(int value) {
  Write(profile::keys::CurrentCamera, value);
  // Raised on each call, also when the same camera is set again.
  CurrentCameraChanged.Raise();
}

void Database::SetReputationPoint(int value) {
  Write(profile::keys::ReputationPoint, value);
  ReputationPointChanged.Raise();
}

// The four particle setters share one event that carries no argument, so a listener has to read
// whichever of the four values it shows.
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
  // The comparison must come before the write; afterwards the stored id would equal the new one
  // and the quest would never advance. Setting the same wallpaper again does not count.
  if (value != GarageCurrentWallpaperId()) DQManager::DailyQuestSubEventInvoke("DQSub_ID5", 1);
  Write(profile::keys::GarageCurrentWallpaperId, value);
}

// Empty ids are dropped here, so an import cannot bring them into the garage: {"m1", "", "f488"}
// is stored as {"m1", "f488"}. Order and duplicates are kept.
void Database::SetCars(const Strings& value) {
  Strings cars;
  for (const std::string& id : value) {
    if (!id.empty()) cars.push_back(id);
  }
  Write(profile::keys::Cars, cars);
}

// The starter car is always owned, and an old id of one car is renamed wherever it is met.
Database::Strings Database::Cars() const {
  // A getter that mends what it reads. Each repair is written back at once, so later reads find
  // the list in order. For example, a stored list of only "vardoclub_f488" becomes "f488" and then
  // gains "m1" at its end.
  Strings cars = Read(profile::keys::Cars);
  // Covers a new profile and a list that was stored empty; either way the player ends up with the
  // starter car.
  if (cars.empty()) {
    cars = {std::string(kStarterCar)};
    Write(profile::keys::Cars, cars);
  }
  if (auto legacy = std::find(cars.begin(), cars.end(), kLegacyF488); legacy != cars.end()) {
    Log::Info("Database'de F448 Aracının İsmi Var. Değiştirilecek.");
    *legacy = "f488";
    Write(profile::keys::Cars, cars);
  }
  // Adds the starter behind the cars already there, so their order does not change.
  if (!Has(cars, kStarterCar)) {
    Log::Info("m1 veriyok");
    cars.emplace_back(kStarterCar);
    Write(profile::keys::Cars, cars);
  }
  // Read again and not returned from the local copy, so the caller gets exactly what the store now
  // gives back.
  return Read(profile::keys::Cars);
}

Database::CarProperties Database::CarCustomizationInfos() const {
  // The raw text is examined because a parsed result could not tell a missing record from a stored
  // empty map. Only the missing or blank one gets the starter car's record, with fuel 10. That
  // record is returned but not written, so it is made afresh on each call until something is
  // stored.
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
    // Copied out before the erase, which destroys the entry the iterator points to.
    CarProperty moved = legacy->second;
    // The record repeats the car's name, so it has to change together with the map key.
    moved.carName = "f488";
    infos.erase(legacy);
    infos["f488"] = moved;
    // Written back once the map is complete, so the rename is needed only once per profile.
    Write(profile::keys::CarCustomizationInfos, infos);
  }
  return infos;
}

std::string Database::CurrentCar() const {
  // Writes the new id into storage before the normal read below, so a profile that selected the
  // car under its old id still finds it in Cars.
  if (Read(profile::keys::CurrentCar) == kLegacyF488) Write(profile::keys::CurrentCar, "f488");
  return Read(profile::keys::CurrentCar);
}

std::string Database::Username() const {
  // The fallback applies only while no name has been stored; it is worked out on each call and
  // never written.
  if (OrvanePrefs::HasKey(profile::keys::Username.key)) return Read(profile::keys::Username);
  const char* user = std::getenv("USER");
  // getenv gives null for an unset variable, and an empty one is no better as a name, so both end
  // in "Player".
  return user && *user ? user : "Player";
}

// Owned things.

bool Database::CheckCar(std::string_view name, const Strings& cars, const CarProperties& carProperties) {
  // A customization record counts as ownership as well as an entry in the list. The caller passes
  // both in, so the check can also be made on data that is not the stored profile's.
  return Has(cars, name) || carProperties.contains(std::string(name));
}

bool Database::AddCar(const std::string& name) {
  // False tells the caller that the car was already there; nothing is written and no event is
  // raised.
  if (CheckCar(name, Cars(), CarCustomizationInfos())) return false;
  Strings cars = Cars();
  cars.push_back(name);
  SetCars(cars);
  // Raised only after the list is stored, so listeners that call Cars see the new car. Saving is
  // left to the caller.
  OwnedCarsChanged.Raise();
  return true;
}

bool Database::CarControl(std::string_view name) const { return Has(Cars(), name); }
bool Database::CheckIcon(std::string_view name) const { return Has(Icons(), name); }
void Database::AddIcon(const std::string& name) {
  // Makes the call repeatable: granting an icon the player already has changes nothing. Badges and
  // steering pedals follow the same pattern.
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
  // Appended without a check for duplicates, unlike the icons and badges, so a reward granted
  // twice is listed twice.
  rewards.push_back(val);
  SetSocialRewards(rewards);
}

// The plain values, read and written through their keys.
int Database::Cash() const { return Read(profile::keys::Cash); }
int Database::Xp() const { return Read(profile::keys::Xp); }
int Database::RankPoint() const { return Read(profile::keys::RankPoint); }
// Stored as given, with no event and no lower bound; only Cash, Gold and Xp are kept from going
// negative on import.
void Database::SetRankPoint(int value) { Write(profile::keys::RankPoint, value); }
int Database::PlayerRankedMatches() const { return Read(profile::keys::PlayerRankedMatches); }
void Database::SetPlayerRankedMatches(int value) { Write(profile::keys::PlayerRankedMatches, value); }
int Database::PlayerPlacementDone() const { return Read(profile::keys::PlayerPlacementDone); }
void Database::SetPlayerPlacementDone(int value) { Write(profile::keys::PlayerPlacementDone, value); }
int Database::BanType() const { return Read(profile::keys::BanType); }
void Database::SetBanType(int value) { Write(profile::keys::BanType, value); }
int Database::Gold() const { return Read(profile::keys::Gold); }
int Database::TotalEarnedCash() const { return Read(profile::keys::TotalEarnedCash); }
// A plain overwrite of the total, so a caller that wants to add must read the old total first.
void Database::SetTotalEarnedCash(int value) { Write(profile::keys::TotalEarnedCash, value); }
int Database::TotalEarnedGold() const { return Read(profile::keys::TotalEarnedGold); }
void Database::SetTotalEarnedGold(int value) { Write(profile::keys::TotalEarnedGold, value); }
int Database::QuizCorrectCount() const { return Read(profile::keys::QuizCorrectCount); }
void Database::SetQuizCorrectCount(int value) { Write(profile::keys::QuizCorrectCount, value); }
bool Database::IsInvitedByFriend() const { return Read(profile::keys::IsInvitedByFriend); }
void Database::SetIsInvitedByFriend(bool value) { Write(profile::keys::IsInvitedByFriend, value); }
bool Database::Banned() const { return Read(profile::keys::Banned); }
void Database::SetBanned(bool value) { Write(profile::keys::Banned, value); }
bool Database::IsPrivacyPolicyAccepted() const { return Read(profile::keys::IsPrivacyPolicyAccepted); }
void Database::SetIsPrivacyPolicyAccepted(bool value) { Write(profile::keys::IsPrivacyPolicyAccepted, value); }
bool Database::OpenCh() const { return Read(profile::keys::OpenCh); }
void Database::SetOpenCh(bool value) { Write(profile::keys::OpenCh, value); }
int Database::CurrentCamera() const { return Read(profile::keys::CurrentCamera); }
// Does not check that the car is owned; a caller that needs this asks CarControl first.
void Database::SetCurrentCar(const std::string& value) { Write(profile::keys::CurrentCar, value); }
std::string Database::GarageStoreManager() const { return Read(profile::keys::GarageStoreManager); }
void Database::SetGarageStoreManager(const std::string& value) { Write(profile::keys::GarageStoreManager, value); }
Database::Strings Database::SocialRewards() const { return Read(profile::keys::SocialRewards); }
// Replaces the whole list. To add one reward, use AddToSocialRewards, which reads, appends and
// stores.
void Database::SetSocialRewards(const Strings& value) { Write(profile::keys::SocialRewards, value); }
int Database::PrevLevel() const { return Read(profile::keys::PrevLevel); }
void Database::SetPrevLevel(int value) { Write(profile::keys::PrevLevel, value); }
bool Database::Sensor() const { return Read(profile::keys::Sensor); }
void Database::SetSensor(bool value) { Write(profile::keys::Sensor, value); }
int Database::QualityLevel() const { return Read(profile::keys::QualityLevel); }
float Database::ResollutionLevel() const { return Read(profile::keys::ResollutionLevel); }
// Only stored, unlike the quality level: setting it does not touch the renderer from here.
void Database::SetResollutionLevel(float value) { Write(profile::keys::ResollutionLevel, value); }
// The map is returned by value, like the other collections here. Changing the returned map has no
// effect on the profile until it is handed back to the setter.
OrderedMap<std::string, int> Database::MostUsedCar() const { return Read(profile::keys::MostUsedCar); }
void Database::SetMostUsedCar(const OrderedMap<std::string, int>& value) { Write(profile::keys::MostUsedCar, value); }
OrderedMap<std::string, FilterInfo> Database::CameraFilterInfo() const { return Read(profile::keys::CameraFilterInfo); }
void Database::SetCameraFilterInfo(const OrderedMap<std::string, FilterInfo>& value) {
  Write(profile::keys::CameraFilterInfo, value);
}
OrderedMap<std::string, int> Database::TestDriveInfos() const { return Read(profile::keys::TestDriveInfos); }
void Database::SetTestDriveInfos(const OrderedMap<std::string, int>& value) {
  Write(profile::keys::TestDriveInfos, value);
}
OrderedMap<std::string, int> Database::MultiplayerStats() const { return Read(profile::keys::MultiplayerStats); }
void Database::SetMultiplayerStats(const OrderedMap<std::string, int>& value) {
  Write(profile::keys::MultiplayerStats, value);
}
// Gives the stored value and does not ask the engine for the cap that is in force.
int Database::FrameRate() const { return Read(profile::keys::FrameRate); }
bool Database::Mute() const { return Read(profile::keys::Mute); }
// Stores the choice without an event, so the audio has to be changed by whoever calls this.
void Database::SetMute(bool value) { Write(profile::keys::Mute, value); }
bool Database::autoReverseEnabled() const { return Read(profile::keys::autoReverseEnabled); }
void Database::SetAutoReverseEnabled(bool value) { Write(profile::keys::autoReverseEnabled, value); }
bool Database::MuteMusic() const { return Read(profile::keys::MuteMusic); }
void Database::SetMuteMusic(bool value) { Write(profile::keys::MuteMusic, value); }
int Database::Lang() const { return Read(profile::keys::Lang); }
void Database::SetLang(int value) { Write(profile::keys::Lang, value); }
int Database::GasType() const { return Read(profile::keys::GasType); }
void Database::SetGasType(int value) { Write(profile::keys::GasType, value); }
int Database::BrakeType() const { return Read(profile::keys::BrakeType); }
void Database::SetBrakeType(int value) { Write(profile::keys::BrakeType, value); }
bool Database::ShowOnlineHolder() const { return Read(profile::keys::ShowOnlineHolder); }
void Database::SetShowOnlineHolder(bool value) { Write(profile::keys::ShowOnlineHolder, value); }
bool Database::IsOpenPublic() const { return Read(profile::keys::IsOpenPublic); }
void Database::SetIsOpenPublic(bool value) { Write(profile::keys::IsOpenPublic, value); }
bool Database::IsPolice() const { return Read(profile::keys::IsPolice); }
void Database::SetIsPolice(bool value) { Write(profile::keys::IsPolice, value); }
bool Database::UseSmokeEffect() const { return Read(profile::keys::UseSmokeEffect); }
void Database::SetUseSmokeEffect(bool value) { Write(profile::keys::UseSmokeEffect, value); }
bool Database::UseDriver() const { return Read(profile::keys::UseDriver); }
void Database::SetUseDriver(bool value) { Write(profile::keys::UseDriver, value); }
int Database::ControllerType() const { return Read(profile::keys::ControllerType); }
void Database::SetControllerType(int value) { Write(profile::keys::ControllerType, value); }
std::string Database::UserId() const { return Read(profile::keys::UserId); }
void Database::SetUserId(const std::string& value) { Write(profile::keys::UserId, value); }
std::string Database::IdNumber() const { return Read(profile::keys::IdNumber); }
void Database::SetIdNumber(const std::string& value) { Write(profile::keys::IdNumber, value); }
std::string Database::GooglePlayId() const { return Read(profile::keys::GooglePlayId); }
void Database::SetGooglePlayId(const std::string& value) { Write(profile::keys::GooglePlayId, value); }
std::string Database::HuaweiID() const { return Read(profile::keys::HuaweiID); }
void Database::SetHuaweiID(const std::string& value) { Write(profile::keys::HuaweiID, value); }
std::string Database::GameCenterId() const { return Read(profile::keys::GameCenterId); }
void Database::SetGameCenterId(const std::string& value) { Write(profile::keys::GameCenterId, value); }
std::string Database::OrvaneId() const { return Read(profile::keys::OrvaneId); }
void Database::SetOrvaneId(const std::string& value) { Write(profile::keys::OrvaneId, value); }
// Once a name is stored, Username finds its key and no longer falls back to the system's user
// name.
void Database::SetUsername(const std::string& value) { Write(profile::keys::Username, value); }
std::string Database::Email() const { return Read(profile::keys::Email); }
void Database::SetEmail(const std::string& value) { Write(profile::keys::Email, value); }
std::string Database::CurrentIcon() const { return Read(profile::keys::CurrentIcon); }
void Database::SetCurrentIcon(const std::string& value) { Write(profile::keys::CurrentIcon, value); }
std::string Database::CurrentSteeringPedalId() const { return Read(profile::keys::CurrentSteeringPedalId); }
void Database::SetCurrentSteeringPedalId(const std::string& value) {
  Write(profile::keys::CurrentSteeringPedalId, value);
}
std::string Database::CurrentBadge() const { return Read(profile::keys::CurrentBadge); }
void Database::SetCurrentBadge(const std::string& value) { Write(profile::keys::CurrentBadge, value); }
std::vector<int> Database::DailyRewardCounter() const { return Read(profile::keys::DailyRewardCounter); }
// Replaces the whole list, so a caller that marks one more day must pass the earlier ones too.
void Database::SetDailyRewardCounter(const std::vector<int>& value) { Write(profile::keys::DailyRewardCounter, value); }
DateTime Database::HediyeSandigiSonVerilmeTarihi() const { return Read(profile::keys::HediyeSandigiSonVerilmeTarihi); }
void Database::SetHediyeSandigiSonVerilmeTarihi(const DateTime& value) {
  Write(profile::keys::HediyeSandigiSonVerilmeTarihi, value);
}
std::vector<int> Database::RedeemedGifts() const { return Read(profile::keys::RedeemedGifts); }
void Database::SetRedeemedGifts(const std::vector<int>& value) { Write(profile::keys::RedeemedGifts, value); }
std::vector<DateTime> Database::ReklamSandigiVerilmeGunleri() const {
  return Read(profile::keys::ReklamSandigiVerilmeGunleri);
}
void Database::SetReklamSandigiVerilmeGunleri(const std::vector<DateTime>& value) {
  Write(profile::keys::ReklamSandigiVerilmeGunleri, value);
}
int Database::QuizWinLimit() const { return Read(profile::keys::QuizWinLimit); }
void Database::SetQuizWinLimit(int value) { Write(profile::keys::QuizWinLimit, value); }
int Database::ParkingRaceWinLimit() const { return Read(profile::keys::ParkingRaceWinLimit); }
// The count and the time that goes with it are separate keys and are written separately; a caller
// that renews the limit has to set both.
void Database::SetParkingRaceWinLimit(int value) { Write(profile::keys::ParkingRaceWinLimit, value); }
DateTime Database::ParkingRaceWinLimitTime() const { return Read(profile::keys::ParkingRaceWinLimitTime); }
void Database::SetParkingRaceWinLimitTime(const DateTime& value) {
  Write(profile::keys::ParkingRaceWinLimitTime, value);
}
int Database::OtdWinLimit() const { return Read(profile::keys::OtdWinLimit); }
void Database::SetOtdWinLimit(int value) { Write(profile::keys::OtdWinLimit, value); }
DateTime Database::OtdWinLimitTime() const { return Read(profile::keys::OtdWinLimitTime); }
void Database::SetOtdWinLimitTime(const DateTime& value) { Write(profile::keys::OtdWinLimitTime, value); }
int Database::ObrWinLimit() const { return Read(profile::keys::ObrWinLimit); }
void Database::SetObrWinLimit(int value) { Write(profile::keys::ObrWinLimit, value); }
DateTime Database::ObrWinLimitTime() const { return Read(profile::keys::ObrWinLimitTime); }
void Database::SetObrWinLimitTime(const DateTime& value) { Write(profile::keys::ObrWinLimitTime, value); }
DateTime Database::QuizWinLimitTime() const { return Read(profile::keys::QuizWinLimitTime); }
void Database::SetQuizWinLimitTime(const DateTime& value) { Write(profile::keys::QuizWinLimitTime, value); }
int Database::LocalKayitVersiyon() const { return Read(profile::keys::LocalKayitVersiyon); }
// Sets the counter to an exact number, which an import needs; ordinary changes raise it by one
// through Save.
void Database::SetLocalKayitVersiyon(int value) { Write(profile::keys::LocalKayitVersiyon, value); }
Database::Strings Database::Levels() const { return Read(profile::keys::Levels); }
// Takes the list as it is: unlike SetCars it does not filter out empty ids.
void Database::SetLevels(const Strings& value) { Write(profile::keys::Levels, value); }
Database::Strings Database::OpenLevels() const { return Read(profile::keys::OpenLevels); }
void Database::SetOpenLevels(const Strings& value) { Write(profile::keys::OpenLevels, value); }
Database::Strings Database::Icons() const { return Read(profile::keys::Icons); }
void Database::SetIcons(const Strings& value) { Write(profile::keys::Icons, value); }
Database::Strings Database::Badges() const { return Read(profile::keys::Badges); }
void Database::SetBadges(const Strings& value) { Write(profile::keys::Badges, value); }
Database::Strings Database::ControlButtonsSteeringPedal() const {
  return Read(profile::keys::ControlButtonsSteeringPedal);
}
void Database::SetControlButtonsSteeringPedal(const Strings& value) {
  Write(profile::keys::ControlButtonsSteeringPedal, value);
}
Database::Strings Database::StoredCustomParams() const { return Read(profile::keys::StoredCustomParams); }
void Database::SetStoredCustomParams(const Strings& value) { Write(profile::keys::StoredCustomParams, value); }
bool Database::Subscription() const { return Read(profile::keys::Subscription); }
void Database::SetSubscription(bool value) { Write(profile::keys::Subscription, value); }
int Database::VibrationPermission() const { return Read(profile::keys::VibrationPermission); }
void Database::SetVibrationPermission(int value) { Write(profile::keys::VibrationPermission, value); }
// Replaces the records of all cars at once. To change one car, read the map, edit its record and
// pass the whole map back, or the other cars' records are lost.
void Database::SetCarCustomizationInfos(const CarProperties& value) {
  Write(profile::keys::CarCustomizationInfos, value);
}
std::vector<std::string> Database::RedeemedUpdateRewardVersions() const {
  return Read(profile::keys::RedeemedUpdateRewardVersions);
}
void Database::SetRedeemedUpdateRewardVersions(const std::vector<std::string>& value) {
  Write(profile::keys::RedeemedUpdateRewardVersions, value);
}
Database::Strings Database::PurchasedCarColors() const { return Read(profile::keys::PurchasedCarColors); }
void Database::SetPurchasedCarColors(const Strings& value) { Write(profile::keys::PurchasedCarColors, value); }
int Database::CarPowerParticle() const { return Read(profile::keys::CarPowerParticle); }
int Database::CarBrakeParticle() const { return Read(profile::keys::CarBrakeParticle); }
int Database::CarGripParticle() const { return Read(profile::keys::CarGripParticle); }
int Database::CarNitroParticle() const { return Read(profile::keys::CarNitroParticle); }
OrderedMap<std::string, GameMissionSave> Database::GameMissionInfos() const {
  // Reads and rebuilds the whole map on each call, so a loop over missions should fetch it once
  // and keep the copy.
  return Read(profile::keys::GameMissionInfos);
}
void Database::SetGameMissionInfos(const OrderedMap<std::string, GameMissionSave>& value) {
  Write(profile::keys::GameMissionInfos, value);
}
std::vector<std::string> Database::MutedPlayers() const { return Read(profile::keys::MutedPlayers); }
void Database::SetMutedPlayers(const std::vector<std::string>& value) { Write(profile::keys::MutedPlayers, value); }
std::vector<std::string> Database::ZtPassExclusiveSeasons() const {
  return Read(profile::keys::ZtPassExclusiveSeasons);
}
void Database::SetZtPassExclusiveSeasons(const std::vector<std::string>& value) {
  Write(profile::keys::ZtPassExclusiveSeasons, value);
}
OrderedMap<std::string, std::vector<std::string>> Database::ZtRedeemedNormalGifts() const {
  return Read(profile::keys::ZtRedeemedNormalGifts);
}
void Database::SetZtRedeemedNormalGifts(const OrderedMap<std::string, std::vector<std::string>>& value) {
  Write(profile::keys::ZtRedeemedNormalGifts, value);
}
OrderedMap<std::string, std::vector<std::string>> Database::ZtRedeemedGoldGifts() const {
  return Read(profile::keys::ZtRedeemedGoldGifts);
}
void Database::SetZtRedeemedGoldGifts(const OrderedMap<std::string, std::vector<std::string>>& value) {
  Write(profile::keys::ZtRedeemedGoldGifts, value);
}
OrderedMap<WorkshopItemType, std::vector<std::string>> Database::WorkshopGiftedItems() const {
  // Keyed by the item type's enum and not by text, so the key's kind also has to turn the enum
  // into a JSON member name and back.
  return Read(profile::keys::WorkshopGiftedItems);
}
void Database::SetWorkshopGiftedItems(const OrderedMap<WorkshopItemType, std::vector<std::string>>& value) {
  Write(profile::keys::WorkshopGiftedItems, value);
}
std::vector<std::string> Database::MatchGuidsToSend() const { return Read(profile::keys::MatchGuidsToSend); }
void Database::SetMatchGuidsToSend(const std::vector<std::string>& value) {
  Write(profile::keys::MatchGuidsToSend, value);
}
OrderedMap<std::string, OrderedMap<std::string, UIPropertyInfo>> Database::GamePlayUIProperty() const {
  // Two levels deep: the inner maps come back as copies too, so moving a single control means
  // storing the full structure again.
  return Read(profile::keys::GamePlayUIProperty);
}
void Database::SetGamePlayUIProperty(const OrderedMap<std::string, OrderedMap<std::string, UIPropertyInfo>>& value) {
  Write(profile::keys::GamePlayUIProperty, value);
}
std::vector<int> Database::FindCarReward() const { return Read(profile::keys::FindCarReward); }
void Database::SetFindCarReward(const std::vector<int>& value) { Write(profile::keys::FindCarReward, value); }
OrderedMap<std::string, int> Database::EarningMoneyInfo() const { return Read(profile::keys::EarningMoneyInfo); }
void Database::SetEarningMoneyInfo(const OrderedMap<std::string, int>& value) {
  Write(profile::keys::EarningMoneyInfo, value);
}
std::vector<std::string> Database::CharacterHouseInfo() const { return Read(profile::keys::CharacterHouseInfo); }
void Database::SetCharacterHouseInfo(const std::vector<std::string>& value) {
  Write(profile::keys::CharacterHouseInfo, value);
}
OrderedMap<std::string, std::vector<CarSaleData>> Database::CarSaleHistory() const {
  return Read(profile::keys::CarSaleHistory);
}
void Database::SetCarSaleHistory(const OrderedMap<std::string, std::vector<CarSaleData>>& value) {
  // Stores the histories as given; any limit on their length has to be applied before the call.
  Write(profile::keys::CarSaleHistory, value);
}
// Also used by its own setter to see whether the wallpaper really changes, so it has to return the
// stored id unaltered.
std::string Database::GarageCurrentWallpaperId() const { return Read(profile::keys::GarageCurrentWallpaperId); }
std::string Database::GarageCurrentLightColor() const { return Read(profile::keys::GarageCurrentLightColor); }
void Database::SetGarageCurrentLightColor(const std::string& value) {
  Write(profile::keys::GarageCurrentLightColor, value);
}
std::vector<std::string> Database::GarageRedeemPassWallpapers() const {
  return Read(profile::keys::GarageRedeemPassWallpapers);
}
void Database::SetGarageRedeemPassWallpapers(const std::vector<std::string>& value) {
  Write(profile::keys::GarageRedeemPassWallpapers, value);
}
bool Database::GarageIsLightActive() const { return Read(profile::keys::GarageIsLightActive); }
void Database::SetGarageIsLightActive(bool value) { Write(profile::keys::GarageIsLightActive, value); }
OrderedMap<std::string, DailyQuestDBInfo> Database::DailyQuestDBInfos() const {
  return Read(profile::keys::DailyQuestDBInfos);
}
void Database::SetDailyQuestDBInfos(const OrderedMap<std::string, DailyQuestDBInfo>& value) {
  Write(profile::keys::DailyQuestDBInfos, value);
}
std::vector<std::string> Database::FavoriteCarsInGarage() const { return Read(profile::keys::FavoriteCarsInGarage); }
void Database::SetFavoriteCarsInGarage(const std::vector<std::string>& value) {
  // Not compared with the owned cars, so a favourite may name a car that is not in the garage
  // list.
  Write(profile::keys::FavoriteCarsInGarage, value);
}
OrderedMap<std::string, OrderedMap<int, std::string>> Database::DailyQuestErrorInfo() const {
  return Read(profile::keys::DailyQuestErrorInfo);
}
void Database::SetDailyQuestErrorInfo(const OrderedMap<std::string, OrderedMap<int, std::string>>& value) {
  Write(profile::keys::DailyQuestErrorInfo, value);
}
// The matching setter stands with the others that have side effects, since it raises an event
// after storing.
int Database::ReputationPoint() const { return Read(profile::keys::ReputationPoint); }
int Database::DragRaceWinCount() const { return Read(profile::keys::DragRaceWinCount); }
void Database::SetDragRaceWinCount(int value) { Write(profile::keys::DragRaceWinCount, value); }
OrderedMap<std::string, std::string> Database::DailyQuestLog() const { return Read(profile::keys::DailyQuestLog); }
void Database::SetDailyQuestLog(const OrderedMap<std::string, std::string>& value) {
  // Overwrites the log as a whole; entries missing from the given map are gone afterwards.
  Write(profile::keys::DailyQuestLog, value);
}
bool Database::NicknameChangeTrialUsed() const { return Read(profile::keys::NicknameChangeTrialUsed); }
// Takes false as well as true, so an imported profile can also clear the mark.
void Database::SetNicknameChangeTrialUsed(bool value) { Write(profile::keys::NicknameChangeTrialUsed, value); }
bool Database::IsCarJeskoControled() const { return Read(profile::keys::IsCarJeskoControled); }
void Database::SetIsCarJeskoControled(bool value) { Write(profile::keys::IsCarJeskoControled, value); }

}  // namespace zt
