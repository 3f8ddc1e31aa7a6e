#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class JsonFields;
struct Sprite;

/// The kind of a reward package, which displays read to pick its icon and text.
enum class GiftTypee : int32_t { money, gold, car, grip, power, brake, moneyAndGold, allFourParts, nitro };

/// A reward package: cash, gold, the four upgrade particles and perhaps a car. Amounts are added as they stand.
struct Hediye {
  GiftTypee type = GiftTypee::money;
  int32_t Money = 0;
  int32_t Gold = 0;
  int32_t Power = 0;
  int32_t Grip = 0;
  int32_t Brake = 0;
  int32_t Nitro = 0;
  std::string CarId;
  Asset<Sprite> CarImage;  ///< For displays only; not part of the JSON form.

  void Fields(JsonFields& f);

  /// Adds the package to the profile; a car the player already knows is never given twice. Commits only for a new
  /// car; the caller saves and uploads.
  void Give() const { Give(false); }
  void Give(bool useRate) const;
  /// Sets the top bar's counting switch to `isAnim` first.
  void Give(bool useRate, bool isAnim) const;
};

/// The leaderboard reward notice a backend reply may carry.
struct Gift {
  std::string type;  ///< "Money", "Gold" or "Car".
  std::string value;
  int32_t ranking = 0;

  void Fields(JsonFields& f);
  /// The package the notice stands for.
  Hediye ToHediye() const;
};

/// Holds the daily gift list, one entry per day of a login streak.
class HediyeVerici : public SingletonBehaviour<HediyeVerici> {
 public:
  bool useRate = true;
  bool Sadece1KereVer = false;  ///< A granted entry is emptied.
  std::vector<std::optional<Hediye>> OlasiHediyeler;

  static inline const std::vector<GiftTypee> ParticleGiftTypes = {GiftTypee::brake, GiftTypee::power, GiftTypee::grip,
                                                                  GiftTypee::nitro, GiftTypee::allFourParts};
  static bool IsParticle(GiftTypee type);

  /// Reloads the list from the backend's information dictionary ("daily_rewards_with_nitro").
  void ControlGifts();
  /// Grants entry `index` and uploads the profile.
  void Ver(int index);
  /// Grants one non-empty entry at random.
  void RastgeleVer();

  /// The thirty days this game pays when the backend has sent no list of its own.
  static std::vector<std::optional<Hediye>> DefaultDailyGifts();
};

/// Pays its package when a control bound to it is used.
class RewardedForGift : public Component {
 public:
  Hediye Gift;
  void GiveReward() { Gift.Give(); }
};

/// Developer control: 1000 gold a press.
class GiveGold : public Component {
 public:
  void Gold();
};

}  // namespace zt
