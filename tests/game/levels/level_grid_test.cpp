/*
 * Tests the older level menu, from laying out its buttons to starting the chosen level. Activating
 * a LevelGridFiller creates the buttons and lists them in a shared LevelButtonUI; each button's
 * LevelLock compares its level with the unlocked ones in Database, and a press stores ids in
 * OrvanePrefs. The page tests build tiles and empty grids by hand to check opening, closing and
 * the back button. The last tests cover the step to the next level and the selector that switches
 * on the level whose id was stored. Some state is static, so tests that change it set it back or
 * clear it first.
 */
#include "game/levels/level_grid.h"
#include "engine/application.h"
#include "engine/base/color.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_button_ui.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_selector.h"
#include "game/levels/start_point_script.h"
#include "game/online/mode_manager.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/widgets/grid_layout_size_fitter.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// One grid of the older level menu with its four pieces, filled from the game's own button templates.
class LevelGridTest : public ContentTest {
 protected:
  // The unlocked levels are those the new-profile test relies on; tests that need others replace
  // the whole list. One LevelLoader is placed in the scene, which later tests reach through
  // LevelLoader::Instance().
  LevelGridTest() {
    Screen::SetSize(1920, 1080);
    canvas = AddScreenCanvas("Canvas");
    ui = canvas->Add<LevelButtonUI>();
    SceneObject::Create("Services").Add<LevelLoader>();
    Database::Instance().SetLevels({"FunMap1", "cnst1"});
  }

  // Returns the grid still inactive and fully wired. The caller activates it, and that is what
  // creates the buttons, so anything a test wants to change must be set before then.
  Ref<LevelGridFiller> Grid(LevelGridType type, const std::string& buttons) {
    SceneObject& grid = AddRectChild(*canvas, "Grid", {1600, 400});
    grid.SetActive(false);
    LevelGridFiller& filler = grid.Add<LevelGridFiller>();
    filler.LevelType = type;
    filler.LevelPrefabName = buttons;
    filler.UIHandler = ui;
    // Pointers to the filler's four fields let one loop build the pieces; the order must match the
    // names below.
    Ref<GridLayoutSizeFitterComponent>* pieces[] = {&filler.GridNormal, &filler.GridP2, &filler.GridP3, &filler.GridP4};
    const char* names[] = {"GridNormal", "GridP2", "GridP3", "GridP4"};
    for (int i = 0; i < 4; ++i) {
      SceneObject& piece = AddRectChild(grid, names[i], {400, 400});
      piece.Add<GridLayout>();
      *pieces[i] = piece.Add<GridLayoutSizeFitterComponent>();
      (*pieces[i])->type = GridType::Horizontal;
      (*pieces[i])->ExpandingNecessary = false;
    }
    // The starter grid is given its target piece here; the other types are left to spread their
    // buttons over the pieces themselves.
    if (type == LevelGridType::Starter) filler.TargetGrid = filler.GridNormal;
    return filler;
  }

  /// The numbers of a piece's buttons, in creation order.
  static std::string Numbers(const Ref<GridLayoutSizeFitterComponent>& piece) {
    std::string numbers;
    for (const Ref<SceneObject>& button : piece->Object().Children()) {
      if (!numbers.empty()) numbers += ' ';
      // Inactive labels are included, so a button whose text is hidden still counts. A child
      // without a Text would be a null dereference, so pieces may hold nothing but buttons.
      numbers += button->GetInChildren<Text>(Inactive::Include)->text;
    }
    return numbers;
  }

  // The index is the button's place in the piece, not its level: in a winding grid, index 3 can
  // hold level 6.
  static Ref<LevelLock> Lock(const Ref<GridLayoutSizeFitterComponent>& piece, int index) {
    return piece->Object().Child(index).Get<LevelLock>();
  }

  Ref<SceneObject> canvas;
  Ref<LevelButtonUI> ui;
};

