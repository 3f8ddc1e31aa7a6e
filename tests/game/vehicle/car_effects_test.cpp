/*
 * Builds one parked car with mirrors, an exhaust and a blob shadow, and checks that each effect
 * follows the car's state. The tests write speed, pedals, revs and nitro straight into the
 * controller's fields, run a frame or more so that the components react, and then read particle
 * settings, lights, cameras and active flags. The mirror and shadow tests also set up the objects
 * that drive those effects in the game: the registry of the active car, the buttons, the picture
 * on the screen and the trigger gates.
 */
#include "content/cars/car_effects.h"

#include "content/cars/car_catalogue.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particles.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "game/ui/settings/shadow_controller.h"
#include "game/ui/widgets/ui_animations.h"
#include "game/vehicle/kvd_exhaust.h"
#include "game/vehicle/kvd_mirror.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

/// A car whose controller stays off, so that the test sets its engine's state by hand.
class CarEffectsTest : public CarTest {
 protected:
  // AddCar is not used here because it enables the controller and runs it for 2.5 s; left off, it
  // cannot overwrite the speed and inputs that the tests write. The ground comes first so that the
  // car has a road under it.
  CarEffectsTest() {
    AddGround();
    const cars::CarSpec& spec = cars::CarSpecOf("m1");
    SceneObject::Create(spec.id, [&](SceneObject& root) {
      car = &cars::BuildCarRig(root, spec);
      cars::RegisterMirrorPictures();
      cars::AddMirrors(*car->chassis, spec);
      cars::AddExhaust(root, spec);
      cars::AddBlobShadow(root, spec);
    });
    exhaust = car->Object().Find("Exhaust")->Get<KVD_Exhaust>();
    RunFrames();
  }

  KVD_CarControllerV3* car = nullptr;
  Ref<KVD_Exhaust> exhaust;
};

TEST_F(CarEffectsTest, TheExhaustSmokesWhileTheEngineRunsBelow150AndThickensOnTheGas) {
  struct Case {
    bool running;
    float speed, gas;
    bool smoke;
    float rate;
  };
  // Idle and light gas give a rate of 5 and full gas gives 50. The limit itself is excluded: 149.9
  // still smokes, 150 does not. The last row holds the gas down with the engine stopped, so the
  // pedal alone makes no smoke.
  const Case cases[] = {
      {true, 0, 0, true, 5},         {true, 60, 1, true, 50},
      {true, 149.9f, 0.3f, true, 5}, {true, 150, 1, false, 0},  // blown away at speed
      {false, 0, 1, false, 0},
  };
  for (const Case& c : cases) {
    car->engineRunning = c.running;
    car->speed = c.speed;
    car->gasInput = c.gas;
    RunFrames();
    EXPECT_EQ(exhaust->particle->emissionEnabled, c.smoke) << c.speed << " " << c.gas;
    // The rate is compared only while smoke is on; the 0 in the other rows is a filler.
    if (c.smoke) {
      EXPECT_FLOAT_EQ(exhaust->particle->settings.rate, c.rate) << c.speed << " " << c.gas;
    }
  }
}

TEST_F(CarEffectsTest, ReleasingTheGasHighInTheRevsPopsFlamesForHalfASecondAndNitroBurnsBlue) {
  car->engineRunning = true;
  car->engineRPM = 5200;
  // One frame passes with the gas down before it is let go, so that the next frame sees a release
  // and not just an idle pedal.
  car->gasInput = 1;
  RunFrames();
  EXPECT_FALSE(exhaust->flame->emissionEnabled) << "no flame while the gas is down";
  car->gasInput = 0;
  RunFrames();
  EXPECT_TRUE(exhaust->flame->emissionEnabled);
  EXPECT_EQ(exhaust->flame->settings.startColor, exhaust->flameColor);
  EXPECT_TRUE(exhaust->flameLight->Enabled());
  // Outlasts the half-second pop by a tenth; the light has to go out together with the flame.
  RunSeconds(0.6f);
  EXPECT_FALSE(exhaust->flame->emissionEnabled) << "the pop is over";
  EXPECT_FALSE(exhaust->flameLight->Enabled());

  // The gas goes down again and stays down, so this flame cannot be the pop of a release and must
  // come from the nitro.
  car->engineRPM = 3000;
  car->useNos = true;
  car->nosAmount = 50;
  car->boostInput = 2;
  car->gasInput = 1;
  RunFrames();
  EXPECT_TRUE(exhaust->flame->emissionEnabled);
  EXPECT_EQ(exhaust->flame->settings.startColor, exhaust->boostFlameColor);
  // The nitro fields stay set, so the stopped engine alone has to put out the flame.
  car->engineRunning = false;
  RunFrames();
  EXPECT_FALSE(exhaust->flame->emissionEnabled) << "a stopped engine neither smokes nor burns";
  EXPECT_FALSE(exhaust->particle->emissionEnabled);
}

