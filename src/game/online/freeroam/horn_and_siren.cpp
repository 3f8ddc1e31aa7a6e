/*
 * Turns presses of the horn and siren buttons into sound and light on a car. The horn raises
 * events; a siren plays the own car's source directly outside a room and sends a call through
 * `RoomCarCalls` inside one. The syncers receive such calls, find the sender's car through
 * `Players` and act on that car's children. A release stops nothing at once: it clears `pressed`,
 * and the next update gives one stop and sets it again.
 */
#include "game/online/freeroam/horn_and_siren.h"

#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/online/freeroam/button_wheel.h"
#include "game/online/freeroam/players.h"
#include "game/online/freeroam/room_car_calls.h"
#include "game/online/net/local_car.h"
#include "game/online/net/network_manager.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

constexpr Color kLoopOn = Color::Hex(0x3ddc84);

/// The audio source of a car's child, or none.
Ref<AudioSource> SourceOf(const SceneObject& car, const std::string& child) {
  Ref<SceneObject> holder = car.Find(child);
  return holder ? holder->Get<AudioSource>() : Ref<AudioSource>();
}

// A car without a view gives false. The callers use the answer only for a log line, so it has no
// effect on what sounds.
bool IsOwnView(const realtime::MessageInfo& info, const SceneObject& car) {
  Ref<realtime::NetworkView> view = car.Get<realtime::NetworkView>();
  return view && view->ViewId() == info.viewId && view->IsMine();
}

}  // namespace

void HornButton::OnWake() { SetEnabled(local_car::InRoom()); }

void HornButton::PointerDown() {
  if (!Enabled()) return;
  playHorn.Raise();
  // This also cancels a stop still owed: a release and a new press between two updates raise play
  // twice and no stop, so the horn goes on.
  pressed = true;
}

void HornButton::PointerUp() {
  if (Enabled()) pressed = false;
}

// Idle while `pressed` is true, which is also its starting value, so nothing is stopped before the
// first release. Setting it after the raise keeps one release to one stop.
void HornButton::OnUpdate() {
  if (pressed) return;
  stopHorn.Raise();
  pressed = true;
}

void Siren::OnWake() {
  Selectable::OnWake();
  if (ImageLoop) offColor = ImageLoop->color;
}

void Siren::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) Press();
}

// The release does not ask `IsInteractable`, so a button locked while held still gets its stop.
void Siren::OnPointerUp(PointerEvent& event) {
  Selectable::OnPointerUp(event);
  Release();
}

// The looping siren flips on each press: the first sets `loop5`, plays and tints, the second
// restores the colour and stops. The other ids play here and leave the stop to `Release` and
// `OnUpdate`; the light bar's id takes that path too and switches the bar besides.
void Siren::Press() {
  if (id == kLoopingSiren) {
    if (loop5) {
      if (ImageLoop) ImageLoop->color = offColor;
      loop5 = false;
      HornStop();
    } else {
      loop5 = true;
      HornPlay();
      if (ImageLoop) ImageLoop->color = kLoopOn;
      pressed = true;
    }
    return;
  }
  HornPlay();
  pressed = true;
  if (id == kLightBar) SwitchLightBar();
}

// The looping siren is left out because its sound must outlive the release; clearing `pressed` for
// it would make the next update stop it.
void Siren::Release() {
  if (id != kLoopingSiren) pressed = false;
}

void Siren::OnUpdate() {
  if (pressed) return;
  HornStop();
  pressed = true;
}

// `isCakarActive` picks the direction, and the room is told last, since `ShareLightBar` sends the
// flag as the switch left it.
void Siren::SwitchLightBar() {
  Ref<SceneObject> car = local_car::Object();
  Ref<CarCustomization> look = car ? car->Get<CarCustomization>() : Ref<CarCustomization>();
  if (!look) return;
  if (look->isCakarActive) {
    if (look->cakar) look->cakar->SetActive(false);
    look->isCakarActive = false;
    if (look->realCakar) look->realCakar->SetActive(false);
    Log::Info("21");
  } else {
    const Database& db = Database::Instance();
    const Database::CarProperties records = db.CarCustomizationInfos();
    const auto record = records.find(db.CurrentCar());
    // A car with no record or a negative `carPoliceLight` counts as unfitted: -1 fails, 0 passes.
    const bool fitted = record != records.end() && record->second.carPoliceLight >= 0;
    if (fitted && look->cakar) {
      look->cakar->SetActive(true);
      look->isCakarActive = true;
    }
    if (look->realCakar) {
      look->realCakar->SetActive(true);
      Log::Info("{}", fitted ? "22" : "23");
    }
  }
  ShareLightBar();
}

