/*
 * Builds queues of inactive rows by name and lends them out. A routine started on waking fills the
 * pools over several frames; Instantiate then takes a row from the front of its queue, and
 * RemoveToPool puts it at the back. A pool enters the dictionary from the routine once all its
 * rows are made, so a request before then finds no pool and returns nothing.
 */
#include "game/core/object_pooler.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/core/resource_handler.h"

namespace zt {

namespace {

constexpr int kRowsPerFrame = 5;

}  // namespace

void ObjectPooler::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate pooler must not build a second set of rows.
  if (IsDuplicate()) return;
  StartRoutine(CreatePools(), "CreatePools");
}

const ObjectPooler::ZTPool* ObjectPooler::Entry(std::string_view name) const {
  for (const ZTPool& pool : pools) {
    if (pool.name == name) return &pool;
  }
  return nullptr;
}

Asset<Template> ObjectPooler::TemplateOf(const std::string& name) {
  // The reference points into the map, so a template found is stored for later calls. A failed
  // load leaves the slot empty and is tried again next time.
  Asset<Template>& cached = templates_[name];
  if (!cached) cached = ResourceHandler::Get<Template>(RT::UIPrefabs, name);
  return cached;
}

Routine ObjectPooler::CreatePools() {
  Log::Info("Creating pools...");
  PoolDictionary.clear();
  for (size_t p = 0; p < pools.size(); ++p) {
    // Copied because the routine pauses inside the loop below, and the public vector could change
    // meanwhile.
    const ZTPool pool = pools[p];
    const Asset<Template> made = TemplateOf(pool.name);
    std::deque<Ref<SceneObject>> queue;
    for (int i = 0; i < pool.size && made; ++i) {
      SceneObject& row = made->Instantiate({.parent = pool.holderParent});
      row.SetActive(false);
      queue.push_back(row);
      // Spreads the work: a pool of 12 pauses after rows 5 and 10.
      if ((i + 1) % kRowsPerFrame == 0) co_await EndOfFrame();
    }
    // Appended, not assigned, since Instantiate may have put a row under this name while the
    // routine was paused.
    std::deque<Ref<SceneObject>>& stored = PoolDictionary[pool.name];
    stored.insert(stored.end(), queue.begin(), queue.end());
  }
  ready_ = true;
}

Ref<SceneObject> ObjectPooler::Instantiate(std::string_view poolName, Ref<SceneObject> parent, Vec3 position,
                                           Vec3 rotation) {
  const std::string name(poolName);
  const auto found = PoolDictionary.find(name);
  if (found == PoolDictionary.end()) {
    const ZTPool* entry = Entry(poolName);
    if (!entry) return {};
    if (const Asset<Template> made = TemplateOf(name)) {
      PoolDictionary[name].push_back(made->Instantiate({.parent = entry->holderParent}));
    }
    Log::Error("Pool with Name {}doeesn't exists.", poolName);
    return {};
  }
  try {
    Ref<SceneObject> row;
    // References that have become empty are dropped on the way to the first usable row.
    while (!found->second.empty() && !row) {
      row = found->second.front();
      found->second.pop_front();
    }
    if (!row) {
      const ZTPool* entry = Entry(poolName);
      const Asset<Template> made = TemplateOf(name);
      // Caught below, so the caller gets an empty reference and the reason goes to the log.
      if (!entry || !made) throw std::runtime_error("no template for the pool " + name);
      row = made->Instantiate({.parent = entry->holderParent});
    }
    row->SetActive(true);
    // Set before the change of parent, so the local position is measured from the parent the row
    // has now; the move then keeps the resulting world pose.
    row->SetLocalPosition(position);
    row->SetEulerAngles(rotation);
    row->SetParent(parent ? parent : Ref<SceneObject>(Object()), Keep::World);
    return row;
  } catch (const std::exception& error) {
    Log::Info("ObjectPooler");
    Log::Info("{}", error.what());
    return {};
  }
}

void ObjectPooler::RemoveToPool(std::string_view poolName, SceneObject& instance) {
  // Throws for a pool that does not exist, before the row is changed.
  PoolDictionary.at(std::string(poolName)).push_back(instance);
  instance.SetActive(false);
  if (const ZTPool* entry = Entry(poolName)) instance.SetParent(entry->holderParent, Keep::World);
}

int ObjectPooler::IdleCount(std::string_view poolName) const {
  const auto found = PoolDictionary.find(std::string(poolName));
  return found == PoolDictionary.end() ? -1 : static_cast<int>(found->second.size());
}

}  // namespace zt
