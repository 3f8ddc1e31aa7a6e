// A city quest area and its timer, each on its own network view, as the city's scene places them.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "game/online/freeroam/online_quest_areas.h"
#include "platform/realtime/network_views.h"

namespace zt {

struct QuestAreaRig {
  Ref<OnlineQuestRelayArea> area;
  Ref<OnlineQuestTimer> timer;
};

/// Under `root`: the area `name` (hidden until it opens) with view `areaView`, and `name` + "Timer" with `timerView`.
inline QuestAreaRig MakeQuestArea(SceneObject& root, const std::string& name, int areaView, int timerView) {
  QuestAreaRig rig;
  SceneObject& areaRoot = root.AddChild(name);
  areaRoot.Add<realtime::NetworkView>().SetSceneViewId(areaView);
  rig.area = areaRoot.Add<OnlineQuestRelayArea>();
  rig.area->areaObject = areaRoot.AddChild("Shown");
  rig.area->areaObject->SetActive(false);
  SceneObject& timerRoot = root.AddChild(name + "Timer");
  timerRoot.Add<realtime::NetworkView>().SetSceneViewId(timerView);
  rig.timer = timerRoot.Add<OnlineQuestTimer>();
  rig.timer->questArea = {rig.area};
  return rig;
}

}  // namespace zt