TEST_F(LevelGridTest, ButtonsWindInRowsOfThreeOverThePiecesOfEachType) {
  struct Case {
    LevelGridType type;
    std::vector<std::string> pieces;  ///< GridNormal, P2, P3, P4.
  };
  // Rows alternate in direction, and each piece starts again from left to right: 8 9 10 is
  // followed by 13 12 11. A short last row keeps its direction, so the 30 night levels end in 30
  // 29, with the tutorial T after them. TimeAttack and TrafficDriving run straight on without
  // winding.
  const Case cases[] = {
      {LevelGridType::Time, {"1 2 3", "5 4", "6 7", "8 9 10 13 12 11 14 15 16 19 18 17 20"}},
      {LevelGridType::CityNight,
       {"1 2 3 6 5 4", "7", "8 9 10 13 12 11 14 15 16 19 18 17 20 21 22 25 24 23 26 27 28 30 29 T", ""}},
      {LevelGridType::CityDay, {"1 2 3", "4", "5 6 7 10 9 8 11 12 13 16 15 14 17 18 19 22 21 20 23 24 25", ""}},
      {LevelGridType::HardMode, {"1 2", "3 4 5 8 7 6 9 10 11 14 13 12 15 16 17 20 19 18", "", ""}},
      {LevelGridType::HardcoreMode, {"1 2 3 4", "5 6 7 10 9 8 11 12 13 16 15 14 17 18 19 20", "", ""}},
      {LevelGridType::TimeAttack, {"1 2 3 4 5 6 7 8 9 10", "", "", ""}},
      {LevelGridType::TrafficDriving, {"1", "2 3 4 5 6 7 8 9 10", "", ""}},
  };
  for (const Case& c : cases) {
    Ref<LevelGridFiller> grid = Grid(c.type, "OlderLevelButton");
    grid->Object().SetActive(true);
    const Ref<GridLayoutSizeFitterComponent> pieces[] = {grid->GridNormal, grid->GridP2, grid->GridP3, grid->GridP4};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Numbers(pieces[i]), c.pieces[i]) << static_cast<int>(c.type) << " piece " << i;
    // The tutorial button is in the list but not in LevelCount: city night has 30 levels and 31
    // buttons.
    const size_t tutorial = c.type == LevelGridType::CityNight ? 1 : 0;
    EXPECT_EQ(ui->LevelButtons.size(), LevelGridFiller::LevelCount(c.type) + tutorial);
    // All cases share one LevelButtonUI. Without emptying its list, the size check of the next
    // case would count these buttons too.
    ui->DestroyLevels();
    grid->Object().Destroy();
    RunFrames(1);
  }
}

TEST_F(LevelGridTest, PiecesThatShareOneTableLeaveNoGapsAndWindDownAndUpItsColumns) {
  for (LevelGridType type : {LevelGridType::Time, LevelGridType::CityNight, LevelGridType::CityDay,
                             LevelGridType::HardMode, LevelGridType::HardcoreMode, LevelGridType::TrafficDriving}) {
    SceneObject& table = AddRectChild(*canvas, "Table", {400, 400});
    table.SetActive(false);
    table.Add<GridLayout>();
    table.Add<LevelTable>();
    LevelGridFiller& filler = table.Add<LevelGridFiller>();
    filler.LevelType = type;
    filler.LevelPrefabName = "OlderLevelButton";
    filler.UIHandler = ui;
    // All four pieces are fitters on the same object, so the buttons of every piece become
    // children of one table.
    for (Ref<GridLayoutSizeFitterComponent>* piece :
         {&filler.GridNormal, &filler.GridP2, &filler.GridP3, &filler.GridP4}) {
      *piece = table.Add<GridLayoutSizeFitterComponent>();
      (*piece)->type = GridType::Horizontal;
      (*piece)->ExpandingNecessary = false;
    }
    table.SetActive(true);
    RunFrames(1);
    std::string expected;
    const int count = LevelGridFiller::LevelCount(type);
    for (int column = 0; column * 3 < count; ++column) {
      for (int row = 0; row < 3; ++row) {
        // Even columns count down the rows and odd ones count up. Column 1 gives 3 + 2 + 1 = 6,
        // then 5 and 4; column 2 gives 7, 8, 9.
        const int level = column * 3 + (column % 2 == 0 ? row : 2 - row) + 1;
        // This must skip and not stop, because an odd column starts with its highest number. With
        // 10 levels, column 3 yields 12 and 11, which are dropped, and then 10, which belongs to
        // the table.
        if (level > count) continue;
        expected += (expected.empty() ? "" : " ") + std::to_string(level);
      }
    }
    if (type == LevelGridType::CityNight) expected += " T";
    // Reading one piece is enough here, since all four stand on the same object.
    EXPECT_EQ(Numbers(filler.GridNormal), expected) << static_cast<int>(type);
    ui->DestroyLevels();
    table.Destroy();
    RunFrames(1);
  }
}

