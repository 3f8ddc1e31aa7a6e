#include <algorithm>

#include "content/kit/kit.h"
#include "content/online/drag_race.h"
#include "content/online/room_chat.h"
#include "content/online/room_hud.h"
#include "engine/application.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/online/freeroam/drag_race_test.h"
#include "game/online/freeroam/emotes.h"
#include "game/online/net/ov_realtime_chat_manager.h"
#include "game/ui/widgets/text_ellipsis.h"
#include "tests/support/drag_race_canvas.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class RoomHudTest : public ContentTest {
 protected:
  /// The room's chat on a canvas of the screen's size.
  OVRealtimeChatManager& Chat(int width, int height) {
    Screen::SetSize(width, height);
    SceneObject& services = SceneObject::Create("Services");
    SceneObject::Create("Canvas", [&](SceneObject& root) {
      root.Add<RectTransform>();
      root.Add<Canvas>().FitToScreen();
      AddRoomChat(root, services);
    });
    RunFrames();
    return services.Require<OVRealtimeChatManager>();
  }
};

// The toast of the newest chat line dropped the line that did not fit, so a long message stopped in mid-sentence.
TEST_F(RoomHudTest, TheChatToastEndsALongLineWithAnEllipsis) {
  OVRealtimeChatManager& chat = Chat(1920, 1080);
  const std::string shortLine = "See you at the harbour!";
  std::string longLine;
  for (int i = 0; i < 12; ++i) longLine += "meet me at the old harbour after the race ";
  for (const std::string& line : {longLine, shortLine, longLine}) {
    chat.LastMessageUpdate(line, "ayla");
    RunFrames(3);
    const Text& shown = *chat.LastMessage;
    const float height = RectOf(shown.Object()).Size().y;
    EXPECT_LE(shown.TextSize().y, height + 0.5f) << "everything shown fits";
    if (line == shortLine) {
      EXPECT_EQ(shown.text, shortLine);
      continue;
    }
    ASSERT_TRUE(shown.text.ends_with(TextEllipsis::kEllipsis)) << shown.text;
    const std::string kept = shown.text.substr(0, shown.text.size() - std::string(TextEllipsis::kEllipsis).size());
    EXPECT_GT(kept.size(), 40u) << "two lines of it stay, at " << shown.ShownFontSize() << " in " << height;
    EXPECT_TRUE(line.starts_with(kept)) << shown.text;
  }
}

// In the chat panel a long line shrank until it fitted one line, so that it read far smaller than a short one.
TEST_F(RoomHudTest, AChatPanelLineWrapsAtTheSizeOfAShortOne) {
  OVRealtimeChatManager& chat = Chat(1280, 720);
  chat.OnClick_ToOpenChatPanel();
  RunFrames();
  // As long as the chat's field takes.
  const std::string longLine =
      "Meet me at the lights for a drag race tonight, bring your fastest car and plenty of fuel, we race at nine!!";
  ASSERT_LE(longLine.size(), 120u);
  std::vector<Ref<Text>> shown;
  for (const std::string& line : {std::string("See you there!"), longLine}) {
    const ChatMessage row = chat.CreateMessage(ChatMessageInfo("ayla", "123456789", line, false, 2, false));
    ASSERT_TRUE(row.messagePnl);
    shown.push_back(row.messagePnl->Get<OnlineChatMessage>()->message);
  }
  RunFrames(3);
  const Text& shortText = *shown[0];
  const Text& longText = *shown[1];
  EXPECT_EQ(longText.ShownFontSize(), shortText.ShownFontSize());
  EXPECT_EQ(longText.text, longLine) << "nothing of it is cut";
  for (const Text* text : {&shortText, &longText}) {
    EXPECT_LE(text->TextSize().y, RectOf(text->Object()).Size().y + 0.5f) << text->text;
    EXPECT_LE(text->TextSize().x, RectOf(text->Object()).Size().x + 0.5f) << text->text;
  }
  EXPECT_GT(RectOf(longText.Object()).Size().y, RectOf(shortText.Object()).Size().y * 1.5f) << "two lines";
}

