#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class Material;
class MeshRenderer;
class Renderer;

/// The folders of car materials, by kind.
enum class CarMatAssetType : int {
  Shared = 0,
  Interiors = 1,
  Exteriors = 2,
  Wheels = 3,
  Army = 4,
  Candy = 5,
  Crome = 6,
  Mat = 7,
  Normal = 8,
  Vinlys = 9,
  TrafficCarsMat = 10,  ///< Slots of this kind are not loaded.
};

struct BaseAssetInfo {
  std::string assetName;
  virtual ~BaseAssetInfo() = default;
};

struct MaterialAssetInfo : BaseAssetInfo {
  CarMatAssetType matType = CarMatAssetType::Shared;
  MaterialAssetInfo() = default;
  MaterialAssetInfo(std::string name, CarMatAssetType type) : matType(type) { assetName = std::move(name); }
};

/// A material of the shared folder, in its sub-folder; `Shared` means none.
struct SharedMaterialAssetInfo : MaterialAssetInfo {
  CarMatAssetType sharedMatType = CarMatAssetType::Shared;
  SharedMaterialAssetInfo() { matType = CarMatAssetType::Shared; }
  SharedMaterialAssetInfo(std::string name, CarMatAssetType type, CarMatAssetType sub) : sharedMatType(sub) {
    assetName = std::move(name);
    matType = type;
  }
};

/// Puts the materials of one part of a car on its renderer, slot by slot, from the car-material folders.
class MaterialAssetLoader : public Component {
 public:
  /// The folder name of each kind; `TrafficCarsMat` has none.
  static const std::map<CarMatAssetType, std::string> kvp;
  /// Cleared while a loader loads and set once it has.
  static bool AllFinished() { return allFinished_; }

  std::vector<std::shared_ptr<MaterialAssetInfo>> materialInfos;  ///< One a slot, in slot order.
  std::vector<Asset<Material>> materials;
  Ref<MeshRenderer> rend;
  std::string carName;
  bool carBody = false;
  int normalColorIndex = -1;
  bool racingCar = false;
  std::string racingCarCarName;

  void LoadAsset();
  /// Loads the body's normal colour into its slot.
  void Color();
  void CheckSetMaterials();
  /// The resource path under "Cars/" of a slot; empty for slots that are not loaded.
  std::string PathOf(int slot) const;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  std::string CarName() const;

  static inline bool allFinished_ = true;
};

/// Puts materials given by full resource paths on its renderer.
class SimpleMaterialLoader : public Component {
 public:
  std::vector<std::string> materialInfo;
  std::vector<Asset<Material>> mat;
  Ref<Renderer> mesh;

  void Load();

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};

/// Loads a car's colour sets, ordered by the numbers that name them.
class MaterialLoaderInRunTime : public Component {
 public:
  std::string carName;
  std::string path = "Cars/";
  std::string normalPath = "/Normal renkler";
  std::string LevelPath = "Cars/CommonMaterials";
  std::vector<Asset<Material>> materialNormal, materialsMat, materialsCrome, materialsArmy, materialsCandy,
      materialsVinlys, materialsOrvane;

  void LoadMaterials();

 protected:
  void OnWake() override;
};

/// Every material in a folder, ordered by the whole number that names each.
std::vector<Asset<Material>> LoadNumbered(const std::string& folder);

/// Prepares a car for `MaterialAssetLoader`: on every part, a loader whose slots name the resources its renderer now
/// draws with, found in the car-material folders of the resource registry; the renderer is then emptied for the loader
/// to fill again. Run from the developer panel on a car root.
class MaterialAssetLoaderEditor : public Component {
 public:
  /// Every mesh renderer under the car root, inactive ones too.
  std::vector<Ref<MeshRenderer>> FindMeshRenderers();
  /// False, with the failure logged and nothing changed, when a car's own material names no kind.
  bool CreateMaterialAssetLoaders();
  void GetAllMaterials();
  void LogMaterialAssetPaths();

  /// The kind whose folder has this name; `Shared` when none has.
  static CarMatAssetType GetCarMatAssetType(std::string_view folder);
  /// The text between the first `start` and the first `end` after it; empty when either is missing.
  static std::string GetBetween(std::string_view source, std::string_view start, std::string_view end);
  /// The slot of a path below "Cars/", such as "car1/Wheels/rim" or "Shared/Wheels/hub"; null when it names no kind
  /// where it must.
  static std::shared_ptr<MaterialAssetInfo> InfoOf(const std::string& path);

  int loadersMade = 0;  ///< By the last run.
  int slotsMade = 0;
  int partsKept = 0;  ///< Drawn with materials of no car folder, and left as they were.

 private:
  /// The path below "Cars/" of a material, searched among the car's own folder and the shared one.
  std::string PathBelowCars(const Asset<Material>& material, const std::string& carName) const;
};

}  // namespace zt
