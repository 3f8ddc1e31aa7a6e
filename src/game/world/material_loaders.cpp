/*
 * Turns stored folder kinds and asset names into material paths under "Cars/" and puts the loaded
 * materials on renderers slot by slot. MaterialAssetLoader does this for a car part in two steps:
 * waking paints the body slot, starting loads the other slots. MaterialAssetLoaderEditor works the
 * other way, finding the path of each material a renderer uses and splitting it into the info that
 * PathOf later joins again, so both depend on the folder names in kvp. The remaining loaders fill
 * material lists from plain paths or from numbered folders.
 */
#include "game/world/material_loaders.h"

#include <charconv>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/data/game_configs.h"
#include "game/vehicle/material_loader.h"

namespace zt {

namespace {

// Instance names may end in "(Clone)" while the resource folders are looked up without it:
// "car1(Clone)" becomes "car1". One suffix is cut, and only at the end.
std::string WithoutClone(std::string name) {
  constexpr std::string_view kClone = "(Clone)";
  if (name.ends_with(kClone)) name.resize(name.size() - kClone.size());
  return name;
}

Asset<Material> CarMaterial(const std::string& path) { return Resources::Load<Material>("Cars/" + path); }

}  // namespace

// These strings are parts of resource paths and are also searched backwards by GetCarMatAssetType,
// so spelling and letter case must match the folders. A kind without an entry makes kvp.at throw,
// which is why PathOf handles TrafficCarsMat before the lookup.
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

// The first source that applies wins: the racing name exactly as given, then a non-empty aracIsmi
// on the root, then the root object's own name.
std::string MaterialAssetLoader::CarName() const {
  if (racingCar) return racingCarCarName;
  if (Ref<MaterialLoader> root = Object().Root().Get<MaterialLoader>(); root && !root->aracIsmi.empty()) {
    return WithoutClone(root->aracIsmi);
  }
  return WithoutClone(Object().Root().Name());
}

void MaterialAssetLoader::OnWake() {
  carName = CarName();
  rend = Get<MeshRenderer>();
  materials.assign(materialInfos.size(), {});
  for (int i = 0; i < static_cast<int>(materialInfos.size()); ++i) {
    // Only the first slot of kind Normal counts as body paint. Its index and the carBody flag must
    // be set before Color runs, since Color returns at once without them.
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
  // Grows the list when needed and never shrinks it, so the at() below is in range and slots
  // already loaded survive.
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
      // The cast gives null for a plain MaterialAssetInfo, which then gets no sub-folder. Asset
      // "hub" with sub-kind Wheels gives "Shared/Wheels/hub", and with sub-kind Shared it gives
      // "Shared/hub".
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
    // The body slot stays empty in this list; when it is slot 0, CheckSetMaterials fills it with
    // the paint that Color put on the renderer.
    if (carBody && slot == normalColorIndex) {
      Log::Info("Continue {}", Object().Name());
      continue;
    }
    std::string path = PathOf(slot);
    if (!path.empty()) materials[slot] = CarMaterial(path);
  }
  // A renderer that already holds materials keeps its first one; an emptied renderer takes the
  // whole loaded list.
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
  // Adds one entry for each path whatever the load returns, so path i lands in slot i.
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
    // Reads leading digits, so "10" sorts after "2", which text order would reverse. On a name
    // without them from_chars leaves number at 0, and the stable sort keeps the listing order of
    // equal numbers.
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

std::vector<Ref<MeshRenderer>> MaterialAssetLoaderEditor::FindMeshRenderers() {
  return Object().GetAllInChildren<MeshRenderer>(Inactive::Include);
}

// Shared is the answer both for the folder "Shared" and for an unknown one, so a caller that must
// tell them apart, as InfoOf does, has to check the name itself.
CarMatAssetType MaterialAssetLoaderEditor::GetCarMatAssetType(std::string_view folder) {
  for (const auto& [kind, name] : MaterialAssetLoader::kvp) {
    if (name == folder) return kind;
  }
  return CarMatAssetType::Shared;
}

std::string MaterialAssetLoaderEditor::GetBetween(std::string_view source, std::string_view start,
                                                  std::string_view end) {
  const size_t from = source.find(start);
  if (from == std::string_view::npos) return {};
  const size_t begin = from + start.size();
  // Searching from behind the start mark lets both marks be the same: "a/b/c" between "/" and "/"
  // gives "b".
  const size_t to = source.find(end, begin);
  if (to == std::string_view::npos) return {};
  return std::string(source.substr(begin, to - begin));
}

std::shared_ptr<MaterialAssetInfo> MaterialAssetLoaderEditor::InfoOf(const std::string& path) {
  std::vector<std::string> parts;
  for (size_t begin = 0;;) {
    const size_t slash = path.find('/', begin);
    // At the last part slash is npos and the length is far too large, which substr cuts to the end
    // of the string. One part is pushed even for an empty path, so front() and back() are valid.
    parts.push_back(path.substr(begin, slash - begin));
    if (slash == std::string::npos) break;
    begin = slash + 1;
  }
  const bool carsOwn =
      std::find(GameConfigs::Cars.begin(), GameConfigs::Cars.end(), parts.front()) != GameConfigs::Cars.end();
  const std::string folder = parts.size() > 1 ? parts[1] : std::string();
  const CarMatAssetType kind = GetCarMatAssetType(folder);
  const bool named = std::any_of(MaterialAssetLoader::kvp.begin(), MaterialAssetLoader::kvp.end(),
                                 [&](const auto& entry) { return entry.second == folder; });
  if (carsOwn) {
    if (!named || parts.size() < 3) {
      Log::Error("{{\"assetName\":\"{}\",\"matType\":{}}}", parts.back(), static_cast<int>(kind));
      return nullptr;
    }
    return std::make_shared<MaterialAssetInfo>(parts.back(), kind);
  }
  // A shared material may lie directly in its folder: "Shared/hub" has "hub" as second part,
  // matches no kind and becomes asset "hub" with sub-kind Shared, which PathOf turns back into
  // "Shared/hub".
  if (!named) Log::Info("{{\"assetName\":\"{}\",\"matType\":0,\"sharedMatType\":0}}", parts.back());
  return std::make_shared<SharedMaterialAssetInfo>(parts.back(), CarMatAssetType::Shared, kind);
}

std::string MaterialAssetLoaderEditor::PathBelowCars(const Asset<Material>& material,
                                                     const std::string& carName) const {
  for (const std::string& folder : {"Cars/" + carName, std::string("Cars/Shared")}) {
    for (const std::string& path : Resources::List<Material>(folder)) {
      // Compares asset handles, so it relies on Load giving an equal handle for a material the
      // renderer already uses.
      if (Resources::Load<Material>(path) == material) return path.substr(std::string_view("Cars/").size());
    }
  }
  return {};
}

bool MaterialAssetLoaderEditor::CreateMaterialAssetLoaders() {
  loadersMade = 0;
  slotsMade = 0;
  partsKept = 0;
  std::string carName = WithoutClone(Object().Name());
  if (Ref<MaterialLoader> root = Get<MaterialLoader>(); root && !root->aracIsmi.empty()) {
    carName = WithoutClone(root->aracIsmi);
  }
  // Every part is worked out before any is changed, so that a failure leaves the car as it was.
  struct Plan {
    Ref<MeshRenderer> renderer;
    std::vector<std::shared_ptr<MaterialAssetInfo>> infos;
  };
  std::vector<Plan> plans;
  for (const Ref<MeshRenderer>& renderer : FindMeshRenderers()) {
    // Renderers without materials are passed over and do not count as kept.
    if (renderer->MaterialCount() == 0) continue;
    Plan plan{renderer, {}};
    bool found = true;
    for (const Asset<Material>& material : renderer->SharedMaterials()) {
      const std::string path = material ? PathBelowCars(material, carName) : std::string();
      if (path.empty()) {
        found = false;
        break;
      }
      std::shared_ptr<MaterialAssetInfo> info = InfoOf(path);
      if (!info) {
        Log::Error("{}: {} names no material kind ({})", carName, path, renderer->Object().Name());
        return false;
      }
      plan.infos.push_back(std::move(info));
    }
    // A part drawn with materials made for this car alone, such as its lamps, keeps them.
    if (!found) {
      ++partsKept;
      continue;
    }
    plans.push_back(std::move(plan));
  }
  for (Plan& plan : plans) {
    SceneObject& part = plan.renderer->Object();
    if (Ref<MaterialAssetLoader> old = part.Get<MaterialAssetLoader>()) old->DestroyNow();
    // Counted before the move below takes the contents of plan.infos.
    slotsMade += static_cast<int>(plan.infos.size());
    // The renderer is emptied first: the new loader fills it again as it wakes and starts.
    plan.renderer->SetMaterials({});
    part.Add<MaterialAssetLoader>().materialInfos = std::move(plan.infos);
    ++loadersMade;
  }
  return true;
}

void MaterialAssetLoaderEditor::GetAllMaterials() {
  for (const Ref<MaterialAssetLoader>& loader : Object().GetAllInChildren<MaterialAssetLoader>(Inactive::Include)) {
    loader->LoadAsset();
  }
}

void MaterialAssetLoaderEditor::LogMaterialAssetPaths() {
  for (const Ref<MeshRenderer>& renderer : FindMeshRenderers()) {
    for ([[maybe_unused]] const Asset<Material>& material : renderer->SharedMaterials()) {
    }
  }
}

}  // namespace zt
