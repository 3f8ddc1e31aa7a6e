#include "platform/net/network_poller.h"

#include <algorithm>
#include <vector>

#include "engine/base/long_step.h"
#include "engine/engine.h"

namespace zt::net {

namespace {

// Never destroyed: clients held in statics, such as the game's relay connection, unregister while the program
// exits, after a static list of this file could already be gone.
std::vector<Pollable*>& Registered() {
  static auto* registered = new std::vector<Pollable*>();
  return *registered;
}

}  // namespace

void NetworkPoller::Register(Pollable* pollable) {
  Registered().push_back(pollable);
  // A scene that takes long to build must not look like a peer that went away.
  LongStep::AddService(&KeepAllAlive);
  EnsureRunning();
}

void NetworkPoller::EnsureRunning() {
  try {
    Engine::Current().GetSystem<NetworkPoller>();
  } catch (const std::logic_error&) {
    // No engine runs: the owner polls by itself.
  }
}

void NetworkPoller::Unregister(Pollable* pollable) { std::erase(Registered(), pollable); }

void NetworkPoller::PollAll() {
  // A poll may register or unregister others.
  const std::vector<Pollable*> now = Registered();
  for (Pollable* pollable : now) {
    if (std::find(Registered().begin(), Registered().end(), pollable) != Registered().end()) pollable->Poll();
  }
}

void NetworkPoller::KeepAllAlive() {
  const std::vector<Pollable*> now = Registered();
  for (Pollable* pollable : now) pollable->KeepAlive();
}

}  // namespace zt::net
