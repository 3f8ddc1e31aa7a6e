/*
 * Checks the text, number and array preferences kept through OrvanePrefs and PlayerPrefsArray.
 * Arrays are stored as JSON text under the same keys, so a test can plant broken text with
 * SetString and read it back as an array.
 */
#include "game/data/orvane_prefs.h"

#include "engine/prefs/prefs.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using OrvanePrefsTest = EngineTest;

TEST_F(OrvanePrefsTest, ClearingKeepsOnlyTheThreeTexts) {
  OrvanePrefs::SetString("PrivacyPolicy", "1");
  OrvanePrefs::SetInt("Cash", 5);
  Prefs::SetString("currentMode", "onlineGameplay");
  OrvanePrefs::ClearPrefs();
  EXPECT_EQ(OrvanePrefs::GetString("PrivacyPolicy"), "1");
  // The fallback "x" would come back for a missing key, so the clear itself stores these two keys.
  EXPECT_EQ(OrvanePrefs::GetString("infosFromServer", "x"), "");
  EXPECT_EQ(OrvanePrefs::GetString("ChooseLang", "x"), "");
  EXPECT_EQ(OrvanePrefs::GetInt("Cash", 2000), 2000);
  EXPECT_EQ(Prefs::Keys().size(), 3u);
}

TEST_F(OrvanePrefsTest, ArraysRoundTripAndUnreadableTextIsKeptAside) {
  EXPECT_EQ(PlayerPrefsArray::GetString("Cars"), std::vector<std::string>{});
  PlayerPrefsArray::SetString("Cars", {"m1", "f488"});
  EXPECT_EQ(OrvanePrefs::GetString("Cars"), R"(["m1","f488"])");
  EXPECT_EQ(PlayerPrefsArray::GetString("Cars"), (std::vector<std::string>{"m1", "f488"}));
  PlayerPrefsArray::SetFloat("clanColor", {0.5f, 1});
  EXPECT_EQ(PlayerPrefsArray::GetFloat("clanColor"), (std::vector<float>{0.5f, 1}));

  // Unreadable text gives nullopt, unlike a missing key, which gives an empty list.
  OrvanePrefs::SetString("Levels", "[3,0,");
  EXPECT_EQ(PlayerPrefsArray::GetInt("Levels"), std::nullopt);
  EXPECT_EQ(OrvanePrefs::GetString(OrvanePrefs::AsideKey("Levels")), "[3,0,");
  OrvanePrefs::SetString("Levels", "null");
  EXPECT_EQ(PlayerPrefsArray::GetInt("Levels"), std::nullopt);
}

}  // namespace
}  // namespace zt
