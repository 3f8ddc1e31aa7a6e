#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/ref.h"

namespace zt {

class SceneObject;

/// The registry of lazily made assets, keyed by type and path. A path gives one shared asset, and an empty one when it
/// is unknown. Paths never reach the file system.
class Resources {
 public:
  /// `make` returns an `Asset<T>`.
  template <class T, class Make>
  static void Register(std::string path, Make make) {
    Add(typeid(T), std::move(path), [make](const std::string&) -> std::shared_ptr<void> { return Asset<T>(make()); });
  }

  /// Serves "<folder>/<name>" for each of `names`, which `make` is given. An empty folder is the root.
  template <class T, class Make>
  static void RegisterFolder(std::string_view folder, const std::vector<std::string>& names, Make make) {
    AddFolder(typeid(T), folder, names,
              [make](const std::string& name) -> std::shared_ptr<void> { return Asset<T>(make(name)); });
  }

  /// A template named after the last part of its path.
  static void RegisterTemplate(std::string path, std::function<void(SceneObject&)> builder);

  template <class T>
  static Asset<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Fetch(typeid(T), path));
  }

  template <class T>
  static bool Exists(std::string_view path) {
    return Knows(typeid(T), path);
  }

  /// The full paths in a folder and below it, in the order of registration.
  template <class T>
  static std::vector<std::string> List(std::string_view folder) {
    return Paths(typeid(T), folder);
  }

  template <class T>
  static std::vector<Asset<T>> LoadAll(std::string_view folder) {
    std::vector<Asset<T>> assets;
    for (const std::string& path : List<T>(folder)) assets.push_back(Load<T>(path));
    return assets;
  }

  /// Frees the assets that only the registry holds; the next load makes them anew.
  static void UnloadUnused();
  /// Lets go of one asset: holders keep theirs, and the next load of its path makes it anew. Unknown ones are ignored.
  static void Unload(const std::shared_ptr<void>& asset);
  /// Forgets all assets and factories.
  static void Clear();

 private:
  using Factory = std::function<std::shared_ptr<void>(const std::string& name)>;

  static void Add(std::type_index type, std::string path, Factory factory);
  static void AddFolder(std::type_index type, std::string_view folder, const std::vector<std::string>& names,
                        Factory factory);
  static std::shared_ptr<void> Fetch(std::type_index type, std::string_view path);
  static bool Knows(std::type_index type, std::string_view path);
  static std::vector<std::string> Paths(std::type_index type, std::string_view folder);
};

/// The text of a file under assets/, such as "languages.csv", which the build compiles in. Throws for an unknown name.
std::string_view EmbeddedFile(std::string_view name);

}  // namespace zt
