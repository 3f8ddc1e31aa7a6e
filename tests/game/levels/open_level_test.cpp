/*
 * Drives OpenLevel through the two stored values "IsFreeMode" and "loadingLevel" and reads the
 * results back from the scene objects it has changed. Both values must be stored before the
 * component becomes active. The free ride fixture stores them in its constructor, ahead of a scene
 * load, while the level cases store them before they switch on a hand-built object. The picture is
 * looked up again after a load, since a new scene brings its own.
 */
#include "game/levels/open_level.h"
#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/data/orvane_prefs.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A free ride on a map whose picture the opener lays out, and on one it has no placement for.
class FreeRideTest : public EngineTest {
 protected:
  FreeRideTest() {
    Resources::RegisterTemplate("Prefabs/LevelPrefabs/tila_day", [](SceneObject&) {});
    Resources::Register<Sprite>("Sprites/MinimapSprites/tila", [] {
      return Sprite::Painted(8, 8, [](Painter&) {}, "tila");
    });
    for (const char* map : {"TilaMap", "OtherMap"}) {
      // One builder serves both maps, so the two scenes differ in nothing but their name. The
      // dictionary has the key "TilaMap" alone, which makes "OtherMap" the case without a
      // placement.
      Scenes::Register(map, [](Scene& scene) {
        SceneObject& holder = scene.Add("Minimap");
        holder.SetLocalPosition({5, 0, 5});
        SpriteRenderer& picture = holder.Add<SpriteRenderer>();
        OpenLevel& open = scene.Add("OpenLevel").Add<OpenLevel>();
        open.minimap = picture;
        open.stringMapTransformDict.SetData(
            {"TilaMap"}, {{.pos = {1, 2, 3}, .localScale = Vec3(4), .rot = Euler(0, 90, 0), .spriteName = "tila"}});
      });
    }
    OrvanePrefs::SetInt("IsFreeMode", 1);
    OrvanePrefs::SetString("loadingLevel", "tila_day");
  }

  Ref<SpriteRenderer> Picture() { return FindComponent<SpriteRenderer>(); }
};

TEST_F(FreeRideTest, TheMapsPictureTakesItsPlacementAndAMapWithoutOneKeepsTheScenes) {
  Scenes::Load("TilaMap");
  RunFrames(2);
  ASSERT_TRUE(Picture());
  EXPECT_EQ(Picture()->Object().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(Picture()->Object().LocalScale(), Vec3(4));
  EXPECT_NEAR(Picture()->Object().EulerAngles().y, 90, 0.01f);
  ASSERT_TRUE(Picture()->sprite);
  EXPECT_EQ(Picture()->sprite->name, "tila");

  Scenes::Load("OtherMap");
  RunFrames(2);
  // These are the builder's own values: the holder's position of (5, 0, 5) and a renderer that was
  // never given a sprite.
  EXPECT_EQ(Picture()->Object().LocalPosition(), Vec3(5, 0, 5));
  EXPECT_FALSE(Picture()->sprite);
}

class LevelOpening : public EngineTest {};

TEST_F(LevelOpening, TheCrashCountShowsOnlyForLevelsThatCountCrashes) {
  const std::pair<const char*, bool> cases[] = {{"pa1", true}, {"cd3", true}, {"ta2", false}, {"rl1", false}};
  for (const auto& [level, shown] : cases) {
    SCOPED_TRACE(level);
    OrvanePrefs::SetInt("IsFreeMode", 0);
    OrvanePrefs::SetString("loadingLevel", level);
    SceneObject& holder = SceneObject::Create("Level");
    // The holder stays inactive until lifeObject is set, so the component finds the field filled
    // when it is switched on.
    holder.SetActive(false);
    OpenLevel& open = holder.Add<OpenLevel>();
    open.lifeObject = holder.AddChild("Life");
    holder.SetActive(true);
    EXPECT_EQ(open.lifeObject->ActiveSelf(), shown);
    holder.Destroy();
  }
}

}  // namespace
}  // namespace zt
