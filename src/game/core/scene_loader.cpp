#include "game/core/scene_loader.h"
#include "engine/scene/routine.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/network_views.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/core/resource_handler.h"
#include "game/ui/settings/first_start_quality.h"

namespace zt {

namespace {

constexpr std::string_view kNextSceneKey = "ldinfo";
constexpr std::string_view kModeKey = "currentMode";
constexpr std::string_view kLoadingScene = "LoadingScreen";
constexpr float kTipPause = 0.75f;   ///< Seconds between a tip fading out and the next fading in.
constexpr float kReadyShare = 0.9f;  ///< The engine's progress once a scene waits only for activation.

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

void SetAlpha(Text& text, float alpha) { text.color.a = std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace

std::string LoadPercent(const std::string& format, float share) {
  return ReplaceAll(format, "{0}", fmt::format("{:.0f}", share * 100));
}

void ShowLoadProgress(const Ref<Image>& filled, const Ref<Slider>& bar, const Ref<Text>& text,
                      const std::string& format, float share) {
  if (filled) filled->fillAmount = std::clamp(share, 0.0f, 1.0f);
  if (bar) bar->SetValueWithoutNotify(share);
  if (text) text->text = LoadPercent(format, std::min(share, 1.0f));
}

std::string SceneLoader::nextSceneName() { return Prefs::GetString(kNextSceneKey, ""); }
void SceneLoader::SetNextSceneName(std::string_view scene) {
  // A destination once reached leaves no key behind: after a log-out's wipe the store keeps only what the wipe kept.
  if (scene.empty()) {
    Prefs::DeleteKey(kNextSceneKey);
  } else {
    Prefs::SetString(kNextSceneKey, scene);
  }
}

SkipMode SceneLoader::EffectiveSkipMode() const {
  if (currentLoadLevel_ && currentLoadLevel_->skipMode != SkipMode::None) return currentLoadLevel_->skipMode;
  if (SkipType != SkipMode::None) return SkipType;
  return SkipMode::AnyKey;
}

bool SceneLoader::SkipsAtOnce() const {
  const SkipMode mode = EffectiveSkipMode();
  return mode == SkipMode::Instant || mode == SkipMode::InstantComplete;
}

float SceneLoader::FrameTime() const { return useTimeScale ? Clock::DeltaTime() : Clock::RealDeltaTime(); }

void SceneLoader::OnWake() {
  if (!Manager) {
    Manager = Resources::Load<SceneList>(SceneList::kResourcePath);
    if (!Manager) Log::Warning("Not found any scene loader manager in resources folder!");
  }
  source_ = Object().GetOrAdd<AudioSource>();
  source_->SetVolume(0);
  source_->loop = true;
  if (BackgroundAudio) source_->SetClip(BackgroundAudio);
  if (RootUI) {
    RootUI->SetActive(false);
    rootAlpha_ = RootUI->GetOrAdd<CanvasGroup>();
  }
  for (const Ref<SceneObject>& hidden : {ContinueUI, FlashImage, SkipKeyText}) {
    if (hidden) hidden->SetActive(false);
  }
  if (FadeImageCanvas) {
    FadeImageCanvas->alpha = 1;
    StartRoutine(FadeOut(FadeImageCanvas, 0), "FadeOut");
  }
  AudioVolume = Prefs::GetFloat("MusicVolumeLevel", 1);
  if (LoadBarSlider) loadingBarAlpha_ = LoadBarSlider->Object().GetOrAdd<CanvasGroup>();
  if (BackgroundImage) backgroundAlpha_ = BackgroundImage->Object().GetOrAdd<CanvasGroup>();
  if (Manager && !Manager->tips.empty()) cacheTips_ = Manager->tips;
  if (FilledImage) {
    FilledImage->type = ImageType::Filled;
    FilledImage->fillAmount = 0;
  }
  Object().MoveToLastSibling();
  StartRoutine(NextScene(), "NextScene");
}

void SceneLoader::LoadLevel(std::string level, bool online, std::string nextScene, bool loadingNext, bool randomizeBg) {
  // The same way asked for again before the first has arrived, as when the relay drops while the player leaves the
  // online city, would load the loading screen twice and leave the second one with nowhere to go.
  if (inFlight_ == std::pair{level, nextScene}) {
    Log::Info("Already on the way to {} through {}", nextScene, level);
    return;
  }
  Log::Error("[BG] {} -----> {} ", level, nextScene);
  if (randomizeBg) LoadingScreenUIManager::RefreshLoadingBg(nextScene);
  if (!IsBlank(nextScene)) SetNextSceneName(nextScene);
  currentLoadLevel_ = Manager ? Manager->Find(level) : nullptr;
  if (!currentLoadLevel_) {
    Log::Error("CurrentLoadLevel NULL");
    return;
  }
  static_cast<void>(online);  // Both variants start the same engine load.
  SetUpInterface(*currentLoadLevel_);
  inFlight_ = {level, nextScene};
  StartRoutine(LoadAsync(currentLoadLevel_->sceneName, loadingNext), "LoadAsync");
  if (currentLoadLevel_->loadingMode == LoadingMode::Simulated) {
    StartRoutine(SimulateProgress(currentLoadLevel_->simulatedSeconds), "SimulateProgress");
  }
}

void SceneLoader::LoadLevelRelay(std::string level, std::string nextScene) {
  if (!IsBlank(nextScene)) SetNextSceneName(nextScene);
  currentLoadLevel_ = Manager ? Manager->Find(level) : nullptr;
  if (!currentLoadLevel_) return;
  SetUpInterface(*currentLoadLevel_);
  // The change lasts for the run: later loads of this scene show simulated progress too.
  currentLoadLevel_->loadingMode = LoadingMode::Simulated;
  StartRoutine(SimulateProgress(currentLoadLevel_->simulatedSeconds), "SimulateProgress");
  // The master of a room loads through the relay's level load, which tells the room the scene; the others load it
  // themselves.
  if (RelayClient::IsMasterClient()) {
    RelayClient::Session().LoadLevel(level);
  } else {
    Scenes::Load(level);
  }
}

void SceneLoader::SetUpInterface(const SceneEntry& entry) {
  if (BackgroundImage && useBackgrounds) {
    if (entry.backgrounds.size() >= 2) StartRoutine(CycleBackgrounds(), "CycleBackgrounds");
    if (!entry.backgrounds.empty()) BackgroundImage->color = colors::kWhite;
  }
  // The loader writes these after the scene's texts were translated, so it translates them itself.
  if (SceneNameText) SceneNameText->text = LanguageHandler::GetString(entry.displayName);
  if (DescriptionText) DescriptionText->text = ShowDescription ? LanguageHandler::GetString(entry.description) : "";
  if (LoadBarSlider) LoadBarSlider->SetValueWithoutNotify(0);
  if (ProgressText) ProgressText->text = LoadPercent(LoadingTextFormat, 0);
  if (!cacheTips_.empty() && TipText) {
    if (RandomTips) currentTip_ = Rng().Range(0, static_cast<int>(cacheTips_.size()));
    ShowTip(RandomTips ? currentTip_ : 0);
    StartRoutine(CycleTips(), "CycleTips");
  }
  if (rootAlpha_) rootAlpha_->alpha = 0;
  if (RootUI) RootUI->SetActive(true);
  if (source_) source_->Play();
  StartRoutine(FadeMusicIn(), "FadeMusicIn");
}

void SceneLoader::ShowTip(int index) {
  if (TipText) TipText->text = LanguageHandler::GetString(cacheTips_.at(static_cast<size_t>(index)));
}

Routine SceneLoader::NextScene() {
  const std::string next = nextSceneName();
  if (IsBlank(next)) co_return;
  Resources::UnloadUnused();
  co_await EndOfFrame();
  Log::Info("Loading Next Scene :{}", next);
  // The relay loads a room's scene, so the way goes through it only while there is a room: a player who left the
  // online city keeps the mode until his next one sets its own, and the menu he goes back to is an ordinary load.
  if (Prefs::GetString(kModeKey, "offlineGameplay") == "onlineGameplay" && RelayClient::InRoom()) {
    Log::Info("Loading {} through the realtime service", next);
    LoadLevelRelay(next, "");
  } else {
    LoadLevel(next, false, "", true, false);
  }
  SetNextSceneName("");
}

// The engine load starts only once the loading interface is fully shown.
Routine SceneLoader::LoadAsync(std::string level, bool loadingNext) {
  while (rootAlpha_ && rootAlpha_->alpha < 1) {
    rootAlpha_->alpha = std::min(1.0f, rootAlpha_->alpha + FrameTime() * FadeInSpeed);
    co_await NextFrame();
  }
  if (FirstStartQuality::Wanted()) co_await ChooseFirstQuality();
  if (!Scenes::Exists(level)) {
    Log::Error("No scene named {} is registered", level);
    inFlight_.reset();
    co_return;
  }
  ReleaseHeldLoad();
  async_ = Scenes::LoadAsync(level);
  // An instant change still shows the full bar for a frame before the scene takes over.
  if (SkipsAtOnce()) async_->allowActivation = false;
  if (!IsBlank(nextSceneName()) && loadingNext) async_->completed.Bind([] { SetNextSceneName(""); });
  isOperationStarted_ = true;
  co_await async_->Finished();
  inFlight_.reset();
}

// The city is drawn behind the loading screen, which the timed frames never present; it unloads itself when done.
Routine SceneLoader::ChooseFirstQuality() {
  constexpr float kGiveUpSeconds = 20;
  Scenes::Load(FirstStartQuality::kSceneName, LoadMode::Additive);
  const float giveUp = Clock::RealTime() + kGiveUpSeconds;
  co_await Until(
      [giveUp] { return Prefs::GetInt(FirstStartQuality::kChosenKey, 0) != 0 || Clock::RealTime() > giveUp; });
  co_await Until([giveUp] { return !Scenes::IsLoaded(FirstStartQuality::kSceneName) || Clock::RealTime() > giveUp; });
  // A measurement that never ended is not tried again at every load.
  if (Prefs::GetInt(FirstStartQuality::kChosenKey, 0) == 0) Prefs::SetInt(FirstStartQuality::kChosenKey, 1);
  Resources::UnloadUnused();
}

void SceneLoader::OnDestroy() { ReleaseHeldLoad(); }

void SceneLoader::ReleaseHeldLoad() {
  // Every later load waits behind one that is held back, so a held load that this loader gives up goes on alone.
  if (async_ && !async_->isDone) async_->allowActivation = true;
}

Routine SceneLoader::SimulateProgress(float seconds) {
  lerpValue_ = 0;
  while (lerpValue_ < 1) {
    co_await EndOfFrame();
    lerpValue_ += seconds > 0 ? Clock::DeltaTime() / seconds : 1;
  }
}

void SceneLoader::OnUpdate() {
  if (!isOperationStarted_ || !async_) return;
  if (currentLoadLevel_ && currentLoadLevel_->loadingMode == LoadingMode::Async) {
    if (SkipsAtOnce() && !async_->allowActivation) {
      // The bar follows the engine's own progress, which a fast load would outrun if it were only smoothed.
      if (lerpValue_ >= 1) {
        async_->allowActivation = true;
      } else {
        lerpValue_ = async_->progress >= kReadyShare ? 1.0f : std::max(lerpValue_, async_->progress);
      }
    }
    const float offset = EffectiveSkipMode() == SkipMode::InstantComplete ? 0.0f : 0.1f;
    lerpValue_ = std::max(lerpValue_,
                          Lerp(lerpValue_, offset + async_->progress, std::min(1.0f, FrameTime() * SceneSmoothLoad)));
    if ((async_->isDone || lerpValue_ > 0.99f) && !finishLoad_) {
      Finish();
      Log::Info("Scene Loading Finished");
    }
  } else if (lerpValue_ >= 1) {
    if (!finishLoad_) Finish();
    // A scene held back for the full bar takes over once the simulated bar is full, as an engine-driven one does.
    if (SkipsAtOnce()) async_->allowActivation = true;
  }
  ShowProgress();
  if (LoadingCircle) LoadingCircle->Rotate({0, 0, -LoadingCircleSpeed * FrameTime()});
  if (canSkipWithKey_ && (Input::AnyKeyDown() || Input::PointerDown())) LoadNextScene();
}

void SceneLoader::ShowProgress() {
  ShowLoadProgress(FilledImage, LoadBarSlider, ProgressText, LoadingTextFormat, lerpValue_);
}

void SceneLoader::Finish() {
  finishLoad_ = true;
  if (FlashImage) FlashImage->SetActive(true);
  if (EffectiveSkipMode() == SkipMode::ContinueButton && ContinueUI) ContinueUI->SetActive(true);
  if (EffectiveSkipMode() == SkipMode::AnyKey) {
    canSkipWithKey_ = true;
    if (SkipKeyText) SkipKeyText->SetActive(true);
  }
  if (FinishSound && source_) source_->PlayOneShot(FinishSound, FinishSoundVolume);
  if (LoadingCircleCanvas) StartRoutine(FadeOut(LoadingCircleCanvas, 0.5f), "FadeOut");
  if (FadeLoadingBarOnFinish && loadingBarAlpha_) StartRoutine(FadeOut(loadingBarAlpha_, 1), "FadeOut");
}

void SceneLoader::LoadNextScene() { StartRoutine(FadeToNextScene(), "FadeToNextScene"); }

Routine SceneLoader::FadeToNextScene() {
  StartRoutine(FadeMusicOut(), "FadeMusicOut");
  if (FadeImageCanvas) {
    FadeImageCanvas->alpha = 0;
    while (FadeImageCanvas->alpha < 1) {
      FadeImageCanvas->alpha = std::min(1.0f, FadeImageCanvas->alpha + FrameTime() * FadeInSpeed);
      co_await NextFrame();
    }
  }
  if (async_) async_->allowActivation = true;
}

Routine SceneLoader::FadeOut(Ref<CanvasGroup> group, float delay) {
  if (delay > 0) co_await Seconds(delay);
  while (group && group->alpha > 0) {
    group->alpha -= FrameTime() * FadeOutSpeed;
    co_await NextFrame();
  }
}

Routine SceneLoader::FadeMusicIn() {
  if (!BackgroundAudio) co_return;
  while (source_ && source_->Volume() < AudioVolume) {
    source_->SetVolume(std::min(AudioVolume, source_->Volume() + FrameTime() * FadeAudioSpeed));
    co_await EndOfFrame();
  }
}

Routine SceneLoader::FadeMusicOut() {
  while (source_ && source_->Volume() > 0) {
    source_->SetVolume(source_->Volume() - 3 * FrameTime() * FadeAudioSpeed);
    co_await NextFrame();
  }
}

Routine SceneLoader::CycleBackgrounds() {
  while (backgroundAlpha_) {
    while (backgroundAlpha_->alpha < 1) {
      backgroundAlpha_->alpha = std::min(1.0f, backgroundAlpha_->alpha + FrameTime() * FadeBackgroundSpeed * 0.8f);
      co_await EndOfFrame();
    }
    co_await Seconds(TimePerBackground);
    while (backgroundAlpha_->alpha > 0) {
      backgroundAlpha_->alpha -= FrameTime() * FadeBackgroundSpeed;
      co_await NextFrame();
    }
    co_await Seconds(TimeBetweenBackground);
  }
}

// Fades the shown tip out, pauses, shows the next one, fades it in and holds it, over and over.
Routine SceneLoader::CycleTips() {
  if (!TipText) co_return;
  if (!isTipFadeOut_) {
    while (TipText->color.a > 0) {
      SetAlpha(*TipText, TipText->color.a - FrameTime() * FadeTipsSpeed);
      co_await NextFrame();
    }
    StartRoutine(WaitForTip(kTipPause), "WaitForTip");
  } else {
    while (TipText->color.a < 1) {
      SetAlpha(*TipText, TipText->color.a + FrameTime() * FadeTipsSpeed);
      co_await NextFrame();
    }
    StartRoutine(WaitForTip(TimePerTip), "WaitForTip");
  }
  if (!isTipFadeOut_ || cacheTips_.empty()) co_return;
  if (RandomTips) {
    const int last = currentTip_;
    currentTip_ = Rng().Range(0, static_cast<int>(cacheTips_.size()));
    while (currentTip_ == last && cacheTips_.size() > 1) {
      co_await NextFrame();
      currentTip_ = Rng().Range(0, static_cast<int>(cacheTips_.size()));
    }
  } else {
    currentTip_ = (currentTip_ + 1) % static_cast<int>(cacheTips_.size());
  }
  ShowTip(currentTip_);
}

Routine SceneLoader::WaitForTip(float seconds) {
  isTipFadeOut_ = !isTipFadeOut_;
  co_await Seconds(seconds);
  StartRoutine(CycleTips(), "CycleTips");
}

Ref<SceneLoader> SceneLoaderUtils::GetLoader() {
  for (const Ref<SceneLoader>& loader : FindComponents<SceneLoader>(Inactive::Skip)) {
    if (loader && loader->Enabled()) return loader;
  }
  Log::Warning("SceneLoader Null");
  return {};
}

bool SceneLoaderUtils::LoadThroughLoadingScreen(std::string destination) {
  const Ref<SceneLoader> loader = GetLoader();
  if (!loader) return false;
  loader->LoadLevel(std::string(kLoadingScene), false, std::move(destination), false, true);
  return true;
}

const LoadingScreenBGColors* LoadingScreenUIManager::ColorsOf(std::string_view background) {
  static const std::array<std::pair<std::string_view, LoadingScreenBGColors>, 3> kColors = {{
      {"loadingscreenbg_1",
       {colors::kWhite, colors::kWhite, {0.05098039f, 0.509804f, 0.509804f, 1}, {0.1780102f, 1, 0, 1}}},
      {"loadingscreenbg_2",
       {colors::kWhite, colors::kWhite, {0.9811321f, 0.3933784f, 0.3933784f, 1}, {1, 0.8970646f, 0, 1}}},
      {"loadingscreenbg_3", {colors::kWhite, colors::kWhite, {0, 0.6070881f, 1, 1}, {1, 0.08132011f, 0.03301889f, 1}}},
  }};
  for (const auto& [name, colors] : kColors) {
    if (name == background) return &colors;
  }
  return nullptr;
}

void LoadingScreenUIManager::RefreshLoadingBg(std::string_view nextScene) {
  if (nextScene.empty() || nextScene == kLoadingScene || nextScene == next_) return;
  lastSP_ = std::string(bgSprites[static_cast<size_t>(Rng().Range(0, static_cast<int>(bgSprites.size())))]);
  next_ = std::string(nextScene);
  Log::Error("[BG] new bg : {}", lastSP_);
}

// The picture is painted with its gradient colours, so the gradient needs no effect of its own on the image.
void LoadingScreenUIManager::OnEnable() {
  const Ref<Image> image = Get<Image>();
  if (!image || lastSP_.empty()) return;
  image->sprite = ResourceHandler::Get<Sprite>(RT::CommonSpr, lastSP_);
}

}  // namespace zt
