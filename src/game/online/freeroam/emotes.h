#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"
#include "platform/realtime/network_views.h"

namespace zt {

class Button;
class Routine;

class CurrentGameInfo;
class FloatVariable;
class GameEvent;
class Image;
class SceneObject;
class Sprite;
class SpriteRenderer;
class StringVariable;
class Template;
class Text;
class UiTween;

/// The shared emote assets by their resource paths.
namespace emote_assets {
inline constexpr const char* kCurrentEmoteId = "Data/CustomSO/Variables/realtimeCurrentEmoteId";
/// Seconds that a bubble shows, and the spam counter: every emote pressed adds one, above seven the wheel locks.
inline constexpr const char* kForceTime = "Data/CustomSO/Variables/forceTime";
inline constexpr const char* kDisableEmotes = "Events/Realtime/disableEmotes";
inline constexpr const char* kShowEmote = "Events/Quiz/onShowQuizEmote";
inline constexpr float kEmoteTime = 4;  ///< What every reset of the emote time sets.
}  // namespace emote_assets

/// The emote wheel of the driving screen: its main button fans up to 15 emote buttons out on a half circle; a
/// choice stores the emote, plays a sound and raises the emote event, which the own car sends to the room. Too many
/// presses in a row lock every button for the emote time.
class EmoteController : public Component {
 public:
  static constexpr int kMaxEmotes = 15;

  Asset<CurrentGameInfo> info;
  Asset<Template> emoteButtonPrefab;  ///< A button whose image shows the emote and whose first child has an image.
  Ref<SceneObject> mainButton;
  Asset<StringVariable> realtimeCurrentEmoteId;
  Asset<FloatVariable> forceTime;
  Asset<GameEvent> onShowQuizEmote;
  std::vector<Vec3> newButtonPositions;  ///< The open place of each button.
  std::vector<Ref<SceneObject>> buttonTransforms;
  std::vector<RoutineHandle> buttonCoroutines;
  RoutineHandle mainButtonCoroutine;
  bool OTDMode = false;
  float defaultAngle = -180;  ///< Degrees that the fan covers.
  float angle = 0;            ///< Degrees between neighbouring buttons.
  float distance = 0;         ///< The fan's radius before `tempScale`.
  bool open = false;
  bool isRealtime = false;
  Vec3 tempScale{0.325f};  ///< A button's open scale, also the radius's factor.
  Vec3 rotatedVal{0, 0, 90};
  Ref<UiTween> emotePanelTween;
  Ref<SceneObject> backdrop;  ///< Shown while the wheel is open.
  int emoteCount = 0;
  std::vector<Asset<Sprite>> emotes;
  Asset<GameEvent> OTDEmote;

  void ClickedButton(std::string id, int index);
  void On_ClickButton();
  /// The spam punishment: every button locked for the emote time.
  void DisableEmotes();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void InitializeButton(SceneObject& button, int index);
  void CorrectRotations();
  void SetInteractable(bool interactable);
  /// Folds the wheel back, also in the middle of its opening.
  void Close();
  static Routine OpenClose(Ref<EmoteController> self, bool opening);
  static Routine AfterChoice(Ref<EmoteController> self);
  static Routine Punish(Ref<EmoteController> self);
};

/// One car's emote bubble, on every copy of the car: the owner's emote pops out of the car and goes after the emote
/// time.
class EmoteSyncer : public Component, public realtime::RemoteCallReceiver {
 public:
  static constexpr float kBubbleScale = 0.005f;

  Asset<StringVariable> currentEmote;
  Asset<FloatVariable> forceTime;
  Asset<GameEvent> disableEmotes;
  RoutineHandle emoteRoutine;  ///< The hide timer while a bubble shows.
  Ref<SpriteRenderer> emoteImage;
  Vec3 temp{};  ///< The bubble's resting place over the car.

  bool ShowsBubble() const { return emoteRoutine.IsRunning(); }
  /// Where the bubble rests once it has popped out: at the height of the car's name plate, wherever the car's size
  /// puts the plate, its picture standing just over the plate; over the roof on a car without a plate.
  Vec3 RestingPlace() const;
  void SendEmotesToNetwork(const std::string& id, const realtime::MessageInfo& info);
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 protected:
  void OnWake() override;
  /// Sizes the picture as the plate is sized: smaller as the camera comes nearer, so that over the own car, close to
  /// the chase camera, it shows whole between the plate and the controls along the top.
  void OnLateUpdate() override;

 private:
  Ref<SceneObject> Bubble() const;
  static Routine HideLater(Ref<EmoteSyncer> self);
  Vec3 rest_{};
};

/// The scrolling emote picker: an entry's pick goes through the wheel and closes the picker.
class ScrollEmotesSend : public Component {
 public:
  Ref<EmoteController> emoteController;

  /// `emoteText` is the entry's number; an entry whose number does not read sends nothing.
  void SendEmoteMain(const std::string& spName, const std::string& emoteText);
  void OpenClosePanel();
};

/// What one entry of the emote picker shows.
struct SpriteTitleContent {
  Asset<Sprite> sprite;
  std::string title;  ///< The emote's number.
};

/// One entry of the emote picker.
class EmoteSpritesListBox : public Component {
 public:
  Ref<Image> _image;
  Ref<Text> _title;
  Ref<ScrollEmotesSend> scrollEmoteController;

  void UpdateDisplayContent(const SpriteTitleContent& content);
  void SendEmote();
};

/// Wave, victory and three dances, each on a button of its own, played now or ten seconds of game time later; every
/// delayed call plays once more.
class PlayDanceEmotes : public Component {
 public:
  static constexpr float kLater = 10;

  Ref<Button> wave, victory, dance1, dance2, dance3;

  void PLayWave_Later() { Later(&PlayDanceEmotes::PLayWaveNow); }
  void PLayVictory_Later() { Later(&PlayDanceEmotes::PLayVictoryNow); }
  void PLayDance1_Later() { Later(&PlayDanceEmotes::PLayDance1Now); }
  void PLayDance2_Later() { Later(&PlayDanceEmotes::PLayDance2TNow); }
  void PLayDance3_Later() { Later(&PlayDanceEmotes::PLayDance3TNow); }
  void PLayWaveNow() { Click(wave); }
  void PLayVictoryNow() { Click(victory); }
  void PLayDance1Now() { Click(dance1); }
  void PLayDance2TNow() { Click(dance2); }
  void PLayDance3TNow() { Click(dance3); }

 private:
  static void Click(const Ref<Button>& button);
  void Later(void (PlayDanceEmotes::*now)());
  static Routine RunLater(Ref<PlayDanceEmotes> self, void (PlayDanceEmotes::*now)());
};

}  // namespace zt
