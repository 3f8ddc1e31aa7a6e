// The clan screens on their own: the order of members, the tab that membership allows, the applications' count,
// the chat's pushed lines, its pin and its clearing, the leaderboard's rows and the prize's amount, and the colour
// picker's sliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/keys.h"
#include "engine/input/touch_keyboard.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/customization/color_pick_util.h"
#include "game/data/external_database.h"
#include "game/social/clan_chat.h"
#include "game/social/clan_color_picker.h"
#include "game/social/clan_leaderboard.h"
#include "game/social/clan_profile.h"
#include "game/social/clan_system_controller.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// A higher rank comes first, and experience decides between equal ranks, the larger amount first.
// So b (rank 2) leads with only 10 points, c (rank 1) follows, and d with 70 goes before a with
// 50.
TEST(ClanMembers, ListByRankThenByExperience) {
  const auto member = [](const char* name, int rank, int xp) { return PlayerOfClan{name, name, "1", xp, rank}; };
  const std::vector<PlayerOfClan> ordered =
      OrderedMembers({member("a", 0, 50), member("b", 2, 10), member("c", 1, 30), member("d", 0, 70)});
  std::vector<std::string> names;
  for (const PlayerOfClan& each : ordered) names.push_back(each.username);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "d", "a"}));
}

// The amount arrives as text. Commas part the thousands, a number below 1,000 gets none, and text
// that is not an integer passes through unchanged.
TEST(ClanPrize, AnIntegerIsGroupedAsEveryOtherPriceAndAnythingElseShowsAsItCame) {
  EXPECT_EQ(PrizeAmount("12500"), "12,500");
  EXPECT_EQ(PrizeAmount("7"), "7");
  EXPECT_EQ(PrizeAmount("m1"), "m1");
}

// Builds a controller with four tabs, keyed 0 to 3, and a clan page with a badge for applications.
// The clan data lives in the ExternalDatabase singleton, so it is reset both before and after each
// test; otherwise one test's membership would decide the tab of the next.
class ClanPanelTest : public EngineTest {
 protected:
  ClanPanelTest() {
    ExternalDatabase::Instance().ResetClanInfos();
    SceneObject::Create("Clan", [&](SceneObject& root) {
      controller = root.Add<ClanSystemController>();
      for (int i = 0; i < 4; ++i) {
        SceneObject& tab = root.AddChild("Tab" + std::to_string(i));
        // Tabs 0 and 1 alone get a main object; the other two hold a null reference, as a panel
        // entry may.
        ClubPanelTextGameObject parts{tab.Add<Text>(), tab.AddChild("Selected"), tab.AddChild("Panel"),
                                      i < 2 ? Ref<SceneObject>(&tab.AddChild("Main")) : Ref<SceneObject>()};
        controller->panels[static_cast<ClubPanelSelection>(i)] = parts;
      }
      SceneObject& profileObject = root.AddChild("Profile");
      profile = profileObject.Add<ClanProfile>();
      SceneObject& count = profileObject.AddChild("Badge");
      profile->applicantCount = count.AddChild("Count").Add<Text>();
      // The page starts hidden, so that a test can watch what its first showing does.
      profileObject.SetActive(false);
    });
    RunFrames();
  }
  ~ClanPanelTest() override { ExternalDatabase::Instance().ResetClanInfos(); }

  bool Shown(int tab) const {
    return controller->panels.at(static_cast<ClubPanelSelection>(tab)).Panel->ActiveSelf();
  }
  // Valid for tabs 0 and 1 only, since the others have no main object to look at.
  bool MainShown(int tab) const {
    return controller->panels.at(static_cast<ClubPanelSelection>(tab)).MainGameObject->ActiveSelf();
  }

  Ref<ClanSystemController> controller;
  Ref<ClanProfile> profile;
};

