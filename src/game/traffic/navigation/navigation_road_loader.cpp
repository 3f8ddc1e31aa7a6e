/*
 * Uses a stored preference to decide whether the road layout is built into the ocean city scene.
 * The switch and the loader meet only through that value: one writes 1 or 0, the other reads it
 * once at its start, so a change does not reach a scene already running. Separately, an enabled
 * bus stop marker hands its position to the shared graph as the new end node.
 */
#include "game/traffic/navigation/navigation_road_loader.h"

#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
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

void NavigationRoadSwitch::OnEnable() {
  const bool on = OrvanePrefs::GetInt("ocean_map_navigation", 0) == 1;
  // Set without notifying, so that showing the stored value does not count as a change by the
  // player.
  if (toggle) toggle->SetIsOnWithoutNotify(on);
  ShowState(on);
}

void NavigationRoadSwitch::Changed(bool on) {
  OrvanePrefs::SetInt("ocean_map_navigation", on ? 1 : 0);
  ShowState(on);
}

void NavigationRoadSwitch::ShowState(bool on) {
  const Ref<Text>& shown = on ? onText : offText;
  if (state && shown) state->text = shown->text;
}

void NavigateMeToBusStop::OnEnable() {
  if (Ref<DGraph> graph = DGraph::Instance()) graph->SetNewEndNode(Object().Position());
}

}  // namespace zt