void Siren::ShareLightBar() {
  Ref<SceneObject> car = local_car::Object();
  Ref<CarCustomization> look = car ? car->Get<CarCustomization>() : Ref<CarCustomization>();
  RoomCarCalls* syncer = RoomCarCalls::Local();
  if (look && syncer) syncer->SendSirenOpenCloseRpc(look->isCakarActive);
}

// Offline the source is looked up on each call, so a change of car is followed: id 2 plays the
// child `Siren2`. It loops so that the sound lasts as long as the button is held. In a room
// nothing plays from here; the receiver of the call does that.
void Siren::HornPlay() {
  if (!local_car::InRoom()) {
    Ref<SceneObject> car = local_car::Object();
    sirenAudio = car ? SourceOf(*car, SirenSyncer::siren + std::to_string(id)) : Ref<AudioSource>();
    if (sirenAudio) {
      sirenAudio->loop = true;
      sirenAudio->Play();
    }
  } else if (RoomCarCalls* syncer = RoomCarCalls::Local()) {
    syncer->SendSirenPlayRpc(id);
  }
  Log::Info("Play");
}

void Siren::HornStop() {
  if (!local_car::InRoom()) {
    Ref<SceneObject> car = local_car::Object();
    sirenAudio = car ? SourceOf(*car, SirenSyncer::siren + std::to_string(id)) : Ref<AudioSource>();
    if (sirenAudio) {
      sirenAudio->SetTime(0);
      sirenAudio->loop = false;
      sirenAudio->Stop();
    }
  } else if (RoomCarCalls* syncer = RoomCarCalls::Local()) {
    syncer->SendSirenStopRpc(id);
  }
}

void Siren::sirenBackClose() {
  if (ImageLoop) ImageLoop->color = offColor;
  // Only a siren that sounds is stopped, so that closing the box sends nothing for the others.
  if (!loop5) return;
  // Cleared so that the next press starts the siren instead of stopping it, and a second close
  // sends no further stop.
  loop5 = false;
  HornStop();
}

void SirenController::OnWake() {
  if (!sirenPanelTween) sirenPanelTween = Object().GetInParents<UiTween>();
  const WheelLayout layout = LayOutWheel(sirenCount, defaultAngle, tempScale);
  angle = layout.angle;
  distance = layout.distance;
  newButtonPositions = layout.positions;
  // Without a template the count drops to zero, so the loop below never reaches for it.
  if (!sirenButtonPrefab) sirenCount = 0;
  for (int index = 0; index < sirenCount; ++index) {
    SceneObject& button = sirenButtonPrefab->Instantiate(Object());
    // Ahead of whatever the box holds besides, so that the box's children keep the siren ids' order.
    button.SetSiblingIndex(index);
    button.SetName(SirenSyncer::siren + std::to_string(index));
    if (Ref<Siren> siren = button.Get<Siren>()) siren->id = index;
    // Its caption counts from one, as the sirens' switches do.
    if (Ref<SceneObject> caption = button.FindDescendant("Caption")) {
      if (Ref<Text> text = caption->Get<Text>()) text->text = std::to_string(index + 1);
    }
    if (Ref<Button> press = button.Get<Button>()) press->onClick.Add(this, &SirenController::ClickedButton, index);
    ReadyWheelButton(button);
    buttonTransforms.emplace_back(button);
  }
  CorrectWheelRotations(Object(), rotatedVal, mainSirenButton, buttonTransforms);
}

void SirenController::ClickedButton(int) {}

void SirenBoxOpenClose::OnStart() {
  const std::string car = Database::Instance().CurrentCar();
  if (Sirenbox && (car == "police_mustang" || car == "ambulance_transit")) {
    // These cars sound their own siren; their box has no looping one.
    Log::Info("41");
    // Child 4 exists only from five children up, hence the strict comparison. The place in the box
    // serves as the siren id, so reordering the children would hide another button.
    if (Sirenbox->ChildCount() > Siren::kLoopingSiren) Sirenbox->Child(Siren::kLoopingSiren).SetActive(false);
  }
  if (Sirenbox && closedAtStart) Sirenbox->SetActive(false);
}

void SirenBoxOpenClose::OpenClose() {
  if (Sirenbox) Sirenbox->SetActive(!Sirenbox->ActiveSelf());
}

