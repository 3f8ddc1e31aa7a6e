#include "engine/application.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/end_state.h"
#include "game/quiz/quiz_matching.h"
#include "game/quiz/quiz_timers.h"
#include "game/quiz/state_controller.h"
#include "platform/tween/ui_tween.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class QuizLayoutTest : public ContentTest {};

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// The result covered the players' cards and the VS between them; the round's title lay half over the question's box.
// The statistics over the result lay under the cards and left the result's buttons showing below it.
TEST_F(QuizLayoutTest, TheResultLeavesTheHeaderInViewAndTheRoundsTitleStandsInTheQuestionsPlace) {
  Scenes::Load(kQuizScene);
  RunFrames(2);
  Ref<StateController> controller = FindComponent<StateController>(Inactive::Include);
  ASSERT_TRUE(controller);
  SceneObject& root = controller->Object().Root();
  Ref<SceneObject> end = root.FindDescendant("EndPanel");
  Ref<SceneObject> statistics = root.FindDescendant("Statistics");
  Ref<SceneObject> round = root.FindDescendant("RoundTitle");
  Ref<SceneObject> question = root.FindDescendant("Question");
  ASSERT_TRUE(end && statistics && round && question);
  statistics->SetActive(true);  // as its button opens it over the result
  for (const auto& [width, height] : {std::pair{1920, 1080}, {1440, 1080}, {2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Screen::SetSize(width, height);
    RunFrames(2);
    const Rect sheet = RectOf(*end).ScreenRect(), statisticsSheet = RectOf(*statistics).ScreenRect();
    for (const char* header : {"MyPlayer", "OppPlayer", "Versus"}) {
      Ref<SceneObject> part = root.FindDescendant(header);
      ASSERT_TRUE(part) << header;
      EXPECT_TRUE(Apart(sheet, RectOf(*part).ScreenRect())) << header;
      EXPECT_TRUE(Apart(statisticsSheet, RectOf(*part).ScreenRect())) << "statistics, " << header;
    }
    EXPECT_TRUE(Inside(sheet, statisticsSheet)) << "the statistics cover the result";
    // The rate's bar filled only the middle of its row, beside an empty caption's place.
    Ref<SceneObject> bar = statistics->Find("RateBar"), track = bar ? bar->Find("Track") : nullptr;
    ASSERT_TRUE(bar && track);
    EXPECT_GT(RectOf(*track).ScreenRect().width, 0.9f * RectOf(*bar).ScreenRect().width);
    EXPECT_GE(sheet.y, 0) << "on the screen";
    const Rect title = RectOf(*round).ScreenRect(), box = RectOf(*question).ScreenRect();
    EXPECT_TRUE(title.y >= box.y && title.y + title.height <= box.y + box.height) << "inside the question's box";
    EXPECT_GT(round->SiblingIndex(), question->SiblingIndex()) << "drawn over it";
  }
}

// The emote buttons beside the question stood in the result's corner, and the wheel they open lay under the result.
TEST_F(QuizLayoutTest, TheEmoteButtonsLeaveWithTheQuestionForTheResultAndComeBackAtTheNextMatch) {
  Scenes::Load(kQuizScene);
  RunFrames(2);
  Ref<StateController> controller = FindComponent<StateController>(Inactive::Include);
  ASSERT_TRUE(controller && controller->tweenEmotesPanel);
  SceneObject& root = controller->Object().Root();
  const auto shown = [&] {
    std::vector<std::string> found;
    for (const char* name : {"EmoteButton", "EmotePickerButton"}) {
      Ref<SceneObject> button = root.FindDescendant(name);
      if (button && button->ActiveInHierarchy()) found.push_back(name);
    }
    return found;
  };
  Screen::SetSize(1920, 1080);
  controller->tweenEmotesPanel->Open();  // as the first question opens it
  RunSeconds(1);
  ASSERT_EQ(shown().size(), 2u);
  const Rect aside = RectOf(*root.FindDescendant("EmoteButton")).ScreenRect();
  Resources::Load<CurrentGameInfo>(CurrentGameInfo::kPath)->onEndStateStart.Raise();
  RunSeconds(1);
  EXPECT_TRUE(shown().empty()) << shown().front() << " over the result";
  controller->CloseAllAnims();  // the rematch's reset
  controller->tweenEmotesPanel->Open();
  RunSeconds(1);
  ASSERT_EQ(shown().size(), 2u);
  const Rect back = RectOf(*root.FindDescendant("EmoteButton")).ScreenRect();
  EXPECT_NEAR(back.x, aside.x, 0.5f) << "beside the question again";
  EXPECT_NEAR(back.y, aside.y, 0.5f);
}

// "Waiting for your opponent..." stood over the lower answers, and faded out over them as they were revealed; the
// timer's box showed an empty lens over the players' entrance, before any question.
TEST_F(QuizLayoutTest, TheWaitingNoticeCoversNoAnswerAndTheTimerWaitsForTheQuestion) {
  Scenes::Load(kQuizScene);
  RunFrames(2);
  Ref<StateController> controller = FindComponent<StateController>(Inactive::Include);
  ASSERT_TRUE(controller && controller->waitingPanel && controller->ctdn);
  SceneObject& root = controller->Object().Root();
  Ref<SceneObject> timer = root.FindDescendant("Timer");
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->GetOrAdd<CanvasGroup>().alpha, 0) << "shown before the first question";
  constexpr const char* kParts[] = {"Answer0", "Answer1",     "Answer2",           "Answer3", "Question",
                                    "AnswerInfo", "EmoteButton", "EmotePickerButton", "Timer",   "Waiting"};
  for (const char* part : kParts) {  // each as it stands open
    Ref<SceneObject> object = root.FindDescendant(part);
    ASSERT_TRUE(object) << part;
    object->SetActive(true);
    if (Ref<UiTween> tween = object->Get<UiTween>()) tween->SetOpenNow(true);
  }
  for (const auto& [width, height] : {std::pair{1920, 1080}, {1440, 1080}, {2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Screen::SetSize(width, height);
    RunFrames(2);
    const Rect waiting = RectOf(*controller->waitingPanel).ScreenRect();
    for (const char* part : kParts) {
      const Rect other = RectOf(*root.FindDescendant(part)).ScreenRect();
      if (part == std::string_view("Waiting")) continue;
      EXPECT_TRUE(Apart(waiting, other)) << part;
    }
  }
  timer->Get<UiTween>()->SetOpenNow(false);
  controller->ctdn->StartCountdown();
  RunSeconds(1);
  EXPECT_EQ(timer->GetOrAdd<CanvasGroup>().alpha, 1) << "the question's time runs";
}

}  // namespace
}  // namespace zt
