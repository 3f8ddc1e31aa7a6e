#include "game/world/scene_audit_tools.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"

namespace zt {

std::vector<Ref<SceneObject>> FinddAllObjectInHierarchy::FindLayer() {
  std::vector<Ref<SceneObject>> found;
  for (const Ref<SceneObject>& root : Scenes::Active().Roots()) {
    root->Walk([&](SceneObject& object) {
      if (object.Layer() != layerInt) return;
      Log::Info("Layer Int {} Object name {}", layerInt, object.Name());
      found.emplace_back(&object);
    });
  }
  return found;
}

void HierarchyImageControl::Collect() {
  imgInfo.clear();
  imgInfoTemp.clear();
  imgInfoDict.clear();
  imgInfoDictSort.clear();
  count = 0;
  for (const Ref<SceneObject>& root : Scenes::Active().Roots()) {
    root->Walk([&](SceneObject& object) {
      Ref<Image> image = object.Get<Image>();
      if (!image || !image->sprite) return;
      ImageInfo info{object.Parent() ? object.Parent()->Name() : "null", object.Name(), image->sprite->name, 1, &object};
      imgInfo.push_back(info);
      imgInfoDict[count] = info;
      ++count;
    });
  }
  // Every size is 1 as yet, so the sorted copies keep the order of the scene.
  std::vector<std::pair<int, ImageInfo>> bySize(imgInfoDict.begin(), imgInfoDict.end());
  std::stable_sort(bySize.begin(), bySize.end(),
                   [](const auto& a, const auto& b) { return a.second.textureSize < b.second.textureSize; });
  for (auto& [key, info] : bySize) imgInfoDictSort.emplace(key, info);
  imgInfoTemp = imgInfo;
  std::stable_sort(imgInfoTemp.begin(), imgInfoTemp.end(),
                   [](const ImageInfo& a, const ImageInfo& b) { return a.textureSize < b.textureSize; });
}

void TreesChangeUtil::GetAllTrees() {
  if (!treesParent) return;
  for (const Ref<SceneObject>& child : treesParent->Children()) trees.push_back(child);
}

void TreesChangeUtil::GetPaperTrees() {
  for (const Ref<SceneObject>& candidate : trees) {
    Ref<Renderer> renderer = candidate ? candidate->Get<Renderer>() : Ref<Renderer>();
    if (!renderer || renderer->MaterialCount() != 1) continue;
    const Asset<Material> material = renderer->SharedMaterial();
    if (material && material->name == paperMaterialName) paperTrees.push_back(candidate);
  }
}

void TreesChangeUtil::CreateTrees() {
  if (!tree) return;
  for (const Ref<SceneObject>& paper : paperTrees) {
    if (!paper) continue;
    SceneObject& copy = tree->Instantiate(*paper);
    copy.SetLocalPosition({0.27f, -0.38f, 0});
    copy.SetLocalScale(Vec3(1));
    copy.SetLocalEulerAngles({90, 0, 0});
    newTrees.emplace_back(&copy);
  }
}

void TreesChangeUtil::RemoveMatFromTrees() {
  for (const Ref<SceneObject>& paper : paperTrees) {
    if (Ref<Renderer> renderer = paper ? paper->Get<Renderer>() : Ref<Renderer>()) renderer->SetMaterials({});
  }
}

}  // namespace zt
