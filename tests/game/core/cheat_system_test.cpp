/*
 * Checks the cheat panel: a typed code opens it, a typed car id adds a car to the database, and a
 * third action picks a random quality level. The fixture wires the two input fields and the hidden
 * panel by hand, and each test sets a text and then calls the method that reads it.
 */
#include "game/core/cheat_system.h"

#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/input_field.h"
#include "game/core/developer_settings.h"
#include "game/data/database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class CheatSystemTest : public EngineTest {
 protected:
  CheatSystemTest() {
    DeveloperSettings::Forget();
    SceneObject::Create("Cheats", [&](SceneObject& o) {
      cheats = o.Add<CheatSystem>();
      cheats->field = o.AddChild("Car").Add<InputField>();
      cheats->keyPanel = o.AddChild("Key").Add<InputField>();
      cheats->panel = o.AddChild("Panel");
      cheats->panel->SetActive(false);
    });
  }

  Ref<CheatSystem> cheats;
};

TEST_F(CheatSystemTest, OnlyTheExactCodeOpensThePanel) {
  const std::string code = DeveloperSettings::Current().cheatCode;
  // The comparison is exact: a trailing space, upper case or another prefix each keep the panel
  // shut.
  for (const std::string& typed : {code + " ", ToUpper(code), std::string("000000aa_cheat")}) {
    cheats->keyPanel->SetText(typed);
    cheats->OpenPanel();
    EXPECT_FALSE(cheats->panel->ActiveSelf()) << typed;
  }
  cheats->keyPanel->SetText(code);
  cheats->OpenPanel();
  EXPECT_TRUE(cheats->panel->ActiveSelf());
}

TEST_F(CheatSystemTest, OnlyCatalogueCarsThatAreNotOwnedAreGiven) {
  // One id has the wrong case, one is unknown and one is already owned, so the list stays at m1.
  for (const char* id : {"GOLF", "nope", "m1"}) {
    cheats->field->SetText(id);
    cheats->AddCar();
  }
  EXPECT_EQ(Database::Instance().Cars(), Database::Strings{"m1"});
  cheats->field->SetText("golf");
  cheats->AddCar();
  EXPECT_EQ(Database::Instance().Cars(), (Database::Strings{"m1", "golf"}));
  // The level is random, so it is drawn many times; 1 and 3 must not come up.
  for (int i = 0; i < 40; ++i) {
    cheats->ChangeQualityRandom();
    const int level = Database::Instance().QualityLevel();
    EXPECT_TRUE(level == 0 || level == 2 || level == 4 || level == 5) << level;
  }
}

}  // namespace
}  // namespace zt
