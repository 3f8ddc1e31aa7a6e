#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class Routine;
class SceneObject;

/// When a trigger fires by itself; `Manually` waits for a call of `Trigger`.
enum class TriggerMethod { Manually = 0, OnEnable = 1, OnStart = 2, OnDisable = 3, OnDestroy = 4 };

/// Runs its scene-bound `OnTriggered` when its condition holds, at the moment `Method` names or when called.
class TriggerBehaviour : public Component {
 public:
  TriggerMethod Method = TriggerMethod::Manually;
  Event<> OnTriggered;

  virtual void Trigger() = 0;

 protected:
  TriggerBehaviour() = default;
  void OnEnable() override { TriggerAt(TriggerMethod::OnEnable); }
  void OnStart() override { TriggerAt(TriggerMethod::OnStart); }
  void OnDisable() override { TriggerAt(TriggerMethod::OnDisable); }
  void OnDestroy() override { TriggerAt(TriggerMethod::OnDestroy); }

 private:
  void TriggerAt(TriggerMethod moment) {
    if (Method == moment) Trigger();
  }
};

/// Fires only strictly inside the window from the Before date to the After date, in UTC.
class TriggerByDateTime : public TriggerBehaviour {
 public:
  int BeforeYear = 2018, BeforeMonth = 6, BeforeDay = 9, BeforeHour = 12, BeforeMinute = 0, BeforeSecond = 0;
  int AfterYear = 2018, AfterMonth = 6, AfterDay = 9, AfterHour = 12, AfterMinute = 0, AfterSecond = 0;

  void Trigger() override;
};

/// Fires with a chance of `TriggerPossibility` (0..1).
class TriggerByPossibility : public TriggerBehaviour {
 public:
  float TriggerPossibility = 1;

  void Trigger() override;
};

/// Runs `OnFlip` and `OnFlop` by turns, starting with whichever `IsFlip` says.
class TriggerFlipFlop : public TriggerBehaviour {
 public:
  bool IsFlip = true;
  Event<> OnFlip;
  Event<> OnFlop;

  void Trigger() override;

 protected:
  void OnWake() override;
};

/// Fires once per player profile: the marker "OnceLifetime<Key>" is kept in the profile's custom parameters.
class TriggerOnceLifetime : public TriggerBehaviour {
 public:
  std::string Key;
  bool TriggeredBefore = false;

  void Trigger() override;
  /// Records the marker without firing.
  void SaveKey();
};

/// Fires `Seconds` after each call, unless cancelled in between; a cancel stops the next wait that ends.
class TriggerOverTime : public TriggerBehaviour {
 public:
  float Seconds = 3;
  bool RealTime = true;  ///< Unaffected by the game's time scale.
  bool Canceled = false;

  void Trigger() override;
  void Cancel() { Canceled = true; }

 private:
  Routine Wait();
};

class TriggerOnEnable : public Component {
 public:
  Event<> OnTriggered;

 protected:
  void OnEnable() override { OnTriggered.Raise(); }
};

class TriggerOnDisable : public Component {
 public:
  Event<> OnTriggered;

 protected:
  void OnDisable() override { OnTriggered.Raise(); }
};

class TriggerOnStart : public Component {
 public:
  Event<> OnTriggered;

 protected:
  void OnStart() override { OnTriggered.Raise(); }
};

/// Fires when the preference `Key` holds exactly the text `Value`; an absent key reads as "".
class TriggerIfEqual : public Component {
 public:
  std::string Key;
  std::string Value;
  Event<> OnTriggered;

  void Trigger();
};

/// Runs the event of the phone platform the game runs on; on a desktop neither runs.
class TriggerByPlatform : public Component {
 public:
  Event<> onIos;
  Event<> onAndroid;

  void Trigger();
};

/// A button's way to write preferences, and the privacy-policy panel's switch.
class SetDatabaseValue : public Component {
 public:
  std::string PrefsKey;
  Ref<SceneObject> privacyPanel;

  /// Shows the panel until the privacy policy has been accepted.
  void CheckPrivacy();
  void SetPrivacy();
  void SetInt(int v);
  void SetFloat(float v);
  void SetString(std::string v);
};

}  // namespace zt
