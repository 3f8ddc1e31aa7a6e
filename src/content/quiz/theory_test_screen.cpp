/*
 * Builds the theory test as a modal of the main menu with three pages: choosing a length,
 * answering, and the score. The builder creates the widgets, hands them to a TestingSystem on the
 * modal's root, then joins the two with button and event handlers. A length button starts the
 * test, an answer uncovers NEXT, NEXT asks the system to go on, and completion fills in the score
 * page. The handlers share one page switcher, one NEXT button and one music description. A tile on
 * the play screen is added last, and only if that screen's row of tiles exists.
 */
#include "content/quiz/theory_test_screen.h"

#include <fmt/format.h>

#include "content/kit/kit_parts.h"
#include "content/levels/levels.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text.h"
#include "game/core/triggers.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/question_listss.h"
#include "game/quiz/question_object.h"
#include "game/quiz/testing_system.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

using namespace kit::parts;

constexpr Color kTileColor = Color::Hex(0x2FB39A);
constexpr const char* kTestMusic = "OVSoundoffline-test";

Asset<Sprite> TilePicture() {
  return Sprite::Painted(
      256, 256,
      [](Painter& painter) {
        // Each channel is cut to 55 %, so 2F B3 9A (47, 179, 154) fades to about (26, 98, 85) in
        // the far corner. Alpha is given as 1 and not scaled, which keeps that corner opaque.
        const Color dark(kTileColor.r * 0.55f, kTileColor.g * 0.55f, kTileColor.b * 0.55f, 1);
        painter.Rectangle({0, 0, 256, 256}, 36).Fill(Brush::Linear({0, 0}, {256, 256}, kTileColor, dark));
        painter.Icon(0xE80C, {128, 128}, 150).Fill(Color(1, 1, 1, 0.9f));  // a graduation cap
      },
      "TheoryTest");
}

/// A text that code fills with translated question texts, so the language table must not translate it again.
Text& Filled(const kit::Node& node) {
  // Require is used because the node must carry a text, while the LangText below is optional and
  // is looked up with Get.
  Text& text = node.object.Require<Text>();
  if (Ref<LangText> lang = node.object.Get<LangText>()) lang->ignore = true;
  text.wrap = true;
  text.bestFit = true;
  text.minSize = 18;
  // The size the kit gave is the upper limit: a long question shrinks from it down to 18, and a
  // short one does not grow past it.
  text.maxSize = text.fontSize;
  return text;
}

/// A label of a centred page.
void Centred(const kit::Node& node, bool bold = false) {
  Text& text = node.object.Require<Text>();
  text.alignment = TextAnchor::MiddleCenter;
  if (bold) text.fontStyle = FontStyle::Bold;
}

// The three pages of the modal, of which one shows at a time. It holds only references, so
// handlers can keep copies of it.
struct Pages {
  Ref<SceneObject> choice, test, result;

  // Sets all three pages on every call, so the result does not depend on which page was showing
  // before. `shown` has to be one of the three; any other reference would hide them all.
  void ShowOnly(const Ref<SceneObject>& shown) const {
    for (const Ref<SceneObject>& page : {choice, test, result}) page->SetActive(page == shown);
  }
};

void AddChoicePage(kit::Node page) {
  // Needs a page made with Flow::Column, as the caller does, because the vertical layout is
  // required here.
  page.object.Require<VerticalLayout>().childAlignment = TextAnchor::MiddleCenter;
  kit::Picture(page, "Picture", TilePicture()).Size({220, 220});
  Centred(kit::Label(page, "Questions on first aid, the engine and the rules of the road.", kit::metrics::kHeadingSize)
              .Height(120));
  Centred(
      kit::Label(page, "Pick the length of your test.", kit::metrics::kBodySize, kit::palette::kTextMuted).Height(60));
}

