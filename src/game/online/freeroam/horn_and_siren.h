#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/selectable.h"
#include "platform/realtime/network_views.h"

namespace zt {

class AudioSource;
class Image;
class SceneObject;
class Template;
class UiTween;

/// The hold-to-sound horn of a room's driving screen. Its press and release come from the horn switch; `playHorn`
/// and `stopHorn` raise the shared horn events, which the own car turns into remote calls. Outside a room it is
/// disabled and does nothing, since the switch sounds the car's own horn there.
class HornButton : public Component {
 public:
  bool pressed = true;  ///< False from a release until the stop that follows it one frame later.
  Event<> playHorn;
  Event<> stopHorn;

  void PointerDown();
  void PointerUp();

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
};

/// One button of the siren box. Ids 0 to 3 sound while held, 4 latches (press on, press off) and 5 switches the own
/// car's light bar. In a room the sound goes through the own car's remote calls, so that every player hears it from
/// that car; outside one it plays the own car's siren directly.
class Siren : public Selectable {
 public:
  static constexpr int kLoopingSiren = 4;
  static constexpr int kLightBar = 5;

  int id = 0;
  Ref<AudioSource> sirenAudio;      ///< The source last played offline.
  Ref<Image> ImageLoop;             ///< Turns green while the looping siren is on.
  bool loop5 = false;               ///< The looping siren is on.
  bool pressed = true;              ///< False from a release until the stop one frame later.
  Color offColor = colors::kWhite;  ///< The image's own colour, which the looping siren's green replaces.

  void HornPlay();
  void HornStop();
  /// The siren panel closed: the looping siren stops and its button turns white again.
  void sirenBackClose();
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  /// The press and release as the switch's key gives them.
  void Press();
  void Release();
  /// Tells the room whether the own car's light bar is on, after a switch outside the box changed it.
  static void ShareLightBar();

 private:
  void OnUpdate() override;
  void OnWake() override;
  void SwitchLightBar();
};

/// The siren wheel: makes its siren buttons from one template as its own first children, in index order, each
/// sounding the siren of its index while held, and lays them out and turns them as the emote wheel does. A button's
/// click does nothing of its own: its `Siren` sounds on press and release.
class SirenController : public Component {
 public:
  Asset<Template> sirenButtonPrefab;  ///< A button with a `Siren`, whose first child has an image.
  Ref<SceneObject> mainSirenButton;
  Ref<UiTween> sirenPanelTween;  ///< Found among the parents when empty.
  int sirenCount = 4;
  std::vector<Vec3> newButtonPositions;  ///< The open place of each button.
  std::vector<Ref<SceneObject>> buttonTransforms;
  float defaultAngle = -180;  ///< Degrees that the buttons cover.
  float angle = 0;            ///< Degrees between neighbouring buttons.
  float distance = 0;         ///< The radius before `tempScale`.
  Vec3 tempScale{0.4f};
  Vec3 rotatedVal{0, 0, 90};

  void ClickedButton(int index);

 protected:
  void OnWake() override;
};

/// Shows and hides the box of siren buttons.
class SirenBoxOpenClose : public Component {
 public:
  Ref<SceneObject> Sirenbox;
  bool closedAtStart = false;  ///< Closes the box when it starts, for a box that must wake open.

  void OpenClose();

 protected:
  void OnStart() override;
};

/// Plays and stops a car's horn, on every copy of the car, for the calls that its owner sends with no arguments.
class HornSyncer : public Component, public realtime::RemoteCallReceiver {
 public:
  void SendHornPlayToNetwork(const realtime::MessageInfo& info);
  void SendHornStopToNetwork(const realtime::MessageInfo& info);
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 protected:
  /// Whether a horn call with these arguments is this receiver's.
  virtual bool Takes(const realtime::ValueArray& arguments) const { return arguments.empty(); }
};

/// The horn receiver for horn calls that carry a siren id as text, which it does not use. The game's own horn calls
/// carry nothing and never reach it.
class CarSyncer : public HornSyncer {
 protected:
  bool Takes(const realtime::ValueArray& arguments) const override {
    return arguments.size() == 1 && arguments[0].Is<std::string>();
  }
};

/// Plays and stops a car's sirens and shows its light bar, on every copy of the car, for its owner's calls.
class SirenSyncer : public Component, public realtime::RemoteCallReceiver {
 public:
  /// The prefix of a car's siren children: siren n plays from "Siren" followed by n.
  static inline const std::string siren = "Siren";
  static constexpr int kSirenCount = 5;  ///< Sirens 0 to 4 sound; the light bar's id 5 sounds nothing.

  void SendSirenPlayToNetwork(int sirenId, const realtime::MessageInfo& info);
  void SendSirenStopToNetwork(int sirenId, const realtime::MessageInfo& info);
  void SendSirenOpenCloseToNetwork(bool on, const realtime::MessageInfo& info);
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 private:
  /// The car's siren source of a checked id, or none.
  Ref<AudioSource> SirenOf(const SceneObject& car, int sirenId) const;
};

}  // namespace zt
