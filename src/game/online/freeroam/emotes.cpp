/*
 * Lets the player choose an emote and shows the emotes that arrive over the network above the car
 * of whoever sent them. A press on a wheel button, or on an entry of the scrolling list, ends in
 * ClickedButton, which stores the emote's id in a shared variable and then raises an event for
 * listeners. On the receiving side, a remote call is checked against the sender's car and the
 * emote folder before the bubble pops up and a timed routine hides it. The sprite's name serves as
 * the id all the way through. The controller and the syncer load the same force-time variable by
 * default, so a time written by one is read by the other.
 */
#include "game/online/freeroam/emotes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/core/global_variable.h"
#include "game/core/interface_animations.h"
#include "game/core/resource_handler.h"
#include "game/data/orvane_prefs.h"
#include "game/online/freeroam/button_wheel.h"
#include "game/online/freeroam/name_syncer.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/authentication_relay.h"
#include "game/quiz/current_game_info.h"
#include "game/ui/widgets/shown.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

constexpr float kButtonSteps = 60, kButtonShare = 0.2f;  ///< The wheel's moves: physics steps and share a step.
constexpr float kBubbleSteps = 120, kBubbleShare = 0.075f;
/// The picture's size, as a share of its sprite's, and the metres from the middle of the name plate up to the middle
/// of the picture (half the plate, half the picture and a little between), for a car at the distance where its plate
/// has its full size; nearer, both shrink as the plate does.
constexpr float kPictureScale = 0.64f, kOverPlate = 0.72f;
constexpr double kButtonPause = 0.1;  ///< Seconds between one button's move and the next's.

// A missing setting reads as "offlineGameplay" and so does not count as a parking race.
bool InParkingRace() { return OrvanePrefs::GetString("currentMode", "offlineGameplay") == "ParkingRace"; }

}  // namespace

// References that are already set are kept; only empty ones are loaded. Sprites beyond kMaxEmotes
// are dropped before the layout, so the wheel is divided among the buttons that really exist.
void EmoteController::OnWake() {
  if (!realtimeCurrentEmoteId) realtimeCurrentEmoteId = Resources::Load<StringVariable>(emote_assets::kCurrentEmoteId);
  if (!forceTime) forceTime = Resources::Load<FloatVariable>(emote_assets::kForceTime);
  if (!onShowQuizEmote) onShowQuizEmote = Resources::Load<GameEvent>(emote_assets::kShowEmote);
  emotes = ResourceHandler::GetAll<Sprite>(RT::EmoteSpr);
  if (emotes.size() > kMaxEmotes) emotes.resize(kMaxEmotes);
  emoteCount = static_cast<int>(emotes.size());
  newButtonPositions.reserve(emoteCount);
  buttonTransforms.reserve(emoteCount);
  buttonCoroutines.reserve(emoteCount);
  if (emoteCount == 0 || !emoteButtonPrefab) {
    CorrectRotations();
    return;
  }
  const WheelLayout layout = LayOutWheel(emoteCount, defaultAngle, tempScale);
  angle = layout.angle;
  distance = layout.distance;
  newButtonPositions = layout.positions;
  for (int i = 0; i < emoteCount; ++i) {
    SceneObject& button = emoteButtonPrefab->Instantiate(Object());
    // Buttons start at zero scale, so the wheel is invisible until OpenClose grows them. Each is
    // added in sprite order, because OpenClose pairs button i with position i.
    button.SetLocalScale(Vec3(0));
    buttonTransforms.emplace_back(button);
    InitializeButton(button, i);
  }
  CorrectRotations();
}

void EmoteController::InitializeButton(SceneObject& button, int index) {
  if (Ref<Image> image = button.Get<Image>()) image->sprite = emotes.at(index);
  const std::string id = emotes.at(index)->name;
  button.SetName(id);  // Named after its emote, so that a script can press it.
  // The id and index are bound here, so one handler serves all the buttons and still knows which
  // was pressed.
  if (Ref<Button> press = button.Get<Button>()) press->onClick.Add(this, &EmoteController::ClickedButton, id, index);
  ReadyWheelButton(button);
}

