#include "game/missions/scheduler/mission_navigation.h"

#include <cmath>

#include "engine/application.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/missions/scheduler/driver_mission_npc_loader.h"
#include "game/missions/scheduler/target_indicator.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/world/sky_and_tunnels.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A pool of two indicators on a screen-sized canvas, filmed by a camera at the origin looking along +z.
class TargetIndicatorTest : public EngineTest {
 protected:
  TargetIndicatorTest() {
    // The edge's inset is 200 canvas units: a screen as small as another test may have left would have none.
    Screen::SetSize(1280, 720);
    SceneObject& lens = Scenes::Active().Add("Camera");
    camera = lens.Add<Camera>();
    Scenes::Active().Add("KVD_SceneManager").Add<KVD_SceneManager>().mainCamera = camera;
    SceneObject& canvas = Scenes::Active().Add("Canvas");
    canvasRect = canvas.Add<RectTransform>();
    canvasRect->SetSize(Screen::Size());
    manager = canvas.Add<TargetIndicatorManager>();
    for (int i = 0; i < 2; ++i) {
      SceneObject& slot = canvas.AddChild("Indicator" + std::to_string(i));
      TargetIndicator& indicator = slot.Add<TargetIndicator>();
      SceneObject& arrow = slot.AddChild("Arrow");
      indicator.rectTransform = arrow.Add<RectTransform>();
      indicator.distanceText = arrow.AddChild("Distance").Add<Text>();
      indicator.canvasRect = canvasRect;
      arrow.SetActive(false);
      manager->indicators.push_back({&indicator, {}});
    }
  }

  TargetIndicator& First() { return *manager->indicators.at(0).indicator; }
  SceneObject& Target(Vec3 at) {
    SceneObject& target = Scenes::Active().Add("Target");
    target.SetPosition(at);
    return target;
  }

  Ref<Camera> camera;
  Ref<RectTransform> canvasRect;
  Ref<TargetIndicatorManager> manager;
};

TEST_F(TargetIndicatorTest, ThePoolHandsOutIndicatorsInOrderAndFreesTheFirstFollowerOfATarget) {
  SceneObject& shop = Target({0, 0, 50});
  SceneObject& other = Target({0, 0, 60});
  manager->AddTarget(shop);
  manager->AddTarget(shop);
  manager->AddTarget(other);  // The pool is full: nothing, and no error.
  EXPECT_EQ(manager->indicators[0].Target.Get(), &shop);
  EXPECT_EQ(manager->indicators[1].Target.Get(), &shop);
  manager->RemoveTarget(shop);
  EXPECT_FALSE(manager->indicators[0].Target);
  EXPECT_FALSE(manager->indicators[0].indicator->isActive);
  EXPECT_EQ(manager->indicators[1].Target.Get(), &shop);
  manager->RemoveTarget(other);  // Followed by none: nothing.
  EXPECT_EQ(manager->indicators[1].Target.Get(), &shop);
}

TEST_F(TargetIndicatorTest, AnIndicatorHidesWhileItsTargetIsInSightAndPointsFromTheEdgeOtherwise) {
  const Vec2 screen = Screen::Size();
  const Vec2 middle = screen / 2.0f;
  const Vec2 inset = middle - Vec2(First().OutOfSightOffset);
  struct Case {
    const char* where;
    Vec3 at;
    bool shown;
    bool behind;  ///< Its screen point is negated, all three components, before the edge placement.
  };
  const Case cases[] = {
      {"ahead", {0, 0, 50}, false, false},
      {"ahead, right of the view", {60, 0, 20}, true, false},
      {"ahead, below the view", {0, -40, 10}, true, false},
      {"behind", {10, -5, -50}, true, true},
  };
  for (const Case& c : cases) {
    SceneObject& target = Target(c.at);
    manager->AddTarget(target);
    RunFrames(1);
    SceneObject& arrow = First().rectTransform->Object();
    EXPECT_EQ(arrow.ActiveSelf(), c.shown) << c.where;
    if (c.shown) {
      const Vec3 s = camera->WorldToScreen(c.at);
      const Vec2 folded = c.behind ? -Vec2(s) : Vec2(s);
      const Vec2 p = Vec2(arrow.Position()) - middle;
      // On the border inset from the screen's edge, on the ray from the middle toward the folded point.
      EXPECT_NEAR(std::max(std::abs(p.x) / inset.x, std::abs(p.y) / inset.y), 1, 1e-3f) << c.where;
      const Vec2 toward = Normalized(folded - middle);
      EXPECT_NEAR(Dot(Normalized(p), toward), 1, 1e-3f) << c.where;
      // Its up points along that ray: the angle is positive to the left of up.
      const float expected = std::atan2(-toward.x, toward.y) * 180 / kPi;
      EXPECT_NEAR(std::remainder(arrow.EulerAngles().z - expected, 360.0f), 0, 0.5f) << c.where;
    }
    manager->RemoveTarget(target);
    target.Destroy();
  }
}