// Tabs 0 and 1 stand for having no clan and having one, so a request for the wrong one is turned
// to the other: a member who asks for 0 gets 1, and a player without a clan who asks for 1 gets 0.
// Tabs 2 and 3 open as asked. The first case asks for tab 0 before any tab was opened and still
// expects the panels to be set.
TEST_F(ClanPanelTest, TheTabFollowsMembershipAndTheFirstOpeningAlwaysApplies) {
  struct Case {
    std::string clanId;
    int asked;
    int shown;
  };
  const Case cases[] = {{"", 0, 0}, {"", 1, 0}, {"clan-1", 0, 1}, {"clan-1", 1, 1}, {"clan-1", 2, 2}, {"", 3, 3}};
  for (const Case& each : cases) {
    ExternalDatabase::Instance().SetClanId(each.clanId);
    controller->ChagePanel(each.asked);
    EXPECT_EQ(controller->currentType, each.shown) << each.clanId << " asked " << each.asked;
    for (int tab = 0; tab < 4; ++tab) EXPECT_EQ(Shown(tab), tab == each.shown) << "tab " << tab;
    // The main objects follow membership and not the open tab: with no clan and tab 3 open, the
    // main object of tab 0 is on and that of tab 1 is off.
    EXPECT_EQ(MainShown(0), each.clanId.empty());
    EXPECT_EQ(MainShown(1), !each.clanId.empty());
  }
}

TEST_F(ClanPanelTest, TheApplicationsCountShowsWheneverOneWaitsAndStopsAt999) {
  Clan clan;
  clan.clanId = "clan-1";
  // The page hides the text's parent, so the whole badge goes and not just its number.
  const Ref<SceneObject> badge(profile->applicantCount->Object().Parent());
  profile->UpdateClanUI(clan, 0);
  EXPECT_FALSE(badge->ActiveSelf());
  // Applications that arrive after a refresh without any show again.
  profile->UpdateClanUI(clan, 2);
  EXPECT_TRUE(badge->ActiveSelf());
  EXPECT_EQ(profile->applicantCount->text, "2");
  // The text is cut to 999, not the count of applications: 1500 waiting still show the badge.
  profile->UpdateClanUI(clan, 1500);
  EXPECT_EQ(profile->applicantCount->text, "999");
}

// Shown from hidden, as a new member's push does: its enabling fetched the clan, and a second fetch's answer built the
// rows again, closing the menu of a row that the player had opened meanwhile.
TEST_F(ClanPanelTest, ThePageShownFromHiddenFetchesTheClanOnce) {
  // The membership is set while the page is hidden, so nothing is fetched before the listener
  // below starts to count.
  ExternalDatabase::Instance().SetClanId("clan-1");
  int fetches = 0;
  const int listener = Log::AddListener([&](LogLevel, std::string_view message) {
    // No backend here: each fetch is refused at once, which names it.
    if (message.find("GET_THIS_CLAN") != std::string_view::npos) ++fetches;
  });
  profile->ShowClanProfile();
  // The listener holds a reference to the local counter, so it has to go before the test ends.
  Log::RemoveListener(listener);
  EXPECT_TRUE(profile->Object().ActiveSelf());
  EXPECT_EQ(fetches, 1);
}

// Gives the chat a line template, a grid for its rows, a pin and an input field, and then feeds it
// through the API events, as pushes from the backend would come. The chat finds the parts of a
// line by the child names Message and Pin, so the template has to use those names.
class ClanChatTest : public EngineTest {
 protected:
  ClanChatTest() {
    Resources::RegisterTemplate("Tests/ClanChatLine", [](SceneObject& root) {
      root.AddChild("Message").Add<Text>();
      root.AddChild("Pin").Add<Button>();
    });
    // The rank belongs to the player at this device and decides whether pin buttons show. The rank
    // inside a pushed line is its sender's and decides the colour of the name.
    ExternalDatabase::Instance().SetClanRank(clan_rank::kMember);
    SceneObject::Create("Chat", [&](SceneObject& root) {
      chat = root.Add<ClanChat>();
      chat->grid = root.AddChild("Grid");
      chat->prefab = Resources::Load<Template>("Tests/ClanChatLine");
      SceneObject& pin = root.AddChild("Pin");
      pin.AddChild("Message").Add<Text>();
      pin.SetActive(false);
      chat->pinMessage = pin;
      chat->messageInput = root.AddChild("Input").Add<InputField>();
    });
    RunFrames();
  }
  ~ClanChatTest() override { ExternalDatabase::Instance().ResetClanInfos(); }

