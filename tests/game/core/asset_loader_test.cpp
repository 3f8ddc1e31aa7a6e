/*
 * Checks that an asset loader puts a named sprite on the Image or SpriteRenderer of its own object
 * when enabled, and takes it off the Image when disabled. The fixture registers two small sprite
 * folders, and each test builds a loader with the asset type and info it needs.
 */
#include "engine/render/sprite_renderer.h"
#include "game/core/asset_loader.h"

#include "engine/base/color.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class AssetLoaderTest : public EngineTest {
 protected:
  AssetLoaderTest() {
    // The painter draws nothing, since the tests look only at a sprite's name.
    Resources::RegisterFolder<Sprite>("Sprites/Common", {"CityDayLock"}, [](const std::string& name) {
      return Sprite::Painted(
          8, 8, [](Painter&) {}, name);
    });
    Resources::RegisterFolder<Sprite>("Sprites/CarSprites", {"m1"}, [](const std::string& name) {
      return Sprite::Painted(
          8, 8, [](Painter&) {}, name);
    });
  }

  AssetLoader& Loader(RT type, std::shared_ptr<BaseAssetInfo> info, bool image) {
    AssetLoader* made = nullptr;
    SceneObject::Create("Row", [&](SceneObject& o) {
      if (image) {
        o.Add<Image>();
      } else {
        o.Add<SpriteRenderer>();
      }
      // The fields are set inside the callback, before the object wakes, because the loader reads
      // them on enable. The tests can therefore check the result without running a frame.
      made = &o.Add<AssetLoader>();
      made->assetType = type;
      made->assetInfo = std::move(info);
    });
    return *made;
  }
};

TEST_F(AssetLoaderTest, PicturesLoadOnEnableTintedOrWhiteAndGoOnDisable) {
  AssetLoader& red = Loader(RT::CommonSpr, std::make_shared<ImageAssetInfo>("CityDayLock", colors::kRed), true);
  const Ref<Image> image = red.Get<Image>();
  EXPECT_TRUE(red.allFinished);
  EXPECT_EQ(image->sprite->name, "CityDayLock");
  EXPECT_EQ(image->color, colors::kRed);
  red.Object().SetActive(false);
  EXPECT_FALSE(image->sprite);
  // Disabling also replaces the red tint with black.
  EXPECT_EQ(image->color, colors::kBlack);
  red.Object().SetActive(true);
  EXPECT_TRUE(image->sprite);

  // Plain AssetInfo carries no colour, so the sprite is shown in white.
  AssetLoader& car = Loader(RT::CarSpr, std::make_shared<AssetInfo>("m1"), false);
  EXPECT_EQ(car.Get<SpriteRenderer>()->sprite->name, "m1");
  EXPECT_EQ(car.Get<SpriteRenderer>()->color, colors::kWhite);
}

TEST_F(AssetLoaderTest, AMissingAssetOrImageIsNoFailure) {
  AssetLoader& missing = Loader(RT::CommonSpr, std::make_shared<AssetInfo>("nothing"), true);
  EXPECT_FALSE(missing.Get<Image>()->sprite);
  // There is no Image on this object, yet the loader still reports that it has finished.
  AssetLoader& noImage = Loader(RT::BadgeSpr, std::make_shared<AssetInfo>("b1"), false);
  EXPECT_TRUE(noImage.allFinished);
}

}  // namespace
}  // namespace zt
