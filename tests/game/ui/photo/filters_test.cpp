/*
 * Renders the menu scene off screen and compares captures to show that each filter changes the
 * picture and that zero intensity does not. The capture taken before any filter is set is the
 * reference for the later ones. At the end a filter is saved and read back from the database under
 * the map's name.
 */
#include "engine/application.h"
#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/data/database.h"
#include "game/ui/filter_info.h"
#include "game/ui/photo/camera_filter_system.h"
#include "game/vehicle/camera_color_grading.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class FiltersTest : public ContentTest {};

TEST_F(FiltersTest, EveryFilterVisiblyChangesTheMenuAndAnIntensityOfZeroTurnsItOff) {
  Screen::SetSize(480, 270);
  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>(WindowOptions{.width = 480, .height = 270, .offscreen = true});
  } catch (const std::runtime_error& error) {
    // Where no window can be made there are no pictures to compare, so the test is skipped and not
    // failed.
    GTEST_SKIP() << error.what();
  }
  Scenes::Load("0-ASIL MENU");
  RunFrames(3);
  Ref<CameraFilterSystem> filters = CameraFilterSystem::Instance();
  ASSERT_TRUE(filters);
  EXPECT_EQ(filters->CameraCount(), 1);
  // Mean colour difference over every third pixel both ways; 480 by 270 gives 160 * 90 = 14,400
  // samples. Both pictures must have the same size, since b is read at a's coordinates.
  auto difference = [&](const Bitmap& a, const Bitmap& b) {
    double sum = 0;
    for (int y = 0; y < a.height; y += 3) {
      for (int x = 0; x < a.width; x += 3) {
        const Color p = a.Get(x, y), q = b.Get(x, y);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      }
    }
    return sum / ((a.width / 3) * (a.height / 3));
  };
  const Bitmap plain = window->Capture();
  for (const std::string& name : FilterSelectionSystem::FilterNames("0-ASIL MENU")) {
    if (name == "No Filter") continue;
    filters->SetFilterInfoForThisMap({name, 1});
    EXPECT_TRUE(FindObject("/Main Camera")->Require<CameraColorGrading>().Enabled()) << name;
    EXPECT_GT(difference(window->Capture(), plain), 0.01) << name << " changes the picture";
  }
  // A real filter name with intensity 0: the grading goes off, and the picture falls below the
  // same 0.01 that counted as a change above.
  filters->SetFilterInfoForThisMap({"Sunset", 0});
  EXPECT_FALSE(FindObject("/Main Camera")->Require<CameraColorGrading>().Enabled());
  EXPECT_LT(difference(window->Capture(), plain), 0.01);

  filters->SetFilterInfoForThisMap({"Ocean", 0.75f});
  filters->SaveTheseSettings();
  const auto stored = Database::Instance().CameraFilterInfo();
  ASSERT_TRUE(stored.contains("0-ASIL MENU"));
  EXPECT_EQ(stored.at("0-ASIL MENU").filterName, "Ocean");
  EXPECT_FALSE(stored.contains("BigCityMeshCombine")) << "each map keeps its own";
}

}  // namespace
}  // namespace zt
