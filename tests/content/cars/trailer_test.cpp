#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/trailer_connect.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class TrailerTest : public ContentTest {};

TEST_F(TrailerTest, ATrailerCouplesAndFollows) {
  SceneObject& ground = SceneObject::Create("Ground");
  ground.Add<BoxCollider>(Vec3(2000, 1, 2000), Vec3(0, -0.5f, 0));
  SceneObject& root = Resources::Load<Template>("Cars/m1")->Instantiate(Vec3(0, 0.05f, 0), Quat{});
  KVD_CarControllerV3& car = root.Require<KVD_CarControllerV3>();
  car.SetEnabled(true);
  RunSeconds(1);
  TrailerConnect& hitch = root.Require<TrailerConnect>();
  hitch.ConnectTruckTrailder(1);
  ASSERT_TRUE(hitch.trailerObject);
  RunSeconds(4.5f);
  KVD_TruckTrailer& trailer = hitch.trailerObject->Require<KVD_TruckTrailer>();
  ASSERT_TRUE(trailer.attached);
  const Vec3 start = trailer.Object().Position();
  for (int i = 0; i < 600; ++i) {
    car.gasInput = 1;
    car.steerInput = i > 300 ? 0.3f : 0;
    RunFrames();
  }
  EXPECT_GT(Distance(trailer.Object().Position(), start), 40) << "the trailer stays behind";
  const Vec3 coupling = trailer.Object().TransformPoint(trailer.joint->anchor);
  const Vec3 onCar = root.TransformPoint(trailer.joint->connectedAnchor);
  EXPECT_LT(Distance(coupling, onCar), 0.3f) << "the coupling has come apart";
  EXPECT_GT(trailer.Object().Up().y, 0.9f);
  EXPECT_GT(root.Up().y, 0.9f);
}

}  // namespace
}  // namespace zt
