#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/garage/car_ui.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A listed car's button with its picture holder, the hook drawing a marked picture for the colour it is given.
class CarPicturePaintTest : public EngineTest {
 protected:
  void SetUp() override {
    CarPicturePaint::paintedPictureOf = [this](const std::string& id, Color body) {
      asked.emplace_back(id, body);
      return Asset<Sprite>(std::make_shared<Sprite>());
    };
    Database::Instance().SetCars({"m1"});
  }
  void TearDown() override { CarPicturePaint::paintedPictureOf = saved; }

  /// Shows the picture of `id` as a list does, with the stock picture already on it.
  Ref<Image> ShowPicture(const std::string& id) {
    SceneObject& button = SceneObject::Create(id);
    button.Add<CarButton>().carName = id;
    SceneObject& holder = button.AddChild("Picture");
    holder.SetActive(false);
    Image& picture = holder.Add<Image>();
    picture.sprite = stock;
    holder.Add<CarPicturePaint>();
    holder.SetActive(true);
    return picture;
  }

  std::function<Asset<Sprite>(const std::string&, Color)> saved = CarPicturePaint::paintedPictureOf;
  Asset<Sprite> stock = std::make_shared<Sprite>();
  std::vector<std::pair<std::string, Color>> asked;
};

TEST_F(CarPicturePaintTest, AnOwnedCarShowsItsStoredPaintAndOthersKeepTheStockPicture) {
  Database::CarProperties records;
  records["m1"].carBodyColor = std::vector<float>{0.1f, 0.8f, 0.3f, 1, 0};
  records["golf"].carBodyColor = std::vector<float>{0.9f, 0.1f, 0.1f, 1, 0};
  Database::Instance().SetCarCustomizationInfos(records);
  EXPECT_NE(ShowPicture("m1")->sprite, stock);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].second, Color(0.1f, 0.8f, 0.3f, 1));
  EXPECT_EQ(ShowPicture("golf")->sprite, stock) << "not owned: the showroom's picture";

  // A repaint shows the next time the picture shows, as the list scrolls or comes back.
  records["m1"].carBodyColor = std::vector<float>{0.2f, 0.2f, 0.9f, 1, 0};
  Database::Instance().SetCarCustomizationInfos(records);
  EXPECT_NE(ShowPicture("m1")->sprite, stock);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].second, Color(0.2f, 0.2f, 0.9f, 1));

  Database::Instance().SetCarCustomizationInfos({});
  EXPECT_EQ(ShowPicture("m1")->sprite, stock) << "no stored paint";
}

}  // namespace
}  // namespace zt
