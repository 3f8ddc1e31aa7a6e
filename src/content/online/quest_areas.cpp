#include "content/online/quest_areas.h"

#include <string>
#include <vector>

#include "content/cities/road_network.h"
#include "content/kit/kit.h"
#include "content/online/mission_places.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/online_quest_areas.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

constexpr int kTimerViewId = 330;       ///< The start timer's scene view, the same on every client.
constexpr int kFirstAreaViewId = 331;   ///< The areas' scene views, one after the other.
constexpr int kAreasPerCity = 2;
const Color kAreaColour = Color::Hex(0x4F8BFF);

/// An area in the kerb lane, half way along the longest stretch between two junctions of a long straight: away from
/// the speed traps, which stand on the two longest.
void AddArea(SceneObject& parent, const RoadNetwork& city, std::pair<Vec3, Vec3> straight, int viewId,
             OnlineQuestTimer& timer) {
  const auto [a, b] = straight;
  const Vec3 forward = Normalized(b - a);
  const auto [from, length] = LongestStretch(city, a, b);
  const Vec3 right(forward.z, 0, -forward.x);
  const Vec3 at = a + forward * (from + length / 2) + right * 5.0f;
  SceneObject& area = parent.AddChild("QuestArea_" + std::to_string(viewId - kFirstAreaViewId), Vec3(at.x, 0, at.z),
                                      LookRotation(forward));
  area.Add<realtime::NetworkView>().SetSceneViewId(viewId);
  OnlineQuestRelayArea& relay = area.Add<OnlineQuestRelayArea>();
  SceneObject& shown = area.AddChild("Area");
  AddZone(shown, {10, 4, 16});
  shown.Add<OnlineQuestRelayAreaTrigger>().questArea = relay;
  AddBeacon(shown, kAreaColour, 5, 5);
  shown.SetActive(false);
  relay.areaObject = shown;
  timer.cities[city.name].push_back(relay);
}

void AddPanel(OnlineQuestSystem& system, SceneObject& canvas) {
  // Top left, over the minimap: the top middle is where a city mission's or a drift's bar shows, and the two can be
  // open at once.
  kit::Node panel = kit::Panel(canvas, "OpenQuestAreaPanel", kit::Flow::Row, {420, 84});
  panel.Place({0, 1}, {24, -200});
  // Under every other part of the online screen, as the guilty-car quest's bars are.
  panel.object.MoveToFirstSibling();
  kit::Label(panel, "QUEST AREA OPEN", kit::metrics::kSmallSize, kAreaColour).Grow();
  kit::Node time = kit::Value(panel, "Timer", "00:00", kit::metrics::kBodySize, kit::palette::kText);
  time.Width(120);
  if (Ref<LangText> lang = time.object.Get<LangText>()) lang->ignore = true;
  system.timerPanel = panel.object;
  system.timerText = time.object.Get<Text>();
  panel.object.SetActive(false);
}

}  // namespace

void AddQuestAreas(Scene& scene, SceneObject& services, SceneObject& canvas) {
  SceneObject& object = services.AddChild("OnlineQuestTimer");
  object.Add<realtime::NetworkView>().SetSceneViewId(kTimerViewId);
  OnlineQuestTimer& timer = object.Add<OnlineQuestTimer>();
  object.Add<MultiplayerQuest>();
  AddPanel(object.Add<OnlineQuestSystem>(), canvas);

  // Both cities' areas are in the scene; the timer opens only those of the room's city.
  SceneObject& world = scene.Add("QuestAreas");
  int viewId = kFirstAreaViewId;
  for (const RoadNetwork& city : {MakeBigCity(), MakeOceanCity()}) {
    SceneObject& root = world.AddChild(city.name);
    const std::vector<std::pair<Vec3, Vec3>> straights = LongestStraights(city, 2 + kAreasPerCity);
    for (size_t i = 2; i < straights.size(); ++i) AddArea(root, city, straights[i], viewId++, timer);
  }
}

}  // namespace zt
