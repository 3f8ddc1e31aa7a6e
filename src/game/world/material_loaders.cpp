#include "game/world/material_loaders.h"

#include <charconv>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/vehicle/material_loader.h"

namespace zt {

namespace {

std::string WithoutClone(std::string name) {
  constexpr std::string_view kClone = "(Clone)";
  if (name.ends_with(kClone)) name.resize(name.size() - kClone.size());
  return name;
}

Asset<Material> CarMaterial(const std::string& path) { return Resources::Load<Material>("Cars/" + path); }

}  // namespace

const std::map<CarMatAssetType, std::string> MaterialAssetLoader::kvp{
    {CarMatAssetType::Shared, "Shared"},
    {CarMatAssetType::Interiors, "Interiors"},
    {CarMatAssetType::Exteriors, "Exteriors"},
    {CarMatAssetType::Wheels, "Wheels"},
    {CarMatAssetType::Army, "army"},
    {CarMatAssetType::Candy, "candy"},
    {CarMatAssetType::Crome, "crome"},
    {CarMatAssetType::Mat, "mat"},
    {CarMatAssetType::Normal, "Normal renkler"},
    {CarMatAssetType::Vinlys, "vinlys"},
};

std::string MaterialAssetLoader::CarName() const {
  if (racingCar) return racingCarCarName;
  if (Ref<MaterialLoader> root = Object().Root().Get<MaterialLoader>(); root && !root->carName.empty()) {
    return WithoutClone(root->carName);
  }
  return WithoutClone(Object().Root().Name());
}

void MaterialAssetLoader::OnWake() {
  carName = CarName();
  rend = Get<MeshRenderer>();
  materials.assign(materialInfos.size(), {});
  for (int i = 0; i < static_cast<int>(materialInfos.size()); ++i) {
    if (materialInfos[i] && materialInfos[i]->matType == CarMatAssetType::Normal) {
      carBody = true;
      normalColorIndex = i;
      Color();
      break;
    }
  }
}

void MaterialAssetLoader::OnStart() {
  allFinished_ = false;
  LoadAsset();
  allFinished_ = true;
}

void MaterialAssetLoader::Color() {
  if (!carBody || normalColorIndex < 0) return;
  carName = CarName();
  materials.resize(std::max(materials.size(), static_cast<size_t>(normalColorIndex + 1)));
  materials.at(normalColorIndex) = CarMaterial(carName + "/Normal renkler/0");
  if (rend) rend->SetMaterials(materials);
}

std::string MaterialAssetLoader::PathOf(int slot) const {
  const std::shared_ptr<MaterialAssetInfo>& info = materialInfos.at(slot);
  if (!info) return {};
  switch (info->matType) {
    case CarMatAssetType::TrafficCarsMat:
      return {};
    case CarMatAssetType::Shared: {
      auto shared = std::dynamic_pointer_cast<SharedMaterialAssetInfo>(info);
      std::string folder;
      if (shared && shared->sharedMatType != CarMatAssetType::Shared) folder = kvp.at(shared->sharedMatType) + "/";
      return "Shared/" + folder + info->assetName;
    }
    default:
      return carName + "/" + kvp.at(info->matType) + "/" + info->assetName;
  }
}

void MaterialAssetLoader::LoadAsset() {
  carName = CarName();
  materials.assign(materialInfos.size(), {});
  for (int slot = 0; slot < static_cast<int>(materialInfos.size()); ++slot) {
    if (carBody && slot == normalColorIndex) {
      Log::Info("Continue {}", Object().Name());
      continue;
    }
    std::string path = PathOf(slot);
    if (!path.empty()) materials[slot] = CarMaterial(path);
  }
  if (rend && rend->MaterialCount() > 0) {
    CheckSetMaterials();
  } else if (rend) {
    rend->SetMaterials(materials);
  }
}

void MaterialAssetLoader::CheckSetMaterials() {
  // Only slot 0 keeps what the renderer had: author the paint there.
  if (!materials.empty()) materials[0] = rend->SharedMaterial(0);
  rend->SetMaterials(materials);
}

void SimpleMaterialLoader::OnEnable() {
  if (!mesh) mesh = Get<Renderer>();
  Load();
}

void SimpleMaterialLoader::Load() {
  mat.clear();
  for (const std::string& path : materialInfo) mat.push_back(Resources::Load<Material>(path));
  if (mesh) mesh->SetMaterials(mat);
}

void SimpleMaterialLoader::OnDestroy() {
  mat.clear();
  if (mesh) mesh->SetMaterials(std::vector<Asset<Material>>(mesh->MaterialCount()));
}

std::vector<Asset<Material>> LoadNumbered(const std::string& folder) {
  std::vector<std::pair<int, std::string>> numbered;
  for (const std::string& path : Resources::List<Material>(folder)) {
    std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
    int number = 0;
    std::from_chars(name.data(), name.data() + name.size(), number);
    numbered.emplace_back(number, path);
  }
  std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Asset<Material>> materials;
  for (const auto& [number, path] : numbered) materials.push_back(Resources::Load<Material>(path));
  return materials;
}

void MaterialLoaderInRunTime::OnWake() {
  carName = WithoutClone(Object().Name());
  LoadMaterials();
}

void MaterialLoaderInRunTime::LoadMaterials() {
  materialNormal = LoadNumbered(path + carName + normalPath);
  if (materialNormal.empty()) {
    Log::Info("Material Normal Empty");
    Log::Error("{}", path + carName + normalPath);
  }
  materialsMat = LoadNumbered(LevelPath + "/mat");
  materialsCrome = LoadNumbered(LevelPath + "/crome");
  materialsArmy = LoadNumbered(LevelPath + "/army");
  materialsCandy = LoadNumbered(LevelPath + "/candy");
  materialsVinlys = LoadNumbered(LevelPath + "/vinlys");
  materialsOrvane = LoadNumbered(LevelPath + "/packcolors");
  if (materialNormal.empty()) Log::Info("Material Normal Empty");
}

}  // namespace zt
