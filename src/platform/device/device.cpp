/*
 * Answers questions about the machine and hands it small jobs: links to a spawned opener, text to
 * the clipboard, rumble to a haptic device. SDL is used only where its subsystem has been
 * initialised; otherwise the clipboard falls back to a string in this process and the touch screen
 * counts as absent. Memory, touch and network queries return a forced value first, when one is
 * set.
 */
#include "platform/device/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <chrono>

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "engine/base/log.h"
#include "platform/net/socket_io_server.h"
#include "platform/security/protected_store.h"

extern char** environ;

namespace zt {

namespace {

std::function<bool(const std::string&)>& LinkOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

bool SpawnOpener(const std::string& url) {
  // The address is one argument of the opener: no shell ever reads it.
  std::string program = "xdg-open";
  // posix_spawnp wants mutable pointers ending in null, hence the cast; both strings outlive the
  // call.
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Collect it later without blocking the game.
  std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
  // Success means that the opener was started; its exit status is never looked at.
  return true;
}

std::string& LocalClipboard() {
  static std::string text;
  return text;
}

bool vibrationEnabled = true;
int vibrations = 0;

}  // namespace

bool Device::IsOpenableLink(std::string_view url) {
  if (url.size() > 2048) return false;
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  if (!scheme) return false;
  const size_t rest = url.find(':') + 1;
  const size_t body = rest + (url.substr(rest, 2) == "//" ? 2 : 0);
  if (url.size() <= body) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, bytes of UTF-8 text would be negative and count as control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

bool Device::OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    Log::Warning("Refused to open a link that is not http, https or mailto");
    return false;
  }
  // A string_view need not end in a null, which the spawned opener's argument needs.
  const std::string address(url);
  return LinkOpener() ? LinkOpener()(address) : SpawnOpener(address);
}

void Device::SetLinkOpener(std::function<bool(const std::string& url)> opener) { LinkOpener() = std::move(opener); }

void Device::Share(std::string_view text) {
  SetClipboard(text);
  shared.Raise(std::string(text));
}

void Device::SetClipboard(std::string_view text) {
  // The local copy is kept even when SDL takes the text, so that `Clipboard` has an answer without
  // video.
  LocalClipboard() = std::string(text);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(LocalClipboard().c_str());
}

std::string Device::Clipboard() {
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL hands over ownership of the text, so it is copied and then freed with SDL's own
    // function.
    SDL_free(text);
    return copy;
  }
  return LocalClipboard();
}

void Device::Vibrate(int milliseconds) {
  if (!vibrationEnabled) return;
  // Counts requests made while vibration is enabled, whether or not a haptic device exists.
  ++vibrations;
  if (!SDL_WasInit(SDL_INIT_HAPTIC) || SDL_NumHaptics() < 1) return;
  if (SDL_Haptic* haptic = SDL_HapticOpen(0)) {
    if (SDL_HapticRumbleInit(haptic) == 0) SDL_HapticRumblePlay(haptic, 0.75f, static_cast<Uint32>(milliseconds));
    SDL_HapticClose(haptic);
  }
}

void Device::SetVibrationEnabled(bool enabled) { vibrationEnabled = enabled; }
int Device::VibrationCount() { return vibrations; }

namespace {
std::optional<int> forcedMemory;
std::optional<bool> forcedTouchScreen;
}  // namespace

int Device::SystemMemoryMegabytes() {
  if (forcedMemory) return *forcedMemory;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 when it has no answer; callers then see 0 for unknown.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since the byte count can exceed a 32-bit long: 2097152 pages of
  // 4096 bytes give 8192.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void Device::ForceSystemMemory(std::optional<int> megabytes) { forcedMemory = megabytes; }

bool Device::HasTouchScreen() {
  if (forcedTouchScreen) return *forcedTouchScreen;
  return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0;
}

void Device::ForceTouchScreen(std::optional<bool> touch) { forcedTouchScreen = touch; }

std::string Device::UniqueIdentifier() {
  std::string id = ProtectedStore::Get("DeviceId");
  if (id.empty()) {
    id = net::RandomToken(16);
    ProtectedStore::Set("DeviceId", id);
  }
  return id;
}

namespace {

std::optional<Device::Reachability> forcedReachability;

// One usable interface is enough to count as a local network; `ViaCarrierData` is never the result
// of a probe.
Device::Reachability ProbeInterfaces() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return Device::Reachability::NotReachable;
  Device::Reachability found = Device::Reachability::NotReachable;
  for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    // An entry can come without an address, so the null test must precede the read of its family.
    if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) {
      found = Device::Reachability::ViaLocalAreaNetwork;
      break;
    }
  }
  // The list belongs to the caller; the loop leaves by `break` rather than `return` so that it is
  // freed here.
  freeifaddrs(interfaces);
  return found;
}

}  // namespace

Device::Reachability Device::InternetReachability() {
  if (forcedReachability) return *forcedReachability;
  static auto checked = std::chrono::steady_clock::time_point{};
  static Reachability last = Reachability::NotReachable;
  const auto now = std::chrono::steady_clock::now();
  // A probe made at 10.0 s answers the calls up to and including 11.0 s; the next call after that
  // probes again.
  if (now - checked > std::chrono::seconds(1)) {
    last = ProbeInterfaces();
    checked = now;
  }
  return last;
}

void Device::ForceReachability(std::optional<Reachability> forced) { forcedReachability = forced; }

}  // namespace zt
