#include "game/traffic/navigation/navigation_road_loader.h"

#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "game/data/orvane_prefs.h"
#include "game/traffic/navigation/d_graph.h"

namespace zt {

void NavigationRoadLoader::OnStart() {
  isOpen = OrvanePrefs::GetInt("ocean_map_navigation", 0) == 1;
  if (Scenes::Active().Name() == "ocean_city_dusk" && isOpen) LoadRoad();
}

void NavigationRoadLoader::LoadRoad() {
  if (oldSystemSprite) oldSystemSprite->SetActive(false);
  if (Asset<Template> layout = Resources::Load<Template>(roadPath)) layout->Instantiate(Object());
}

void NavigateMeToBusStop::OnEnable() {
  if (Ref<DGraph> graph = DGraph::Instance()) graph->SetNewEndNode(Object().Position());
}

}  // namespace zt