/// A piece of the driving screen that takes a touch, as a pedal does.
class Pedal : public Component, public PointerDownHandler {
 public:
  void OnPointerDown(PointerEvent&) override {}
};

// Where the edge would put the indicator over a control, or over the minimap, it moves to the nearest point where it
// covers neither, along the border or further in, and still points the target's way. A hidden control, and a touch
// area over the whole screen such as the camera's drag pad, are not kept clear of.
TEST_F(TargetIndicatorTest, AtTheEdgeAnIndicatorKeepsClearOfTheShownControlsAndStillPointsTheTargetsWay) {
  const Vec2 screen = Screen::Size();
  const Vec2 inset = screen / 2.0f - Vec2(First().OutOfSightOffset);
  constexpr float kFootprint = 40;
  SceneObject& hud = Scenes::Active().Add("Hud");
  auto piece = [&](const char* name, Vec2 size, bool touch) -> SceneObject& {
    SceneObject& object = hud.AddChild(name);
    object.Add<RectTransform>().SetSize(size);
    if (touch) object.Add<Pedal>();
    object.SetActive(false);
    return object;
  };
  struct Case {
    SceneObject& piece;
    Vec2 moved;  ///< From where it stands with nothing in the way, either way along the border.
  };
  // A low wide pedal on the bottom border: up past its top is nearer than round its side. A tall narrow minimap: round
  // its side is nearer.
  const Case cases[] = {{piece("Pedal", {200, 120}, true), {0, 60 + kFootprint}},
                        {piece("MiniMap", {120, 400}, false), {60 + kFootprint, 0}}};
  SceneObject& dragPad = piece("DragPad", screen, true);
  First().controlRoots = {&hud};
  First().keepClearOf = {&cases[1].piece.Require<RectTransform>()};
  First().footprint = kFootprint;

  // Ahead and below the view: at the middle of the bottom border while nothing is in the way.
  SceneObject& target = Target({0, -40, 10});
  manager->AddTarget(target);
  RunFrames(1);
  SceneObject& arrow = First().rectTransform->Object();
  const Vec2 free(arrow.Position());
  const float turn = arrow.EulerAngles().z;
  ASSERT_NEAR(free.x, screen.x / 2, 1);
  ASSERT_NEAR(free.y, screen.y / 2 - inset.y, 1);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece.Name());
    c.piece.SetPosition(Vec3(free, 0));
    c.piece.SetActive(true);
    RunFrames(1);
    const Vec2 p(arrow.Position());
    EXPECT_NEAR(std::abs(p.x - free.x), c.moved.x, kFootprint / 8);
    EXPECT_NEAR(p.y - free.y, c.moved.y, kFootprint / 8);
    const Rect covered = c.piece.Require<RectTransform>().ScreenRect();
    const Vec2 nearest = glm::clamp(p, covered.Min(), covered.Max());
    EXPECT_GE(Distance(p, nearest), kFootprint - 1e-2f) << "it covers the piece";
    EXPECT_NEAR(std::remainder(arrow.EulerAngles().z - turn, 360.0f), 0, 0.01f) << "it points elsewhere";
    c.piece.SetActive(false);
  }

  dragPad.SetPosition(Vec3(screen / 2.0f, 0));
  dragPad.SetActive(true);
  RunFrames(1);
  EXPECT_NEAR(Distance(Vec2(arrow.Position()), free), 0, 1e-2f) << "a hidden piece or the drag pad moved it";
}

