/*
 * Runs the scene tools on small scenes that the tests build from bare objects, and checks what the
 * tools leave behind: parents, places, renderers, colliders, materials and outline points. The
 * tools keep their findings in their own public fields, so a test fills in the inputs, calls the
 * steps in order and reads the lists between them, as one step works on what the step before
 * gathered. The panel's test takes the same kind of work through one object named by text and
 * compares the sentence each action returns. The outline test compares plain lists of points, two
 * for each line, so nothing has to be drawn.
 */
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "game/world/scene_audit_tools.h"
#include "game/world/scene_layout_tools.h"
#include "game/world/scene_tools_panel.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class SceneToolsTest : public EngineTest {
 protected:
  // Without a parent the model becomes a root object. The material count matters as much as the
  // materials themselves, because several tests tell models apart by it.
  SceneObject& Model(const std::string& name, std::vector<Asset<Material>> materials, SceneObject* parent = nullptr) {
    SceneObject& model = parent ? parent->AddChild(name) : SceneObject::Create(name);
    model.Add<MeshRenderer>(Mesh::Cube(), std::move(materials));
    return model;
  }
};

TEST_F(SceneToolsTest, ModelsDrawnWithTheExamplesMaterialsAreReplacedInPlace) {
  const Asset<Material> brick = Material::Lit(colors::kRed), glass = Material::Lit(colors::kBlue);
  ModelReplaceSystem& tool = SceneObject::Create("Tool").Add<ModelReplaceSystem>();
  tool.exampleModel = Model("Example", {brick, glass});
  // The three candidates differ from the example in one way each: the order of the materials, a
  // missing material, and a second material of another colour. Only a different order still counts
  // as a match.
  SceneObject& same = Model("Same", {glass, brick});
  SceneObject& fewer = Model("Fewer", {brick});
  SceneObject& other = Model("Other", {brick, Material::Lit(colors::kGreen)});
  tool.allModels = {&same, &fewer, &other};
  // The example's materials are gathered first, since GetAllElements then narrows allModels to the
  // models that use them.
  tool.GetRequiredMaterialsFromExample();
  tool.GetAllElements();
  ASSERT_EQ(tool.allModels.size(), 1u);
  EXPECT_EQ(tool.allModels[0], Ref<SceneObject>(&same));

  // The renderer sits on a child, so that AddMeshColliderAllChilds has to reach below the root of
  // the new model to find something to give a collider.
  tool.prefab = MakeTemplate("Lamp", [](SceneObject& root) {
    root.AddChild("Part").Add<MeshRenderer>(Mesh::Cube(), Material::VertexColored());
  });
  tool.localPosition = {0, 2, 0};
  tool.localScale = Vec3(0.5f);
  tool.ReplaceModels();
  ASSERT_EQ(tool.newModels.size(), 1u);
  // The replacement hangs under the old model, which is why the old object stays and just its
  // renderer is switched off. localPosition is therefore an offset from the old model.
  EXPECT_EQ(tool.newModels[0]->Parent(), Ref<SceneObject>(&same));
  EXPECT_EQ(tool.newModels[0]->LocalPosition(), Vec3(0, 2, 0));
  EXPECT_FALSE(same.Get<MeshRenderer>()->Enabled()) << "the old model no longer draws";
  tool.AddMeshColliderAllChilds();
  EXPECT_TRUE(tool.newModels[0]->Find("Part")->Get<MeshCollider>());
  // The new scale replaces the old one and isn't multiplied into it: 0.5 followed by 2 gives 2,
  // not 1.
  tool.localScale = Vec3(2);
  tool.ReSizeNewModels();
  EXPECT_EQ(tool.newModels[0]->LocalScale(), Vec3(2));
}