TEST_F(LevelGridTest, ANewProfileUnlocksOnlyTheFirstCityNightLevel) {
  Ref<LevelGridFiller> night = Grid(LevelGridType::CityNight, "OlderLevelButtonNight");
  night->Object().SetActive(true);
  Ref<LevelLock> first = Lock(night->GridNormal, 0);
  EXPECT_EQ(first->level, "cnst1");
  EXPECT_FALSE(first->locked);
  EXPECT_FALSE(first->theLock->ActiveSelf());
  // The second button is cnst2, which is not among the unlocked levels.
  EXPECT_TRUE(Lock(night->GridNormal, 1)->locked);

  // Neither FunMap1 nor cnst1 unlocks anything in the other families, so the first piece of each
  // must be locked throughout.
  for (LevelGridType type :
       {LevelGridType::Starter, LevelGridType::Time, LevelGridType::CityDay, LevelGridType::HardMode,
        LevelGridType::HardcoreMode, LevelGridType::TimeAttack, LevelGridType::TrafficDriving}) {
    Ref<LevelGridFiller> grid = Grid(type, "OlderLevelButton");
    grid->Object().SetActive(true);
    for (const Ref<SceneObject>& button : grid->GridNormal->Object().Children()) {
      EXPECT_TRUE(button->Get<LevelLock>()->locked) << static_cast<int>(type) << " " << button->Get<LevelLock>()->level;
    }
  }
}

TEST_F(LevelGridTest, TheStarterGridStopsAtThirtyButtonsAndMarksTheLevelPlayedLast) {
  // The level played last is stored as a bare number, without the "st" that the unlocked ids
  // carry.
  OrvanePrefs::SetInt("StarterModeLastLevel", 6);
  Database::Instance().SetLevels({"st1"});
  Ref<LevelGridFiller> grid = Grid(LevelGridType::Starter, "OlderLevelButton");
  grid->Object().SetActive(true);
  ASSERT_EQ(grid->GridNormal->Object().ChildCount(), 30);
  // Thirty buttons make ten rows of three. The tenth runs backwards, 30 29 28, so the last button
  // carries level 28.
  Ref<LevelLock> last = Lock(grid->GridNormal, 29);
  EXPECT_EQ(last->level, "28");
  EXPECT_EQ(last->LevelTipi, LevelLock::Tip::Starter);
  // Index 3 opens the second row, 6 5 4, and so holds level 6; index 2, checked below for
  // contrast, is level 3.
  Ref<LevelLock> sixth = Lock(grid->GridNormal, 3);
  EXPECT_EQ(sixth->level, "6");
  EXPECT_TRUE(sixth->LastPlayedStarter->ActiveSelf());
  EXPECT_FALSE(Lock(grid->GridNormal, 2)->LastPlayedStarter->ActiveSelf());
  // "st" + "1" is unlocked; the starter lock is the template's third lock picture.
  Ref<LevelLock> first = Lock(grid->GridNormal, 0);
  EXPECT_FALSE(first->locked);
  EXPECT_EQ(first->theLock->Name(), "StarterLock");
  EXPECT_TRUE(sixth->theLock->ActiveSelf());

  // The tutorial button, made from the button created last, is locked here unless "tuT" is unlocked.
  grid->CreateTutorialLevel();
  // The same LevelLock as before now describes the tutorial: the button was changed in place, so
  // this reference stays valid.
  EXPECT_EQ(last->level, "T");
  EXPECT_TRUE(last->locked);
  Database::Instance().SetLevels({"tuT"});
  // The lock is asked to compare again after the unlocked levels have changed.
  last->Check();
  EXPECT_FALSE(last->locked);
}