TEST_F(CarEffectsTest, TheFlameGlaresAtAnEyeBehindTheCarOnlyWhileItBurns) {
  SceneObject& eye = SceneObject::Create("Eye");
  eye.SetTag("MainCamera");
  eye.Add<Camera>();
  // Six units behind the car, one up and slightly to the side, where the eye looks along the
  // exhaust from behind.
  eye.SetPosition(car->Object().Position() + Vec3(-0.5f, 1, -6));
  ASSERT_TRUE(exhaust->lensFlare);
  // Full gas without nitro makes smoke but no flame, which shows that the glare depends on the
  // flame and not on the running engine.
  car->engineRunning = true;
  car->gasInput = 1;
  RunFrames(2);
  EXPECT_LE(exhaust->lensFlare->brightness, 0) << "no flame, no glare";
  car->useNos = true;
  car->nosAmount = 50;
  car->boostInput = 2;
  RunFrames(2);
  EXPECT_GT(exhaust->lensFlare->brightness, 0);
  EXPECT_EQ(exhaust->lensFlare->color, exhaust->boostFlameColor);
  // The nitro still burns here, so only the side from which the eye looks can end the glare.
  eye.SetPosition(car->Object().Position() + Vec3(0, 1, 8));
  RunFrames(2);
  EXPECT_LE(exhaust->lensFlare->brightness, 0) << "the pipe points away from an eye in front";
}

TEST_F(CarEffectsTest, TheMirrorButtonStepsThroughFirstSecondBothAndNone) {
  KVD_SceneManager& registry = SceneObject::Create("KVD_SceneManager").Add<KVD_SceneManager>();
  // The buttons are handed no car of their own; the registry names the one whose mirrors they
  // switch.
  registry.activePlayerVehicle = car;
  KVD_MobileButtons& buttons = SceneObject::Create("Canvas").Add<KVD_MobileButtons>();
  RunFrames();
  SceneObject& rear = *car->Object().Find("Chassis/Mirrors/RearView");
  SceneObject& wing = *car->Object().Find("Chassis/Mirrors/WingMirror");
  EXPECT_FALSE(rear.ActiveSelf());
  EXPECT_FALSE(wing.ActiveSelf());
  struct Step {
    bool wing, rear;
  };
  // Four presses go through the whole cycle, and the fifth must land on the wing mirror again,
  // which proves that the index wraps round.
  const Step steps[] = {{true, false}, {false, true}, {true, true}, {false, false}, {true, false}};
  for (const Step& step : steps) {
    // No frame runs between the press and the checks, so the press itself must switch the mirrors.
    buttons.Ayna();
    EXPECT_EQ(wing.ActiveSelf(), step.wing) << buttons.aynaIndex;
    EXPECT_EQ(rear.ActiveSelf(), step.rear) << buttons.aynaIndex;
  }
}

TEST_F(CarEffectsTest, AShownMirrorDrawsMirroredOnlyWhileTheCarIsUnderControlAndTheScreenShowsItThen) {
  SceneObject& rear = *car->Object().Find("Chassis/Mirrors/RearView");
  Camera& camera = rear.Require<Camera>();
  SceneObject& holder = SceneObject::Create("RearMirror");
  SceneObject& frame = holder.AddChild("Frame");
  RawImage& picture = frame.AddChild("Picture").Add<RawImage>();
  // The picture shows the very texture that the mirror's camera draws into; the view is given no
  // camera of its own.
  picture.texture = camera.target;
  MirrorView& view = holder.Add<MirrorView>();
  view.picture = picture;
  view.frame = frame;
  rear.SetActive(true);
  RunFrames(2);
  EXPECT_TRUE(camera.mirrored);
  EXPECT_TRUE(camera.Enabled());
  struct Refresh {
    int quality, interval;
  };
  // The quality level is shared by the whole program, so it is kept here and put back after the
  // loop. The checks inside the loop do not stop the test, so the restore is reached even when one
  // fails.
  const int quality = Quality::Level();
  // Better quality refreshes the mirror more often: the interval falls from 3 to 2 to 1 frame.
  for (const Refresh r : {Refresh{0, 3}, Refresh{2, 2}, Refresh{5, 1}}) {
    Quality::SetLevel(r.quality);
    RunFrames();
    EXPECT_EQ(camera.frameInterval, r.interval) << "quality " << r.quality;
  }
  Quality::SetLevel(quality);
  EXPECT_TRUE(frame.ActiveSelf());
  car->SetCanControl(false);
  RunFrames(2);
  EXPECT_FALSE(camera.Enabled()) << "a car held still, as on the win screen, shows no mirror";
  EXPECT_FALSE(frame.ActiveSelf());
  // Control is given back first, so that only the hidden mirror can be the reason for the hidden
  // frame.
  car->SetCanControl(true);
  rear.SetActive(false);
  RunFrames(2);
  EXPECT_FALSE(frame.ActiveSelf()) << "a hidden mirror leaves no stale picture";
}

