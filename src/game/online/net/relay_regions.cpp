/*
 * Lets the player choose a realtime region and steers which interest groups the relay connection
 * sends to and receives from. The region selector stores its choice under the preference key that
 * `RelayClient::Region` reads, and drops the live connection so that the next one uses it. The
 * culling component closes the area groups on waking, opens and closes them as the local car
 * crosses area triggers, and on each update puts the car's network view into the group of an area
 * close by. Two smaller components work with fixed group 2 and pass an object's ownership by
 * remote call.
 */
#include "game/online/net/relay_regions.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/online/net/local_car.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// Inactive children are searched too, so that a label is found while the region panel is closed,
// as when `UpdateRegionTxt` runs from `OnEnable`.
Ref<Text> LabelOf(SceneObject& entry) { return entry.GetInChildren<Text>(Inactive::Include); }


// The view is looked up on the root, so any object within the car's hierarchy may be passed.
Ref<realtime::NetworkView> ViewOf(SceneObject& car) { return car.Root().Get<realtime::NetworkView>(); }

}  // namespace

// ---- RelayRegionSelector

void RelayRegionSelector::OpenCloseRegionPanel() {
  if (!regionPanel) return;
  regionPanel->SetActive(!regionPanel->ActiveSelf());
  // The state is read again after the toggle, so the entries are prepared on opening and not on
  // closing.
  if (regionPanel->ActiveSelf()) OnRegionPanelOpen();
}

void RelayRegionSelector::DisconnectIfNotDisconnected() {
  if (RelayClient::Exists() && RelayClient::Client().IsConnected()) RelayClient::Client().Disconnect();
}

// Colours one entry as chosen or gives it back its own look. A key without an entry is ignored,
// and an entry whose look was not recorded yet, as before the panel's first opening, falls back to
// the white of `Look`.
void RelayRegionSelector::Paint(const std::string& key, bool chosen) {
  const auto entry = regionObjectDict.find(key);
  if (entry == regionObjectDict.end() || !entry->second) return;
  const Look plain = plainLooks_.contains(key) ? plainLooks_.at(key) : Look{};
  if (Ref<Text> label = LabelOf(*entry->second)) label->color = chosen ? selectedLabelColor : plain.label;
  if (Ref<Image> image = entry->second->Get<Image>()) image->color = chosen ? selectedColor : plain.image;
}

// Each opening drops a live connection, but the entries are recorded, painted and wired once,
// guarded by `alreadyUpdated`. Without that guard a second opening would record the highlight as
// the chosen entry's own look and add the click handlers again.
void RelayRegionSelector::OnRegionPanelOpen() {
  DisconnectIfNotDisconnected();
  if (alreadyUpdated) return;
  for (const auto& [region, entry] : regionObjectDict) {
    if (!entry) continue;
    // The looks must be taken before the first `Paint`, which overwrites the colours that are
    // saved here.
    Look& look = plainLooks_[region];
    if (Ref<Text> label = LabelOf(*entry)) look.label = label->color;
    if (Ref<Image> image = entry->Get<Image>()) look.image = image->color;
  }
  const std::string key = Prefs::HasKey(prefsKey) ? Prefs::GetString(prefsKey) : std::string(kBestRegion);
  // A stored region that has no entry on the panel highlights the automatic choice instead.
  Paint(regionObjectDict.contains(key) ? key : std::string(kBestRegion), true);
  for (const auto& [region, entry] : regionObjectDict) {
    if (!entry) continue;
    if (Ref<Button> button = entry->Get<Button>()) {
      // The key and the entry are copied into the handler, because the loop's references are gone
      // by the time of a click.
      button->onClick.Add(this, [this, region = region, entry = entry] { ChangeRegion(region, entry); });
    }
  }
  alreadyUpdated = true;
}

