#include <gtest/gtest.h>

#include <set>

#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/online/ranked/online_ranked_race_ai_car.h"
#include "game/online/ranked/online_ranked_race_bot_mode_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/material_loader.h"
#include "game/workshop/workshop_decal_controller.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using BotCars = ContentTest;

/// Every league's six templates are drivable bots whose body, rims, windows and neon the bot race can paint.
TEST_F(BotCars, EveryLeagueHasSixPaintableDrivableBots) {
  const auto& leagues = OnlineRankedRaceBotModeController::BotCars();
  ASSERT_EQ(leagues.size(), 5u);
  for (const auto& [league, names] : leagues) {
    EXPECT_EQ(names.size(), 6u) << LeaugeName(league);
    for (const std::string& name : names) {
      const std::string path = OnlineRankedRaceBotModeController::BotCarFolders().at(league) + name;
      Asset<Template> recipe = Resources::Load<Template>(path);
      ASSERT_TRUE(recipe) << path;
      SceneObject& car = recipe->Instantiate({0, 0, 0}, {});
      EXPECT_TRUE(car.Get<KVD_CarControllerV3>() && car.Get<OnlineRankedRaceAICar>()) << path;
      Ref<CarCustomization> paint = car.Get<CarCustomization>();
      ASSERT_TRUE(paint) << path;
      EXPECT_TRUE(paint->carBodyColor && paint->carJantObject && paint->carWindow && paint->carNeonObject) << path;
      // A bot's car is named by its model, and keeps its stickers off the own car's decal layer.
      Ref<MaterialLoader> root = car.Get<MaterialLoader>();
      ASSERT_TRUE(root && root->isRacingBotCar) << path;
      EXPECT_EQ(root->aracIsmi, root->botCarName) << path;
      for (const Ref<CarChangeLayer>& body : car.GetAllInChildren<CarChangeLayer>(Inactive::Include)) {
        EXPECT_EQ(body->Object().Layer(), layer::kDefault) << path << " " << body->Object().Name();
      }
      car.Destroy();
      RunFrames(1);
    }
  }
}

/// The nickname table: 266 entries, five of them twice, a dozen in Chinese, Japanese or Korean script.
TEST_F(BotCars, TheBotsNicknamesAreTheGamesOwnTable) {
  const std::vector<std::string> names = OnlineRankedRaceBotModeController::BotNames();
  EXPECT_EQ(names.size(), 266u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 261u);
  int wide = 0, spaced = 0, numbered = 0;
  for (const std::string& name : names) {
    size_t letters = 0;
    bool cjk = false;
    for (size_t i = 0; i < name.size(); ++i) {
      const auto byte = static_cast<unsigned char>(name[i]);
      if ((byte & 0xC0) != 0x80) ++letters;
      if (byte >= 0xE3 && byte <= 0xED) cjk = true;  // lead bytes of the kana, CJK and Hangul blocks
    }
    EXPECT_GE(letters, 2u) << name;
    EXPECT_LE(letters, 16u) << name;
    wide += cjk;
    spaced += name.find(' ') != std::string::npos;
    numbered += std::isdigit(static_cast<unsigned char>(name.back())) != 0;
  }
  EXPECT_EQ(wide, 12);
  EXPECT_EQ(spaced, 51);
  EXPECT_EQ(numbered, 43);
}

}  // namespace
}  // namespace zt
