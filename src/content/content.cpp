/*
 * Runs the registration function of each part of the game in one fixed sequence: start-up scenes,
 * shared assets, cars, cities and levels, then the menu and the screens opened from it. The calls
 * take no arguments, hand back nothing that is looked at, and share no state here, so the order of
 * the lines is all that this code decides. That order matters most at the top, where the first
 * registered scene becomes the one the game opens.
 */
#include "content/content.h"

#include "content/audio/menu_sounds.h"
#include "content/backend/backend.h"
#include "content/cars/car_templates.h"
#include "content/cities/cities.h"
#include "content/developer/test_scenes.h"
#include "content/driving/test_street.h"
#include "content/garage/garage.h"
#include "content/levels/levels.h"
#include "content/menu/info_box.h"
#include "content/menu/main_menu.h"
#include "content/online/battle_royale.h"
#include "content/online/city_missions.h"
#include "content/online/online_play.h"
#include "content/online/parking_race.h"
#include "content/online/ranked_race.h"
#include "content/online/ranked_tracks.h"
#include "content/online/traffic_race.h"
#include "content/photo/camera_filters.h"
#include "content/quiz/quiz_scene.h"
#include "content/progression/achievements.h"
#include "content/progression/daily_quests.h"
#include "content/progression/daily_rewards.h"
#include "content/progression/free_gifts.h"
#include "content/progression/gold_shop.h"
#include "content/progression/missions.h"
#include "content/progression/promo_videos.h"
#include "content/progression/season_pass.h"
#include "content/progression/top_bar.h"
#include "content/progression/video_screen.h"
#include "content/quiz/group_test_scene.h"
#include "content/quiz/question_assets.h"
#include "content/quiz/theory_test_screen.h"
#include "content/social/clan_screens.h"
#include "content/social/friends_screens.h"
#include "content/startup/startup.h"
#include "content/traffic/traffic_mode_panel.h"
#include "content/traffic/tutorial_scene.h"
#include "content/workshop/workshop.h"
#include "content/workshop/workshop_bench.h"
#include "content/workshop/workshop_decals.h"
#include "content/workshop/workshop_part_pages.h"
#include "content/workshop/workshop_tuning.h"

namespace zt {

// A new part of the game needs its include above and one call in here. If the part registers a
// scene, its call must stay below `AddStartUp`, or the game would open that scene instead of the
// start-up one.
void RegisterContent() {
  // Start-up scenes come first, since the game opens the first scene that is registered.
  AddStartUp();
  // No condition surrounds this call, so the test scenes are registered on each run, just like the
  // scenes that players see.
  AddTestScenes();

  // Shared assets.
  AddMenuSounds();
  AddQuestionAssets();
  AddCameraFilters();

  // Cars and driving.
  cars::AddCarTemplates();
  AddCityMissionAssets();
  AddTestStreetScene();

  // Cities and levels.
  AddCities();
  AddRankedTracks();
  AddLevels();
  AddTrafficModeEvent();
  AddGarage();
  AddWorkshopParts();
  AddWorkshop();
  AddWorkshopDecals();
  AddWorkshopTuning();
  AddWorkshopBench();

  // The menu and what opens from it.
  AddMainMenu();
  AddMenuInfoBox();
  AddDailyRewards();
  AddDailyQuests();
  AddMissions();
  AddSeasonPass();
  AddFreeGifts();
  AddGoldShop();
  AddTopBarCounters();
  AddAchievements();
  AddPromoVideos();
  AddRewardedVideoScreen();
  AddBackend();
  AddOnlinePlay();
  AddTheoryTest();
  AddGroupTest();
  AddRankedRace();
  AddBattleRoyale();
  AddParkingRace();
  AddTrafficRace();
  AddFriends();
  AddQuiz();
  AddClans();
  AddTutorial();
}

}  // namespace zt
