/*
 * Runs a narrated tutorial step: one section of an audio source plays while the title and rule
 * text are typed, two character pictures slide and cross-fade, and other sounds are turned down.
 * TutorialAnimTest swaps the canvases and starts the step, OnUpdate watches the playhead against
 * endTimer, and Closing puts the screen, volumes and pictures back. A failure message shares the
 * same audio source and end time but ends by restoring volumes alone. The two small classes at the
 * end move the text panels.
 */
#include "game/traffic/tutorial/tutorial_audio_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/traffic/tutorial/tutorial_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

float At(const std::vector<float>& list, int index) {
  // A step without an entry reads as 0: its section ends at once, and its picture budget becomes
  // -2, which OnUpdate skips.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : 0.0f;
}

std::string ChildText(const Ref<SceneObject>& parent, int index) {
  if (!parent) return {};
  std::vector<Ref<SceneObject>> children = parent->Children();
  if (index < 0 || index >= static_cast<int>(children.size())) return {};
  Ref<Text> text = children[index]->GetInChildren<Text>(Inactive::Include);
  // The child's text serves as the key of the localized string, not as the text to show.
  return text ? LanguageHandler::GetString(text->text) : std::string();
}

void SetAlpha(const Ref<Image>& image, float alpha) {
  if (!image) return;
  if (Ref<CanvasGroup> group = image->Get<CanvasGroup>()) group->alpha = alpha;
}

float Alpha(const Ref<Image>& image) {
  if (!image) return 0;
  Ref<CanvasGroup> group = image->Get<CanvasGroup>();
  // A picture without a canvas group counts as fully opaque and cannot fade, so as the first
  // picture it never lets the second one in.
  return group ? group->alpha : 1;
}

void PlaceX(const Ref<Image>& image, float x, float y) {
  if (!image) return;
  if (Ref<RectTransform> rect = image->Get<RectTransform>()) rect->SetAnchoredPosition({x, y});
}

void StopCar() {
  Ref<TutorialManager> manager = TutorialManager::Instance();
  if (!manager || !manager->carControl || !manager->carControl->Rigid) return;
  manager->carControl->Rigid->SetVelocity({});
}

}  // namespace

void TutorialAudioManager::OnStart() {
  if (!tutorialAudio) tutorialAudio = Get<AudioSource>();
  if (characterImageFirst) {
    if (Ref<RectTransform> rect = characterImageFirst->Get<RectTransform>()) {
      Vec2 at = rect->AnchoredPosition();
      // The resting place is kept here because startX changes during the slide; Closing returns
      // both pictures to it.
      tempPoint = {at.x, at.y, 0};
    }
  }
  Log::Info("[Tutorial] LocalPos : {} {}", tempPoint.x, tempPoint.y);
  startX = tempPoint.x;
  endX = endPoint.x;
}

void TutorialAudioManager::PicturesOf(int index) {
  Ref<TutorialManager> manager = TutorialManager::Instance();
  if (!manager) return;
  auto found = manager->tutorialCharacters.find(index);
  // A step with no pictures of its own leaves the previous sprites and alphas as they are.
  if (found == manager->tutorialCharacters.end()) return;
  auto apply = [&](const Ref<Image>& image, int slot) {
    if (!image) return;
    // Cleared first, so a slot without a name does not keep the picture of the previous step.
    image->sprite = {};
    auto name = found->second.find(slot);
    if (name == found->second.end()) return;
    image->sprite = Resources::Load<Sprite>("Sprites/Tutorial/" + name->second);
    if (auto size = cSize.find(name->second); size != cSize.end()) {
      if (Ref<RectTransform> rect = image->Get<RectTransform>()) {
        rect->SetSizeDelta({size->second.width, size->second.height});
      }
    }
  };
  apply(characterImageFirst, 0);
  apply(characterImageSecond, 1);
  SetAlpha(characterImageFirst, 1);
  SetAlpha(characterImageSecond, 0);
}

void TutorialAudioManager::PlaySection(float start, float end) {
  startTimer = start;
  endTimer = end;
  if (!tutorialAudio) return;
  tutorialAudio->Play();
  tutorialAudio->SetTime(start);
}

Routine TutorialAudioManager::TutorialAudioStart(int index) {
  totalTutorialLevel = index;
  // The pictures get two seconds less than the step's text time: 12 gives a budget of 10.
  float budget = At(waiterString, index) - 2;
  animTimer = animTimerSecond = tempAnimTimerCharacter = budget;
  PicturesOf(index);
  isAnimCharacter = true;
  co_await Seconds(1);
  StopCar();
  Ref<TutorialManager> manager = TutorialManager::Instance();
  ruleTitleString = manager ? ChildText(manager->ruleTitleInfoParent, index) : std::string();
  // Set only after the wait and with no suspension before PlaySection; any earlier, OnUpdate would
  // find the source silent and close the step before it began.
  isStart = true;
  PlaySection(At(tutorialClipStartTime, index), At(tutorialClipEndTime, index));
  ruleString = manager ? ChildText(manager->ruleInfoParent, index) : std::string();
  size_t letters = ruleString.size() + ruleTitleString.size();
  // Seconds per byte: 12 seconds over a 20-byte title and a 100-byte rule gives 0.1. Typing waits
  // once per whole letter, so text with multi-byte letters finishes sooner.
  timerWaiter = letters > 0 ? At(waiterString, index) / static_cast<float>(letters) : 0;
  StartRoutine(Typing(), "Typing");
  Duck();
}