TEST_F(SceneToolsTest, LayoutHelpersRegroupAndGroundObjects) {
  // The road finder gathers the layer whose number is the mask's value, keeping world places.
  SceneObject& road = SceneObject::Create("Road");
  road.SetLayer(11);
  road.SetPosition({5, 0, 5});
  SceneObject::Create("Other").SetLayer(12);
  roadfinder& finder = SceneObject::Create("Roads").Add<roadfinder>();
  finder.Layer = 11;
  finder.MoveObjectUnderMe();
  EXPECT_EQ(road.Parent(), Ref<SceneObject>(&finder.Object()));
  EXPECT_EQ(road.Position(), Vec3(5, 0, 5));

  // The optimiser lifts objects to their grandparents and hides, then removes, the emptied parents.
  SceneObject& group = SceneObject::Create("Group");
  // The reference is to the inner object, "Mesh". "Box" is the parent that is emptied when the
  // mesh moves up to "Group".
  SceneObject& box = group.AddChild("Box").AddChild("Mesh");
  ModelsOptimizer& optimizer = group.Add<ModelsOptimizer>();
  optimizer.allObjects = {&box};
  optimizer.ChangeObjectPositions();
  EXPECT_EQ(box.Parent(), Ref<SceneObject>(&group));
  // The parents are remembered when the objects are lifted, as "Box" can no longer be reached from
  // the mesh. Lifting has to come first, or the mesh would be destroyed along with its parent.
  optimizer.CloseParents();
  EXPECT_FALSE(optimizer.parents.at(0)->ActiveSelf());
  optimizer.DestroyParents();
  EXPECT_FALSE(group.Find("Box"));

  // Grounding drops onto the first solid below; a miss leaves the object a metre higher.
  SceneObject& ground = SceneObject::Create("Ground");
  // The box is one metre thick and centred half a metre down, so its top lies at height 0 and it
  // reaches 10 metres to each side.
  ground.Add<BoxCollider>(Vec3(20, 1, 20), Vec3(0, -0.5f, 0));
  SceneObject& props = SceneObject::Create("Props");
  SceneObject& bench = props.AddChild("Bench");
  bench.SetPosition({0, 3, 0});
  MoveToGround& drop = bench.Add<MoveToGround>();
  // The offset is added to the point that was hit: 0 + 0.1 gives the bench's height.
  drop.Ofset = {0, 0.1f, 0};
  RunFrames(1);
  drop.SetPositionToGround();
  EXPECT_NEAR(bench.Position().y, 0.1f, 1e-3f);
  // At x = 100 the bench is far past the ground's edge at 10. It goes from 3 to 4, without the
  // offset of 0.1, which belongs to a hit.
  bench.SetPosition({100, 3, 0});
  drop.SetPositionToGround();
  EXPECT_NEAR(bench.Position().y, 4, 1e-3f);
  // The remover sits on the parent and takes the helper off the child.
  props.Add<MoveToGroundRemover>().MoveToGroundRemoverMethod();
  EXPECT_FALSE(bench.Get<MoveToGround>());
}

TEST_F(SceneToolsTest, AuditsFindALayerThePicturesShownAndThePaperTrees) {
  SceneObject& a = SceneObject::Create("A");
  a.SetLayer(11);
  // The child has the layer too, so a result of 2 shows that the search goes below root objects.
  a.AddChild("B").SetLayer(11);
  FinddAllObjectInHierarchy& finder = SceneObject::Create("Finder").Add<FinddAllObjectInHierarchy>();
  finder.layerInt = 11;
  EXPECT_EQ(finder.FindLayer().size(), 2u);

  auto sprite = MakeAsset<Sprite>();
  sprite->name = "frame";
  SceneObject& panel = SceneObject::Create("Panel");
  panel.AddChild("Icon").Add<Image>().sprite = sprite;
  panel.Add<Image>();  // Shows no picture.
  // No method is called on this audit: running a frame is enough to fill its count and lists.
  HierarchyImageControl& pictures = SceneObject::Create("Pictures").Add<HierarchyImageControl>();
  RunFrames(1);
  ASSERT_EQ(pictures.count, 1);
  EXPECT_EQ(pictures.imgInfo.at(0).parentName, "Panel");
  EXPECT_EQ(pictures.imgInfo.at(0).textureName, "frame");
  EXPECT_EQ(pictures.imgInfoDictSort.size(), 1u);

  const Asset<Material> paper = Material::Lit(colors::kGreen);
  paper->name = "arbol_2_fino_claro";
  SceneObject& trees = SceneObject::Create("Trees");
  // The named material is used once by the first tree, twice by the second and not at all by the
  // third. One of the three may count as a paper tree.
  Model("Paper", {paper}, &trees);
  Model("TwoSided", {paper, paper}, &trees);
  Model("Real", {Material::Lit(colors::kGreen)}, &trees);
  TreesChangeUtil& swap = trees.Add<TreesChangeUtil>();
  swap.treesParent = trees;
  swap.tree = MakeTemplate("Tree", [](SceneObject&) {});
  // GetPaperTrees chooses among the trees that GetAllTrees collected, and CreateTrees then makes
  // one new tree for each paper tree.
  swap.GetAllTrees();
  swap.GetPaperTrees();
  ASSERT_EQ(swap.paperTrees.size(), 1u);
  swap.CreateTrees();
  ASSERT_EQ(swap.newTrees.size(), 1u);
  EXPECT_EQ(swap.newTrees[0]->LocalPosition(), Vec3(0.27f, -0.38f, 0));
  swap.RemoveMatFromTrees();
  // The renderer itself stays on the old tree; it is left with no materials to draw with.
  EXPECT_EQ(swap.paperTrees[0]->Get<Renderer>()->MaterialCount(), 0);
}