TEST_F(TargetIndicatorTest, ATargetOnTheRightBorderOfTheScreenIsInSight) {
  // Aim the target so that it projects exactly onto the right border.
  const Vec3 border = camera->ScreenToWorld(Vec3(Screen::Size().x, Screen::Size().y / 2, 50));
  SceneObject& target = Target(border);
  ASSERT_NEAR(camera->WorldToScreen(border).x, Screen::Size().x, 1e-2f);
  target.SetPosition(border - Vec3(1e-3f, 0, 0));
  manager->AddTarget(target);
  RunFrames(1);
  EXPECT_FALSE(First().rectTransform->Object().ActiveSelf());
}

TEST_F(TargetIndicatorTest, TheDistanceReadsInWholeUnitsAndBeyond101TheIndicatorLetsGo) {
  SceneObject& target = Target({0, 0, 101.9f});
  manager->AddTarget(target);
  RunFrames(1);
  EXPECT_EQ(First().distanceText->text, "101");
  EXPECT_TRUE(First().isActive);
  target.SetPosition({0, 0, 102});
  RunFrames(1);
  EXPECT_FALSE(First().isActive);
  EXPECT_FALSE(manager->indicators[0].Target);
}

TEST_F(TargetIndicatorTest, ATargetThatGoesInactiveIsLetGo) {
  SceneObject& target = Target({0, 0, 50});
  manager->AddTarget(target);
  RunFrames(1);
  target.SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(manager->indicators[0].Target);
}

class MissionNavigationTest : public EngineTest {};

TEST_F(MissionNavigationTest, TheMarkerRisesWithTheCarsFlatDistanceUnclamped) {
  struct Case {
    float distance;
    float height;
  };
  for (const Case c : {Case{1, 2.5f}, Case{100, 10}, Case{199, 17.5f}, Case{0.5f, 2.5f - 7.5f * 0.5f / 99}}) {
    SceneObject& place = Scenes::Active().Add("Place");
    MissionNavigationSystem& navigation = place.Add<MissionNavigationSystem>();
    SceneObject& marker = place.AddChild("Marker");
    navigation.obj1 = &marker;
    navigation.isLocalPos = false;
    SceneObject& car = Scenes::Active().Add("Car");
    car.SetPosition({c.distance, 30, 0});  // Its height does not count.
    navigation.TriggerEnter(car);
    RunFrames(1);
    EXPECT_NEAR(marker.Position().y, c.height, 1e-3f) << c.distance;
    place.Destroy();
    car.Destroy();
  }
}

/// A tunnel and a trigger in it, set off by the player's car.
class TunnelTriggerTest : public EngineTest {
 protected:
  TunnelTriggerTest() {
    tunnel = Scenes::Active().Add("Tunnel").Add<ChangeColorInTunnel>();
    trigger = Scenes::Active().Add("Zone").Add<TunnelTrigger>();
    trigger->tunnel = tunnel;
    SceneObject& car = Scenes::Active().Add("Car");
    car.SetTag("Player");
    body = car.Add<BoxCollider>(Vec3(2, 1, 4));
  }

  Ref<ChangeColorInTunnel> tunnel;
  Ref<TunnelTrigger> trigger;
  Ref<BoxCollider> body;
};

TEST_F(TunnelTriggerTest, TheLocalCarIsReportedOncePerStayAndTheResetArmsTheNextEntry) {
  trigger->OnTriggerStay(*body);
  trigger->OnTriggerStay(*body);
  EXPECT_EQ(tunnel->triggerObjects.size(), 1u);
  EXPECT_TRUE(tunnel->tunnelState);
  trigger->OnTriggerExit(*body);
  EXPECT_TRUE(tunnel->triggerObjects.empty());
  EXPECT_FALSE(tunnel->tunnelState);
  trigger->OnTriggerExit(*body);  // Not armed for an exit: nothing.
  EXPECT_TRUE(trigger->isTrigger);

  trigger->OnTriggerStay(*body);
  trigger->ResetNPC();
  EXPECT_TRUE(trigger->isTrigger);
  EXPECT_FALSE(trigger->isTriggerExit);
}

