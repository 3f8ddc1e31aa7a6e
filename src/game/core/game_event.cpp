#include "game/core/game_event.h"
#include "engine/base/ref.h"

#include <algorithm>

namespace zt {

namespace {

bool Holds(const std::vector<Ref<GameEventListener>>& listeners, const Ref<GameEventListener>& listener) {
  return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

}  // namespace

void GameEvent::RegisterListener(GameEventListener& listener) {
  if (!Holds(listeners_, listener)) listeners_.push_back(listener);
}

void GameEvent::UnRegisterListener(GameEventListener& listener) {
  if (auto found = std::find(listeners_.begin(), listeners_.end(), Ref<GameEventListener>(listener));
      found != listeners_.end()) {
    listeners_.erase(found);
  }
}

void GameEvent::Raise() {
  // A response may remove any listener, itself included, or add new ones; walking a copy and checking each entry
  // against the live list calls every remaining listener exactly once.
  const std::vector<Ref<GameEventListener>> snapshot = listeners_;
  for (auto listener = snapshot.rbegin(); listener != snapshot.rend(); ++listener) {
    if (*listener && Holds(listeners_, *listener)) (*listener)->OnEventRaised();
  }
}

int GameEvent::ListenerCount() const {
  return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return bool(l); }));
}

void GameEventListener::OnEnable() {
  if (Event) Event->RegisterListener(*this);
}

void GameEventListener::OnDisable() {
  if (Event) Event->UnRegisterListener(*this);
}

}  // namespace zt
