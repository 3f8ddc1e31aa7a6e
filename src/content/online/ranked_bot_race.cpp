/*
 * Supplies the cars and the controller for a ranked race against a bot. AddBotRaceTemplates
 * registers a builder for each bot name in the controller's league table, and the cars are built
 * only when a template is used. Each one is a catalogue car with a ranked driver on top, tuned by
 * SetUpRankedDriver. AddBotRace then hands the bot controller the screens that the ranked race
 * already has, so those must be filled in before it is called.
 */
#include "content/online/ranked_bot_race.h"

#include <string>
#include <utility>

#include "content/cars/car_templates.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/online/ranked/online_ranked_race_ai_car.h"
#include "game/online/ranked/online_ranked_race_bot_mode_controller.h"
#include "game/online/ranked/online_ranked_race_player_info_controller.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"
#include "game/online/ranked/online_ranked_race_wrong_way_detector.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/material_loader.h"
#include "platform/navigation/navigation.h"

namespace zt {
namespace {

/// The catalogue car that each bot template drives, where its name does not say it.
std::string CarOfBotTemplate(const std::string& name) {
  static const std::pair<const char*, const char*> kStandIns[] = {
      {"BronzeBot_priora", "2107"}, {"BronzeBot_clio", "fiat"}, {"GoldBot_a6", "government_a6"}};
  for (const auto& [bot, car] : kStandIns) {
    if (name == bot) return car;
  }
  // Otherwise the car id is what follows the first underscore, so a name ending in "Bot_golf"
  // gives "golf". A name without one comes back whole, since npos + 1 wraps round to 0.
  return name.substr(name.find('_') + 1);
}

/// A bot's car: the catalogue car with the ranked race's driver.
void BuildBotCar(SceneObject& root, const std::string& carId) {
  // Comes first, because the lookups below search the root for components that have to be there by
  // then.
  KVD_CarControllerV3& controller = cars::BuildCar(root, cars::CarSpecOf(carId));
  if (Ref<MaterialLoader> car = root.Get<MaterialLoader>()) {
    car->isRacingBotCar = true;
    car->botCarName = carId;
  }
  OnlineRankedRaceAICar& driver = root.Add<OnlineRankedRaceAICar>();
  driver.carController = controller;
  SetUpRankedDriver(driver);
  // The driver gets the same body paint reference that the customization uses; a car without
  // customization leaves it unset.
  if (Ref<CarCustomization> paint = root.Get<CarCustomization>()) driver.carBody = paint->carBodyColor;
}

void AddWrongWayDetectorTemplate() {
  Resources::RegisterTemplate(kWrongWayDetectorTemplate, [](SceneObject& root) {
    OnlineRankedRaceWrongWayDetector& detector = root.Add<OnlineRankedRaceWrongWayDetector>();
    // The points are children, so they move and turn with the detector: one 2 behind it and one 2
    // ahead, with a further one 3 behind for the festival.
    detector.BackPoint = root.AddChild("BackPoint", Vec3(0, 0.5f, -2));
    detector.FrontPoint = root.AddChild("FrontPoint", Vec3(0, 0.5f, 2));
    detector.BackPointForFestival = root.AddChild("BackPointForFestival", Vec3(0, 0.5f, -3));
    detector.LayerFirst = MaskOf(layer::kRoad);
    detector.LayerSecond = MaskOf(layer::kRoadDirection);
    root.SetLayer(layer::kIgnoreRaycast);
    BoxCollider& box = root.Add<BoxCollider>(Vec3(1, 1, 1));
    box.SetTrigger(true);
    // The box starts switched off, so it reports no contact until it is enabled.
    box.SetEnabled(false);
  });
}

}  // namespace

void SetUpRankedDriver(OfflineLevelsRaceAICar& driver) {
  // The agent sits on a child of its own, not on the car's root. Each call adds another such
  // child, so call this once for each driver.
  driver.navigator = driver.Object().AddChild("Navigator").Add<NavigationAgent>();
  // The limits mirror each other, so the driver can steer equally far to both sides.
  driver.steerInputMin = -0.5f;
  driver.steerInputMax = 0.5f;
  driver.nextWaypointPassRadius = 10;
  // It steers round cars only: the course's own triggers and barriers would pull it off the line.
  driver.obstacleLayers = MaskOf(layer::kCars, layer::kTrafficCars);
  driver.steerAngleMax = 0.35f;
  driver.brakeEPS = 0.5f;
  driver.brakeInputEPSMax = 2;
}

void AddBotRaceTemplates() {
  for (const auto& [league, names] : OnlineRankedRaceBotModeController::BotCars()) {
    for (const std::string& name : names) {
      // The car is settled now and captured by value below, because this string ends with the
      // loop's turn while the builder runs later.
      const std::string car = CarOfBotTemplate(name);
      // Folder and name are joined with nothing between them, so the folder has to bring its own
      // separator. A league listed in BotCars also needs an entry in BotCarFolders, or the lookup
      // by at fails.
      Resources::RegisterTemplate(OnlineRankedRaceBotModeController::BotCarFolders().at(league) + name,
                                  [car](SceneObject& root) { BuildBotCar(root, car); });
    }
  }
  Resources::RegisterTemplate("OnlineRankedRaceAICar", [](SceneObject& root) { BuildBotCar(root, "golf"); });
  AddWrongWayDetectorTemplate();
}

void AddBotRace(SceneObject& race, const OnlineRankedRaceSystem& system, const OnlineRankedRaceUIController& screens,
                const OnlineRankedRacePlayerInfoController& registry) {
  // The references are copied once, here: a screen part that is assigned later does not reach the
  // bot controller. Some fields change name on the way, as firstPlayerImage, which takes
  // firstPlayerNameImage.
  OnlineRankedRaceBotModeController& bot = race.AddChild("BotRace").Add<OnlineRankedRaceBotModeController>();
  bot.waitingCanvas = screens.waitingCanvas;
  bot.kvdCanvas = screens.kvdCanvas;
  bot.vsPanel = screens.vsPanel;
  bot.anim = screens.anim;
  bot.timerPanel = screens.timerPanel;
  bot.rankedPanel = screens.rankedPanel;
  bot.finishPanel = screens.finishPanel;
  bot.firstPlayerNameText = screens.firstPlayerNameText;
  bot.firstPlayerRankText = screens.firstPlayerRankText;
  bot.firstPlayerImage = screens.firstPlayerNameImage;
  bot.firstPlayerRankImage = screens.firstPlayerRankImage;
  bot.firstPlayerTrophyImage = screens.firstPlayerTrophyImage;
  bot.secondPlayerNameText = screens.secondPlayerNameText;
  bot.secondPlayerRankText = screens.secondPlayerRankText;
  bot.secondPlayerImage = screens.secondPlayerNameImage;
  bot.secondPlayerRankImage = screens.secondPlayerRankImage;
  bot.secondPlayerTrophyImage = screens.secondPlayerTrophyImage;
  bot.countDownImage = screens.countDownImage;
  bot.countDownListImage = screens.countDownListImage;
  bot.goImage = screens.goImageImage;
  bot.rank1PlayerNameText = screens.rank1PlayerNameText;
  bot.rank1TimeText = screens.rank1TimeText;
  bot.resultFirstPlayerNameImage = screens.resultFirstPlayerNameImage;
  bot.rank2PlayerNameText = screens.rank2PlayerNameText;
  bot.rank2TimeText = screens.rank2TimeText;
  bot.resultSecondPlayerNameImage = screens.resultSecondPlayerNameImage;
  bot.recoveryButton = screens.recoveryButton;
  bot.gearScroll = screens.gearScroll;
  bot.leagueInfoList = screens.leagueInfoList;
  bot.timerText = system.timerText;
  bot.kvdDashboard = system.kvdDashboard;
  // Both order displays are set or neither is: with fewer than two entries in the registry the
  // controller keeps its defaults, and indexing past the end is avoided.
  if (registry.playerUI.size() >= 2) {
    bot.firstOrderUI = registry.playerUI[0];
    bot.secondOrderUI = registry.playerUI[1];
  }
}

}  // namespace zt