// In the city the wheel stayed fanned out over the road after a choice, until its button was pressed again.
TEST_F(RoomHudTest, AChoiceInTheCityFoldsTheWheelBack) {
  // Built dormant, as the room's screen is, so that the wheel wakes with its button template.
  SceneObject& canvas = SceneObject::Create("Canvas", [](SceneObject& root) {
    root.Add<RectTransform>();
    root.Add<Canvas>().FitToScreen();
    AddEmoteWheel(root);
  });
  RunFrames();
  Ref<EmoteController> wheel = canvas.GetInChildren<EmoteController>();
  ASSERT_TRUE(wheel && !wheel->buttonTransforms.empty());
  wheel->isRealtime = true;
  const auto shownButtons = [&] {
    return std::count_if(wheel->buttonTransforms.begin(), wheel->buttonTransforms.end(),
                         [](const Ref<SceneObject>& button) { return button->LocalScale().x > 0.01f; });
  };
  for (int choice : {0, 3}) {
    SCOPED_TRACE(choice);
    wheel->mainButton->Get<Button>()->Click();
    RunSeconds(2);
    ASSERT_TRUE(wheel->open);
    EXPECT_EQ(shownButtons(), static_cast<long>(wheel->buttonTransforms.size()));
    EXPECT_TRUE(wheel->backdrop->ActiveSelf());
    wheel->buttonTransforms[choice]->Get<Button>()->Click();
    RunSeconds(2);
    EXPECT_FALSE(wheel->open);
    EXPECT_EQ(shownButtons(), 0);
    EXPECT_FALSE(wheel->backdrop->ActiveSelf());
  }
}

// The challenger's notice was drawn over the player list in which he had just challenged, across the room's name.
TEST_F(RoomHudTest, TheChallengersNoticeLiesUnderThePlayerList) {
  Ref<SceneObject> list;
  Ref<DragRaceTest> race = AddDragRaceCanvas([&](SceneObject& root) { list = AddRectChild(root, "PlayersPanel"); });
  RunFrames();
  ASSERT_TRUE(race && race->waitingAnswer);
  ASSERT_TRUE(list);
  ASSERT_EQ(race->waitingAnswer->Parent(), list->Parent());
  EXPECT_LT(race->waitingAnswer->SiblingIndex(), list->SiblingIndex());
}

// The winner's time kept the width that its caption "TIME" had after a won race, so that after a lost one its
// "WINNER'S TIME" shrank to a speck beside "YOUR TIME" at full size.
TEST_F(RoomHudTest, TheDragRaceResultsCaptionsReadInOneSizeAfterAWinAndALoss) {
  Screen::SetSize(1280, 720);
  Ref<DragRaceTest> race = AddDragRaceCanvas();
  ASSERT_TRUE(race && race->requestPanel && race->winObject && race->winTimeCaption && race->ownTimeObject);
  race->requestPanel->SetActive(true);
  race->dragRaceDistanceObject->SetActive(false);
  race->winObject->SetActive(true);
  race->winTimeText->text = "13.35";
  race->ownTimeText->text = "13.56";
  race->speedText->text = "126.21";
  const std::vector<Ref<Text>> captions = {
      race->winTimeCaption, race->ownTimeObject->GetInChildren<Text>(),
      race->speedText->Object().Parent()->GetInChildren<Text>()};
  for (const bool won : {true, false, true, false}) {
    race->winTimeCaption->text = won ? "TIME" : "WINNER'S TIME";
    race->ownTimeObject->SetActive(!won);
    RunFrames(3);
    int size = 0;
    for (const Ref<Text>& caption : captions) {
      if (!caption->Object().ActiveInHierarchy()) continue;
      const Vec2 box = RectOf(caption->Object()).Size();
      EXPECT_LE(caption->TextSize().x, box.x + 0.5f) << caption->text;
      EXPECT_LE(caption->TextSize().y, box.y + 0.5f) << caption->text;
      if (size == 0) size = caption->ShownFontSize();
      EXPECT_EQ(caption->ShownFontSize(), size) << caption->text << (won ? " after a win" : " after a loss");
    }
    EXPECT_GE(size, kit::metrics::kSmallSize * 2 / 3) << (won ? "after a win" : "after a loss");
  }
}

}  // namespace
}  // namespace zt