TEST_F(LevelGridTest, TheFirstHardcoreLocksTakeTheirOwnSizes) {
  Ref<LevelGridFiller> grid = Grid(LevelGridType::HardcoreMode, "OlderLevelButton");
  grid->Object().SetActive(true);
  // Measures the lock picture, not the button that holds it.
  auto lockSize = [&](const Ref<GridLayoutSizeFitterComponent>& piece, int index) {
    return RectOf(*Lock(piece, index)->theLock).SizeDelta();
  };
  // GridNormal holds levels 1 to 4 of this mode in order, so indices 1 and 2 are levels 2 and 3,
  // each with its own lock height.
  EXPECT_EQ(lockSize(grid->GridNormal, 1), Vec2(139.3f, 98.53f));
  EXPECT_EQ(lockSize(grid->GridNormal, 2), Vec2(139.3f, 96.94f));
  // The expected size is read from the button template itself, so changing the template's lock
  // does not break this check.
  Asset<Template> recipe = ResourceHandler::Get<Template>(RT::UIPrefabs, "OlderLevelButton");
  ASSERT_TRUE(recipe);
  const SceneObject& plain = recipe->Prototype();
  EXPECT_EQ(lockSize(grid->GridP2, 0), RectOf(*plain.Get<LevelLock>()->theLock).SizeDelta()) << "level 5 keeps it";
}

TEST_F(LevelGridTest, ALockedPressDoesNothingAndAnUnlockedOneOpensTheLevelAfterTheMusicFades) {
  Ref<LevelGridFiller> night = Grid(LevelGridType::CityNight, "OlderLevelButtonNight");
  night->Object().SetActive(true);
  Ref<LevelLock> second = Lock(night->GridNormal, 1);
  second->Object().Require<Button>().Click();
  // Longer than the two seconds an unlocked press takes to open its level, so a delayed opening
  // would be caught as well.
  RunSeconds(2.5f);
  EXPECT_FALSE(OrvanePrefs::HasKey("CityNightLevel"));
  EXPECT_FALSE(OrvanePrefs::HasKey(LevelLoader::loadingLevel));

  Lock(night->GridNormal, 0)->Object().Require<Button>().Click();
  // The chosen id is stored at the press itself; the id to load follows only after the delay.
  EXPECT_EQ(OrvanePrefs::GetString("CityNightLevel"), "cnst1");
  RunSeconds(1.5f);
  EXPECT_FALSE(OrvanePrefs::HasKey(LevelLoader::loadingLevel)) << "the level opens only after the two seconds";
  // Brings the total to 2.1 s, just past the two-second delay.
  RunSeconds(0.6f);
  EXPECT_EQ(OrvanePrefs::GetString(LevelLoader::loadingLevel), "cnst1");
}

TEST_F(LevelGridTest, TheCityNightTutorialIsOpenAndOpensItsLevelOffline) {
  Ref<LevelGridFiller> night = Grid(LevelGridType::CityNight, "OlderLevelButtonNight");
  // Nothing at all is unlocked, so the tutorial's open lock cannot come from the stored levels.
  Database::Instance().SetLevels({});
  night->Object().SetActive(true);
  // The tutorial follows the last levels in the third piece, which makes it that piece's last
  // child.
  const Ref<SceneObject> last = night->GridP3->Object().Children().back();
  Ref<LevelLock> tutorial = last->Get<LevelLock>();
  EXPECT_EQ(tutorial->LevelTipi, LevelLock::Tip::Tutorial);
  EXPECT_FALSE(tutorial->locked);
  // Set to online first, so that the change to Offline below can only come from opening the
  // tutorial.
  ModeManager::type = ModeType::Online;
  last->Require<Button>().Click();
  RunSeconds(2.1f);
  EXPECT_EQ(OrvanePrefs::GetString(LevelLoader::loadingLevel), "cnst1");
  EXPECT_EQ(OrvanePrefs::GetString("CityNightLevel"), "cnst1");
  EXPECT_EQ(ModeManager::type, ModeType::Offline);
  // The mode is static and would otherwise stay Offline for the tests that follow.
  ModeManager::type = ModeType::OfflineFree;
}

