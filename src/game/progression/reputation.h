#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class Image;
class Text;
struct Sprite;

enum class ZTReputationType { Rookie = 0, Driver = 1, MasterDriver = 2, DriftCreator = 3, Boss = 4 };

/// "Rookie", "Driver", "Master Driver", "Drift Creator", "Boss".
std::string_view ReputationDescription(ZTReputationType type);

struct ZTReputation {
  int minReputationPoint = 0;
  int maxReputationPoint = 0;
  ZTReputationType reputationType = ZTReputationType::Rookie;
};

/// The fixed rank table.
struct ZTReputationInfo {
  static const std::vector<ZTReputation>& Reputations();
  /// The highest rank whose minimum is strictly below `val`; Rookie when none is (so 1000 is still Rookie).
  static ZTReputation GetReputationInfo(int val);
};

/// The pictures and text of one rank.
struct ZTReputationReference {
  Asset<Sprite> ReputationMiniIcon;
  Asset<Sprite> ReputationDetailIcon;
  std::string ReputationText;
};

/// Holds each rank's pictures; kept across scenes.
class ZTReputationSystem : public SingletonBehaviour<ZTReputationSystem> {
 public:
  OrderedMap<ZTReputationType, ZTReputationReference> ReputationReference;

  /// The detail picture of the rank that the player's points give, or none.
  Asset<Sprite> PlayersDetailIcon() const;

  /// Developer controls: a random 1 to 249 points more, or none.
  void GainPoint();
  void ResetPoint();

  void OnWake() override;
};

/// The player's rank in the top bar, with its detail: picture, title and points.
class ZtReputationTopPanelMonitor : public Component {
 public:
  Ref<Image> reputationImage, reputationDetailImage;
  Ref<Text> reputationTitleText, reputationDetailTitleText, reputationDetailPointText;
  bool onStartWork = true;

  void UpdateReputationInfo();
  void UpdateReputation(int point);

  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace zt
