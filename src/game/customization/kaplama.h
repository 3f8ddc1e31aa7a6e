#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {
class Texture;
class Image;
class Material;
class SceneObject;
class Text;

/// One coating preset (kaplama): how a body texture sits on one car.
struct KaplamaInfo {
  std::string textureName;
  Color color = colors::kWhite;
  Vec2 tiling{1, 1};
  Vec2 offset{0, 0};
  float metalic = 0;
  float smoothnes = 0;

  KaplamaInfo Copy() const { return *this; }
};

/// Texture name to preset, and car id to those.
using KaplamaNameInfoDict = std::map<std::string, KaplamaInfo>;
using CarKaplamaInfoDict = std::map<std::string, KaplamaNameInfoDict>;

/// The table of coating presets, kept as the resource "Data/CustomSO/CarKaplamaInfoList".
class CarKaplamaInfos {
 public:
  static constexpr const char* kPath = "Data/CustomSO/CarKaplamaInfoList";
  CarKaplamaInfoDict infos;
  /// The preset to copy to every car, and the texture it belongs to.
  KaplamaInfo kapInfo;
  Asset<Texture> wantedTexture;

  /// The table, loaded on first use; null when the resource is missing.
  static CarKaplamaInfos* Instance();
  /// Gives every car of the catalogue an entry, empty where it had none.
  void GetAllCarsFromCarInfoList();
  /// Puts a copy of `kapInfo` under the wanted texture's name for every car, replacing an older one.
  void SetCurrentKaplamaForAllCars();
};

/// The coating tool: reads a texture's placement off the player car's body, puts a preset on it and writes what it
/// shows back into the table for that car.
class KaplamaEkleme : public SingletonBehaviour<KaplamaEkleme> {
 public:
  Asset<Texture> texture;
  Ref<SceneObject> materialObj;
  Asset<Material> material;
  Color color = colors::kWhite;
  Vec2 tiling{1, 1};
  Vec2 offSet{0, 0};

  void GetCurrentCar();
  void SetValues();
  void SetValueFromSCObj();
  void SaveThisValuesForThisCar();

 private:
  /// The preset of `texture` for the current car, after the checks that each log their refusal.
  KaplamaInfo* CurrentPreset();
};

/// Marks the chosen element of a list: its text takes `SelectedColor` and its second child shows; the others'
/// texts take `NotSelectedColor` and their second children hide.
class ChangeUIElementColor : public Component {
 public:
  std::vector<Ref<SceneObject>> UIElements;
  Color SelectedColor = colors::kWhite;
  Color NotSelectedColor = Color(1, 1, 1, 0.5f);

  void ClickedObject(Ref<SceneObject> element);

 private:
  void Mark(SceneObject& element, bool selected) const;
};

}  // namespace zt