Routine TutorialAudioManager::Typing() {
  if (ruleTitleText) ruleTitleText->text.clear();
  if (ruleText) ruleText->text.clear();
  for (int part = 0; part < 2; ++part) {
    // A copy, so Closing can clear the member strings while this routine is suspended.
    std::string line = part == 0 ? ruleTitleString : ruleString;
    Ref<Text> target = part == 0 ? ruleTitleText : ruleText;
    if (part == 1) co_await Seconds(waiterTitleDesc);
    // The letters keep to the clock, not to the frames: a slow frame shows all the letters that fell due in it, so
    // that the text is whole before the narration closes.
    double due = Clock::PreciseRealTime();
    for (size_t at = 0; at < line.size(); ++at) {
      if (target) target->text += line[at];
      // A letter of several bytes goes out whole.
      bool inside = at + 1 < line.size() && (static_cast<unsigned char>(line[at + 1]) & 0xC0) == 0x80;
      if (inside) continue;
      // Adding to the due time instead of restarting from now lets typing catch up: at 0.05 a
      // letter, resuming 0.2 seconds after the start puts out letters two to five together.
      due += timerWaiter;
      const double now = Clock::PreciseRealTime();
      if (now < due) co_await RealSeconds(due - now);
    }
  }
}

Routine TutorialAudioManager::TutorialAudioCrashWrongWay(int index) {
  Log::Error("Tutorial Failed Index : {}", index);
  Ref<TutorialManager> manager = TutorialManager::Instance();
  co_await Seconds(1);
  if (manager && manager->failedTextParent) {
    std::vector<Ref<SceneObject>> texts = manager->failedTextParent->Children();
    for (int k = 0; k < static_cast<int>(texts.size()); ++k) texts[k]->SetActive(k == index);
    if (index >= 0 && index < static_cast<int>(texts.size())) {
      if (Ref<TutorialTextWrongCrash> pop = texts[index]->Get<TutorialTextWrongCrash>()) pop->Anim();
    }
  }
  isStartCrashOrWrongWay = true;
  animTimer = At(failedWaiter, index);
  // Overwrites endTimer, so a narration still running is cut off and its step closes when the
  // failure section ends.
  PlaySection(At(failedSoundStart, index), At(failedSoundEnd, index));
  Duck();
}

void TutorialAudioManager::Duck() {
  for (const Ref<AudioSource>& source : FindComponents<AudioSource>()) {
    // Sources that start after this call keep their full volume.
    if (!source || source == tutorialAudio || !source->IsPlaying()) continue;
    bool known = std::any_of(ducked_.begin(), ducked_.end(), [&](const auto& entry) { return entry.first == source; });
    if (known) continue;
    // Each source's own volume is remembered once, so that repeated narrations never compound.
    ducked_.push_back({source, source->Volume()});
    source->SetVolume(source->Volume() * 0.1f);
  }
}

void TutorialAudioManager::Restore() {
  for (const auto& [source, volume] : ducked_) {
    if (source) source->SetVolume(volume);
  }
  // Emptied so that the next Duck reads the volumes afresh.
  ducked_.clear();
}

void TutorialAudioManager::OnUpdate() {
  float time = tutorialAudio ? tutorialAudio->Time() : 0;
  // A source that stops before endTimer, or is absent, also ends the section, so a step cannot
  // hang.
  bool over = !tutorialAudio || time >= endTimer || !tutorialAudio->IsPlaying();
  if (isStart && over) {
    // Cleared before Closing starts, or each later frame would start another one.
    isAnimCharacter = isStart = false;
    if (tutorialAudio) tutorialAudio->Stop();
    StartRoutine(Closing(), "Closing");
  }
  if (isStartCrashOrWrongWay && over) {
    isStartCrashOrWrongWay = false;
    if (tutorialAudio) tutorialAudio->Stop();
    Restore();
  }
  if (!isAnimCharacter || animTimer <= 0) return;
  float dt = Clock::DeltaTime();
  t = dt / animTimer;
  // Covers a share of the remaining distance, so the slide slows toward endX, while the fade below
  // is linear. With a budget of 10 and a frame of 0.02, t is 0.002.
  startX += (endX - startX) * t;
  PlaceX(characterImageFirst, startX, -540);
  PlaceX(characterImageSecond, startX, -540);
  SetAlpha(characterImageFirst, std::max(0.0f, Alpha(characterImageFirst) - t));
  if (Alpha(characterImageFirst) <= 0.5f) {
    // Holds for one frame only: a budget of 10 is halved to 5, which then equals 10 / 2. From
    // there the first picture fades twice as fast and the second appears over 5 seconds.
    if (static_cast<int>(animTimerSecond) != static_cast<int>(tempAnimTimerCharacter) / 2) {
      animTimer /= 2;
      animTimerSecond /= 2;
    }
    tSecond = animTimerSecond > 0 ? dt / animTimerSecond : 1;
    SetAlpha(characterImageSecond, std::min(1.0f, Alpha(characterImageSecond) + tSecond));
  }
}

