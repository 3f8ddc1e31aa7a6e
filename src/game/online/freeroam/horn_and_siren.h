#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/widgets/selectable.h"
#include "platform/realtime/network_views.h"

namespace zt {

class AudioSource;
class Image;
class SceneObject;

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
  Ref<AudioSource> sirenAudio;  ///< The source last played offline.
  Ref<Image> ImageLoop;         ///< Turns green while the looping siren is on.
  bool loop5 = false;           ///< The looping siren is on.
  bool pressed = true;          ///< False from a release until the stop one frame later.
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

/// Shows and hides the box of siren buttons.
class SirenBoxOpenClose : public Component {
 public:
  Ref<SceneObject> Sirenbox;

  void OpenClose();

 protected:
  void OnStart() override;
};

/// Plays and stops a car's horn, on every copy of the car, for the calls that its owner sends.
class HornSyncer : public Component, public realtime::RemoteCallReceiver {
 public:
  void SendHornPlayToNetwork(const realtime::MessageInfo& info);
  void SendHornStopToNetwork(const realtime::MessageInfo& info);
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;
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
