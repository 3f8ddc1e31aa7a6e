#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/resources/resources.h"

namespace zt {
class Material;

/// Resource types: each names a fixed folder of the resource store. The numbers are chosen in scene data.
enum class RT {
  IconSpr = 0,
  CarSpr = 1,
  Audio = 2,
  EmoteSpr = 3,
  InAppSpr = 4,
  WatchEarnSpr = 5,
  LevelsSpr = 6,
  CommonSpr = 7,
  UIPrefabs = 8,
  Meshes = 9,
  CarInteriorMesh = 10,
  CarExteriorMesh = 11,
  Material = 12,
  CarMaterial = 13,
  MultiplayerSpr = 14,
  BadgeSpr = 15,
  MinimapSpr = 16,
  ClanIcons = 17,
  FilterTexture = 18,
  PassSprites = 19,
  PassGifts = 20,
  GarageWallSprites = 21,
  Rim = 22,
};

/// Loads assets by resource type and name: `Get<Sprite>(RT::CarSpr, "m1")` is "Sprites/CarSprites/m1". Avatar icon
/// ids start at 0 while their pictures are numbered from 1, so icon names are shifted by one.
class ResourceHandler {
 public:
  /// The folder of a type, ending with a slash.
  static const std::string& Folder(RT type);
  /// The asset name for a type: icons shifted by one, all others unchanged. Throws for an icon name that is no number.
  static std::string CheckIfIcon(RT type, std::string_view name);
  static std::string PathOf(RT type, std::string_view name) { return Folder(type) + CheckIfIcon(type, name); }

  /// Nothing, without a log line, when there is no such asset.
  template <class T>
  static Asset<T> Get(RT type, std::string_view name) {
    return Resources::Load<T>(PathOf(type, name));
  }
  /// Every asset of the folder, in the store's order.
  template <class T>
  static std::vector<Asset<T>> GetAll(RT type) {
    return Resources::LoadAll<T>(FolderWithoutSlash(type));
  }
  template <class T>
  static bool Exists(RT type, std::string_view name) {
    return Resources::Exists<T>(PathOf(type, name));
  }

  /// The number of pictures in the avatar and emote folders, counted once.
  static int IconCount();
  static int EmoteCount();

 private:
  static std::string FolderWithoutSlash(RT type);
};

}  // namespace zt