void RelayRegionSelector::ChangeRegion(const std::string& region, Ref<SceneObject> entry) {
  DisconnectIfNotDisconnected();
  // Every entry goes back to its own look.
  for (const auto& [key, other] : regionObjectDict) Paint(key, false);
  // The automatic choice is stored as the absence of the key: `RelayClient::Region` then falls
  // through to `BestRegion`. Any other region is stored by its key.
  if (region == kBestRegion) {
    Prefs::DeleteKey(prefsKey);
  } else {
    Prefs::SetString(prefsKey, region);
  }
  for (const auto& [key, other] : regionObjectDict) {
    // The highlight goes to the entry object that was passed, not to the key, so a null entry
    // leaves the whole list in its plain look.
    if (other && entry && other.Get() == entry.Get()) Paint(key, true);
  }
  Prefs::Commit();
  Log::Info("New region is: {}", Prefs::HasKey(prefsKey) ? Prefs::GetString(prefsKey) : std::string("Def val"));
  UpdateRegionTxt();
}

// The name shown is copied from the chosen entry's label, so both read the same. An unknown stored
// key shows the automatic entry's label, and if that is missing too the text stays as it was.
void RelayRegionSelector::UpdateRegionTxt() {
  if (!regionTxt) return;
  const std::string key = Prefs::HasKey(prefsKey) ? Prefs::GetString(prefsKey) : std::string(kBestRegion);
  auto entry = regionObjectDict.find(key);
  if (entry == regionObjectDict.end()) entry = regionObjectDict.find(std::string(kBestRegion));
  if (entry == regionObjectDict.end() || !entry->second) return;
  if (Ref<Text> label = LabelOf(*entry->second)) regionTxt->text = label->text;
}

// ---- RelayNetworkCulling

void RelayNetworkCulling::OnWake() {
  if (RelayClient::Exists()) {
    // Groups 1 to 20 start closed in both directions; `OnTriggerEnter` opens them one at a time.
    for (int group = 1; group <= TotalArea; ++group) DisableSending(static_cast<uint8_t>(group));
  }
  Areas = FindAllWithTag("Area");
  FindMyCar();
}

// The player's vehicle may not be there yet when the scene wakes, so the search schedules itself
// again until the scene manager has one. After that `MyCar` is set and the search ends.
void RelayNetworkCulling::FindMyCar() {
  Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance();
  if (!scene || !scene->activePlayerVehicle) {
    CallAfter("FindMyCar", 1, [this] { FindMyCar(); });
    return;
  }
  MyCar = Ref<SceneObject>(&scene->activePlayerVehicle->Object());
}

void RelayNetworkCulling::AssignMyGroup() {
  if (!MyCar) {
    // This runs on every update, so the flag keeps a single delayed call pending while there is no
    // car. That call just lowers the flag; `FindMyCar` does the searching.
    if (!waitingForCar_) {
      waitingForCar_ = true;
      CallAfter("AssignMyGroup", 1, [this] { waitingForCar_ = false; });
    }
    return;
  }
  Ref<realtime::NetworkView> view = ViewOf(*MyCar);
  // Areas are taken in list order and each one within 200 overwrites the one before. With areas at
  // 50 and 180 metres, the one later in `Areas` gives the group. With none in range, the last
  // group stays.
  for (const Ref<SceneObject>& area : Areas) {
    if (!area || Distance(area->Position(), MyCar->Position()) > kNear) continue;
    Ref<RelayInterestArea> number = area->Get<RelayInterestArea>();
    if (!number) continue;
    if (view) view->SetGroup(static_cast<uint8_t>(number->AreaNo));
    MyGroup = area;
    MyArea = number->AreaNo;
  }
}

// Sending and receiving are separate switches and are moved together. `SetInterestGroups` takes
// the groups to leave first and those to join second, so `DisableSending` passes the same group in
// the other place.
void RelayNetworkCulling::EnableSending(uint8_t group) {
  if (!RelayClient::Exists()) return;
  RelayClient::Client().SetSendingGroup(group, true);
  RelayClient::Client().SetInterestGroups({}, {group});
}

