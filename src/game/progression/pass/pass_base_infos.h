#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "game/backend/response.h"
#include "game/core/serialized_dictionary.h"
#include "game/core/singleton.h"
#include "game/progression/pass/zt_pass_infos.h"

namespace zt {
struct Sprite;
class PassSkipLevelSystem;
class PassSystemController;

/// Where and how large a gift picture of one kind is drawn in its cell.
struct PassGiftPositionSize {
  Vec2 size{100, 100};
  Vec3 pos{0, -10, 0};
};

/// Gift picture layout by gift kind.
using GiftTypePositionSizeDict = VeskaSerializedDictionary<PassGiftType, PassGiftPositionSize>;

/// The season of the pass in the main menu: its record, the player's pass level computed from the points, and
/// lookups of gifts by number. The record comes from the backend with the profile and again with every menu load;
/// claims stored in the profile are merged into it, so a claim made on this device is never offered again.
class PassBaseInfos : public SingletonBehaviour<PassBaseInfos> {
 public:
  int passPoint = 0;
  int level = 0;           ///< Thresholds reached: 0 to their number.
  int nextLevelPoint = 0;  ///< Threshold of the next level.
  int prevLevelPoint = 0;  ///< Threshold of the current level; 0 before the first is reached.
  std::vector<int> passpointLevels;
  std::vector<int> passSkipLevelPrices;
  std::string normalGiftJson, goldGiftJson;  ///< Copies of the gift lists taken when the record was applied.
  std::vector<Asset<Sprite>> goldpassBg;     ///< Four backgrounds of gold-track cells.
  std::vector<Vec2> goldpassBgSize;          ///< Left (x) and right (y) inset of each background.
  GiftTypePositionSizeDict giftPosSize;
  Ref<PassSkipLevelSystem> passSkipLevelSystem;
  Ref<PassSystemController> passSystemController;

  const ZTPassInfos& ZtPassInfos() const { return _ztPassInfos; }
  /// Applies a record as a whole and computes the level.
  void SetZtPassInfos(const ZTPassInfos& record);
  /// The record's gift lists and player part; they belong to the record, so changes through them are its changes.
  std::vector<PassGiftBaseInfo>& normalGifts() { return _ztPassInfos.normalGifts; }
  std::vector<PassGiftBaseInfo>& goldGifts() { return _ztPassInfos.goldGifts; }
  PlayerZTPassInfos& playerInfos() { return _ztPassInfos.playerPassInfos; }
  /// A record has been applied: the season is known.
  bool HasSeason() const { return applied_; }

  /// Recomputes `level`, `nextLevelPoint` and `prevLevelPoint` from the points, then refreshes the skip button.
  void GetLevelOtherPoint();
  /// The gift numbered `index` of a track, from the copy taken when the record was applied; the later of two gifts
  /// with one number.
  std::optional<PassGiftBaseInfo> RefreshGifts(int index, bool isGold) const;
  /// Gives every gift a new id; for whoever prepares a season.
  void GetGiftIds();
  /// Logs both gift lists as JSON; for whoever prepares a season.
  void JsonifyThem() const;

  /// Applies a record from the backend, with the claims and the gold pass this device has recorded for its season.
  void ApplyBackendRecord(ZTPassInfos record);
  /// Keeps the record in use for the next menu load of this run.
  void Remember() const;
  /// Asks the backend for the season as it stands and applies the answer.
  void Reload();

  /// The claims and gold pass stored in the profile, added to a record of their season.
  static void MergeStoredClaims(ZTPassInfos& record);
  /// Raised after every applied record.
  Event<> applied;

  /// The last record of this run; a new run starts without one.
  static inline std::optional<ZTPassInfos> latest;

  void OnWake() override;
  void OnStart() override;

 private:
  void OnUserDataReceived();

  ZTPassInfos _ztPassInfos;
  bool applied_ = false;
};

}  // namespace zt