/// The card: the question over a picture and four answer buttons, two by two.
QuestionObject& AddQuestionCard(kit::Node page) {
  kit::Node card = kit::Panel(page, "QuestionCard", kit::Flow::Column, {-1, -1});
  card.Grow();
  QuestionObject& question = card.object.Add<QuestionObject>();
  kit::Node text = kit::Value(card, "Question", "", kit::metrics::kHeadingSize, kit::palette::kText);
  text.Grow();
  question.QuestionText = Filled(text);
  kit::Node picture = kit::Picture(card, "Picture", {});
  picture.Height(220);
  question.QuestionImage = picture.object.Require<Image>();
  // Hidden from the start, as the picture is created with no sprite.
  picture.object.SetActive(false);
  for (int row = 0; row < 2; ++row) {
    kit::Node line = kit::Group(card, fmt::format("Answers{}", row), kit::Flow::Row, 24);
    line.Height(120);
    for (int column = 0; column < 2; ++column) {
      kit::ButtonNode answer = kit::Button(line, "", kit::Secondary);
      // Numbers run along the rows: row 1, column 0 gives 1 * 2 + 0, so "Answer2". The lists below
      // are filled in the same order, so index 2 in each of them means this button.
      answer.object.SetName(fmt::format("Answer{}", row * 2 + column));
      answer.Grow();
      // A locked answer keeps the colour it was given.
      answer.button.colors.disabled = colors::kWhite;
      // The button's own label becomes the caption, wrapped in a node so that Filled can set it up
      // like the question's text.
      kit::Node caption{answer.label->Object()};
      question.AnswerButton.push_back(answer.button);
      question.AnswerText.push_back(Filled(caption));
      // These answers have no pictures. The empty entry keeps this list as long as the button and
      // text lists, so one index fits all three.
      question.AnswerImage.push_back(nullptr);
    }
  }
  return question;
}