// `Takes` sorts by arguments before the name is looked at, so two receivers can share the method
// names: an empty list fits this class, a single string fits `CarSyncer`.
bool HornSyncer::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                              const realtime::MessageInfo& info) {
  if (!Takes(arguments)) return false;
  if (method == "SendHornPlayToNetwork") {
    SendHornPlayToNetwork(info);
  } else if (method == "SendHornStopToNetwork") {
    SendHornStopToNetwork(info);
  } else {
    return false;
  }
  return true;
}

void HornSyncer::SendHornPlayToNetwork(const realtime::MessageInfo& info) {
  const PlayerInfo* car = Players::FindSender(info);
  if (!car || !car->playerObj) return;
  if (IsOwnView(info, *car->playerObj)) Log::Info("I WORKED!");
  if (Ref<AudioSource> horn = SourceOf(*car->playerObj, "RES")) horn->Play();
  Log::Info("{}'s horn sounds", car->playerName);
}

void HornSyncer::SendHornStopToNetwork(const realtime::MessageInfo& info) {
  const PlayerInfo* car = Players::FindSender(info);
  if (!car || !car->playerObj) return;
  if (Ref<AudioSource> horn = SourceOf(*car->playerObj, "RES")) horn->Stop();
  Log::Info("{}'s horn stops", car->playerName);
}

bool SirenSyncer::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                               const realtime::MessageInfo& info) {
  const bool play = method == "SendSirenPlayToNetwork", stop = method == "SendSirenStopToNetwork";
  const bool light = method == "SendSirenOpenCloseToNetwork";
  if (!play && !stop && !light) return false;
  // The size is tested first, so `arguments[0]` is not read from an empty list, and the type must
  // match before `As` reads it. A known name with bad arguments still returns true; only a foreign
  // name returns false.
  if (arguments.size() != 1 || (light ? !arguments[0].Is<bool>() : !arguments[0].Is<int32_t>())) {
    Log::Warning("{} from player {} with arguments of the wrong kind; ignored", method, info.sender);
    return true;
  }
  if (light) {
    SendSirenOpenCloseToNetwork(arguments[0].As<bool>(), info);
  } else if (play) {
    SendSirenPlayToNetwork(arguments[0].As<int32_t>(), info);
  } else {
    SendSirenStopToNetwork(arguments[0].As<int32_t>(), info);
  }
  return true;
}

// Ids 0 to 4 pass. The light bar's button also sends play and stop with id 5, which finds no
// source here and so sounds nothing.
Ref<AudioSource> SirenSyncer::SirenOf(const SceneObject& car, int sirenId) const {
  // The id comes from a peer: only the car's own sirens are looked up.
  if (sirenId < 0 || sirenId >= kSirenCount) return {};
  return SourceOf(car, siren + std::to_string(sirenId));
}

void SirenSyncer::SendSirenPlayToNetwork(int sirenId, const realtime::MessageInfo& info) {
  const PlayerInfo* car = Players::FindSender(info);
  if (!car || !car->playerObj) return;
  if (IsOwnView(info, *car->playerObj)) Log::Info("I WORKED!");
  Ref<AudioSource> source = SirenOf(*car->playerObj, sirenId);
  if (!source) return;
  source->Play();
  Log::Info("{}'s siren {} sounds", car->playerName, sirenId);
}

void SirenSyncer::SendSirenStopToNetwork(int sirenId, const realtime::MessageInfo& info) {
  const PlayerInfo* car = Players::FindSender(info);
  if (!car || !car->playerObj) return;
  Ref<AudioSource> source = SirenOf(*car->playerObj, sirenId);
  if (!source) return;
  source->Stop();
  Log::Info("{}'s siren {} stops", car->playerName, sirenId);
}

void SirenSyncer::SendSirenOpenCloseToNetwork(bool on, const realtime::MessageInfo& info) {
  const PlayerInfo* car = Players::FindSender(info);
  if (!car || !car->playerObj) return;
  if (IsOwnView(info, *car->playerObj)) Log::Info("I WORKED!");
  Ref<CarCustomization> look = car->playerObj->Get<CarCustomization>();
  if (!look || !look->cakar) return;
  // Object and flag take the value sent rather than flipping, so a repeated call leaves the same
  // state.
  look->cakar->SetActive(on);
  look->isCakarActive = on;
  Log::Info("{}'s light bar is {}", car->playerName, on ? "on" : "off");
}

}  // namespace zt