TEST_F(LevelGridTest, TheTutorialOpenerTakesTheCityNightLevelInCityModeElseTheStarterLevel) {
  Ref<LevelLoader> loader = LevelLoader::Instance();
  for (const bool city : {true, false}) {
    loader->SetCityMode(city);
    loader->OpenLevelTut("3");
    // In city mode the argument is ignored and the first night level opens; otherwise "st" is put
    // before it, giving st3. No time is run, so the id is stored at once.
    EXPECT_EQ(OrvanePrefs::GetString(LevelLoader::loadingLevel), city ? "cnst1" : "st3");
  }
  LevelLoader::IsCityMode = false;
}

/// The page control over three tiles, each on its page beside its grid.
class LevelPagesTest : public EngineTest {
 protected:
  LevelPagesTest() {
    Screen::SetSize(1920, 1080);
    SceneObject& canvas = AddScreenCanvas("Canvas");
    ui = canvas.Add<LevelButtonUI>();
    ui->BackButtonObj = AddRectChild(canvas, "Back", {100, 100});
    ui->BackButtonObjMode = AddRectChild(canvas, "BackMode", {100, 100});
    ui->BackButtonObjMode->SetActive(false);
    SceneObject& list = AddRectChild(canvas, "List", {1600, 600});
    for (const char* name : {"StarterMode", "CityDay", "CityNight"}) {
      SceneObject& page = AddRectChild(list, std::string(name) + "Page", {500, 600});
      const bool starter = std::string_view(name) == "StarterMode";
      // The starter page has its grid before the tile and the others have it after, so code that
      // looks for the grid beside a tile has to cope with both orders.
      if (starter) AddRectChild(page, "Grid", {300, 600}).SetActive(false);
      SceneObject& tile = AddRectChild(page, name, {200, 600});
      tile.Add<Image>().color = ui->White;
      tile.Add<Button>();
      SceneObject& label = AddRectChild(tile, "Label", {200, 60});
      label.Add<Text>();
      if (!starter) AddRectChild(page, "Grid", {300, 600}).SetActive(false);
      ui->LevelModes.push_back(tile);
    }
  }

  // Gives an empty reference for an unknown name. The tests use the result unchecked, so they must
  // ask for one of the three names built above.
  Ref<SceneObject> Tile(const char* name) const {
    for (const Ref<SceneObject>& tile : ui->LevelModes) {
      if (tile->Name() == name) return tile;
    }
    return {};
  }
  static Color LabelColour(const Ref<SceneObject>& tile) { return tile->GetInChildren<Text>()->color; }

  Ref<LevelButtonUI> ui;
};

TEST_F(LevelPagesTest, OpeningATileHidesTheOthersAndClosingItPaintsEachTileInItsColour) {
  Ref<SceneObject> night = Tile("CityNight");
  ui->ChangeMode(night);
  EXPECT_EQ(night->Get<Image>()->color, ui->Pink);
  EXPECT_EQ(LabelColour(night), ui->White);
  EXPECT_FALSE(Tile("CityDay")->ActiveSelf());
  EXPECT_FALSE(Tile("StarterMode")->ActiveSelf());
  EXPECT_TRUE(ui->BackButtonObjMode->ActiveSelf());
  EXPECT_FALSE(ui->BackButtonObj->ActiveSelf());

  // These pages have no filler, so a button is added by hand to give the closing something to
  // destroy.
  ui->LevelButtons.push_back(AddRectChild(*night->Parent(), "Button", {10, 10}));
  // ChangeMode is a toggle: the second call with the same tile closes it.
  ui->ChangeMode(night);
  for (const Ref<SceneObject>& tile : ui->LevelModes) EXPECT_TRUE(tile->ActiveSelf());
  EXPECT_EQ(night->Get<Image>()->color, ui->White);
  EXPECT_EQ(LabelColour(night), ui->Black);
  // A closed tile's label colour depends on the tile: black for city night, yellow for city day.
  EXPECT_EQ(LabelColour(Tile("CityDay")), ui->Yellow);
  EXPECT_TRUE(ui->LevelButtons.empty()) << "closing destroys the grid's buttons";
  // The name of the mode stays behind after its tile has closed.
  EXPECT_EQ(ui->TargetModeName, "CityNight");
  EXPECT_TRUE(ui->BackButtonObj->ActiveSelf());
}