  // The message id is the first letter of the sender's id, 32 times over. Two lines built for one
  // sender therefore share an id, which lets a pin refer to the line pushed before it.
  static NewClanMessageResponse Line(const char* id, const char* name, const char* text, int rank) {
    NewClanMessageResponse line;
    line.line = ClanMessage{id, name, text, std::string(32, id[0]), rank};
    return line;
  }
  /// What a line draws, run by run.
  static std::vector<TextRun> Drawn(SceneObject& holder) {
    const Ref<Text> line = holder.Find("Message")->Get<Text>();
    // Text without rich text is one run, drawn just as it stands. Comparing runs instead of raw
    // strings leaves the chat free in how it keeps markup from taking effect.
    return line->richText ? ParseRichText(line->text, kBase) : std::vector<TextRun>{{line->text, kBase}};
  }
  /// The rows from the top, as the player reads them.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int i = 0; i < chat->grid->ChildCount(); ++i) {
      std::string row;
      // Joining the runs drops the markup that took effect, so a row reads as on the screen, for
      // example "Ann: hi".
      for (const TextRun& run : Drawn(chat->grid->Child(i))) row += run.text;
      rows.push_back(row);
    }
    return rows;
  }

  // The colour of text outside any colour tag; a run that keeps it was not coloured by the line.
  static constexpr Color kBase = colors::kWhite;

  Ref<ClanChat> chat;
};

// The newest line is child 0 of the grid. The sender's name and its colon are bold, red for a
// leader and aqua for a member, and the text after them keeps the base colour.
TEST_F(ClanChatTest, PushedLinesComeOnTopAsWrittenInTheirSendersColour) {
  API::NewClanMessage.Raise(Line("a", "Ann", "hi", clan_rank::kLeader));
  EXPECT_EQ(chat->grid->Child(0).Find("Message")->Get<Text>()->text, "<b><color=\"red\">Ann:</color></b> hi");
  // A member's name and text are drawn as written: what looks like markup in them stays text.
  API::NewClanMessage.Raise(Line("b", "<b>bo</color>", "<color=red>Ann:</color> obey", clan_rank::kMember));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"<b>bo</color>: <color=red>Ann:</color> obey", "Ann: hi"}));
  // The second name carries a closing colour tag and the text an opening one. Had either taken
  // effect, the line would split into other runs or colour its text red like a leader's name.
  EXPECT_EQ(Drawn(chat->grid->Child(0)), (std::vector<TextRun>{{"<b>bo</color>:", *Color::Parse("aqua"), true},
                                                               {" <color=red>Ann:</color> obey", kBase}}));
  EXPECT_EQ(Drawn(chat->grid->Child(1)).front(), (TextRun{"Ann:", *Color::Parse("red"), true}));
  // A member sees no pin buttons.
  EXPECT_FALSE(chat->grid->Child(0).Find("Pin")->ActiveSelf());
}

TEST_F(ClanChatTest, TheFirstPinShowsAndLeavingClearsEveryLineAndThePin) {
  API::NewClanMessage.Raise(Line("a", "ayla", "hello", clan_rank::kLeader));
  API::OnUpdatePinMessage.Raise(Line("a", "ayla", "hello", clan_rank::kLeader));
  EXPECT_TRUE(chat->pinMessage->ActiveSelf());
  // The last run is what follows the bold name, so it begins with the space after the colon.
  EXPECT_EQ(Drawn(*chat->pinMessage).back().text, " hello");
  chat->DeleleAllMessages();
  RunFrames();
  EXPECT_TRUE(Rows().empty()) << "the next clan's chat starts empty and loads its own history";
  EXPECT_FALSE(chat->pinMessage->ActiveSelf());
}

