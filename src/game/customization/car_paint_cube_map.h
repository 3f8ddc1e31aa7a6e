#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {
class Texture;
class Renderer;

/// Sits on a car's body renderer and gives its paint the city's reflection: the lit streets at night (`Cube1`), the
/// sky over the roofs by day (`Cube2`), changing as the city's clock passes dusk and dawn. Away from a city (the
/// workshop, the garage) the paint keeps the reflection of the room's own probe.
class CarPaintCubeMap : public Component {
 public:
  Asset<Texture> Cube1;
  Asset<Texture> Cube2;
  Ref<Renderer> m_Renderer;
  /// The scene the car woke in.
  std::string m_Scene;

  /// The reflection the paint takes now, or none outside a city.
  Asset<Texture> Chosen() const;

 protected:
  void OnStart() override;

 private:
  void OnLateUpdate() override;
};

}  // namespace zt
