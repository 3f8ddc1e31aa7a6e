#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "game/core/resource_handler.h"

namespace zt {

class JsonFields;

/// What a season pass gift grants; stored as numbers.
enum class PassGiftType : int32_t {
  car,
  sticker,
  badge,
  wheelUI,
  profIcon,
  spoiler,
  horn,
  jant,  ///< Rims.
  gold,
  cash,
  particle,
  roof,
  garagewallpaper,
  characteremote,
  carwrap,
  charactertshirt,
  carbodykit,
  ring,
};

/// One gift of a pass track.
struct PassGiftBaseInfo {
  int32_t no = 0;      ///< 1 to 30: the pass level that unlocks it.
  std::string giftId;  ///< 32 lowercase hexadecimal digits.
  std::string title;
  std::string imageSprite;  ///< Picture name in the folder of `assetType`.
  std::string giftName;     ///< What it grants: a car id, an item name, a particle kind...
  int32_t goldcashCount = 0;
  RT assetType = RT::PassGifts;
  PassGiftType GiftType = PassGiftType::gold;

  void Fields(JsonFields& f);
};

/// The player's part of a season.
struct PlayerZTPassInfos {
  std::vector<std::string> redeemedNormalGifts;
  std::vector<std::string> redeemedGoldGifts;
  int32_t currentPoints = 0;
  bool isExclusive = false;  ///< Holds the gold pass this season.

  void Fields(JsonFields& f);
};

/// One season of the pass as the backend sends it.
struct ZTPassInfos {
  DateTime expireDate;  ///< UTC; compared with the trusted clock.
  std::string currSeasonName;
  std::vector<PassGiftBaseInfo> goldGifts;
  std::vector<PassGiftBaseInfo> normalGifts;
  std::vector<int32_t> passLevelPoints;      ///< Cumulative; entry i is the threshold of level i + 1.
  std::vector<int32_t> passSkipLevelPrices;  ///< Gold to go from level i to i + 1, indexed by the current level.
  PlayerZTPassInfos playerPassInfos;

  void Fields(JsonFields& f);
};

}  // namespace zt
