#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/scene_list.h"

namespace zt {

class AudioClip;
class AudioSource;
class CanvasGroup;
class Image;
class Routine;
class Slider;
class Text;
struct SceneOperation;

/// `format` with {0} replaced by the share as a percentage without decimals: "{0}%" and 0.456 give "46%".
std::string LoadPercent(const std::string& format, float share);
/// Shows a load's share, 0 to 1, on whichever of the three displays there are.
void ShowLoadProgress(const Ref<Image>& filled, const Ref<Slider>& bar, const Ref<Text>& text,
                      const std::string& format, float share);

/// Changes scenes through the loading scene. A scene that leaves asks its own loader for "LoadingScreen" and names the
/// destination, which is kept in the preference "ldinfo"; the loading scene's loader then unloads what is unused and
/// loads the destination, showing progress, tips, a background and music while it does.
class SceneLoader : public Component {
 public:
  // Settings.
  SkipMode SkipType = SkipMode::ContinueButton;  ///< Used when the entry has none.
  float SceneSmoothLoad = 3;                     ///< Smoothing rate of the shown progress.
  float FadeInSpeed = 2;                         ///< Alpha per second.
  float FadeOutSpeed = 2;                        ///< Alpha per second.
  bool useTimeScale = false;                     ///< Fades run on game time when set, else on real time.
  bool useBackgrounds = true;
  bool ShowDescription = true;
  float TimePerBackground = 5;  ///< Seconds.
  float FadeBackgroundSpeed = 2;
  float TimeBetweenBackground = 0.5f;  ///< Seconds.
  bool RandomTips = false;
  float TimePerTip = 5;  ///< Seconds.
  float FadeTipsSpeed = 2;
  bool FadeLoadingBarOnFinish = false;
  float LoadingCircleSpeed = 300;         ///< Degrees per second.
  std::string LoadingTextFormat = "{0}";  ///< {0} is the percentage without decimals.
  float AudioVolume = 1;                  ///< Replaced on creation by the preference "MusicVolumeLevel".
  float FadeAudioSpeed = 0.5f;            ///< Volume per second; fading out runs three times as fast.
  float FinishSoundVolume = 0.5f;

  Asset<SceneList> Manager;  ///< Loaded from the resources when not set.

  // The loading interface; each may be absent but `RootUI`.
  Asset<AudioClip> FinishSound;
  Asset<AudioClip> BackgroundAudio;
  Ref<Text> SceneNameText;
  Ref<Text> DescriptionText;
  Ref<Text> ProgressText;
  Ref<Text> TipText;
  Ref<Image> BackgroundImage;  ///< With its own canvas group.
  Ref<Image> FilledImage;
  Ref<Slider> LoadBarSlider;  ///< With its own canvas group.
  Ref<SceneObject> ContinueUI;
  Ref<SceneObject> RootUI;  ///< The whole loading interface, with a canvas group.
  Ref<SceneObject> FlashImage;
  Ref<SceneObject> SkipKeyText;
  Ref<SceneObject> LoadingCircle;
  Ref<CanvasGroup> LoadingCircleCanvas;
  Ref<CanvasGroup> FadeImageCanvas;  ///< Full-screen black: the scene opens from it and leaves into it.

  /// Loads `level` (an entry of the scene list) and, unless blank, remembers `nextScene` for the loading scene.
  /// With `loadingNext`, finishing clears the remembered scene. `randomizeBg` picks a new loading background first.
  /// `online` picks the realtime variant, which starts the same load.
  void LoadLevel(std::string level, bool online, std::string nextScene, bool loadingNext, bool randomizeBg);
  /// Loads through the realtime service, with simulated progress.
  void LoadLevelRelay(std::string level, std::string nextScene);
  /// Fades the music out and the screen to black, then lets the loaded scene take over.
  void LoadNextScene();

  /// The scene to open after "LoadingScreen"; empty when none.
  static std::string nextSceneName();
  static void SetNextSceneName(std::string_view scene);

  /// What the loading screen shows: 0..1.
  float Progress() const { return lerpValue_; }
  bool IsLoading() const { return isOperationStarted_; }
  bool IsFinished() const { return finishLoad_; }
  const SceneEntry* CurrentLoadLevel() const { return currentLoadLevel_; }
  SkipMode EffectiveSkipMode() const;
  /// Set once loading finished in the any-key mode.
  bool CanSkipWithKey() const { return canSkipWithKey_; }

 protected:
  void OnWake() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  float FrameTime() const;
  /// The scene takes over once it is loaded, with no button, key or fade in between.
  bool SkipsAtOnce() const;
  void SetUpInterface(const SceneEntry& entry);
  void ShowProgress();
  void Finish();
  void ShowTip(int index);
  Routine NextScene();
  Routine LoadAsync(std::string level, bool loadingNext);
  /// Lets a load that waits for the full bar go on without this loader, which has moved on or goes.
  void ReleaseHeldLoad();
  /// Measures the machine for the first start's quality, at most once.
  Routine ChooseFirstQuality();
  Routine SimulateProgress(float seconds);
  Routine FadeToNextScene();
  Routine FadeOut(Ref<CanvasGroup> group, float delay);
  Routine FadeMusicIn();
  Routine FadeMusicOut();
  Routine CycleBackgrounds();
  Routine CycleTips();
  Routine WaitForTip(float seconds);

  Ref<AudioSource> source_;
  Ref<CanvasGroup> rootAlpha_;
  Ref<CanvasGroup> backgroundAlpha_;
  Ref<CanvasGroup> loadingBarAlpha_;
  std::vector<std::string> cacheTips_;
  int currentTip_ = 0;
  bool isTipFadeOut_ = false;

  SceneEntry* currentLoadLevel_ = nullptr;
  Asset<SceneOperation> async_;
  /// The scene being loaded and the one to open after it, until the load has arrived.
  std::optional<std::pair<std::string, std::string>> inFlight_;
  bool isOperationStarted_ = false;
  bool finishLoad_ = false;
  bool canSkipWithKey_ = false;
  float lerpValue_ = 0;
};

/// How every caller reaches the loader of the current scene.
class SceneLoaderUtils {
 public:
  /// The first active loader; warns "SceneLoader Null" and gives nothing when there is none.
  static Ref<SceneLoader> GetLoader();
  /// The usual scene change: through "LoadingScreen" to `destination`, with a new background. False without a loader.
  static bool LoadThroughLoadingScreen(std::string destination);
};

/// The four gradient colours of a loading background.
struct LoadingScreenBGColors {
  Color color1 = colors::kWhite;
  Color color2 = colors::kWhite;
  Color color3 = colors::kWhite;
  Color color4 = colors::kWhite;
};

/// Chooses the loading background for each new destination, and shows it on its image when enabled.
class LoadingScreenUIManager : public Component {
 public:
  static constexpr std::array<std::string_view, 3> bgSprites = {"loadingscreenbg_1", "loadingscreenbg_2",
                                                                "loadingscreenbg_3"};

  /// Draws a new background unless `nextScene` is blank, "LoadingScreen", or the destination it was drawn for.
  static void RefreshLoadingBg(std::string_view nextScene);
  /// The background drawn last; "" before the first.
  static const std::string& lastSP() { return lastSP_; }
  static const LoadingScreenBGColors* ColorsOf(std::string_view background);

 protected:
  void OnEnable() override;

 private:
  static inline std::string lastSP_;
  static inline std::string next_;
};

}  // namespace zt