TEST_F(CarEffectsTest, TheShadowLiesFlatWhateverTheCarsPitchAndRoll) {
  // Pitch and roll are both non-zero, so a shadow that simply inherited the car's rotation would
  // fail; only the yaw of 70 degrees may remain.
  car->Object().SetRotation(Euler(12, 70, -9));
  RunFrames();
  SceneObject& shadow = *car->Object().Find("groundRay");
  // The sprite's forward axis points down into the road, which leaves its visible face upwards.
  EXPECT_LT(Distance(shadow.Forward(), -kUp), 1e-3f) << "its face looks straight up from the road";
  const float yaw = 70 * kPi / 180;
  // For a yaw of 70 degrees the heading is about (0.94, 0, 0.34), and the sprite's up axis must
  // lie along it.
  EXPECT_LT(Distance(shadow.Up(), Vec3(std::sin(yaw), 0, std::cos(yaw))), 1e-3f) << "its length along the heading";
}

TEST_F(CarEffectsTest, AGateSwitchesTheShadowToTheProjectorAndTheNextGateSwitchesItBack) {
  car->Object().SetTag("Player");
  SceneObject::Create("Registry").Add<KVD_SceneManager>().activePlayerVehicle = car;
  SceneObject& tunnel = SceneObject::Create("Tunnel");
  ShadowController& shadows = tunnel.Add<ShadowController>();
  // Both gates share one controller, so the second pass undoes what the first one did.
  for (float z : {20.0f, 40.0f}) {
    SceneObject& gate = tunnel.AddChild("ShadowGate", Vec3(0, 3, z));
    gate.Add<BoxCollider>(Vec3(12, 6, 1)).SetTrigger(true);
    gate.Add<MakeShadow>().SC = shadows;
  }
  RunFrames(2);
  SceneObject& sprite = *car->Object().Find("groundRay");
  SceneObject& projector = *car->Object().Find("BlobShadowProjector");
  EXPECT_TRUE(sprite.ActiveSelf());
  EXPECT_FALSE(projector.ActiveSelf());

  auto driveTo = [&](float z) {
    // Kinematic, so that neither gravity nor contacts move the car off the positions set here.
    car->Object().Require<Rigidbody>().SetKinematic(true);
    // Steps of 0.25 are shorter than the gate's depth of 1, so the car overlaps the trigger for
    // several frames and cannot jump over it. A second call goes on from where the last one
    // stopped.
    for (float at = car->Object().Position().z; at < z; at += 0.25f) {
      car->Object().SetPosition({0, 0.6f, at});
      RunFrames();
    }
  };
  driveTo(30);
  EXPECT_TRUE(shadows.isEnter);
  EXPECT_TRUE(projector.ActiveSelf()) << "past the first gate the shadow is cast from above";
  EXPECT_FALSE(sprite.ActiveSelf());
  driveTo(50);
  EXPECT_FALSE(shadows.isEnter);
  EXPECT_FALSE(projector.ActiveSelf()) << "past the second gate the ground sprite is back";
  EXPECT_TRUE(sprite.ActiveSelf());

  // Another car leaves the switch alone.
  SceneObject& other = SceneObject::Create("Traffic");
  other.Add<BoxCollider>(Vec3(2, 1.4f, 4));
  other.Add<Rigidbody>().SetKinematic(true);
  // This path crosses the first gate only. Crossing both would switch the shadow twice and hide a
  // wrong reaction.
  for (float at = 15; at < 25; at += 0.25f) {
    other.SetPosition({0, 0.7f, at});
    RunFrames();
  }
  EXPECT_FALSE(shadows.isEnter);
}

}  // namespace
}  // namespace zt