Routine TutorialAudioManager::Closing() {
  co_await Seconds(2);
  ruleTitleString.clear();
  ruleString.clear();
  // Typing must stop before the texts are cleared, or it would add its remaining letters to the
  // empty fields.
  StopRoutine("Typing");
  if (ruleTitleText) ruleTitleText->text.clear();
  if (ruleText) ruleText->text.clear();
  Restore();
  if (tutorialCanvas) tutorialCanvas->SetActive(false);
  if (kvdCanvas) kvdCanvas->SetActive(true);
  if (navigateObject) navigateObject->SetActive(true);
  // Step 5 is the one that reports the tutorial as finished.
  if (totalTutorialLevel == 5) {
    Log::Error("TUTORIAL FINISHED ");
    if (Ref<TutorialManager> manager = TutorialManager::Instance()) manager->Finished();
  } else {
    Log::Error("TUTORIAL NOT FINISHED ");
  }
  PlaceX(characterImageFirst, tempPoint.x, tempPoint.y);
  PlaceX(characterImageSecond, tempPoint.x, tempPoint.y);
  Log::Info("[Tutorial] LocalPos : {} {}", tempPoint.x, tempPoint.y);
  // Without this the next step would begin its slide where this one ended.
  startX = tempPoint.x;
}

// Closing reverses these three switches when the step is over.
void TutorialAudioManager::TutorialAnimTest(int index) {
  if (navigateObject) navigateObject->SetActive(false);
  if (kvdCanvas) kvdCanvas->SetActive(false);
  if (tutorialCanvas) tutorialCanvas->SetActive(true);
  StartRoutine(TutorialAudioStart(index));
}

void TutorialAudioManager::TutorialAnimTestFailed(int index) { StartRoutine(TutorialAudioCrashWrongWay(index)); }

// ---- Rule text panel ----

void TutorialTextAnimation::OnStart() {
  // Keeps the configured hold time, as timer itself is counted down and refilled from here.
  tempTimer = timer;
  if (durationCal) animDuration = timer / 2;
}

void TutorialTextAnimation::OnDisable() {
  animStateUp = animStateDown = false;
  timer = tempTimer;
}

// Moves the target a share of the way and returns true on arrival, or when a rectangle is missing,
// so the caller's state still advances.
bool TutorialTextAnimation::Toward(const SceneObject& goal, float dt) {
  Ref<RectTransform> rect = target ? target->Get<RectTransform>() : Ref<RectTransform>();
  Ref<RectTransform> to = goal.Get<RectTransform>();
  if (!rect || !to) return true;
  Vec2 at = rect->AnchoredPosition(), end = to->AnchoredPosition();
  // The cap keeps a long frame from overshooting, and the lower bound avoids dividing by zero.
  float fraction = std::min(1.0f, dt / std::max(animDuration, 1e-4f));
  rect->SetAnchoredPosition(at + (end - at) * fraction);
  // Only the height decides arrival. The steps shrink with the distance, so the snap within epsY
  // is what ends the movement.
  if (std::abs(rect->AnchoredPosition().y - end.y) > epsY) return false;
  rect->SetAnchoredPosition(end);
  return true;
}

void TutorialTextAnimation::OnUpdate() {
  float dt = Clock::DeltaTime();
  if (animStateUp && endPos) {
    timer -= dt;
    // The panel stays put until the hold runs out, then slides to endPos; the way back to firstPos
    // starts without a hold.
    if (timer <= 0 && Toward(*endPos, dt)) {
      animStateDown = true;
      animStateUp = false;
      timer = tempTimer;
    }
  } else if (animStateDown && firstPos) {
    timer -= dt;
    if (Toward(*firstPos, dt)) {
      animStateUp = animStateDown = false;
      timer = tempTimer;
    }
  }
}

void TutorialTextWrongCrash::Anim() {
  Ref<UiTween> tween = Get<UiTween>();
  if (!tween) return;
  tween->Toggle();
  // The second toggle undoes the first after one second; the tween is tested again because it may
  // be gone by then.
  CallAfter("Close", 1, [tween] {
    if (tween) tween->Toggle();
  });
}

}  // namespace zt
