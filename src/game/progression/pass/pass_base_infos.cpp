/*
 * Holds the pass season in use and works out the player's level from the points. A record comes
 * from the last profile reply, from `latest` after an earlier menu load, or from `Reload`, and
 * goes through `ApplyBackendRecord`. That adds the claims known on the device, then calls
 * `SetZtPassInfos` and `Remember`. Claims and level must be complete before `applied` is raised,
 * since a listener may read both at once.
 */
#include "game/progression/pass/pass_base_infos.h"

#include <algorithm>

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "game/backend/api.h"
#include "game/core/dev_console.h"
#include "game/core/json_utils.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/progression/pass/pass_system_controller.h"

namespace zt {

namespace {

void AddMissing(std::vector<std::string>& list, const std::vector<std::string>& more) {
  for (const std::string& id : more) {
    if (std::ranges::find(list, id) == list.end()) list.push_back(id);
  }
}

// Gives nothing for a value that is no object and for one whose fields do not convert; only the
// second is logged. Callers then keep the season they have or ask for it again.
std::optional<ZTPassInfos> ReadRecord(const Json& json) {
  if (!json.IsObject()) return std::nullopt;
  try {
    return FromJson<ZTPassInfos>(json);
  } catch (const JsonError& error) {
    Log::Error("[PASS] The season record does not read: {}", error.what());
    return std::nullopt;
  }
}

}  // namespace

void PassBaseInfos::SetZtPassInfos(const ZTPassInfos& record) {
  _ztPassInfos = record;
  passPoint = _ztPassInfos.playerPassInfos.currentPoints;
  passpointLevels = _ztPassInfos.passLevelPoints;
  passSkipLevelPrices = _ztPassInfos.passSkipLevelPrices;
  normalGiftJson = Utils::ToJson(_ztPassInfos.normalGifts, false);
  goldGiftJson = Utils::ToJson(_ztPassInfos.goldGifts, false);
  // Set before the level is computed and the event raised, so that a listener asking `HasSeason`
  // gets true.
  applied_ = true;
  GetLevelOtherPoint();
  applied.Raise();
}

void PassBaseInfos::GetLevelOtherPoint() {
  const std::vector<int>& t = passpointLevels;
  const int n = static_cast<int>(t.size());
  level = 0;
  bool below = false;
  // The first threshold above the points decides. With thresholds 100, 250, 450 and 250 points,
  // 250 < 250 fails and 250 < 450 holds at i = 2: level 2, previous 250, next 450.
  for (int i = 0; i < n; ++i) {
    if (passPoint < t[i]) {
      level = i;
      nextLevelPoint = t[i];
      if (i >= 1) prevLevelPoint = t[i - 1];
      below = true;
      break;
    }
  }
  // Past the last threshold the bounds stay on the final step: 500 points in the same season give
  // level 3, previous 250, next 450. Without thresholds the level is 0 and the bounds keep their
  // values.
  if (!below && n > 0) {
    level = n;
    // A season of one threshold has none before it.
    prevLevelPoint = n >= 2 ? t[n - 2] : 0;
    nextLevelPoint = t[n - 1];
  }
  if (passSkipLevelSystem) passSkipLevelSystem->Refresh();
}

std::optional<PassGiftBaseInfo> PassBaseInfos::RefreshGifts(int index, bool isGold) const {
  const auto list = Utils::FromJson<std::vector<PassGiftBaseInfo>>(isGold ? goldGiftJson : normalGiftJson);
  if (!list) return std::nullopt;
  std::optional<PassGiftBaseInfo> found;
  for (const PassGiftBaseInfo& gift : *list) {
    if (gift.no == index) found = gift;
  }
  return found;
}

// Ids become lower-case hex without dashes. Only the record changes: the JSON copies that
// `RefreshGifts` reads keep the former ids until a record is applied again.
void PassBaseInfos::GetGiftIds() {
  const auto renew = [](std::vector<PassGiftBaseInfo>& gifts) {
    for (PassGiftBaseInfo& gift : gifts) {
      std::string id = Rng().Guid();
      std::erase(id, '-');
      std::ranges::transform(id, id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      gift.giftId = id;
    }
  };
  renew(normalGifts());
  renew(goldGifts());
}

void PassBaseInfos::JsonifyThem() const {
  Log::Error("GOLD GIFTS");
  Log::Error("{}", Utils::ToJson(_ztPassInfos.goldGifts, false));
  Log::Error("NORMAL GIFTS");
  Log::Error("{}", Utils::ToJson(_ztPassInfos.normalGifts, false));
}

// Only adds, and only from entries under the record's own season: redeemed a, b with stored b, c
// becomes a, b, c. The gold pass can be switched on here but not off.
void PassBaseInfos::MergeStoredClaims(ZTPassInfos& record) {
  Database& db = Database::Instance();
  const std::string& season = record.currSeasonName;
  if (const auto normal = db.ZtRedeemedNormalGifts(); normal.contains(season)) {
    AddMissing(record.playerPassInfos.redeemedNormalGifts, normal.at(season));
  }
  if (const auto gold = db.ZtRedeemedGoldGifts(); gold.contains(season)) {
    AddMissing(record.playerPassInfos.redeemedGoldGifts, gold.at(season));
  }
  const std::vector<std::string> exclusive = db.ZtPassExclusiveSeasons();
  if (std::ranges::find(exclusive, season) != exclusive.end()) record.playerPassInfos.isExclusive = true;
}

void PassBaseInfos::ApplyBackendRecord(ZTPassInfos record) {
  MergeStoredClaims(record);
  // Points only grow within a season: an answer that left before a paid skip landed must not take it back.
  if (applied_ && _ztPassInfos.currSeasonName == record.currSeasonName) {
    record.playerPassInfos.currentPoints =
        std::max(record.playerPassInfos.currentPoints, _ztPassInfos.playerPassInfos.currentPoints);
    record.playerPassInfos.isExclusive |= _ztPassInfos.playerPassInfos.isExclusive;
    AddMissing(record.playerPassInfos.redeemedNormalGifts, _ztPassInfos.playerPassInfos.redeemedNormalGifts);
    AddMissing(record.playerPassInfos.redeemedGoldGifts, _ztPassInfos.playerPassInfos.redeemedGoldGifts);
  }
  SetZtPassInfos(record);
  Remember();
}

void PassBaseInfos::Remember() const {
  // Without this check a default record could become `latest`, and the next `OnStart` would apply
  // it as a real season.
  if (!applied_) return;
  latest = _ztPassInfos;
  latest->playerPassInfos.currentPoints = passPoint;
}

void PassBaseInfos::Reload() {
  if (!API::IsOpen()) return;
  API::GetPassInfo(Request())
      .Then(this,
            [this](const GetPassInfoResponse& reply) {
              if (!reply.Success()) return;
              if (auto record = ReadRecord(reply.ztPassInfos)) ApplyBackendRecord(std::move(*record));
            })
      .Catch([](const std::exception& error) {
        Log::Warning("[PASS] The season could not be fetched: {}", error.what());
      });
}

void PassBaseInfos::OnUserDataReceived() {
  if (auto record = ReadRecord(PlayerManager::LastReply().ztPassInfos.value_or(Json()))) {
    ApplyBackendRecord(std::move(*record));
  } else {
    // A new player's first upload brings no season with it.
    Reload();
  }
}

void PassBaseInfos::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  // Looks the instance up when the command runs instead of capturing `this`, so the command does
  // not depend on this object's lifetime.
  DevConsole::ActionsNoArg["passgifts"] = [] {
    if (const Ref<PassBaseInfos> pass = Instance()) pass->JsonifyThem();
  };
}

void PassBaseInfos::OnStart() {
  PlayerManager::UserDataReceived.Add(this, &PassBaseInfos::OnUserDataReceived);
  // A menu load of a run that already knows the season starts from it, then asks for the season as it stands.
  if (latest) {
    // On a fresh object `applied_` is still false, so this record is merged with the profile's
    // claims only. The later answer to `Reload` is then merged with it, which keeps its points
    // from dropping.
    ZTPassInfos record = *latest;
    ApplyBackendRecord(std::move(record));
  } else if (auto record = ReadRecord(PlayerManager::LastReply().ztPassInfos.value_or(Json()))) {
    ApplyBackendRecord(std::move(*record));
  }
  Reload();
}

}  // namespace zt
