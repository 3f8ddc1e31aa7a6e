/*
 * Provides one process-wide set of developer settings, read from a JSON file on first use and
 * completed with random codes where values are missing. Current fills the cache through Load, or
 * through Generate when there is no data folder, and Forget empties it again. Load checks each
 * value by type, falls back to a default or a fresh code, and writes the file back only if the
 * result differs from what it read.
 */
#include "game/core/developer_settings.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "engine/application.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "platform/security/secrets.h"

namespace zt {

namespace {

std::unique_ptr<DeveloperSettings>& Cached() {
  static std::unique_ptr<DeveloperSettings> cached;
  return cached;
}

// From the system's random source, not the game's seeded generator: the codes must not be guessable from a seed.
std::string Code() {
  std::random_device source;
  std::string code;
  // Each character is drawn separately, so leading zeros are kept and the length is always eight,
  // as in "040713qx".
  for (int i = 0; i < 6; ++i) code += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(source));
  for (int i = 0; i < 2; ++i) code += static_cast<char>('a' + std::uniform_int_distribution<int>(0, 25)(source));
  return code;
}

std::string Text(const Json& json, std::string_view key, const std::string& fallback) {
  const Json* found = json.Find(key);
  // A missing key, a value of another type and an empty string all give the fallback.
  return found && found->IsString() && !found->AsString().empty() ? found->AsString() : fallback;
}

}  // namespace

DeveloperSettings DeveloperSettings::Generate() {
  DeveloperSettings settings;
  settings.accessPrefix = Code();
  settings.cheatCode = Code() + "_cheat";
  settings.pushAppId = Code() + Code();
  return settings;
}

DeveloperSettings DeveloperSettings::Load(const std::string& folder) {
  const std::filesystem::path path = std::filesystem::path(folder) / "developer.json";
  Json stored = Json::Object{};
  if (std::ifstream in{path}) {
    std::stringstream text;
    text << in.rdbuf();
    if (std::optional<Json> read = Json::TryParse(text.str()); read && read->IsObject()) {
      stored = *read;
    } else {
      // Moving the unreadable file aside keeps its content from being overwritten by the write
      // below. The stored object stays empty, so all values are made anew.
      std::filesystem::rename(path, path.string() + ".damaged");
      Log::Warning("The developer settings could not be read and were set aside");
    }
  }
  const DeveloperSettings fresh = Generate();
  DeveloperSettings settings;
  const Json* console = stored.Find("console");
  settings.console = console && console->IsBool() && console->AsBool();
  settings.accessPrefix = Text(stored, "accessPrefix", fresh.accessPrefix);
  settings.cheatCode = Text(stored, "cheatCode", fresh.cheatCode);
  settings.supportAddress = Text(stored, "supportAddress", settings.supportAddress);
  settings.pushAppId = Text(stored, "pushAppId", fresh.pushAppId);
  const Json* limit = stored.Find("relayPlayerLimit");
  // Zero, negative and non-integer values all become 0.
  settings.relayPlayerLimit = limit && limit->IsInteger() && limit->AsInt() > 0 ? limit->AsInt() : 0;
  const Json written = Json::Object{{"console", settings.console},
                                    {"accessPrefix", settings.accessPrefix},
                                    {"cheatCode", settings.cheatCode},
                                    {"supportAddress", settings.supportAddress},
                                    {"pushAppId", settings.pushAppId},
                                    {"relayPlayerLimit", settings.relayPlayerLimit}};
  // A complete file is left untouched, so its codes stay the same from run to run. A key that is
  // not in the list above makes the two differ and is gone after the write.
  if (written != stored) {
    std::filesystem::create_directories(folder);
    Secrets::WriteOwnerOnly(path.string(), written.Dump());
  }
  return settings;
}

const DeveloperSettings& DeveloperSettings::Current() {
  if (!Cached()) {
    const std::string& folder = Application::DataFolder();
    Cached() = std::make_unique<DeveloperSettings>(folder.empty() ? Generate() : Load(folder));
  }
  // The reference points into the cache and is valid only until Forget is called.
  return *Cached();
}

void DeveloperSettings::Forget() { Cached().reset(); }

}  // namespace zt
