#include "game/core/scene_loader.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"

namespace zt {

namespace {

constexpr std::string_view kNextSceneKey = "ldinfo";
constexpr std::string_view kModeKey = "currentMode";
constexpr std::string_view kLoadingScene = "LoadingScreen";

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

}  // namespace

std::string SceneLoader::nextSceneName() { return Prefs::GetString(kNextSceneKey, ""); }
void SceneLoader::SetNextSceneName(std::string_view scene) { Prefs::SetString(kNextSceneKey, scene); }

SkipMode SceneLoader::EffectiveSkipMode() const {
  if (currentLoadLevel_ && currentLoadLevel_->skipMode != SkipMode::None) return currentLoadLevel_->skipMode;
  if (SkipType != SkipMode::None) return SkipType;
  return SkipMode::AnyKey;
}

float SceneLoader::FrameTime() const { return useTimeScale ? Clock::DeltaTime() : Clock::RealDeltaTime(); }

void SceneLoader::OnWake() {
  if (!Manager) {
    Manager = Resources::Load<SceneList>(SceneList::kResourcePath);
    if (!Manager) Log::Warning("Not found any scene loader manager in resources folder!");
  }
  AudioVolume = Prefs::GetFloat("MusicVolumeLevel", 1);
  Object().MoveToLastSibling();
  StartRoutine(NextScene(), "NextScene");
}

void SceneLoader::LoadLevel(std::string level, bool online, std::string nextScene, bool loadingNext, bool randomizeBg) {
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
  // TODO(online): hand the scene to the realtime service's level load once it exists; until then load it here.
  Scenes::Load(level);
}

void SceneLoader::SetUpInterface(const SceneEntry&) {
  lerpValue_ = 0;
  rootAlpha_ = 0;
}

Routine SceneLoader::NextScene() {
  const std::string next = nextSceneName();
  if (IsBlank(next)) co_return;
  Resources::UnloadUnused();
  co_await EndOfFrame();
  Log::Info("Loading Next Scene :{}", next);
  if (Prefs::GetString(kModeKey, "offlineGameplay") == "onlineGameplay") {
    Log::Info("Loading {} through the realtime service", next);
    LoadLevelRelay(next, "");
  } else {
    LoadLevel(next, false, "", true, false);
  }
  SetNextSceneName("");
}

Routine SceneLoader::LoadAsync(std::string level, bool loadingNext) {
  while (rootAlpha_ < 1) {
    rootAlpha_ = std::min(1.0f, rootAlpha_ + FrameTime() * FadeInSpeed);
    co_await NextFrame();
  }
  async_ = Scenes::LoadAsync(level);
  if (!IsBlank(nextSceneName()) && loadingNext) async_->completed.Bind([] { SetNextSceneName(""); });
  isOperationStarted_ = true;
  co_await async_->Finished();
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
    const float offset = EffectiveSkipMode() == SkipMode::InstantComplete ? 0.0f : 0.1f;
    const float target = offset + async_->progress;
    lerpValue_ = Lerp(lerpValue_, target, std::min(1.0f, FrameTime() * SceneSmoothLoad));
    if ((async_->isDone || lerpValue_ > 0.99f) && !finishLoad_) {
      Finish();
      Log::Info("Scene Loading Finished");
    }
  } else if (lerpValue_ >= 1 && !finishLoad_) {
    Finish();
  }
  if (canSkipWithKey_ && (Input::AnyKeyDown() || Input::PointerDown())) LoadNextScene();
}

void SceneLoader::Finish() {
  finishLoad_ = true;
  if (EffectiveSkipMode() == SkipMode::AnyKey) canSkipWithKey_ = true;
}

void SceneLoader::LoadNextScene() { StartRoutine(FadeToNextScene(), "FadeToNextScene"); }

Routine SceneLoader::FadeToNextScene() {
  if (async_) async_->allowActivation = true;
  co_return;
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

void LoadingScreenUIManager::RefreshLoadingBg(std::string_view nextScene) {
  if (nextScene.empty() || nextScene == kLoadingScene || nextScene == next_) return;
  lastSP_ = std::string(bgSprites[static_cast<size_t>(Rng().Range(0, static_cast<int>(bgSprites.size())))]);
  next_ = std::string(nextScene);
  Log::Error("[BG] new bg : {}", lastSP_);
}

}  // namespace zt
