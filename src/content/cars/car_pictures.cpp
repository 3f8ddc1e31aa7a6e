/*
 * Draws studio pictures of cars from the same meshes that the drivable cars use. BuildModel puts a
 * body, a cockpit and four wheels under a bare root, and both picture paths hand it to
 * MakePortrait as the callback that fills the scene. AddCarPictures registers the stock-colour
 * sprites and gives the car UI a hook to PaintedPicture, which draws recoloured ones on request.
 * The meshes and paints are loaded by the paths that AddCarTemplates registers.
 */
#include "content/cars/car_pictures.h"

#include <cmath>
#include <map>

#include <fmt/format.h>

#include "content/cars/car_body.h"
#include "content/cars/car_rig.h"
#include "content/cars/car_templates.h"
#include "engine/base/color.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/garage/car_ui.h"

namespace zt::cars {
namespace {

constexpr int kWidth = 288;
constexpr int kHeight = 160;

/// A picture of the car in the player's colour; none when that is the catalogue's own. Pictures are kept while a
/// list shows them, one per car and colour.
Asset<Sprite> PaintedPicture(const std::string& id, Color colour) {
  // Weak pointers let a picture die with its last user; asking for it again redraws it.
  static std::map<std::string, std::weak_ptr<Sprite>> made;
  const Asset<Material> stock = Resources::Load<Material>("Cars/" + id + "/Normal renkler/0");
  if (!stock) return {};
  const Color own = stock->GetColor();
  // The three channel differences are summed, so 0.01 forgives about 2.5 steps of 255 in total.
  if (std::abs(own.r - colour.r) + std::abs(own.g - colour.g) + std::abs(own.b - colour.b) < 0.01f) return {};
  const std::string key = fmt::format("{}#{:08x}", id, colour.Packed());
  // Looking up a new key leaves an empty entry, which the sweep below drops with the expired ones.
  if (Asset<Sprite> kept = made[key].lock()) return kept;
  std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
  // The clone takes the new colour, so the loaded stock material keeps its own.
  Asset<Material> paint = stock->Clone();
  paint->SetColor(colour);
  const CarSpec& spec = CarSpecOf(id);
  Asset<Sprite> sprite = Sprite::Of(MakePortrait(
      kWidth, kHeight, [&spec, paint](SceneObject& root) { BuildModel(root, spec, paint); }, PortraitView{}));
  sprite->name = id;
  made[key] = sprite;
  return sprite;
}

}  // namespace

void BuildModel(SceneObject& root, const CarSpec& spec, Asset<Material> paint) {
  const std::string meshes = "Meshes/Cars/" + spec.id + "/";
  std::vector<Asset<Material>> body = BodyMaterials(spec);
  if (paint) body[slot::kPaint] = std::move(paint);
  AddMesh(root, "Exterior", Resources::Load<Mesh>(meshes + "Body")).SetMaterials(body);
  AddMesh(root, "Cockpit", Resources::Load<Mesh>(meshes + "Cockpit"),
          Resources::Load<Material>("Cars/Shared/Interiors/0"));
  const std::vector<Asset<Material>> wheelMaterials = {Resources::Load<Material>("Cars/Shared/Wheels/tyre"),
                                                       Resources::Load<Material>("Cars/Shared/Wheels/rim")};
  const WheelLayout layout = LayoutOf(spec);
  for (const bool left : {true, false}) {
    for (const float z : {layout.frontZ, layout.rearZ}) {
      // With no suspension here, a centre one radius up rests the tyre on y = 0.
      SceneObject& wheel = root.AddChild("Wheel", Vec3(left ? -layout.track : layout.track, spec.wheelRadius, z));
      AddMesh(wheel, "Wheel", Resources::Load<Mesh>(meshes + (left ? "WheelL" : "WheelR")))
          .SetMaterials(wheelMaterials);
    }
  }
}

void AddCarPictures() {
  CarPicturePaint::paintedPictureOf = PaintedPicture;
  std::vector<std::string> ids;
  for (const CarSpec* spec : EveryCarSpec()) ids.push_back(spec->id);
  Resources::RegisterFolder<Sprite>("Sprites/CarSprites", ids, [](const std::string& id) {
    const CarSpec& spec = CarSpecOf(id);
    Asset<Texture> picture = MakePortrait(
        kWidth, kHeight, [&spec](SceneObject& root) { BuildModel(root, spec); }, PortraitView{});
    Asset<Sprite> sprite = Sprite::Of(std::move(picture));
    sprite->name = id;
    return sprite;
  });
}

}  // namespace zt::cars
