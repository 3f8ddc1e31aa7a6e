/*
 * Keeps the settings in one in-memory map that reads and writes go through, and notes each altered
 * key in `changed`. `Commit` passes the map and that set to the SQLite file, if there is one, and
 * clears the set only on success. `Open` fills the map from the file, or starts an empty file when
 * the old one is damaged. All of this state is shared and unlocked, so calls from several threads
 * need outside ordering.
 */
#include "engine/prefs/prefs.h"

#include <filesystem>
#include <map>
#include <set>
#include <variant>

#include "engine/base/log.h"
#include "engine/base/set_aside.h"
#include "engine/prefs/prefs_file.h"

namespace zt {
namespace {

struct Store {
  PrefsFile::Values values;
  std::set<std::string> changed;
  std::optional<PrefsFile> file;
  std::string path;
  std::string notice;
} store;

template <class T>
const T* Lookup(std::string_view key) {
  // An absent key and a value of another type both come out as null, which is what makes the
  // getters give their fallback.
  const auto found = store.values.find(key);
  return found == store.values.end() ? nullptr : std::get_if<T>(&found->second);
}

template <class T, class Given>
void Put(std::string_view key, Given value) {
  // An equal value of the same type leaves the key unmarked. Replacing int 1 with float 1 does
  // count as a change, because the lookup by type finds nothing.
  if (const T* old = Lookup<T>(key); old && *old == value) return;
  store.values[std::string(key)] = T(value);
  store.changed.emplace(key);
}

/// Sets the damaged file aside and begins a fresh one in its place, telling the player so.
void BeginAfresh(std::string_view why) {
  // The connection is closed before the file is moved away. Values and pending changes go too, so
  // nothing from the damaged file reaches the fresh one.
  store.file.reset();
  store.values.clear();
  store.changed.clear();
  store.notice = fmt::format("The saved progress on this device was damaged. It was set aside as {}.",
                             SetAsideDamaged(store.path));
  Log::Warning("{} ({})", store.notice, why);
  store.file.emplace(store.path);
}

}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
  const int* value = Lookup<int>(key);
  return value ? *value : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
  const float* value = Lookup<float>(key);
  return value ? *value : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  const std::string* value = Lookup<std::string>(key);
  return value ? *value : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) { Put<int>(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Put<float>(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Put<std::string>(key, value); }
bool Prefs::HasKey(std::string_view key) { return store.values.contains(key); }

std::vector<std::string> Prefs::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : store.values) keys.push_back(key);
  return keys;
}

Prefs::Type Prefs::TypeOf(std::string_view key) {
  const auto found = store.values.find(key);
  if (found == store.values.end()) return Type::Absent;
  return std::visit(
      [](const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, int>) return Type::Int;
        if constexpr (std::is_same_v<Value, float>) return Type::Float;
        return Type::Text;
      },
      found->second);
}

std::string Prefs::Describe(std::string_view key) {
  const auto found = store.values.find(key);
  if (found == store.values.end()) return {};
  return std::visit([](const auto& value) { return fmt::to_string(value); }, found->second);
}

void Prefs::DeleteKey(std::string_view key) {
  // The key is marked only if it was there; `Write` later finds it missing from the values and
  // deletes its row.
  if (store.values.erase(std::string(key))) store.changed.emplace(key);
}

void Prefs::DeleteAll() {
  // `Keys` returns copies, so erasing from the map does not disturb this loop.
  for (const std::string& key : Keys()) DeleteKey(key);
}

bool Prefs::Commit() {
  try {
    // Without a file there is nothing to write, yet the commit succeeds and the set of changes is
    // cleared.
    if (store.file && !store.changed.empty()) store.file->Write(store.values, store.changed);
  } catch (const PrefsFile::Error& error) {
    const std::string message = fmt::format("Your progress could not be saved: {}.", error.what());
    Log::Error("{}", message);
    commitFailed.Raise(message);
    return false;
  }
  store.changed.clear();
  return true;
}

void Prefs::Open(const std::string& path, bool keptBefore) {
  // Must come first, as it also clears the notice that the next lines may set.
  Close();
  if (keptBefore && !std::filesystem::exists(path)) {
    store.notice = "The saved progress on this device was missing. A new one was started.";
    Log::Warning("{}", store.notice);
  }
  store.path = path;
  if (std::filesystem::is_directory(path)) {
    BeginAfresh("a folder stood in its place");
    return;
  }
  try {
    store.values = store.file.emplace(path).Read();
  } catch (const PrefsFile::Error& error) {
    // When `Read` throws, the file is already open in the optional, so it is closed here before it
    // is set aside or the error passed on.
    store.file.reset();
    if (!error.isDamage) throw std::runtime_error(fmt::format("cannot open {}: {}", path, error.what()));
    BeginAfresh(error.what());
  }
}

void Prefs::SetAside(std::string_view why) {
  if (!store.file) return;
  BeginAfresh(why);
}

void Prefs::Close() {
  store.file.reset();
  store.path.clear();
  store.values.clear();
  store.changed.clear();
  store.notice.clear();
}

const std::string& Prefs::OpeningNotice() { return store.notice; }

}  // namespace zt