TEST_F(SceneToolsTest, ThePanelsRowsWorkOnTheNamedObjectAndSayWhatTheyDid) {
  SceneObject& ground = SceneObject::Create("Ground");
  ground.Add<BoxCollider>(Vec3(20, 1, 20), Vec3(0, -0.5f, 0));
  SceneObject& props = SceneObject::Create("Props");
  // The bench stands over the ground and the bin far beside it, which gives the panel one hit and
  // one miss to report.
  props.AddChild("Bench").SetPosition({0, 3, 0});
  props.AddChild("Bin").SetPosition({100, 3, 0});
  const Asset<Material> brick = Material::Lit(colors::kRed);
  Model("House", {brick});
  Model("Shed", {brick});
  // Two bricks don't match the single brick of "House". The replacement counts "House" itself and
  // "Shed", hence the 2 in the expected sentence.
  Model("Tower", {brick, brick});
  Resources::RegisterTemplate("Prefabs/Test/Sign", [](SceneObject&) {});
  SceneToolsPanel& panel = SceneObject::Create("Panel").Add<SceneToolsPanel>();
  RunFrames(1);

  using Tool = std::string (SceneToolsPanel::*)();
  struct Case {
    const char* target;
    const char* templatePath;
    Tool tool;
    const char* says;
  };
  const Case cases[] = {
      {"", "", &SceneToolsPanel::SetOnGround, "name an object first"},
      {"Nowhere", "", &SceneToolsPanel::LiftOutOfParent, "no object named \"Nowhere\""},
      {"Props", "", &SceneToolsPanel::SetOnGround, "1 set on the ground, 1 found nothing below"},
      {"House", "Prefabs/Test/None", &SceneToolsPanel::ReplaceModels, "no template \"Prefabs/Test/None\""},
      {"House", "Prefabs/Test/Sign", &SceneToolsPanel::ReplaceModels, "2 models drawn like House got a Sign"},
      {"Props", "", &SceneToolsPanel::ShareSkeleton, "Props holds 0 skinned meshes; it takes two"},
      {"", "", &SceneToolsPanel::CarMaterialSlots, "no car: name one, or drive one"},
      {"", "", &SceneToolsPanel::ToggleOutlines, "no outlines"},
  };
  // The rows share one panel and one scene, so what a row changes is still there for the rows
  // after it and for the checks below the loop.
  for (const Case& c : cases) {
    panel.target = c.target;
    panel.templatePath = c.templatePath;
    EXPECT_EQ((panel.*c.tool)(), c.says) << c.target;
  }
  EXPECT_NEAR(props.Find("Bench")->Position().y, 0, 1e-3f);
  // Inactive objects are searched as well, so a helper left on a hidden object would be found.
  EXPECT_TRUE(props.GetAllInChildren<MoveToGround>(Inactive::Include).empty()) << "the helpers are taken off again";
}

TEST_F(SceneToolsTest, AMarkersOutlineStandsAtItsObjectTurnedAndScaledByItsSettings) {
  // One triangle along +x, drawn a metre up, turned a quarter to the left (+x becomes +z) at a quarter scale.
  MeshBuilder shape;
  shape.Triangle({0, 0, 0}, {8, 0, 0}, {0, 0, 4});
  SceneObject& point = SceneObject::Create("Point");
  point.SetPosition({10, 0, 0});
  // The object's scale of 4 cancels the marker's quarter: the corner at 8 along the mesh's x ends
  // 8 * 0.25 * 4 = 8 metres along z. The lift stays one metre.
  point.SetLocalScale(Vec3(4));
  GizmoAdderByMesh& marker = point.Add<GizmoAdderByMesh>();
  marker.gizmoMesh = shape.Build("Shape");
  const std::vector<Vec3> edges = GizmoOutlines::Edges(marker);
  // Three edges with two ends each.
  ASSERT_EQ(edges.size(), 6u);
  auto near = [](Vec3 a, Vec3 b) { return Distance(a, b) < 1e-3f; };
  EXPECT_TRUE(near(edges[0], {10, 1, 0}));
  EXPECT_TRUE(near(edges[1], {10, 1, 8})) << "the mesh's +x points along the object's forward";
  GizmoAdderByGameObject& byObject = point.Add<GizmoAdderByGameObject>();
  EXPECT_TRUE(GizmoOutlines::Edges(byObject).empty()) << "no object, no outline";
  byObject.gizmoGO = &SceneObject::Create("Shape");
  byObject.gizmoGO->Add<MeshRenderer>(marker.gizmoMesh, Material::Lit());
  EXPECT_EQ(GizmoOutlines::Edges(byObject).size(), 6u);

  SceneObject& probeObject = SceneObject::Create("Probe");
  ReflectionProbeGizmos& box = probeObject.Add<ReflectionProbeGizmos>();
  EXPECT_TRUE(box.Edges().empty()) << "no probe, no box";
  probeObject.Add<ReflectionProbe>().size = {2, 4, 6};
  const std::vector<Vec3> lines = box.Edges();
  // A box has 12 edges, so 24 ends. Their common bounds give the probe's size whatever order the
  // edges come in.
  ASSERT_EQ(lines.size(), 24u);
  Bounds reach;
  for (Vec3 p : lines) reach.Include(p);
  EXPECT_EQ(reach.Size(), Vec3(2, 4, 6));
}

}  // namespace
}  // namespace zt