TEST_F(LevelPagesTest, TheModeBackButtonClosesTheGridBesideTheTile) {
  // These two tiles cover both orders of grid and tile on a page.
  for (const char* name : {"StarterMode", "CityDay"}) {
    Ref<SceneObject> tile = Tile(name);
    Ref<SceneObject> grid = tile->Parent()->Find("Grid");
    ui->ChangeMode(tile);
    ui->OpenCloseGrid(grid);
    ASSERT_TRUE(grid->ActiveSelf());
    // The call takes no tile, so it has to work out for itself which one is open and which grid
    // belongs to it.
    ui->BackButtonMode();
    EXPECT_FALSE(grid->ActiveSelf()) << name;
    EXPECT_EQ(tile->Get<Image>()->color, ui->White) << name;
  }
}

TEST_F(LevelPagesTest, ACityModeClosesAfterASecondWithItsNoticeUntilTheStarterLevelsAreDoneOrItHasAnOpenLevel) {
  struct Case {
    const char* tile;
    std::vector<std::string> unlocked;
    bool staysOpen;
  };
  // The starter levels count as done once st24 is unlocked; st23 is not enough. Without that, a
  // mode stays open only if it has an unlocked level of its own.
  const Case cases[] = {
      {"CityDay", {"cnst1"}, false},   // the first night level opens nothing by day
      {"CityNight", {"cnst1"}, true},  // a fresh profile's first level
      {"CityDay", {"st24"}, true},
      {"CityNight", {"st23"}, false},
  };
  CheckCityLevel& gate = SceneObject::Create("Gate").Add<CheckCityLevel>();
  gate.LevelButton = ui;
  gate.FinishStarter = MakeAsset<GameEvent>();
  int told = 0;
  GameEventListener& listener = SceneObject::Create("Notice").Add<GameEventListener>();
  listener.Event = gate.FinishStarter;
  listener.Response.Bind([&told] { ++told; });
  listener.SetEnabled(false);  // Listens from its next enabling, now that it has its event.
  listener.SetEnabled(true);
  RunFrames(1);
  for (const Case& c : cases) {
    Database::Instance().SetLevels(c.unlocked);
    // The count is cleared per case, because the one listener serves them all.
    told = 0;
    Ref<SceneObject> tile = Tile(c.tile);
    Ref<SceneObject> grid = tile->Parent()->Find("Grid");
    ui->ChangeMode(tile);
    ui->OpenCloseGrid(grid);
    gate.CheckLevel();
    // The notice comes within CheckLevel itself, before any time passes; only the closing waits.
    EXPECT_EQ(told, c.staysOpen ? 0 : 1) << c.tile;
    RunSeconds(0.9f);
    EXPECT_TRUE(grid->ActiveSelf()) << c.tile << " waits a second";
    // Now 1.1 s have passed since the check, just beyond the one-second wait.
    RunSeconds(0.2f);
    EXPECT_EQ(grid->ActiveSelf(), c.staysOpen) << c.tile;
    EXPECT_EQ(ui->BackButtonObjMode->ActiveSelf(), c.staysOpen) << c.tile;
    // A mode that stayed open is closed by hand, so that the next case starts from the full list
    // of tiles.
    if (c.staysOpen) ui->BackButtonMode();
  }
}

TEST_F(LevelGridTest, TheNextLevelOfTheOlderFamiliesOpensWhenUnlockedAndFamiliesRunOn) {
  struct Case {
    const char* current;
    std::vector<std::string> unlocked;
    const char* opened;     ///< "LoadingLevel" afterwards.
    const char* announced;  ///< "CityNightLevel" afterwards; empty when none is written.
  };
  // The next id is announced before its lock is checked: after st5 with st6 locked,
  // "CityNightLevel" holds st6 while the level to load remains st5. The last starter level runs on
  // into the timed family, st30 to ti1, whereas co20, cnst30 and ta10 have no successor and
  // announce nothing.
  const Case cases[] = {
      {"st30", {"ti1"}, "ti1", "ti1"},     {"st5", {"st1"}, "st5", "st6"},  // locked: nothing opens
      {"co20", {"co1"}, "co20", ""},  // the last hardcore level leads to the main menu
      {"cnst30", {"cnst1"}, "cnst30", ""}, {"cnst7", {"cnst7", "cnst8"}, "cnst8", "cnst8"},
      {"cdst4", {}, "cdst5", "cdst5"},  // city day opens even when locked
      {"ta10", {"ta1"}, "ta10", ""},
  };
  Ref<LevelLoader> loader = LevelLoader::Instance();
  for (const Case& c : cases) {
    OrvanePrefs::SetString(LevelLoader::loadingLevel, c.current);
    // Cleared for each case, so an empty value afterwards proves that NextLevel wrote nothing.
    OrvanePrefs::SetString("CityNightLevel", "");
    Database::Instance().SetLevels(c.unlocked);
    loader->NextLevel();
    EXPECT_EQ(OrvanePrefs::GetString(LevelLoader::loadingLevel), c.opened) << c.current;
    EXPECT_EQ(OrvanePrefs::GetString("CityNightLevel"), c.announced) << c.current;
  }
}