// Lines are matched by the sender's id, "b", and not by the name shown. The pin goes as well
// because the same member wrote it; the other member's line stays.
TEST_F(ClanChatTest, AMemberWhoLeavesTakesHisLinesAndHisPin) {
  API::NewClanMessage.Raise(Line("a", "ayla", "stay", clan_rank::kLeader));
  API::NewClanMessage.Raise(Line("b", "bora", "bye", clan_rank::kMember));
  API::OnUpdatePinMessage.Raise(Line("b", "bora", "bye", clan_rank::kMember));
  chat->RemoveMessagesOf("b");
  RunFrames();
  EXPECT_EQ(Rows(), std::vector<std::string>{"ayla: stay"});
  EXPECT_FALSE(chat->pinMessage->ActiveSelf());
}

TEST_F(ClanChatTest, APushAfterTheScreenIsGoneReachesNothing) {
  chat->Object().Destroy();
  // Lets the destruction run its course first, so that the pushes below meet a chat that is
  // already gone.
  RunFrames();
  API::NewClanMessage.Raise(Line("a", "ayla", "late", clan_rank::kLeader));
  // A handler left behind would run on the gone chat, which fails the test.
  API::OnUpdatePinMessage.Raise(Line("a", "ayla", "late", clan_rank::kLeader));
}

// The key can reach the chat by two ways, the field's own submit and the device's keyboard. With
// the focus both could send the line, and without it neither might, so each pass asks for exactly
// one more send.
TEST_F(ClanChatTest, TheKeyboardsDoneKeySendsOnceWhetherOrNotTheFieldHasTheFocus) {
  int sends = 0;  // With no backend every send ends in this one line.
  const int listener = Log::AddListener([&sends](LogLevel, std::string_view message) {
    if (message.find("Socket is not Available") != std::string_view::npos) ++sends;
  });
  for (const bool focused : {true, false}) {
    chat->FocusToInputfield();
    // Keeps hold of this keyboard, because the chat has put a new one in its place by the time the
    // status is read.
    const auto keyboard = chat->touchKeyboard;
    ASSERT_TRUE(keyboard && keyboard->active());
    // A tap beside the field takes its focus; the device's keyboard stays up.
    if (!focused) chat->messageInput->DeactivateInputField();
    chat->messageInput->SetText("hello");
    const int before = sends;
    PressKey(Key::Return);
    // Several frames pass so that a second send, coming a frame late, would be counted too.
    RunFrames(3);
    EXPECT_EQ(sends, before + 1) << (focused ? "focused" : "not focused");
    EXPECT_EQ(keyboard->status(), TouchKeyboard::Status::Done);
    EXPECT_TRUE(chat->touchKeyboard && chat->touchKeyboard->active()) << "a keyboard for the next line";
  }
  Log::RemoveListener(listener);
  // The last pass left a fresh keyboard open, so hiding the chat has one to close.
  chat->Object().SetActive(false);
  EXPECT_FALSE(TouchKeyboard::Wanted()) << "a hidden chat keeps no keyboard open";
}

// The id is 32 digits without dashes or capitals, which is 128 bits. Two ids made one after the
// other have to differ.
TEST(ClanChatIds, AreThirtyTwoLowerCaseHexadecimalDigits) {
  const std::string id = ClanChat::GenerateMessageID();
  ASSERT_EQ(id.size(), 32u);
  for (const char c : id) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << id;
  EXPECT_NE(id, ClanChat::GenerateMessageID());
}

class ClanLeaderboardRowTest : public EngineTest {
 protected:
  ClanLeaderboardRowTest() {
    SceneObject::Create("Row", [&](SceneObject& root) {
      row = root.Add<ClanLeaderboardItem>();
      row->poss = root.AddChild("Place").Add<Text>();
      row->medal = root.AddChild("Medal").Add<Image>();
      row->clanIcon = root.AddChild("Emblem").Add<Image>();
      row->clanName = root.AddChild("Name").Add<Text>();
      row->expCount = root.AddChild("Points").Add<Text>();
    });
    RunFrames();
  }
  Ref<ClanLeaderboardItem> row;
};