void EmoteController::CorrectRotations() { CorrectWheelRotations(Object(), rotatedVal, mainButton, buttonTransforms); }

void EmoteController::OnEnable() {
  // Nothing sets it back: once realtime, the wheel stays so.
  if (Scenes::Active().Name() == "0-ASIL MENU" || AuthenticationRelay::InOneOfTheRealtimeMaps() || InParkingRace()) {
    isRealtime = true;
  }
}

void EmoteController::OnDisable() {
  for (const Ref<SceneObject>& button : buttonTransforms) {
    if (button) button->SetLocalScale(Vec3(0));
  }
}

// A press is ignored while the buttons are still being sent off one after another. With 10 buttons
// and a pause of 0.1 s after each, that is about one second.
void EmoteController::On_ClickButton() {
  if (mainButtonCoroutine.IsRunning()) return;
  open = !open;
  Show(backdrop, open);
  mainButtonCoroutine = StartRoutine(OpenClose(this, open));
}

void EmoteController::Close() {
  if (!open) return;
  // The running routine has to be stopped first, or On_ClickButton would return early and the
  // wheel would stay open.
  if (mainButtonCoroutine.IsRunning()) StopRoutine(mainButtonCoroutine);
  On_ClickButton();
}

Routine EmoteController::OpenClose(Ref<EmoteController> self, bool opening) {
  // Moves left from the previous pass are stopped first, since otherwise two animations could pull
  // the same button towards different places.
  InvokeSystem::CheckAndStopRoutines(self->buttonCoroutines);
  for (size_t i = 0; i < self->buttonTransforms.size(); ++i) {
    const Vec3 to = opening ? self->newButtonPositions.at(i) : Vec3(0);
    const Vec3 scale = opening ? self->tempScale : Vec3(0);
    self->buttonCoroutines.push_back(self->StartRoutine(CustomExtensions::PositionAndScaleLerpAnimation(
        self->buttonTransforms[i], to, scale, kButtonSteps, kButtonShare)));
    co_await Seconds(kButtonPause);
  }
  // Clearing the handle lets the main button work again. The last buttons may still be moving
  // then, which is fine because the next pass stops them.
  self->mainButtonCoroutine = {};
}

// The id is stored before an event is raised, so a listener that reads the variable finds the new
// emote. In OTDMode only OTDEmote is raised, with no fallback to the quiz event when it is empty.
// The index is not used.
void EmoteController::ClickedButton(std::string id, int) {
  try {
    if (realtimeCurrentEmoteId) realtimeCurrentEmoteId->SetValue(id);
    if (!isRealtime && !InParkingRace() && info) info->currentEmoteId = id;
    if (info) info->PlaySound(AudioSourceInfo("OVSoundemoji", 1, false, 0));
    if (OTDMode) {
      if (OTDEmote) OTDEmote->Raise();
    } else if (onShowQuizEmote) {
      onShowQuizEmote->Raise();
    }
    StartRoutine(AfterChoice(this));
  } catch (const std::exception& failure) {
    Log::Error("The emote {} was not chosen: {}", id, failure.what());
  }
}

// Off a realtime screen, the routine waits until showedEmote becomes true and then hides the
// buttons. Without info there is nothing to wait for and they are hidden at once.
Routine EmoteController::AfterChoice(Ref<EmoteController> self) {
  Ref<UiTween> panel = self->emotePanelTween;
  if (panel && panel->IsOpen()) panel->Toggle();
  if (!self->isRealtime) {
    Asset<CurrentGameInfo> info = self->info;
    if (info) co_await Until([raw = info.get()] { return raw->showedEmote; });
    for (const Ref<SceneObject>& button : self->buttonTransforms) {
      if (button) button->SetLocalScale(Vec3(0));
    }
  }
  // The flag is lowered again because the next choice waits for it to rise; left true, that wait
  // would end immediately.
  if (self->info) self->info->showedEmote = false;
  // On a realtime screen this runs in the frame of the choice, so the panel opens again at once and stays open; the
  // wheel folds back, so that the road is clear again once the emote went.
  if (panel && !panel->IsOpen()) panel->Toggle();
  if (self->isRealtime) self->Close();
}

