#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "game/core/singleton.h"

namespace zt {

class Routine;
class Template;

/// Named pools of idle interface rows, made when the scene starts and handed out by name, so that opening a list does
/// not build and destroy its rows each time. Each pool's template is the one named like it in the interface
/// templates folder ("Prefabs/UIElements/<name>").
class ObjectPooler : public SingletonBehaviour<ObjectPooler> {
 public:
  struct ZTPool {
    std::string name;
    int size = 0;
    Ref<SceneObject> holderParent;  ///< Where idle rows wait.
  };

  std::vector<ZTPool> pools;

  /// An active row from the pool, under `parent` (the pooler's own object when empty), or nothing when the pool is
  /// not ready. An empty pool grows by one.
  Ref<SceneObject> Instantiate(std::string_view poolName, Ref<SceneObject> parent = {}, Vec3 position = {},
                               Vec3 rotation = {});
  /// Gives a row back to its pool; each row once.
  void RemoveToPool(std::string_view poolName, SceneObject& instance);

  /// Idle rows of a pool; -1 while it does not exist.
  int IdleCount(std::string_view poolName) const;
  bool PoolsReady() const { return ready_; }

 protected:
  void OnWake() override;

 private:
  Routine CreatePools();
  const ZTPool* Entry(std::string_view name) const;
  Asset<Template> TemplateOf(const std::string& name);

  std::unordered_map<std::string, std::deque<Ref<SceneObject>>> PoolDictionary;
  std::unordered_map<std::string, Asset<Template>> templates_;
  bool ready_ = false;
};

}  // namespace zt
