/*
 * Loads both cities and checks that the shops placed in each carry their building, area and
 * trigger, and that their ids match the shop table exactly.
 */
#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "game/missions/shops/earning_money_system.h"
#include "game/missions/shops/earning_money_ui_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using CityShops = ContentTest;

TEST_F(CityShops, BothCitiesHaveEverySellableShopWithItsBuildingAndArea) {
  for (const char* city : {"BigCityMeshCombine", "ocean_city_dusk"}) {
    Scenes::Load(city);
    RunFrames(1);
    const Ref<EarningMoneySceneReferenceController> shops = FindComponent<EarningMoneySceneReferenceController>();
    ASSERT_TRUE(shops) << city;
    std::vector<std::string> ids;
    for (const EarningMoneySceneReference& shop : shops->earningMoneyReferenceList) {
      ids.push_back(shop.shopID);
      EXPECT_TRUE(shop.shopObject && shop.NPCArea && shop.triggerController) << city << " " << shop.shopID;
      // Guarded because the check above doesn't stop the test: a shop without a trigger is
      // reported and the loop goes on.
      if (shop.triggerController) EXPECT_EQ(shop.triggerController->shopID, shop.shopID);
    }
    // Scene order doesn't matter, but duplicates survive sorting, so a shop placed twice fails the
    // comparison.
    std::ranges::sort(ids);
    std::vector<std::string> table;
    for (const auto& [id, info] : EarningMoneySystem::EarningMoneyInfoDictionary()) table.push_back(id);
    EXPECT_EQ(ids, table) << city;
  }
}

}  // namespace
}  // namespace zt