TEST_F(TunnelTriggerTest, AnotherCarSetsNothingOff) {
  SceneObject& traffic = Scenes::Active().Add("Traffic");
  BoxCollider& other = traffic.Add<BoxCollider>(Vec3(2, 1, 4));
  trigger->OnTriggerStay(other);
  EXPECT_TRUE(tunnel->triggerObjects.empty());
}

/// A start area whose slot loads a walker's figure each time it is shown.
class FigureLoaderTest : public EngineTest {
 protected:
  FigureLoaderTest() {
    Resources::RegisterTemplate("Prefabs/AIThings/man_test", [](SceneObject& root) {
      root.AddChild("Body");
      root.Add<Animator>().states.push_back({"Walk", 1, true, {}, {}});
    });
    root = Scenes::Active().Add("Mission");
    root->SetActive(false);
    start = root->AddChild("Start");
    SceneObject& slot = start->AddChild("Figure", Vec3(2, 5, 1), Quat{});
    loader = slot.Add<DriverMissionNPCLoader>();
    loader->loaderName = "man_test";
    loader->anim = "Idle";
  }

  void Show() {
    root->SetActive(true);
    RunFrames(2);
  }

  Ref<SceneObject> root, start;
  Ref<DriverMissionNPCLoader> loader;
};

TEST_F(FigureLoaderTest, EachShowingLoadsAFigureOnTheSlotAndEachHidingDestroysIt) {
  loader->isSecondNPC = true;
  Show();
  ASSERT_TRUE(loader->figure);
  const Ref<SceneObject> first = loader->figure;
  EXPECT_EQ(first->Parent().Get(), &loader->Object());
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_TRUE(first->Get<Animator>()->GetBool("Idle"));
  EXPECT_EQ(loader->Object().LocalPosition(), Vec3(2, 0, 1)) << "stood on the ground";
  EXPECT_EQ(loader->Object().Parent().Get(), start.Get()) << "a second figure keeps its place";

  start->SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(first);
  start->SetActive(true);
  RunFrames(2);
  EXPECT_TRUE(loader->figure);
  // The walkers of the pavements load the same template: it stays as they need it.
  EXPECT_TRUE(Resources::Load<Template>("Prefabs/AIThings/man_test")->Instantiate().ActiveSelf());
}

TEST_F(FigureLoaderTest, AFirstFigureMovesUpToTheMissionOnceAndStaysThere) {
  Show();
  EXPECT_EQ(loader->Object().Parent().Get(), root.Get());
  root->SetActive(false);
  root->SetActive(true);
  RunFrames(2);
  EXPECT_EQ(loader->Object().Parent().Get(), root.Get());
  EXPECT_TRUE(loader->figure);
}

/// The men of every mission place, shown or hidden, talk from their next showing; women and animals keep their flag.
TEST_F(FigureLoaderTest, TheMaleAnimationGoesToEveryManAndOnlyToMenFromTheirNextLoad) {
  Resources::RegisterTemplate("Prefabs/AIThings/woman_test", [](SceneObject& root) { root.Add<Animator>(); });
  SceneObject& other = Scenes::Active().Add("OtherMission");
  DriverMissionNPCLoader& woman = other.AddChild("Woman").Add<DriverMissionNPCLoader>();
  woman.loaderName = "woman_test";
  woman.anim = "Idle";
  Show();
  SceneObject& console = Scenes::Active().Add("Figures");
  DriverMissionNPCAnimations& animations = console.Add<DriverMissionNPCAnimations>();
  root->SetActive(false);  // The man's mission hidden: he is found all the same.
  animations.GetLoaders();
  EXPECT_EQ(animations.npcLoaders.size(), 2u);
  animations.SetMaleAnimations();
  EXPECT_EQ(loader->anim, "Talking");
  EXPECT_EQ(woman.anim, "Idle");
  Show();
  ASSERT_TRUE(loader->figure);
  EXPECT_TRUE(loader->figure->Get<Animator>()->GetBool("Talking"));
}

}  // namespace
}  // namespace zt