void RelayNetworkCulling::DisableSending(uint8_t group) {
  if (!RelayClient::Exists()) return;
  RelayClient::Client().SetSendingGroup(group, false);
  RelayClient::Client().SetInterestGroups({group}, {});
}

void RelayNetworkCulling::OnTriggerEnter(Collider& other) {
  // The ownership check keeps a car that is not the local player's from changing this client's
  // groups.
  if (other.Object().Tag() != "Area" || !local_car::IsMine(Object())) return;
  Ref<RelayInterestArea> area = other.Object().Get<RelayInterestArea>();
  if (!area) return;
  EnableSending(static_cast<uint8_t>(area->AreaNo));
  // The area's mesh is visible just while its group is open; `OnTriggerExit` hides it again.
  if (Ref<MeshRenderer> shown = other.Object().Get<MeshRenderer>()) shown->SetEnabled(true);
}

void RelayNetworkCulling::OnTriggerExit(Collider& other) {
  if (other.Object().Tag() != "Area" || !local_car::IsMine(Object())) return;
  Ref<RelayInterestArea> area = other.Object().Get<RelayInterestArea>();
  if (!area) return;
  DisableSending(static_cast<uint8_t>(area->AreaNo));
  if (Ref<MeshRenderer> shown = other.Object().Get<MeshRenderer>()) shown->SetEnabled(false);
}

// ---- RelayInterestGroups

void RelayInterestGroups::SetMyGroup(int) {
  Ref<SceneObject> car = local_car::Object();
  if (!car) return;
  if (Ref<realtime::NetworkView> view = ViewOf(*car)) view->SetGroup(2);
  Log::Info("My interest group is 2");
}

// Opens group 2 for this client in both directions. The car's own view enters the group
// separately, through `SetMyGroup`.
void RelayInterestGroups::EnableSending() {
  if (!RelayClient::Exists()) return;
  RelayClient::Client().SetSendingGroup(2, true);
  RelayClient::Client().SetInterestGroups({}, {2});
  Log::Info("Sending to and receiving from group 2");
}

void RelayInterestGroups::DisableSending() {
  if (!RelayClient::Exists()) return;
  RelayClient::Client().SetSendingGroup(2, false);
  RelayClient::Client().SetInterestGroups({2}, {});
  Log::Info("No longer sending to or receiving from group 2");
}

// ---- RelayTransferOwnerDemo

void RelayTransferOwnerDemo::TestTransfer() {
  // The caller sends its own actor number, which `OnRemoteCall` compares with the message's
  // sender.
  if (owner)
    owner->Call("TransferOwnerShipDemo", realtime::CallTarget::AllBufferedViaServer,
                {RelayClient::Client().ActorNumber()});
}

// Returns false for another method's name, and true for this one even when the request is refused.
// A call from actor 3 with the argument 3 is accepted; with the argument 5 it is ignored. The
// count and type are tested before the value is read, so malformed arguments do not reach `As`.
bool RelayTransferOwnerDemo::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                                          const realtime::MessageInfo& info) {
  if (method != "TransferOwnerShipDemo") return false;
  // Only the asker takes the object, and only for himself.
  if (!owner || arguments.size() != 1 || !arguments[0].Is<int32_t>() || arguments[0].As<int32_t>() != info.sender) {
    return true;
  }
  // The owner hands it over; the others learn of it from him.
  if (owner->IsMine()) owner->TransferOwnership(info.sender);
  return true;
}

void RelayTransferOwnerDemo::AddForce() {
  if (!owner) return;
  // The push follows the up direction of this component's object, not that of the object being
  // pushed.
  if (Ref<Rigidbody> body = owner->Object().Get<Rigidbody>()) body->AddForce(Object().Up() * thrust);
}

}  // namespace zt