/// The older families' levels stand in the ocean city; its selector switches on the one the grid opened.
class OlderLevelSceneTest : public ContentTest {};

TEST_F(OlderLevelSceneTest, TheSelectorStartsTheLevelThatTheGridOpened) {
  // The id has to be stored before the scene loads, since the selector reads it when it starts.
  OrvanePrefs::SetString(LevelLoader::loadingLevel, "cnst1");
  // This static may still point to a level from an earlier test, which would end the wait below
  // too soon.
  StartPointScript::activeScript = {};
  Scenes::Load("ocean_city_dusk");
  frameSeconds = 0.02;
  // The script becoming active is not enough: the wait also needs its bus to be set.
  ASSERT_TRUE(RunUntil([] { return StartPointScript::activeScript && StartPointScript::activeScript->bus; }, 15));
  Ref<StartPointScript> level = StartPointScript::activeScript;
  // The script sits on a child of the level's object, so the parent carries the id and the
  // grandparent carries the selector.
  EXPECT_EQ(level->Object().Parent()->Name(), "cnst1");
  EXPECT_FALSE(level->busStops.empty());
  EXPECT_TRUE(level->winScreen) << "the level has the screen's objects";
  EXPECT_TRUE(level->Object().Parent()->Parent()->Get<LevelSelectorCityNight>()) << "switched by the night switch";
  int active = 0;
  // Each active child adds 1, so the sum shows that no second level was left switched on.
  for (const Ref<SceneObject>& child : level->Object().Parent()->Parent()->Children()) active += child->ActiveSelf();
  EXPECT_EQ(active, 1);
}

// Tests the night selector alone, on three empty objects, without loading the city scene.
class LevelSelectorNightTest : public EngineTest {
 protected:
  /// Three inactive levels under the night switch, started with the id stored or none.
  Ref<SceneObject> Levels(const char* id) {
    // A null id stores nothing, which leaves the selector to its default.
    if (id) OrvanePrefs::SetString(LevelLoader::loadingLevel, id);
    SceneObject& levels = SceneObject::Create("CityNightLevels");
    // cnst10 begins with cnst1, so a selector that matched by prefix would switch on both.
    for (const char* name : {"cnst1", "cnst10", "stcn1"}) levels.AddChild(name).SetActive(false);
    // The selector is added after the levels, so they already exist when it starts in the frame
    // that follows.
    levels.Add<LevelSelectorCityNight>();
    RunFrames(1);
    return levels;
  }
  static std::string Active(const Ref<SceneObject>& levels) {
    std::string on;
    // Each active name is followed by a space, so a single result ends in one, "cnst1 ", and two
    // active levels would both appear in the string.
    for (const Ref<SceneObject>& child : levels->Children()) on += child->ActiveSelf() ? child->Name() + " " : "";
    return on;
  }
};

TEST_F(LevelSelectorNightTest, SwitchesOnOnlyTheChildNamedExactlyByTheLevelId) {
  EXPECT_EQ(Active(Levels("cnst1")), "cnst1 ");
}

TEST_F(LevelSelectorNightTest, WithNoIdStoredTheFirstNightLevelOfTheOldIdsStarts) {
  EXPECT_EQ(Active(Levels(nullptr)), "stcn1 ");
}

}  // namespace
}  // namespace zt
