#include "content/cars/car_pictures.h"

#include "content/cars/car_rig.h"
#include "content/cars/car_templates.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace zt::cars {
namespace {

constexpr int kWidth = 288;
constexpr int kHeight = 160;

/// The car's near model as it stands on its wheels: the body, the cockpit behind the glass and the four wheels.
void BuildModel(SceneObject& root, const CarSpec& spec) {
  const std::string meshes = "Meshes/Cars/" + spec.id + "/";
  AddMesh(root, "Exterior", Resources::Load<Mesh>(meshes + "Body")).SetMaterials(BodyMaterials(spec));
  AddMesh(root, "Cockpit", Resources::Load<Mesh>(meshes + "Cockpit"),
          Resources::Load<Material>("Cars/Shared/Interiors/0"));
  const std::vector<Asset<Material>> wheelMaterials = {Resources::Load<Material>("Cars/Shared/Wheels/tyre"),
                                                       Resources::Load<Material>("Cars/Shared/Wheels/rim")};
  const WheelLayout layout = LayoutOf(spec);
  for (const bool left : {true, false}) {
    for (const float z : {layout.frontZ, layout.rearZ}) {
      SceneObject& wheel = root.AddChild("Wheel", Vec3(left ? -layout.track : layout.track, spec.wheelRadius, z));
      AddMesh(wheel, "Wheel", Resources::Load<Mesh>(meshes + (left ? "WheelL" : "WheelR")))
          .SetMaterials(wheelMaterials);
    }
  }
}

}  // namespace

void AddCarPictures() {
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
