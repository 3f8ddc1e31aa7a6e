/*
 * Puts the asset named by a descriptor onto the components of the same object. Enabling runs
 * LoadAsset, which picks a picture, sub-mesh or material path by resource type; failures there are
 * logged rather than passed on. Disabling clears only an Image, and the descriptor stays, so the
 * next load can restore the picture. The manager classes run the same load and unload over the
 * loaders found in the scenes.
 */
#include "game/core/asset_loader.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "game/core/transform_ext.h"

namespace zt {

void AssetLoader::OnEnable() {
  allFinished = false;
  LoadAsset();
}

void AssetLoader::OnDisable() {
  if (const Ref<Image> image = Get<Image>()) {
    // The black does not last: LoadPicture writes the colour again on the next load.
    image->color = colors::kBlack;
    image->sprite = {};
  }
}

void AssetLoader::LoadAsset() {
  try {
    if (!assetInfo) throw std::runtime_error("no asset descriptor");
    switch (assetType) {
      case RT::InAppSpr:
      case RT::WatchEarnSpr:
      case RT::LevelsSpr:
      case RT::BadgeSpr:
        LoadPicture(true, false);
        break;
      case RT::CommonSpr:
        LoadPicture(true, true);
        break;
      case RT::Meshes:
      case RT::CarInteriorMesh:
      case RT::CarExteriorMesh:
        SetSubMesh();
        break;
      case RT::Material:
        if (const Ref<Renderer> renderer = Get<Renderer>()) {
          renderer->SetMaterial(ResourceHandler::Get<Material>(assetType, assetInfo->assetName));
        }
        break;
      default:
        LoadPicture(false, false);
        break;
    }
    // Runs after the switch for every resource type, so a tint replaces the white that LoadPicture
    // has just set, for example for LevelsSpr with an ImageAssetInfo.
    if (const auto* tinted = dynamic_cast<const ImageAssetInfo*>(assetInfo.get())) {
      if (const Ref<Image> image = Get<Image>()) image->color = tinted->imgColor;
    }
  } catch (const std::exception& error) {
    Log::Error("GameObject.name {}", Object().Name());
    Log::Error("ASSET COULDNT LOADED{}", error.what());
  }
  // Reached after a logged failure too, so the flag means that the attempt is over, not that the
  // asset is shown. Only OnEnable resets it.
  allFinished = true;
}

// With requireImage, an object without an Image is an error; otherwise a SpriteRenderer is
// accepted, though an Image wins when both exist.
void AssetLoader::LoadPicture(bool requireImage, bool tinted) {
  const Asset<Sprite> sprite = ResourceHandler::Get<Sprite>(assetType, assetInfo->assetName);
  const Ref<Image> image = Get<Image>();
  if (requireImage && !image) throw std::runtime_error("the object has no image");
  if (image) {
    if (requireImage) image_ = image;
    const auto* withColor = tinted ? dynamic_cast<const ImageAssetInfo*>(assetInfo.get()) : nullptr;
    image->color = withColor ? withColor->imgColor : colors::kWhite;
    image->sprite = sprite;
  } else if (const Ref<SpriteRenderer> renderer = Get<SpriteRenderer>()) {
    renderer->color = colors::kWhite;
    renderer->sprite = sprite;
  } else {
    throw std::runtime_error("the object has neither an image nor a sprite renderer");
  }
}

// A mesh object is a template whose children carry the named meshes.
void AssetLoader::SetSubMesh() {
  const auto* info = dynamic_cast<const SubMeshAssetInfo*>(assetInfo.get());
  if (!info) return;
  const Asset<Template> holder = ResourceHandler::Get<Template>(assetType, info->assetName);
  if (!holder) {
    Log::Warning("No game object found at {}", info->assetName);
    return;
  }
  // Searches the template's prototype directly, inactive children included, and takes the first
  // mesh with the right name. When none matches, the object's mesh stays as it was and nothing is
  // logged.
  for (const Ref<MeshRenderer>& part : holder->Prototype().GetAllInChildren<MeshRenderer>(Inactive::Include)) {
    if (!part || !part->mesh || part->mesh->name != info->subMeshName) continue;
    // LoadAsset catches this; a direct caller of SetSubMesh receives the exception.
    if (info->isCollider) throw std::runtime_error("collision meshes are made with the colliders");
    Object().Require<MeshRenderer>().mesh = part->mesh;
    return;
  }
}

void AssetLoader::UnLoadAsset() {
  // Only the sprite goes; unlike OnDisable, this leaves the colour alone.
  if (const Ref<Image> image = Get<Image>()) image->sprite = {};
}

void AssetLoader::GetSpriteName() {
  const Ref<Image> image = Get<Image>();
  // Writes through a shared pointer, so every loader holding the same descriptor sees the new
  // name.
  if (image && image->sprite && assetInfo) assetInfo->assetName = image->sprite->name;
}

void AssetLoaderManager::LoadAll() {
  for (const Ref<AssetLoader>& loader : TransformExt::FindObjects<AssetLoader>()) {
    // LoadAsset handles its own standard exceptions, so one bad descriptor does not keep the
    // remaining loaders from running.
    if (loader) loader->LoadAsset();
  }
}

void AssetLoaderManager::UnloadAll() {
  const std::vector<Ref<AssetLoader>> loaders = TransformExt::FindObjects<AssetLoader>();
  for (const Ref<AssetLoader>& loader : loaders) {
    if (loader) loader->UnLoadAsset();
  }
}

}  // namespace zt
