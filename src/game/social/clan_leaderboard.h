#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/progression/hediye.h"
#include "game/social/clan.h"

namespace zt {

class AssetLoader;
class Image;
class Routine;
struct Sprite;
class Text;

/// One row of the clan leaderboard: a medal for the first three places, the place itself for the rest.
class ClanLeaderboardItem : public Component {
 public:
  Ref<Text> poss;
  Ref<Image> clanIcon;
  Ref<Image> medal;  ///< Its picture comes through an asset loader, when it is shown.
  Ref<Text> clanName;
  Ref<Text> expCount;
  std::string gold = "gold";
  std::string silver = "silver";
  std::string bronze = "bronze";

  void SetDatas(int place, Asset<Sprite> emblem, const std::vector<float>& color, const std::string& name,
                const std::string& experience);
};

/// The clan leaderboard: the clans in the backend's order, two rows a frame, the rows from the pool named after
/// the row template.
class ClanLeaderboardManager : public Component {
 public:
  std::string itemPrefab = "ClanLeaderboardItem";  ///< The row template, and the name of its pool.
  Ref<SceneObject> kaydirmaliPanel;  ///< The scrolling panel of the rows.
  Ref<Text> status;                  ///< "Loading…", or why there are no rows.
  int fetches = 0;

  void ClanLeaderboardUpdater();

 protected:
  void OnEnable() override { ClanLeaderboardUpdater(); }

 private:
  Routine RowListing(std::vector<Clan> clans);
  void Empty();

  std::vector<Ref<SceneObject>> rows_;
};

/// The prize of the clan's place in the week that ended, from the profile load until it is claimed.
class ClanLeaderboardRewardPopup : public SingletonBehaviour<ClanLeaderboardRewardPopup> {
 public:
  Ref<Text> amountTxt;
  Ref<Image> cashIcon;
  Ref<Image> goldIcon;
  Gift gift;
  Hediye hediye;

  /// Shows a prize that the profile load brought, now or when the popup is first there.
  static void Offer(const Gift& prize);
  void Claim();

 protected:
  void OnStart() override;

 private:
  void Show(const Gift& prize);
  static inline std::optional<Gift> waiting_;
};

/// The amount of a prize for its popup: an integer with dots between thousands, anything else as it came.
std::string PrizeAmount(const std::string& value);

}  // namespace zt