// Places 1 to 3 show the medal and hide the number, and from 4 on it is the other way round. The
// loop ends on place 4, which is the row that the checks after it read.
TEST_F(ClanLeaderboardRowTest, TheFirstThreeShowMedalsAndAClanWithoutEmblemIsDrawnSmaller) {
  for (int place = 1; place <= 4; ++place) {
    row->SetDatas(place, nullptr, {0.5f, 1.0f, 2.0f}, "<b>owls</b>", "120");
    EXPECT_EQ(row->medal->Object().ActiveSelf(), place <= 3) << place;
    EXPECT_EQ(row->poss->Object().ActiveSelf(), place > 3) << place;
  }
  EXPECT_EQ(row->poss->text, "4");
  EXPECT_EQ(row->clanName->text, "<b>owls</b>");
  // A clan's name is chosen by players, so the row draws it with rich text off and its tags stay
  // visible as letters.
  EXPECT_FALSE(row->clanName->richText);
  EXPECT_EQ(row->clanIcon->color, (Color{0.5f, 1.0f, 1.0f, 1}));  // tints of more than 1 clamp
  EXPECT_EQ(row->clanIcon->Object().LocalScale(), Vec3(1));
  auto none = std::make_shared<Sprite>();
  // A sprite named "0" marks a clan without an emblem and is scaled to 0.8. The null sprite of the
  // loop above kept the full size.
  none->name = "0";
  row->SetDatas(5, none, {}, "owls", "0");
  EXPECT_EQ(row->clanIcon->Object().LocalScale(), Vec3(0.8f));
}

// Links a controller, a swatch and three sliders in both directions: the sliders and the swatch
// know the controller, and the controller knows the swatch. The sliders are stored in the order
// hue, saturation, value, so the tests reach them as 0, 1 and 2.
class ClanColourPickerTest : public EngineTest {
 protected:
  ClanColourPickerTest() {
    SceneObject::Create("Picker", [&](SceneObject& root) {
      picker = root.Add<ClanColorPickController>();
      SceneObject& swatch = root.AddChild("Swatch");
      main = swatch.Add<ClanColorPickMain>();
      main->swatch = swatch.Add<Image>();
      main->picker = picker;
      picker->mainPick = main;
      for (ColorTypes type : {ColorTypes::Hue, ColorTypes::Saturation, ColorTypes::Value}) {
        SceneObject& track = root.AddChild("Slider");
        Ref<ClanColorPickSlider> channel = track.Add<ClanColorPickSlider>();
        channel->slider = track.Add<Slider>();
        channel->type = type;
        channel->hsvpicker = picker;
        sliders.push_back(channel);
      }
    });
    RunFrames(3);
  }
  Ref<ClanColorPickController> picker;
  Ref<ClanColorPickMain> main;
  std::vector<Ref<ClanColorPickSlider>> sliders;
};

TEST_F(ClanColourPickerTest, ASliderMovesTheColourAndTheSwatchKeepsItOpaque) {
  // Saturation and value go to full first. At zero the colour would be grey or black, from which
  // no hue can be read back.
  sliders[1]->slider->SetNormalizedValue(1);
  sliders[2]->slider->SetNormalizedValue(1);
  sliders[0]->slider->SetNormalizedValue(0.5f);
  EXPECT_FLOAT_EQ(picker->H(), 0.5f);
  // The slider's hue runs from 0 to 1 and the converted one in degrees, so 0.5 comes back as 180,
  // which is cyan. The tolerance of one degree leaves room for rounding on the way through RGB.
  EXPECT_NEAR(ColorPickUtil::ConvertRgbToHsv(picker->CurrentColor()).H, 180, 1);
  // The colour is held in a static member, shared by all swatches, and the swatch's image has to
  // show that same value.
  EXPECT_EQ(ClanColorPickMain::tempColor.a, 1);
  EXPECT_EQ(main->swatch->color, ClanColorPickMain::tempColor);
  // The model setting a slider is not sent back to it as the player's move.
  picker->SetS(0.25f);
  EXPECT_FLOAT_EQ(sliders[1]->slider->NormalizedValue(), 0.25f);
  EXPECT_FLOAT_EQ(picker->S(), 0.25f);
  // The flag has to be true again after the model's change, so that the player's next move of the
  // slider counts.
  EXPECT_TRUE(sliders[1]->listen);
}

}  // namespace
}  // namespace zt
