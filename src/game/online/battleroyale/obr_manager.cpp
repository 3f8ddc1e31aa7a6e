/*
 * Holds small shared pieces of the battle royale: naming and filtering player states, choosing the
 * solo or team variant, and keeping the table of car collider boxes. The stored mode is read when
 * the manager wakes and decides which of its two object lists is active. The editor component
 * writes a hand-fitted box back into the collider table.
 */
#include "game/online/battleroyale/obr_manager.h"

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/data/orvane_prefs.h"
#include "game/online/battleroyale/obr_status.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"
#include "platform/realtime/realtime_value.h"

namespace zt {

// A value outside the enumerators, as a cast from a number can give, falls out of the switch and
// yields a question mark.
std::string_view StatusName(OBRGameStatus status) {
  switch (status) {
    case OBRGameStatus::None:
      return "None";
    case OBRGameStatus::Default:
      return "Default";
    case OBRGameStatus::Waiting:
      return "Waiting";
    case OBRGameStatus::Playing:
      return "Playing";
    case OBRGameStatus::Finish:
      return "Finish";
    case OBRGameStatus::TimeOut:
      return "TimeOut";
    case OBRGameStatus::Disconnect:
      return "Disconnect";
    case OBRGameStatus::Ready:
      return "Ready";
  }
  return "?";
}

bool IsOut(OBRGameStatus status) {
  return status == OBRGameStatus::Finish || status == OBRGameStatus::TimeOut || status == OBRGameStatus::Disconnect;
}

// Lets through just the states that a player may report. A number that stands for Playing or
// Disconnect gives nullopt, so a report cannot put those into the registry.
std::optional<OBRGameStatus> ReportedStatusOf(const realtime::Value& value) {
  if (!value.Is<int32_t>()) return std::nullopt;
  const auto status = static_cast<OBRGameStatus>(value.As<int32_t>());
  if (status == OBRGameStatus::None || status == OBRGameStatus::Finish || status == OBRGameStatus::TimeOut) {
    return status;
  }
  return std::nullopt;
}

namespace obr {

// Any stored mode other than OBR selects the team variant.
bool IsTeamMatch() { return OrvanePrefs::GetString("OBR_MODE", "") != "OBR"; }

}  // namespace obr

void OBRColliderManager::AddVar(const std::string& carName, std::vector<Vec3> infos) {
  carColliderInfos[carName] = std::move(infos);
}

void OBRColliderManager::Merge(const OBRColliderManager& obrColliderManager) {
  for (const auto& [name, infos] : obrColliderManager.carColliderInfos) AddVar(name, infos);
}

Ref<OBRManager> OBRManager::Instance() {
  // A caller that comes before OnWake makes the search fill the pointer; with no manager found it
  // stays empty and the next call searches again.
  if (!instance_) {
    for (const Ref<OBRManager>& found : FindComponents<OBRManager>()) {
      instance_ = found;
      break;
    }
  }
  return instance_;
}

void OBRManager::OnWake() {
  // A second manager removes itself before it touches the object lists.
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = Ref<OBRManager>(this);
  isTeamMatch = obr::IsTeamMatch();
  for (const Ref<SceneObject>& object : freeForAll) {
    if (object) object->SetActive(!isTeamMatch);
  }
  for (const Ref<SceneObject>& object : teamMatch) {
    if (object) object->SetActive(isTeamMatch);
  }
}

void OBRManager::OnDestroy() {
  // A duplicate that is being destroyed must not clear the pointer to the manager still in use.
  if (instance_.Get() == this) instance_ = {};
}

void OBRManager::GetMaster() const { Log::Error("master {}", RelayClient::IsMasterClient()); }

void OBRManager::GetPlayerList() const {
  Log::Info("*******PlayerList*******");
  if (RelayClient::Exists()) {
    const realtime::RealtimeClient& client = RelayClient::Client();
    for (const realtime::Player& player : client.Players()) {
      Log::Info("{}  {}", player.nickname, player.actor == client.MasterActor());
    }
  }
  Log::Info("**************");
}

void OBRCarColliderEditor::AddInfo() {
  if (!so || !box) return;
  so->AddVar(carName, {box->Center(), box->Size()});
}

}  // namespace zt
