#pragma once

#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/resource_handler.h"

namespace zt {

class Image;

/// Names an asset inside the folder of a loader's resource type.
struct BaseAssetInfo {
  std::string assetName;

  BaseAssetInfo() = default;
  explicit BaseAssetInfo(std::string name) : assetName(std::move(name)) {}
  virtual ~BaseAssetInfo() = default;
  virtual void LoadAsset() {}
};

struct AssetInfo : BaseAssetInfo {
  using BaseAssetInfo::BaseAssetInfo;
};

/// A picture with the tint of its image.
struct ImageAssetInfo : BaseAssetInfo {
  Color imgColor = colors::kWhite;

  ImageAssetInfo(std::string name, Color color) : BaseAssetInfo(std::move(name)), imgColor(color) {}
};

/// One named mesh inside a mesh object, for the object's mesh renderer.
struct SubMeshAssetInfo : BaseAssetInfo {
  std::string subMeshName;
  bool isCollider = false;

  SubMeshAssetInfo(std::string name, std::string subMesh, bool collider)
      : BaseAssetInfo(std::move(name)), subMeshName(std::move(subMesh)), isCollider(collider) {}
};

/// Loads its object's picture, mesh or material by resource type and name whenever the object is enabled, and lets
/// the picture go when it is disabled. List rows write a new name and load again.
class AssetLoader : public Component {
 public:
  RT assetType = RT::CommonSpr;
  std::shared_ptr<BaseAssetInfo> assetInfo;
  bool allFinished = false;

  void LoadAsset();
  void SetSubMesh();
  void UnLoadAsset();
  /// Fills the descriptor's name from the picture shown.
  void GetSpriteName();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void LoadPicture(bool requireImage, bool tinted);
  Ref<Image> image_;
};

/// Loads or lets go every asset loader of the loaded scenes.
class AssetLoaderManager : public Component {
 public:
  void LoadAll();
  void UnloadAll();
};

}  // namespace zt