void EmoteController::SetInteractable(bool interactable) {
  for (const Ref<SceneObject>& button : buttonTransforms) {
    if (!button) continue;
    if (Ref<Button> press = button->Get<Button>()) press->interactable = interactable;
  }
}

void EmoteController::DisableEmotes() { StartRoutine(Punish(this)); }

Routine EmoteController::Punish(Ref<EmoteController> self) {
  self->SetInteractable(false);
  if (self->forceTime) self->forceTime->SetValue(emote_assets::kEmoteTime);
  Log::Info("The emotes are locked for {} s", emote_assets::kEmoteTime);
  // The duration is read once, as the wait begins, so a later change to the variable does not
  // alter a lock already running.
  co_await Seconds(self->forceTime ? self->forceTime->Value() : emote_assets::kEmoteTime);
  self->SetInteractable(true);
}

void EmoteSyncer::OnWake() {
  if (!currentEmote) currentEmote = Resources::Load<StringVariable>(emote_assets::kCurrentEmoteId);
  if (!forceTime) forceTime = Resources::Load<FloatVariable>(emote_assets::kForceTime);
  if (!disableEmotes) disableEmotes = Resources::Load<GameEvent>(emote_assets::kDisableEmotes);
  if (Ref<SceneObject> bubble = Bubble()) {
    // The place is noted before any emote arrives, because showing one moves the bubble to the
    // car's origin first.
    rest_ = bubble->LocalPosition();
    // Inactive children are searched too, since the bubble is switched off between emotes.
    emoteImage = bubble->GetInChildren<SpriteRenderer>(Inactive::Include);
  }
}

Ref<SceneObject> EmoteSyncer::Bubble() const { return Object().Find("Serializer(Clone)/EmoteCanvas"); }

// Only the height follows the name plate, read anew for each emote. With a rest of (0, 2, 0.1) and
// a plate at height 1.6, the result is (0, 1.6, 0.1).
Vec3 EmoteSyncer::RestingPlace() const {
  const Ref<SceneObject> plate = Object().Find("Serializer(Clone)/cerceve");
  if (!plate) return rest_;
  return {rest_.x, plate->LocalPosition().y, rest_.z};
}

void EmoteSyncer::OnLateUpdate() {
  if (!emoteImage || !emoteImage->Object().ActiveInHierarchy()) return;
  const Ref<Camera> lens = Camera::Main();
  if (!lens) return;
  const float distance = Length(emoteImage->Object().Position() - lens->Object().Position());
  // At half of kFullSizeDistance the share is 0.5, giving a picture scale of 0.32 and a lift of
  // 0.36 m. The lower bound of 0.05 keeps the picture from vanishing when the camera is on top of
  // it.
  const float share = std::clamp(distance / NameSyncer::kFullSizeDistance, 0.05f, 1.0f);
  SceneObject& picture = emoteImage->Object();
  picture.SetLocalScale(Vec3(kPictureScale * share));
  // In the bubble's own units, which its scale shrinks to metres.
  picture.SetLocalPosition({0, kOverPlate * share / kBubbleScale, 0});
}

// False means that the call is not meant for this component. A malformed emote call still returns
// true, because its name matched and it has been dealt with.
bool EmoteSyncer::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                               const realtime::MessageInfo& info) {
  if (method != "SendEmotesToNetwork") return false;
  if (arguments.size() != 1 || !arguments[0].Is<std::string>()) {
    Log::Warning("An emote from player {} without its id; ignored", info.sender);
    return true;
  }
  SendEmotesToNetwork(arguments[0].As<std::string>(), info);
  return true;
}

