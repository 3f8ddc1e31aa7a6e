/*
 * Maps a type and a path to a factory and to the asset it made. Registering stores only the
 * factory; `Fetch` runs it at the first request and keeps the result for later ones. Unloading
 * drops kept assets but leaves their entries, so they can be made again, while `Clear` forgets the
 * entries too.
 */
#include "engine/resources/resources.h"

#include <map>
#include <stdexcept>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"

namespace zt {
namespace {

struct Entry {
  std::shared_ptr<const std::function<std::shared_ptr<void>(const std::string&)>> make;  ///< One for a whole folder.
  std::string name;
  std::shared_ptr<void> asset;
};

std::map<std::type_index, OrderedMap<std::string, Entry>> entries;

std::string Within(std::string_view folder, std::string_view name) {
  return std::string(folder) + (folder.empty() || folder.ends_with('/') ? "" : "/") + std::string(name);
}

}  // namespace

void Resources::RegisterTemplate(std::string path, SceneObject::Builder builder) {
  // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path.
  const std::string name = path.substr(path.rfind('/') + 1);
  Register<Template>(std::move(path), [name, builder = std::move(builder)] { return MakeTemplate(name, builder); });
}

void Resources::Add(std::type_index type, std::string path, Factory factory) {
  AddFolder(type, "", {std::move(path)}, std::move(factory));
}

void Resources::AddFolder(std::type_index type, std::string_view folder, const std::vector<std::string>& names,
                          Factory factory) {
  const auto make = std::make_shared<const Factory>(std::move(factory));
  // Registering a known path again replaces its entry and lets go of the asset kept there. The
  // factory gets the name without the folder.
  for (const std::string& name : names) entries[type][Within(folder, name)] = {make, name, nullptr};
}

std::shared_ptr<void> Resources::Fetch(std::type_index type, std::string_view path) {
  auto& ofType = entries[type];
  const auto found = ofType.find(std::string(path));
  if (found == ofType.end()) return nullptr;
  if (found->second.asset) return found->second.asset;
  // The factory may register or load other assets, which moves the entries.
  const Entry entry = found->second;
  std::shared_ptr<void> asset = (*entry.make)(entry.name);
  // Looked up anew because `found` may no longer be valid; `ofType` still is, since a `std::map`
  // does not move its values.
  return ofType.at(std::string(path)).asset = std::move(asset);
}

bool Resources::Knows(std::type_index type, std::string_view path) { return entries[type].contains(std::string(path)); }

std::vector<std::string> Resources::Paths(std::type_index type, std::string_view folder) {
  // The closing slash keeps "cars" from matching "carsold/a"; an empty folder matches every path.
  const std::string prefix = Within(folder, "");
  std::vector<std::string> paths;
  for (const auto& [path, entry] : entries[type]) {
    if (path.starts_with(prefix)) paths.push_back(path);
  }
  return paths;
}

void Resources::UnloadUnused() {
  // Freeing one asset may leave those that it held unused.
  std::vector<std::shared_ptr<void>> unused;
  do {
    unused.clear();
    for (auto& [type, ofType] : entries) {
      for (auto entry = ofType.begin(); entry != ofType.end(); ++entry) {
        // A count of 1 means that only this table holds the asset. Moving it out delays its
        // destruction until the `clear` of the next round, outside the loops over the entries.
        if (entry->second.asset.use_count() == 1) unused.push_back(std::move(entry.value().asset));
      }
    }
  } while (!unused.empty());
}

void Resources::Unload(const std::shared_ptr<void>& asset) {
  if (!asset) return;
  for (auto& [type, ofType] : entries) {
    for (auto entry = ofType.begin(); entry != ofType.end(); ++entry) {
      if (entry->second.asset == asset) entry.value().asset.reset();
    }
  }
}

// The table is already empty when the old entries are destroyed, so a destructor that calls back
// here does not meet a half-cleared one.
void Resources::Clear() { std::exchange(entries, {}); }

}  // namespace zt
