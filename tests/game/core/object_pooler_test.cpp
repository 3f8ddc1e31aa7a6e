/*
 * Tests a pool of ready-made rows and the mapping from resource kinds to folders. The pool fills
 * itself over the first frames, hands rows out under its own object, and hides the idle ones under
 * a holder. A dry pool makes another row, and returned rows are counted as idle again.
 */
#include "game/core/object_pooler.h"

#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/core/resource_handler.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class ObjectPoolerTest : public EngineTest {
 protected:
  ObjectPoolerTest() {
    Resources::RegisterTemplate("Prefabs/UIElements/FriendRow", [](SceneObject&) {});
    SceneObject::Create("Lists", [&](SceneObject& root) {
      SceneObject& holder = root.AddChild("Holder");
      pooler = root.Add<ObjectPooler>();
      // Two entries share one name, so their sizes add up to 9 in a single pool.
      pooler->pools = {{"FriendRow", 7, holder}, {"FriendRow", 2, holder}};
    });
  }

  Ref<ObjectPooler> pooler;
};

TEST_F(ObjectPoolerTest, APoolHandsOutItsRowsGrowsWhenDryAndTakesThemBack) {
  // The early request gives nothing back but still adds a row, so 7 and 2 and this one make the 10
  // checked below.
  EXPECT_FALSE(pooler->Instantiate("FriendRow")) << "not ready in the first frame";
  RunFrames(3);
  ASSERT_TRUE(pooler->PoolsReady());
  EXPECT_EQ(pooler->IdleCount("FriendRow"), 10) << "both entries, and the row asked for too early";
  std::vector<Ref<SceneObject>> rows;
  // Eleven are taken from ten, so the last one has to be made on the spot. It goes back like the
  // others, and the pool ends up with 11.
  for (int i = 0; i < 11; ++i) rows.push_back(pooler->Instantiate("FriendRow"));
  for (const auto& row : rows) {
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->ActiveInHierarchy());
    // A row in use hangs under the pooler's object and returns to its holder when it is given
    // back.
    EXPECT_EQ(row->Parent()->Name(), "Lists");
  }
  EXPECT_EQ(pooler->IdleCount("FriendRow"), 0);
  for (const auto& row : rows) pooler->RemoveToPool("FriendRow", *row);
  EXPECT_EQ(pooler->IdleCount("FriendRow"), 11);
  EXPECT_EQ(rows[0]->Parent()->Name(), "Holder");
  EXPECT_FALSE(pooler->Instantiate("NoSuchPool"));
}

TEST(ResourceHandlerTest, FoldersAndTheIconShift) {
  EXPECT_EQ(ResourceHandler::PathOf(RT::IconSpr, "0"), "Sprites/AvatarSprites/1");
  EXPECT_EQ(ResourceHandler::PathOf(RT::IconSpr, "-1"), "Sprites/AvatarSprites/0");
  // Icon names are read as numbers and raised by one, so "07" becomes 8 and loses its zero. Other
  // kinds keep their names as given.
  EXPECT_EQ(ResourceHandler::PathOf(RT::IconSpr, "07"), "Sprites/AvatarSprites/8");
  EXPECT_EQ(ResourceHandler::PathOf(RT::ClanIcons, "3"), "Sprites/ClanIconSprites/3");
  EXPECT_EQ(ResourceHandler::PathOf(RT::Audio, "click"), "Audios/click");
  EXPECT_EQ(ResourceHandler::PathOf(RT::UIPrefabs, "Row"), "Prefabs/UIElements/Row");
  EXPECT_EQ(ResourceHandler::PathOf(RT::Rim, "r1"), "Sprites/Workshop/rim/r1");
  EXPECT_THROW(ResourceHandler::CheckIfIcon(RT::IconSpr, "abc"), std::invalid_argument);
  // A missing resource gives an empty result and does not throw.
  EXPECT_FALSE(ResourceHandler::Get<Sprite>(RT::CarSpr, "no such car"));
}

}  // namespace
}  // namespace zt
