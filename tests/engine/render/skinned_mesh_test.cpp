#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// An upper and a lower bone one metre apart, with one vertex on each bone and one shared at the joint.
class SkinnedMeshTest : public EngineTest {
 protected:
  SkinnedMeshTest() {
    root = &SceneObject::Create("Arm");
    root->SetPosition({5, 0, 0});
    upper = &root->AddChild("Upper", Vec3(0, 2, 0));
    lower = &upper->AddChild("Lower", Vec3(0, -1, 0));
    MeshData data;
    for (Vec3 p : {Vec3(0, 1.5f, 0), Vec3(0, 1, 0), Vec3(0, 0.5f, 0)}) data.vertices.push_back({p, kForward});
    data.submeshes = {{0, 1, 2}};
    auto skin = MakeAsset<SkinnedMesh>();
    skin->mesh = MakeAsset<Mesh>(data);
    skin->weights = {{{0, 0}, 1}, {{0, 1}, 0.5f}, {{1, 1}, 1}};
    skin->bindPoses = SkinnedMeshRenderer::BindPosesOf(*root, {upper, lower});
    renderer = &root->Add<SkinnedMeshRenderer>(skin, Material::VertexColored());
    renderer->bones = {upper, lower};
  }

  Vec3 Bent(int vertex) { return renderer->Bend().Data().vertices.at(vertex).position; }

  Ref<SceneObject> root, upper, lower;
  Ref<SkinnedMeshRenderer> renderer;
};

TEST_F(SkinnedMeshTest, AtRestTheMeshIsUnbentWhereverTheObjectStands) {
  root->SetPosition({-40, 3, 7});
  for (int v = 0; v < 3; ++v) EXPECT_NEAR(Distance(Bent(v), renderer->sharedMesh->mesh->Data().vertices[v].position), 0, 1e-5f);
}

TEST_F(SkinnedMeshTest, VerticesFollowTheirBonesAndTheJointGoesHalfWay) {
  // Bending the elbow by 90 degrees swings the lower vertex forward or back; the upper one stays.
  lower->SetLocalEulerAngles({90, 0, 0});
  EXPECT_NEAR(Distance(Bent(0), Vec3(0, 1.5f, 0)), 0, 1e-5f);
  const Vec3 hand = Bent(2);
  EXPECT_NEAR(hand.y, 1, 1e-4f);
  EXPECT_NEAR(std::abs(hand.z), 0.5f, 1e-4f);
  EXPECT_NEAR(Bent(1).y, 1, 1e-4f) << "the joint sits on both bones' pivot";
  // Moving the whole upper bone moves all three, the shared vertex included.
  lower->SetLocalEulerAngles({});
  upper->SetLocalPosition({0, 3, 0});
  for (int v = 0; v < 3; ++v) EXPECT_NEAR(Bent(v).y, renderer->sharedMesh->mesh->Data().vertices[v].position.y + 1, 1e-4f);
  // A vertex shared half and half moves half as far when only one of its bones moves.
  upper->SetLocalPosition({0, 2, 0});
  lower->SetLocalPosition({0, -1, 2});
  EXPECT_NEAR(Bent(1).z, 1, 1e-4f);
  EXPECT_NEAR(Bent(2).z, 2, 1e-4f);
}

TEST_F(SkinnedMeshTest, AGoneBoneLeavesItsVerticesAtRestAndTheBoundsHoldThePose) {
  lower->SetLocalPosition({0, -1, 0.3f});
  upper->SetLocalPosition({0, 2.2f, 0});
  const Bounds box = renderer->MeshBounds();
  for (int v = 0; v < 3; ++v) EXPECT_TRUE(box.Contains(Bent(v)));
  lower->DestroyNow();
  EXPECT_NEAR(Bent(2).y, 0.5f, 1e-4f);
}

TEST_F(SkinnedMeshTest, DrawingBendsOnceAFrameUpCloseAndEveryOtherFrameFarAway) {
  auto handZ = [&](Vec3 eye) { return renderer->MeshToDraw({eye})->Data().vertices.at(2).position.z; };
  const Vec3 near = root->Position() + Vec3(0, 0, 5), far = root->Position() + Vec3(0, 0, 100);
  for (const Vec3& eye : {near, far}) {
    int fresh = 0;
    for (int frame = 0; frame < 6; ++frame) {
      lower->SetLocalPosition({0, -1, 0.1f * (frame + 1)});
      RunFrames(1);
      const float shown = handZ(eye);
      EXPECT_FLOAT_EQ(handZ(eye), shown) << "a second view of one frame shows the same bending";
      if (std::abs(shown - 0.1f * (frame + 1)) < 1e-4f) ++fresh;
    }
    EXPECT_EQ(fresh, eye == near ? 6 : 3);
  }
}

}  // namespace
}  // namespace zt
