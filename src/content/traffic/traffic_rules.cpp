#include "content/traffic/traffic_rules.h"

#include <utility>

#include "content/kit/kit.h"
#include "engine/base/color.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "game/traffic/car_rules.h"
#include "game/traffic/crash_rule.h"
#include "game/traffic/lane_rules.h"
#include "game/traffic/light_rules.h"
#include "game/traffic/navigation/d_graph.h"
#include "game/traffic/rule_system.h"
#include "game/traffic/rule_zones.h"
#include "game/traffic/sign_rules.h"
#include "game/traffic/traffic_rule_infos.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/traffic/turn_rules.h"
#include "game/ui/widgets/hide_while_paused.h"

namespace zt {

namespace {

struct Score {
  RuleType type;
  int passed;
  int failed;
};

// Rules that judge places the player can see (the light, the zebra, the sign, the lane lines, the junction) and the
// car itself (belt, headlights, crashes).
constexpr Score kScores[] = {
    {RuleType::LightRule, 2, 20},      {RuleType::PedestrianCrossingRule, 0, 10},
    {RuleType::WrongWayRule, 0, 15},   {RuleType::SpeedLimitRule, 0, 10},
    {RuleType::TurnRule, 2, 10},       {RuleType::SeatBeltRule, 5, 10},
    {RuleType::OvertakingRule, 0, 10}, {RuleType::StopRule, 5, 15},
    {RuleType::DoubleLaneRule, 1, 5},  {RuleType::NightLightRule, 5, 10},
    {RuleType::CrashRule, 0, 5},
};

// What the popup shows for each of its keys.
constexpr std::pair<const char*, const char*> kPopupTexts[] = {{"Light Rule Succeeded", "GREEN LIGHT"},
                                                               {"Light Rule Failed", "RED LIGHT!"},
                                                               {"Pedestrain Rule Passed", "ZEBRA CLEAR"},
                                                               {"Pedestrain Rule Failed", "ZEBRA ON RED!"},
                                                               {"Speed Limit Rule Failed", "TOO FAST!"},
                                                               {"Stop Rule Succeeded", "FULL STOP"},
                                                               {"Stop Rule Failed", "RAN THE STOP SIGN!"},
                                                               {"Crash Rule Failed", "CRASH!"},
                                                               {"Night Light Rule Failed", "HEADLIGHTS OFF!"},
                                                               {"Seat Belt Rule Failed", "SEAT BELT!"},
                                                               {"Seat Belt Rule Succeeded", "BELT ON"},
                                                               {"Wrong Way Rule Failed", "WRONG WAY!"},
                                                               {"Turn Rule Succeeded", "GOOD SIGNAL"},
                                                               {"Turn Rule Failed", "NO TURN SIGNAL!"},
                                                               {"Double Lane Rule Succeeded", "CLEAN LANE CHANGE"},
                                                               {"Double Lane Rule Failed", "SIGNAL YOUR LANE CHANGE!"},
                                                               {"Overtaking Rule Failed", "OVERTAKING TOO LONG!"}};

}  // namespace

SceneObject& AddRuleDetectorTemplate(SceneObject& parent) {
  SceneObject& detector = parent.AddChild("RuleTriggers");
  detector.SetActive(false);
  detector.SetTag("RuleDetector");
  detector.SetLayer(layer::kIgnoreRaycast);
  detector.Add<BoxCollider>(Vec3(1.4f, 1.2f, 3), Vec3(0, 0.9f, 0)).SetTrigger(true);
  detector.Add<LightTriggerDetector>();
  detector.Add<SpeedLimitDetector>();
  detector.Add<LaneDetector>();
  detector.Add<TurnDetector>();
  // The wrong-way rays start over the rear and the front of the car.
  SceneObject& points = detector.AddChild("WrongWayPoints");
  WrongWayDetector& wrongWay = detector.Add<WrongWayDetector>();
  wrongWay.BackPoint = points.AddChild("BackPoint", Vec3(0, 0, -1.5f));
  wrongWay.FrontPoint = points.AddChild("FrontPoint", Vec3(0, 0, 1.5f));
  return detector;
}

SceneObject& AddGuideLine(Scene& scene) {
  SceneObject& object = scene.Add("DGraph");
  DGraph& graph = object.Add<DGraph>();
  LineRenderer& line = object.Add<LineRenderer>();
  line.SetMaterial(Material::Unlit(Color(0.2f, 0.75f, 1, 0.7f), {}, Blend::Alpha));
  line.width = 1.4f;
  line.flat = true;
  line.castShadows = false;
  line.startColor = Color(0.2f, 0.75f, 1, 0.8f);
  line.endColor = Color(0.2f, 0.75f, 1, 0.5f);
  graph.lineRenderer = line;
  return object;
}

namespace {

void AddView(SceneObject& canvas, TrafficRulesView& view) {
  // On the driving screen itself, whose children are placed freely.
  SceneObject& root = canvas;

  kit::Node chip = kit::Panel(root, "Score", kit::Flow::Row, {230, 76});
  chip.Place({0, 1}, {24, -200});    // Level with the level's status chips, below the driving switches.
  chip.object.MoveToFirstSibling();  // Under the level's dialogs, as the chips are.
  kit::Icon(chip, kit::icons::kStar, 40, kit::palette::kAccent).Width(52);
  kit::Node score = kit::Value(chip, "Value", "50", 34);
  score.Grow();
  view.PlayerScoreText = score.object.Get<Text>();

  SceneObject& texts = root.AddChild("RuleTexts");
  texts.SetActive(false);
  for (const auto& [key, shown] : kPopupTexts) texts.AddChild(key).Add<Text>().text = shown;
  view.trafficRuleTxtparent = texts;

  // The popups have a band of their own over the player's own car, each above the last, from just over the car's
  // rear plate up to its roof: they settle there with a short rise, so that they never cross the plate, the
  // speedometer, the pedals or the buttons along the top, and leave the road ahead (the next ring or stop) in sight.
  // They go first among the screen's children, under the level's dialogs.
  for (int k = 0; k < 3; ++k) {
    kit::Node slot = kit::Panel(root, "Popup" + std::to_string(k), kit::Flow::Row, {620, 64});
    slot.Place({0.5f, 1}, {0, -632 + 70.0f * k});
    slot.object.MoveToFirstSibling();
    kit::Icon(slot, kit::icons::kStar, 56, kit::palette::kAccent).Width(70);
    kit::Value(slot, "Text", "", 40).Grow();
    kit::Value(slot, "Amount", "", 40, kit::palette::kAccent).Width(130);
    RuleInfoPopupAnim& anim = slot.object.Add<RuleInfoPopupAnim>();
    anim.target = slot.object;
    anim.epsY = -84;  // The slide goes up by this less its height: 20 units.
    anim.timer = anim.tempTimer = 1.6f;
    anim.animDuration = 0.25f;
    anim.finished.Bind([popup = Ref<SceneObject>(slot.object), view = Ref<TrafficRulesView>(view)] {
      if (popup) popup->SetActive(false);
      if (view) view->PopupCountControl();
    });
    slot.object.Add<CanvasGroup>();
    slot.object.Add<HideWhilePaused>();
    slot.object.SetActive(false);
    view.popup.push_back(slot.object);
  }
}

/// The small experience popup above the score: crash penalties and the belt.
void AddExperiencePopup(SceneObject& canvas, RuleSystem& rules) {
  kit::Node popup = kit::Panel(canvas, "ExpPopup", kit::Flow::Row, {520, 84});
  popup.Place({0, 1}, {24, -290});
  popup.object.MoveToFirstSibling();  // Under the level's dialogs.
  kit::Node good = kit::Icon(popup, kit::icons::kStar, 40, kit::palette::kGood);
  good.Width(52);
  kit::Node warning = kit::Icon(popup, 0xE002, 40, kit::palette::kDanger);
  warning.Width(52);
  kit::Node text = kit::Value(popup, "Text", "", 30);
  text.Grow();
  kit::Node amount = kit::Value(popup, "Amount", "+25", 30, kit::palette::kGood);
  amount.Width(90);
  rules.ExpPopup = popup.object;
  rules.ExpPopupImage = good.object;
  rules.ExpWarning = warning.object;
  rules.ExpPopupText = text.object.Get<Text>();
  rules.ExpAmount = amount.object;
  popup.object.Add<CanvasGroup>();
  popup.object.Add<HideWhilePaused>();
  popup.object.SetActive(false);
}

}  // namespace

TrafficRulesView& AddTrafficRules(Scene& scene, SceneObject& canvas, bool beltWithTheRace) {
  // Built asleep, so that the manager, the queue and the view find each other when they wake.
  SceneObject& rules = scene.Add("TrafficRules");
  rules.SetActive(false);
  TrafficRuleEventController& queue = rules.Add<TrafficRuleEventController>();
  queue.SeedTable();
  for (const Score& score : kScores) {
    for (TrafficRuleData& row : queue.TrafficRuleDatas) {
      if (row.RuleType != score.type) continue;
      row.IsActive = true;
      row.PassedScoreEarn = score.passed;
      row.FailedScoreLost = score.failed;
    }
  }
  TrafficRulesView& view = rules.Add<TrafficRulesView>();
  TrafficRuleSystemGameManager& manager = rules.Add<TrafficRuleSystemGameManager>();
  // Every decision also counts towards the traffic mode's tasks.
  TrafficRuleInfos& infos = rules.Add<TrafficRuleInfos>();
  manager.RulePassed.Bind([infos = Ref<TrafficRuleInfos>(infos)](TrafficRule& rule) {
    if (infos) infos->TrafficInfoAdd(rule.Type(), 1, 0);
  });
  manager.RuleFailed.Bind([infos = Ref<TrafficRuleInfos>(infos)](TrafficRule& rule) {
    if (infos) infos->TrafficInfoAdd(rule.Type(), 0, 1);
  });
  rules.Add<CrashRule>();
  rules.Add<WrongWayRule>();
  rules.Add<TurnTriggerSystem>();
  rules.Add<SeatBeltRule>().isOTD = beltWithTheRace;
  AddExperiencePopup(canvas, rules.Add<RuleSystem>());
  rules.Add<CityRuleZones>();
  manager.ruleTriggerTemplate = AddRuleDetectorTemplate(rules);
  AddView(canvas, view);
  AddGuideLine(scene);
  rules.SetActive(true);
  return view;
}

}  // namespace zt
