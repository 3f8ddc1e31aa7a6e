#pragma once

#include <vector>

#include "content/cars/car_catalogue.h"
#include "engine/base/ref.h"

namespace zt {
class KVD_CarControllerV3;
class Material;
class SceneObject;
}  // namespace zt

namespace zt::cars {

/// The materials of a car's body mesh, slot by slot: its own paint, the shared glass, trim and chrome, and lamps of
/// its own.
std::vector<Asset<Material>> BodyMaterials(const CarSpec& spec);

/// A whole car of `spec` on `root`, as its template "Cars/<id>" makes it.
KVD_CarControllerV3& BuildCar(SceneObject& root, const CarSpec& spec);

/// Registers the template "Cars/<id>" of every car, its paint "Cars/<id>/Normal renkler/0" and its meshes, and the
/// shared driving assets: the controller settings, the ground table and the engine, tyre and horn sounds.
void AddCarTemplates();

}  // namespace zt::cars
