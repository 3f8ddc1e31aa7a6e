#include "platform/net/network_poller.h"

#include <algorithm>
#include <chrono>
#include <thread>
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

bool NetworkPoller::Settle(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const auto awaiting = [] { return std::ranges::any_of(Registered(), &Pollable::Awaiting); };
  while (awaiting()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The servers that run in the game's own frames are among them, so that they answer too.
    PollAll();
  }
  return true;
}

void NetworkPoller::Quitting() { Settle(kQuitSettleSeconds); }

void NetworkPoller::KeepAllAlive() {
  const std::vector<Pollable*> now = Registered();
  for (Pollable* pollable : now) pollable->KeepAlive();
}

}  // namespace zt::net
