/*
 * Turns reputation points into a rank and shows that rank's title and icons. Points live in the
 * Database, whose change event drives the top panel monitor; the monitor looks up the rank and
 * takes its texts and sprites from the ZTReputationSystem instance.
 */
#include "game/progression/reputation.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

std::string_view ReputationDescription(ZTReputationType type) {
  switch (type) {
    case ZTReputationType::Rookie:
      return "Rookie";
    case ZTReputationType::Driver:
      return "Driver";
    case ZTReputationType::MasterDriver:
      return "Master Driver";
    case ZTReputationType::DriftCreator:
      return "Drift Creator";
    case ZTReputationType::Boss:
      return "Boss";
  }
  // Reached only by a value outside the enumerators, such as a bad cast, which then reads as the
  // lowest rank.
  return "Rookie";
}

const std::vector<ZTReputation>& ZTReputationInfo::Reputations() {
  // Built once and handed out by reference. The order must stay ascending, because
  // GetReputationInfo scans from the back and falls back to the front.
  static const std::vector<ZTReputation> ranks = {{0, 999, ZTReputationType::Rookie},
                                                  {1000, 2499, ZTReputationType::Driver},
                                                  {2500, 4999, ZTReputationType::MasterDriver},
                                                  {5000, 9999, ZTReputationType::DriftCreator},
                                                  {10000, 99999, ZTReputationType::Boss}};
  return ranks;
}

ZTReputation ZTReputationInfo::GetReputationInfo(int val) {
  const std::vector<ZTReputation>& ranks = Reputations();
  // Takes the highest rank whose minimum lies below the points: 3000 fails 10000 and 5000, then
  // passes 2500 and gives MasterDriver. Zero matches no rank and gets the first one.
  for (auto rank = ranks.rbegin(); rank != ranks.rend(); ++rank) {
    if (rank->minReputationPoint < val) return *rank;
  }
  return ranks.front();
}

void ZTReputationSystem::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate leaves here, so its root is not kept across scenes.
  if (IsDuplicate()) return;
  Object().Root().KeepAcrossScenes();
}

Asset<Sprite> ZTReputationSystem::PlayersDetailIcon() const {
  const auto rank =
      ReputationReference.find(ZTReputationInfo::GetReputationInfo(Database::Instance().ReputationPoint()).reputationType);
  // A rank without an entry in the table yields an empty asset, so callers must accept one.
  return rank == ReputationReference.end() ? Asset<Sprite>{} : rank->second.ReputationDetailIcon;
}

void ZTReputationSystem::GainPoint() {
  Database& db = Database::Instance();
  db.SetReputationPoint(db.ReputationPoint() + Rng().Range(1, 250));
  db.Save(true);
}

void ZTReputationSystem::ResetPoint() {
  Database::Instance().SetReputationPoint(0);
  Database::Instance().Save(true);
}

void ZtReputationTopPanelMonitor::OnStart() {
  Database::ReputationPointChanged.Add(this, &ZtReputationTopPanelMonitor::UpdateReputationInfo);
  if (onStartWork) UpdateReputationInfo();
}

// The event is static and outlives this component, so the subscription made in OnStart has to be
// removed here.
void ZtReputationTopPanelMonitor::OnDestroy() { Database::ReputationPointChanged.RemoveAll(this); }

void ZtReputationTopPanelMonitor::UpdateReputationInfo() { UpdateReputation(Database::Instance().ReputationPoint()); }

void ZtReputationTopPanelMonitor::UpdateReputation(int point) {
  Ref<ZTReputationSystem> system = ZTReputationSystem::Instance();
  if (!system) {
    Log::Error("ZTReputation instance null!!!");
    // The retry goes through UpdateReputationInfo, which reads the points afresh, so a change
    // during the wait is not lost. It repeats until the system exists.
    CallAfter("UpdateReputationInfo", 1, [this] { UpdateReputationInfo(); });
    return;
  }
  Log::Info("Updating reputation info");
  if (reputationDetailPointText) reputationDetailPointText->text = std::to_string(point);
  const ZTReputationType rank = ZTReputationInfo::GetReputationInfo(point).reputationType;
  auto found = system->ReputationReference.find(rank);
  if (found == system->ReputationReference.end()) return;
  if (reputationImage) reputationImage->sprite = found->second.ReputationMiniIcon;
  if (reputationDetailImage) reputationDetailImage->sprite = found->second.ReputationDetailIcon;
  for (const Ref<Text>& title : {reputationTitleText, reputationDetailTitleText}) {
    if (!title) continue;
    // The text is assigned before Translate is called; the other order would overwrite the
    // translated title.
    title->text = found->second.ReputationText;
    if (Ref<LangText> lang = title->Get<LangText>()) lang->Translate();
  }
}

}  // namespace zt