void EmoteSyncer::SendEmotesToNetwork(const std::string& id, const realtime::MessageInfo& info) {
  const PlayerInfo* car = Players::FindSender(info);
  // Only the syncer on the sender's own car reacts; an unknown sender is dropped without a log
  // line.
  if (!car || car->playerObj.Get() != &Object()) return;
  // The id comes from a peer: only an emote of the folder is shown.
  Asset<Sprite> sprite = ResourceHandler::Exists<Sprite>(RT::EmoteSpr, id)
                             ? ResourceHandler::Get<Sprite>(RT::EmoteSpr, id)
                             : Asset<Sprite>();
  if (!sprite) {
    Log::Warning("{} sent the unknown emote \"{}\"; ignored", car->playerName, id);
    return;
  }
  Ref<SceneObject> bubble = Bubble();
  if (!bubble) return;
  bubble->SetActive(true);
  if (emoteImage) emoteImage->sprite = sprite;
  temp = RestingPlace();
  // It pops out of the car to its place over the plate.
  bubble->SetLocalPosition(Vec3(0));
  bubble->SetLocalScale(Vec3(0));
  StartRoutine(
      CustomExtensions::PositionAndScaleLerpAnimation(bubble, temp, Vec3(kBubbleScale), kBubbleSteps, kBubbleShare));
  emoteRoutine = StartRoutine(HideLater(this));
  Log::Info("{} shows the emote {}", car->playerName, id);
}

Routine EmoteSyncer::HideLater(Ref<EmoteSyncer> self) {
  co_await Seconds(self->forceTime ? self->forceTime->Value() : emote_assets::kEmoteTime);
  // The bubble is looked up again because it may have gone during the wait.
  if (Ref<SceneObject> bubble = self->Bubble()) bubble->SetActive(false);
  self->emoteRoutine = {};
  // Putting the default back means that a different time set in the variable lasts for one showing
  // only.
  if (self->forceTime) self->forceTime->SetValue(emote_assets::kEmoteTime);
}

void ScrollEmotesSend::SendEmoteMain(const std::string& spName, const std::string& emoteText) {
  int number = 0;
  const auto [end, failure] = std::from_chars(emoteText.data(), emoteText.data() + emoteText.size(), number);
  // The whole text must be a number: "12" passes, while "12a", " 12" and an empty text send
  // nothing and leave the panel as it is.
  if (failure != std::errc() || end != emoteText.data() + emoteText.size()) return;
  if (emoteController) emoteController->ClickedButton(spName, number);
  OpenClosePanel();
}

void ScrollEmotesSend::OpenClosePanel() { Object().SetActive(!Object().ActiveSelf()); }

void EmoteSpritesListBox::UpdateDisplayContent(const SpriteTitleContent& content) {
  if (_image) _image->sprite = content.sprite;
  if (_title) _title->text = content.title;
}

// The entry sends what it displays: the sprite's name is the id and the title must be its number.
// The parent is looked up on first use and then remembered.
void EmoteSpritesListBox::SendEmote() {
  if (!scrollEmoteController) scrollEmoteController = Object().GetInParents<ScrollEmotesSend>();
  if (!scrollEmoteController || !_image || !_image->sprite || !_title) return;
  scrollEmoteController->SendEmoteMain(_image->sprite->name, _title->text);
}

void PlayDanceEmotes::Click(const Ref<Button>& button) {
  if (button) button->Click();
}

void PlayDanceEmotes::Later(void (PlayDanceEmotes::*now)()) { StartRoutine(RunLater(this, now)); }

Routine PlayDanceEmotes::RunLater(Ref<PlayDanceEmotes> self, void (PlayDanceEmotes::*now)()) {
  co_await Seconds(kLater);
  // The component may have been destroyed during the wait, so it is checked before the stored
  // method is called on it.
  if (self) ((*self).*now)();
}

}  // namespace zt
