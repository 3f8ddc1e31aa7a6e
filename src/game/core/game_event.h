#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class GameEventListener;

/// A shared happening ("user data received", "not enough money"). Whoever notices it raises the asset; listener
/// components in any scene that point at the same asset run their responses. Held as `Asset<GameEvent>`, usually
/// loaded by resource path ("Events/Realtime/onClickMap").
class GameEvent {
 public:
  /// Appends the listener unless it is already registered.
  void RegisterListener(GameEventListener& listener);
  /// Removes it; nothing happens when it is absent.
  void UnRegisterListener(GameEventListener& listener);
  /// Runs each listener that is registered when the raise begins and still registered when its turn comes, once,
  /// last registered first. Listeners registered during the raise wait for the next one.
  void Raise();

  int ListenerCount() const;

 private:
  std::vector<Ref<GameEventListener>> listeners_;
};

/// Follows one event and runs the responses that the scene bound to it, while enabled.
class GameEventListener : public Component {
 public:
  Asset<GameEvent> Event;
  zt::Event<> Response;

  void OnEventRaised() { Response.Raise(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