// Builds all the pages first and wires them afterwards, since the handlers capture objects from
// several pages at once.
void AddTheoryTestScreen(MainMenu& menu) {
  kit::ModalNode screen = kit::Modal(menu.screens, "TheoryTest", "THEORY TEST", {1500, 920});
  TestingSystem& testing = screen.root.Add<TestingSystem>();
  testing.QuestionL = Resources::Load<QuestionListss>(QuestionListss::kPath);
  const Asset<CurrentGameInfo> info = Resources::Load<CurrentGameInfo>("Data/CustomSO/CurrentGameInfo");
  // Every play and stop below passes a copy of this one description, so a stop names the same
  // sound that was started.
  const AudioSourceInfo music(kTestMusic, 0.5f, true);

  kit::Node choice = kit::Group(screen, "Choice", kit::Flow::Column, 24);
  choice.Grow();
  AddChoicePage(choice);
  kit::Node lengths = kit::Group(choice, "Lengths", kit::Flow::Row, 24);
  lengths.Height(kit::metrics::kButtonHeight);
  lengths.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleCenter;
  kit::ButtonNode five = kit::Button(lengths, "5 QUESTIONS", kit::Primary);
  kit::ButtonNode thirty = kit::Button(lengths, "30 QUESTIONS", kit::Secondary);

  kit::Node test = kit::Group(screen, "Test", kit::Flow::Column, 24);
  test.Grow();
  kit::Node top = kit::Group(test, "Progress", kit::Flow::Row, 12);
  top.Height(56);
  kit::Label(top, "QUESTION", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(260);
  kit::Node progress = kit::Value(top, "Count", "", kit::metrics::kHeadingSize, kit::palette::kAccent);
  progress.Grow();
  progress.object.Require<Text>().alignment = TextAnchor::MiddleLeft;
  testing.CurrentQuestionText = progress.object.Require<Text>();
  testing.CurrentQuestion = AddQuestionCard(test);
  kit::Node bottom = kit::Group(test, "Bottom", kit::Flow::Row, 24);
  bottom.Height(kit::metrics::kButtonHeight);
  bottom.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleRight;
  kit::ButtonNode next = kit::Button(bottom, "NEXT", kit::Primary, kit::icons::kNext);
  // Stays hidden until an answer is given, so a question cannot be skipped with it.
  next.object.SetActive(false);

  kit::Node result = kit::Group(screen, "Result", kit::Flow::Column, 24);
  result.Grow();
  result.object.Require<VerticalLayout>().childAlignment = TextAnchor::MiddleCenter;
  kit::Icon(result, kit::icons::kCheck, 120, kit::palette::kGood);
  Centred(kit::Label(result, "TEST COMPLETE", kit::metrics::kTitleSize).Height(90), true);
  Centred(kit::Label(result, "RIGHT ANSWERS", kit::metrics::kBodySize, kit::palette::kTextMuted).Height(50));
  kit::Node score = kit::Value(result, "Score", "", 72, kit::palette::kAccent);
  score.Height(110);
  kit::Node again = kit::Group(result, "Again", kit::Flow::Row, 24);
  again.Height(kit::metrics::kButtonHeight);
  again.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleCenter;
  kit::ButtonNode retry = kit::Button(again, "TRY AGAIN", kit::Primary, kit::icons::kRefresh);
  kit::ButtonNode other = kit::Button(again, "NEW TEST", kit::Secondary);

  // The handlers outlive this function, so they capture these by value; capturing the locals by
  // reference would leave them dangling.
  const Pages pages{choice.object, test.object, result.object};
  const Ref<TestingSystem> system = testing;
  const Ref<SceneObject> nextButton = next.object;
  // Shared by both length buttons, which differ only in the count they pass. A missing game info
  // costs the music, not the test.
  const auto start = [pages, system, info, music](int questions) {
    pages.ShowOnly(pages.test);
    system->StartTest(questions);
    if (info) info->PlaySound(music);
  };
  five.OnClick([start] { start(5); });
  thirty.OnClick([start] { start(30); });
  // Restart takes no length, unlike the start above. The music has to be played again because
  // completing the test stopped it.
  retry.OnClick([pages, system, info, music] {
    pages.ShowOnly(pages.test);
    system->Restart();
    if (info) info->PlaySound(music);
  });
  other.OnClick([pages] { pages.ShowOnly(pages.choice); });
  // The position advances right after these, so the next question waits for the player's press.
  testing.OnCorrect.Bind([nextButton] { nextButton->SetActive(true); });
  testing.OnWrong.Bind([nextButton] { nextButton->SetActive(true); });
  next.OnClick([nextButton, system] {
    // Hidden before moving on, so the new question begins without it and must be answered before
    // it returns.
    nextButton->SetActive(false);
    system->Next();
  });
  testing.OnCompleted.Bind([pages, nextButton, system, info, music, shown = Ref<Text>(score.object.Require<Text>())] {
    nextButton->SetActive(false);
    // Written before the page is shown; 4 right answers in a test of 5 read "4 / 5".
    shown->text = fmt::format("{} / {}", system->correctCount, system->TestLength());
    pages.ShowOnly(pages.result);
    if (info) info->StopSound(music);
  });
  // Every visit starts at the choice; leaving stops the test's music.
  screen.root.Add<TriggerOnEnable>().OnTriggered.Bind([pages, nextButton] {
    // Closing the screen between an answer and NEXT leaves the button active, and starting a test
    // does not hide it. Without this line the next test would open with NEXT already showing.
    nextButton->SetActive(false);
    pages.ShowOnly(pages.choice);
  });
  screen.root.Add<TriggerOnDisable>().OnTriggered.Bind([info, music] {
    if (info) info->StopSound(music);
  });

  // The play screen's tiles are the offline ways to play; the test joins them, closing that screen as it opens.
  Ref<SceneObject> families = menu.screens.Find("LevelMenu/Panel/Body/Families");
  // Everything above is already built and wired at this point, so without the tile row only the
  // tile is left out. Wiring that does not concern the tile belongs above this return.
  if (!families) return;
  kit::ButtonNode tile = kit::Button(*families, "", kit::Secondary);
  tile.object.SetName("Family_theory");
  tile.Grow();
  kit::Stack(tile.object, kit::Flow::Column, 12);
  VerticalLayout& stack = tile.object.Require<VerticalLayout>();
  stack.childAlignment = TextAnchor::MiddleCenter;
  stack.padding = kFamilyTilePadding;
  kit::Picture(tile, "Picture", TilePicture()).Size({200, 200});
  Text& title =
      *kit::Label(tile, "THEORY TEST", kit::metrics::kHeadingSize, colors::kWhite).Height(56).object.Get<Text>();
  title.alignment = TextAnchor::MiddleCenter;
  title.fontStyle = FontStyle::Bold;
  kit::Label(tile, "5 OR 30 QUESTIONS", kit::metrics::kSmallSize, kit::palette::kAccent)
      .Height(48)
      .object.Require<Text>()
      .alignment = TextAnchor::MiddleCenter;
  if (Ref<SceneObject> closePlay = menu.screens.Find("LevelMenu/Panel/Header/CloseSlot/Close")) {
    tile.OnClick([closePlay] {
      // Clicks the play screen's own close button, so that whatever is bound to it runs as for a
      // player's press. If the button is not found, the tile still opens the test.
      if (Ref<Button> close = closePlay->Get<Button>()) close->Click();
    });
  }
  menu::OpensScreen(menu, tile, screen);
}

}  // namespace

// Builds nothing itself: it hands over the builder, which needs a MainMenu to put the screen in.
void AddTheoryTest() { AddMainMenuFeature("TheoryTest", AddTheoryTestScreen); }

}  // namespace zt
