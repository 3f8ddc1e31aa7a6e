#include "game/customization/car_paint_cube_map.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "platform/weather/weather_system.h"

namespace zt {

void CarPaintCubeMap::OnStart() {
  if (!m_Renderer) m_Renderer = Get<Renderer>();
  m_Scene = Scenes::Active().Name();
}

Asset<Texture> CarPaintCubeMap::Chosen() const {
  // A city is where the weather keeps the clock.
  Ref<WeatherSystem> city = WeatherSystem::Instance();
  if (!city || !city->Object().ActiveInHierarchy()) return {};
  return city->Daylight() < 0.5f ? Cube1 : Cube2;
}

void CarPaintCubeMap::OnLateUpdate() {
  if (!m_Renderer || m_Renderer->MaterialCount() == 0) return;
  // The paint changes material with its finish; whichever it wears takes the reflection.
  const Asset<Material>& paint = m_Renderer->SharedMaterials().front();
  const Asset<Texture> chosen = Chosen();
  if (paint && chosen && paint->values.reflectionMap.texture != chosen) paint->SetTexture("_Cube", chosen);
}

}  // namespace zt
