/*
 * Checks the meeting cards, the emote bubble on a card and the record that fills a card. The card
 * tests put a panel under a canvas object, let frames run, then drive it through ParseUI, Clear or
 * Play and read back its texts and the active state of its objects. The last test needs no scene:
 * it turns hand-made realtime players into the kind of record that ParseUI takes.
 */
#include "game/online/meeting/park_meeting_player.h"

#include "content/online/meeting_cards.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/realtime_client.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class MeetingCardTest : public ContentTest {
 protected:
  SceneObject& canvas = SceneObject::Create("Canvas");
};

TEST_F(MeetingCardTest, ShowsTheRecordAsItCameAndHidesTheBadgeOfANonMember) {
  ParkMeetingPlayerPanel& card = AddMeetingCard(canvas, "Card", false);
  card.Ready = true;
  RunFrames(1);

  card.ParseUI(ParkMeetingPData("ayla", "3", "1250", "2", true, 0));
  EXPECT_EQ(card.myNameText->text, "ayla");
  EXPECT_EQ(card.xptext->text, "1250") << "experience is shown unformatted";
  EXPECT_TRUE(card.vardclub->ActiveSelf());
  EXPECT_TRUE(card.vardclubimg->Object().ActiveSelf());

  // Refilling the card that just showed a member makes the panel take the badge down itself,
  // instead of merely never raising it. The icon text is not a number either, and the fill still
  // has to reach the badge.
  card.ParseUI(ParkMeetingPData("bora", "../../x", "40", "2", false, 0, true));
  EXPECT_FALSE(card.vardclub->ActiveSelf());
  EXPECT_FALSE(card.vardclubimg->Object().ActiveSelf());
  EXPECT_TRUE(card.Ready) << "filling a card leaves its flag to the screen";
}

// The traffic race's cards of players whom only the queue had named read "★ -": the star line shows only with a known
// experience, and comes back with the room's record.
TEST_F(MeetingCardTest, TheExperienceLineShowsOnlyForAKnownExperience) {
  ParkMeetingPlayerPanel& card = AddMeetingCard(canvas, "Card", false);
  RunFrames(1);
  const Ref<SceneObject> line = card.xptext->Object().Parent();
  ASSERT_TRUE(line);
  // Inactive::Include lets the search find the star whether or not it is hidden at this moment.
  const Ref<Text> star = line->GetInChildren<Text>(Inactive::Include);
  ASSERT_TRUE(star && star != card.xptext) << "the star stands before the figure";
  card.Clear("-");
  EXPECT_FALSE(card.xptext->Object().ActiveSelf()) << "an empty seat";
  EXPECT_FALSE(star->Object().ActiveInHierarchy());
  // "-" stands for an unknown experience and hides the line, while "0" below is a known figure and
  // must show. A check for zero in place of "-" would hide new players' lines.
  card.ParseUI(ParkMeetingPData("ayla", "3", "-", "0", false, 0));
  EXPECT_EQ(card.myNameText->text, "ayla");
  EXPECT_FALSE(card.xptext->Object().ActiveSelf()) << "named by the queue";
  EXPECT_FALSE(star->Object().ActiveInHierarchy());
  card.ParseUI(ParkMeetingPData("ayla", "3", "0", "0", false, 0));
  EXPECT_TRUE(card.xptext->Object().ActiveSelf()) << "a new player's record";
  EXPECT_TRUE(star->Object().ActiveInHierarchy());
  EXPECT_EQ(card.xptext->text, "0");
  card.Clear("");
  EXPECT_FALSE(card.xptext->Object().ActiveSelf());
}

TEST_F(MeetingCardTest, ASecondEmoteRestartsTheBubbleForAFullFourSeconds) {
  SceneObject& card = AddMeetingCard(canvas, "Card", true).Object();
  Ref<ParkMeetingEmoteAnimation> bubble = AddMeetingBubble(card);
  ASSERT_TRUE(bubble);
  RunFrames(1);
  ASSERT_FALSE(bubble->Showing());
  SceneObject& picture = bubble->emoteImage->Object();

  bubble->Play("1");
  RunSeconds(3);
  EXPECT_TRUE(bubble->Showing());
  EXPECT_NEAR(picture.LocalScale().x, bubble->scaleVal.x, 0.02f) << "grown by now";

  // Played at 3 s, so a timer left over from the first emote would fire at 4 s. The check at 6.5 s
  // is past that but only 3.5 s into the second emote; 0.6 s later it has had 4.1 s and must be
  // gone.
  bubble->Play("2");
  EXPECT_LT(picture.LocalScale().x, 0.1f) << "the second emote grows from nothing";
  RunSeconds(3.5f);
  EXPECT_TRUE(bubble->Showing()) << "the first emote's timer no longer hides it";
  RunSeconds(0.6f);
  EXPECT_FALSE(bubble->Showing());
  EXPECT_FALSE(bubble->emoteRoutine);
}

TEST(MeetingRecord, ReadsThePublishedPropertiesAndToleratesMissingOrMistypedOnes) {
  realtime::Player published{.actor = 2, .userId = "u2", .nickname = "cem"};
  published.properties = {{player_keys::IconName, "7"},
                          {player_keys::Xp, "980"},
                          {player_keys::CarName, "4"},
                          {player_keys::IsSub, true},
                          {player_keys::CarMat, 0}};
  const ParkMeetingPData record = ParkMeetingPData::Of(published, true);
  EXPECT_EQ(record.pname, "cem");
  EXPECT_EQ(record.icon, "7");
  EXPECT_EQ(record.xp, "980");
  EXPECT_EQ(record.car, "4");
  EXPECT_TRUE(record.vardclub);
  EXPECT_TRUE(record.Ready);

  realtime::Player odd{.actor = 3, .userId = "u3", .nickname = "deniz"};
  // Both values have the wrong type, a number for the experience and a text for the membership,
  // and the icon is absent. Each falls back to its default instead of being converted, so 980
  // becomes "0".
  odd.properties = {{player_keys::Xp, 980}, {player_keys::IsSub, "yes"}};
  const ParkMeetingPData fallback = ParkMeetingPData::Of(odd);
  EXPECT_EQ(fallback.icon, "0");
  EXPECT_EQ(fallback.xp, "0");
  EXPECT_FALSE(fallback.vardclub);
  EXPECT_FALSE(fallback.Ready);
}

}  // namespace
}  // namespace zt
