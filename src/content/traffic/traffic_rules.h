#pragma once

namespace zt {

class Scene;
class TrafficRulesView;
class SceneObject;

/// The traffic rules of a driving level: the rule manager with its score table and event queue, the rule zones on the
/// city's lights and signs, the detector that rides on the player's car, the guide line to the current stop and the
/// rule popups with the score on the driving screen `canvas`. `beltWithTheRace` has the seat belt judged only from the
/// start of a race, which starts it through the rule manager, rather than from the scene's start.
TrafficRulesView& AddTrafficRules(Scene& scene, SceneObject& canvas, bool beltWithTheRace = false);

/// The detectors that ride on the player's car, as a dormant template under `parent`.
SceneObject& AddRuleDetectorTemplate(SceneObject& parent);

/// The guide line along the shortest road to the destination; its object is the guide display.
SceneObject& AddGuideLine(Scene& scene);

}  // namespace zt
