#include "content/quiz/quiz_scene.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/online/room_hud.h"
#include "content/startup/scene_list.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/core/global_variable.h"
#include "game/core/language_handler.h"
#include "game/core/scene_loader.h"
#include "game/online/freeroam/emotes.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/end_state.h"
#include "game/quiz/mid_game_state.h"
#include "game/quiz/quiz_bot_controller.h"
#include "game/quiz/quiz_emotes.h"
#include "game/quiz/quiz_matching.h"
#include "game/quiz/quiz_player_data.h"
#include "game/quiz/quiz_timers.h"
#include "game/ui/sound/sound_manager.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

using kit::parts::AddImage;
using kit::parts::AddText;
using kit::parts::Rounded;

constexpr int kRounds = 5;          ///< Rounds of an online or bot match.
constexpr int kOfflineRounds = 3;   ///< Rounds of a match with no room and no bot.
constexpr float kAnswerSeconds = 20;  ///< Longer than the bot's slowest answer of 15 s.

/// The bot's names, one a line.
constexpr const char* kBotNames =
    "Ayla\nBora\nCem\nDeniz\nEce\nEmre\nIpek\nKaan\nLale\nMert\nNaz\nOnur\nSelin\nTuna\nYagmur\nZeynep\nArda\n"
    "Defne\nKerem\nMira";

/// A tween that pops the object open from nothing: scale and fade. Closed, it is inactive, so that it takes no taps.
UiTween& Pops(SceneObject& object, float duration = 0.3f, bool disable = true) {
  object.GetOrAdd<CanvasGroup>();
  UiTween& tween = object.Add<UiTween>();
  tween.disableWhenClosed = disable;
  tween.scale = {.enabled = true, .closed = {0.6f, 0.6f}, .opened = {1, 1}};
  tween.fade = true;
  tween.duration = duration;
  if (disable) object.SetActive(false);
  return tween;
}

/// A tween that slides the object in from `from` to where it stands.
UiTween& Slides(SceneObject& object, Vec2 from) {
  object.GetOrAdd<CanvasGroup>();
  UiTween& tween = object.Add<UiTween>();
  const Vec2 at = RectOf(object).AnchoredPosition();
  tween.position = {.enabled = true, .closed = at + from, .opened = at};
  tween.fade = true;
  tween.duration = 0.4f;
  return tween;
}

SceneObject& Box(SceneObject& parent, std::string name, Vec2 size, Vec2 anchor, Vec2 offset,
                 Color color = kit::palette::kPanel) {
  SceneObject& box = AddRectChild(parent, std::move(name), size, anchor);
  RectOf(box).SetAnchoredPosition(offset);
  AddImage(box, Rounded(kit::metrics::kRadius), color);
  return box;
}

/// A text over its parent, `insets` in from its left, bottom, right and top.
Text& Line(SceneObject& parent, std::string name, std::string_view text, int size, Vec4 insets = {},
           Color color = kit::palette::kText, bool translate = true, TextAnchor anchor = TextAnchor::MiddleCenter) {
  SceneObject& object = AddStretchedChild(parent, std::move(name), insets);
  Text& line = AddText(object, text, size, color, size >= 40, anchor, translate);
  line.raycastTarget = false;
  // Filled by code: the screen's re-translation must leave it as it is.
  if (!translate) object.Add<LangText>().ignore = true;
  return line;
}

/// A player's card: picture and name; `right` mirrors it for the opponent.
struct Card {
  Ref<SceneObject> root;
  Ref<Image> picture;
  Ref<Text> name;
};

Card AddCard(SceneObject& parent, std::string name, bool right) {
  // Corner anchors pin the card's own corner.
  SceneObject& card = Box(parent, std::move(name), {520, 130}, {right ? 1.f : 0.f, 1}, {right ? -40.f : 40.f, -40});
  SceneObject& frame = AddRectChild(card, "Frame", {104, 104}, {right ? 1.f : 0.f, 0.5f});
  RectOf(frame).SetAnchoredPosition({right ? -14.f : 14.f, 0});
  AddImage(frame, kit::parts::Disc(), kit::palette::kPanelSolid);
  kit::Icon(frame, kit::icons::kPerson, 64, kit::palette::kTextMuted).Place({0.5f, 0.5f});
  SceneObject& picture = AddRectChild(frame, "Picture", {92, 92});
  Image& image = AddImage(picture, {}, colors::kWhite);
  image.preserveAspect = true;
  Text& label = Line(card, "Name", "", 34, right ? Vec4{20, 0, 130, 0} : Vec4{130, 0, 20, 0}, kit::palette::kText, false,
                     right ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
  return {card, image, label};
}

/// A tap target with its text, in the kit's look.
Button& AddAnswer(SceneObject& parent, std::string name, Vec2 offset, Ref<Text>& label) {
  SceneObject& slot = AddRectChild(parent, std::move(name), {820, 130});
  RectOf(slot).SetAnchoredPosition(offset);
  AddImage(slot, Rounded(kit::metrics::kRadius), kit::palette::kRaised);
  Button& button = slot.Add<Button>();
  kit::parts::StyleStates(button);
  label = Line(slot, "Label", "", 32, {28, 8, 28, 8}, kit::palette::kText, false);
  label->wrap = true;
  label->bestFit = true;
  label->maxSize = 34;
  label->minSize = 20;
  return button;
}

void AddPlayersAndQuestion(SceneObject& panel, StateController& controller, InGameState& question) {
  const Card own = AddCard(panel, "MyPlayer", false);
  controller.tweenMyPp = Slides(*own.root, {-700, 0});
  controller.playerTxt = own.name;
  controller.playersImage = own.picture;
  const Card opponent = AddCard(panel, "OppPlayer", true);
  controller.tweenOtherPp = Slides(*opponent.root, {700, 0});
  controller.opponentTxt = opponent.name;
  controller.oppsImage = opponent.picture;

  SceneObject& versus = AddRectChild(panel, "Versus", {160, 100}, {0.5f, 1});
  RectOf(versus).SetAnchoredPosition({0, -50});
  controller.vStext = Line(versus, "Text", "VS", 64, {}, kit::palette::kAccent, false);
  controller.tweenVsText = Pops(versus);

  // The round's title shows in the question's place, the whole of it: the last round's question stays under it
  // until the next one replaces it.
  constexpr Vec2 kQuestionBox{1680, 240};
  SceneObject& round = Box(panel, "RoundTitle", kQuestionBox, {0.5f, 0.5f}, {0, 170}, kit::palette::kPanelSolid);
  controller.roundText = Line(round, "Text", "", 72, {}, kit::palette::kAccent, false);
  controller.tweenRoundText = Pops(round);

  SceneObject& box = Box(panel, "Question", kQuestionBox, {0.5f, 0.5f}, {0, 170});
  controller.tweenQuestion = Pops(box);
  SceneObject& text = AddRectChild(box, "Text", {1560, 200});
  controller.question = text;
  controller.questionText = Line(text, "Line", "", 42, {}, kit::palette::kText, false);
  controller.questionText->wrap = true;
  controller.questionText->bestFit = true;
  controller.questionText->minSize = 24;
  controller.questionText->maxSize = 44;
  SceneObject& grid = AddRectChild(box, "ImgGrid", {220, 200}, {0, 0.5f});
  RectOf(grid).SetAnchoredPosition({130, 0});
  AddRectChild(grid, "Picture", {200, 180}).Add<Image>().preserveAspect = true;
  round.MoveToLastSibling();  // over the question's box
  grid.SetActive(false);
  question.imgGrid = grid;
  // The picture grid and the text share the box: a picture takes the left of it.
  question.qTextMaxSize = {1560, 200};
  question.qTextMaxPos = {0, 0};
  question.qTextMinSize = {1300, 200};
  question.qTextMinPos = {110, 0};
}

void AddAnswers(SceneObject& panel, StateController& controller, MidGameState& mid) {
  const Vec2 places[] = {{-430, -130}, {430, -130}, {-430, -290}, {430, -290}};
  Ref<Text>* labels[] = {&controller.lUpText, &controller.rUpText, &controller.lDownText, &controller.rDownText};
  Ref<SceneObject>* slots[] = {&controller.lUpAnswer, &controller.rUpAnswer, &controller.lDownAnswer,
                               &controller.rDownAnswer};
  Ref<UiTween>* tweens[] = {&controller.tweenLeftUpAnswer, &controller.tweenRightUpAnswer,
                            &controller.tweenleftTDownAnswer, &controller.tweenRightDownAnswer};
  for (int i = 0; i < 4; ++i) {
    Button& button = AddAnswer(panel, "Answer" + std::to_string(i), places[i], *labels[i]);
    button.onClick.Bind(mid, &MidGameState::On_AnswerButtonClicked, i);
    mid.Buttons[i] = button;
    *slots[i] = button.Object();
    *tweens[i] = Pops(button.Object(), 0.25f);
  }
  mid.buttonsResetColor = kit::palette::kRaised;
  SceneObject& info = AddRectChild(panel, "AnswerInfo", {900, 60}, {0.5f, 0});
  RectOf(info).SetAnchoredPosition({0, 110});
  controller.answerInfoText = Line(info, "Text", "", 40, {}, kit::palette::kText, false);
  mid.correct = "Correct!";
  mid.incorrect = "Wrong!";
}

void AddTimer(SceneObject& panel, StateController& controller, const Asset<CurrentGameInfo>& info) {
  SceneObject& timer = Box(panel, "Timer", {600, 74}, {0.5f, 1}, {0, -172});
  // The timer counts on its own object, which stays active while closed.
  UiTween& tween = Pops(timer, 0.2f, false);
  // Shown once a question's time runs, not over the players' entrance.
  tween.SetOpenNow(false);
  // The bar is the first child of the gauge that counts. A filled picture is cut, not sliced: a rounded one would
  // stretch its corners into a lens, so the bar is plain inside the gauge's rounded track.
  SceneObject& gauge = AddRectChild(timer, "Gauge", {582, 24}, {0.5f, 0});
  RectOf(gauge).SetAnchoredPosition({0, 14});
  AddImage(gauge, Rounded(12), kit::palette::kRaised);
  SceneObject& bar = AddRectChild(gauge, "Bar", {566, 10});
  Image& fill = AddImage(bar, {}, kit::palette::kGood);
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  Countdown& countdown = gauge.Add<Countdown>();
  countdown.defaultStartCountdownVal = kAnswerSeconds;
  countdown.info = info;
  countdown.timerText = Line(timer, "Time", "", 30, {0, 26, 0, 0}, kit::palette::kText, false);
  countdown.anim = tween;
  controller.ctdn = countdown;
  controller.timerText = countdown.timerText;
}

void AddOpponentMark(SceneObject& panel, StateController& controller, MidGameState& mid) {
  // On the corner of the opponent's picture.
  SceneObject& frame = *panel.Find("OppPlayer/Frame");
  SceneObject& mark = AddRectChild(frame, "OppCheck", {60, 60}, {0, 0});
  RectOf(mark).SetAnchoredPosition({-14, -14});
  AddImage(mark, kit::parts::Disc(), kit::palette::kPanelSolid);
  SceneObject& right = AddStretchedChild(mark, "Right");
  kit::parts::AddIconText(right, kit::icons::kCheck, 48, kit::palette::kGood);
  SceneObject& wrong = AddStretchedChild(mark, "Wrong");
  kit::parts::AddIconText(wrong, kit::icons::kClose, 48, kit::palette::kDanger);
  mid.oppsCorrectImage = right;
  mid.oppsIncorrectImage = wrong;
  controller.twOppCheck = Pops(mark);
}

void AddWaiting(SceneObject& panel, StateController& controller, CurrentGameInfo& info) {
  // Between the question and the answers, where it covers neither the revealed answers nor the verdict under them.
  SceneObject& waiting = Box(panel, "Waiting", {900, 92}, {0.5f, 0.5f}, {0, -8}, kit::palette::kPanelSolid);
  Line(waiting, "Text", "Waiting for your opponent...", 38);
  controller.waitingPanel = waiting;
  controller.tweenWaiting = Pops(waiting);
  info.onWaitForPlayer.Bind(controller, [tween = Ref<UiTween>(controller.tweenWaiting)] {
    if (tween) tween->Toggle();
  });
}

void AddEmotes(SceneObject& panel, StateController& controller, CurrentGameInfo& info) {
  SceneObject& emotes = AddStretchedChild(panel, "EmotesPanel");
  emotes.GetOrAdd<CanvasGroup>();
  UiTween& tween = emotes.Add<UiTween>();
  tween.fade = true;
  controller.tweenEmotesPanel = tween;
  AddEmoteWheel(emotes);
  // Between the question and the answers, clear of both.
  for (const char* name : {"EmoteButton", "EmotePickerButton"}) {
    if (Ref<SceneObject> button = emotes.Find(name)) {
      RectOf(*button).SetAnchoredPosition({RectOf(*button).AnchoredPosition().x, -548});
    }
  }
  // Off the city maps the wheel turns its main button half round; its face and caption turn back, so that they read.
  if (Ref<SceneObject> button = emotes.Find("EmoteButton")) {
    for (const char* part : {"Face", "Caption"}) {
      if (Ref<SceneObject> child = button->Find(part)) {
        child->SetLocalEulerAngles({0, 0, 180});
        RectTransform& rect = RectOf(*child);
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, -rect.AnchoredPosition().y});
      }
    }
  }

  SceneObject& holder = panel.AddChild("Emote");
  EmoteNetworkSerializer& serializer = holder.Add<EmoteNetworkSerializer>();
  serializer.info = controller.Info;
  const auto bubble = [&](std::string name, Vec2 anchor, Vec2 offset, Ref<Image>& image) -> Ref<UiTween> {
    SceneObject& box = AddRectChild(panel, std::move(name), {130, 130}, anchor);
    RectOf(box).SetAnchoredPosition(offset);
    AddImage(box, kit::parts::Disc(), kit::palette::kPanelSolid);
    SceneObject& face = AddRectChild(box, "Face", {100, 100});
    image = AddImage(face, {}, colors::kWhite);
    image->preserveAspect = true;
    return Pops(box);
  };
  serializer.tweenMyEmote = bubble("MyEmote", {0, 1}, {580, -40}, serializer.imageMyEmote);
  serializer.tweenOppEmote = bubble("OppEmote", {1, 1}, {-580, -40}, serializer.imageOppEmote);
  // The wheel raises the shared emote event; this screen answers it.
  GameEventListener& listener = holder.Add<GameEventListener>();
  listener.Event = Resources::Load<GameEvent>(emote_assets::kShowEmote);
  listener.Response.Bind(serializer, &EmoteNetworkSerializer::ShowMyEmote);
  info.onShowQuizEmote.Bind(serializer, &EmoteNetworkSerializer::ShowMyEmote);
}

/// A centred panel over the match, with a title.
SceneObject& Sheet(SceneObject& panel, std::string name, Vec2 size, std::string_view title) {
  SceneObject& sheet = Box(panel, std::move(name), size, {0.5f, 0.5f}, {0, 0}, kit::palette::kPanelSolid);
  Line(sheet, "Title", title, 54, {40, size.y - 110, 40, 24}, kit::palette::kText);
  return sheet;
}

kit::ButtonNode SheetButton(SceneObject& row, std::string_view label, kit::Style style, char32_t icon) {
  kit::ButtonNode button = kit::Button(row, label, style, icon);
  button.Grow();
  return button;
}

kit::Node ButtonRow(SceneObject& sheet, float y, float width) {
  SceneObject& row = AddRectChild(sheet, "Buttons", {width, kit::metrics::kButtonHeight}, {0.5f, 0});
  RectOf(row).SetAnchoredPosition({0, y});
  kit::parts::AddFlow(row, kit::Flow::Row, 24);
  return {row};
}

/// The result's sheet stands over the emote buttons' place and the wheel that they open: the emotes fade away with
/// the question while it shows, and the next match's first question brings them back. The players' bubbles in the
/// header go on showing what the other sends.
void PutTheEmotesAwayForTheResult(StateController& controller, EndState& end, CurrentGameInfo& info) {
  if (!controller.tweenEmotesPanel) return;
  controller.tweenEmotesPanel->disableWhenClosed = true;
  info.onEndStateStart.Bind(end, [tween = controller.tweenEmotesPanel] {
    if (tween && tween->IsOpen()) tween->Close();
  });
}

/// The result's sheet and the statistics over it: below the players' cards and the VS between them, which stay in view.
constexpr Vec2 kResultSheetSize{1400, 820};
constexpr Vec2 kResultSheetPlace{0, -70};

void AddEndPanel(SceneObject& panel, StateController& controller, EndState& end) {
  SceneObject& sheet = Sheet(panel, "EndPanel", kResultSheetSize, "");
  RectOf(sheet).SetAnchoredPosition(kResultSheetPlace);
  end.tweenEndpanel = Pops(sheet);
  end.resultText = sheet.Find("Title")->Get<Text>();
  end.resultText->Object().GetOrAdd<LangText>().ignore = true;
  const auto column = [&](std::string name, float x, Ref<Text>& nameText, Ref<Image>& image, Ref<Text>& score,
                          Ref<Text>& average) {
    SceneObject& side = AddRectChild(sheet, std::move(name), {520, 400}, {0.5f, 0.5f});
    RectOf(side).SetAnchoredPosition({x, 60});
    SceneObject& frame = AddRectChild(side, "Frame", {130, 130}, {0.5f, 1});
    RectOf(frame).SetAnchoredPosition({0, 0});
    AddImage(frame, kit::parts::Disc(), kit::palette::kRaised);
    kit::Icon(frame, kit::icons::kPerson, 84, kit::palette::kTextMuted).Place({0.5f, 0.5f});
    image = AddImage(AddRectChild(frame, "Picture", {116, 116}), {}, colors::kWhite);
    nameText = Line(side, "Name", "", 36, {0, 200, 0, 140}, kit::palette::kText, false);
    score = Line(side, "Score", "0", 80, {0, 70, 0, 210}, kit::palette::kAccent, false);
    average = Line(side, "Average", "0", 30, {270, 10, 0, 340}, kit::palette::kTextMuted, false,
                   TextAnchor::MiddleLeft);
    Line(side, "AverageLabel", "SECONDS A ROUND", 26, {0, 10, 270, 340}, kit::palette::kTextMuted, true,
         TextAnchor::MiddleRight);
  };
  column("Me", -330, end.playerNameText, end.playerImage, end.myScoreText, end.myAverageTimeText);
  column("Opponent", 330, end.oppNameText, end.oppImage, end.oppScoreText, end.oppAverageTimeText);
  Line(sheet, "Right", "RIGHT ANSWERS", 28, {520, 380, 520, 380}, kit::palette::kTextMuted);

  SceneObject& prizes = AddRectChild(sheet, "Prizes", {700, 70}, {0.5f, 0});
  RectOf(prizes).SetAnchoredPosition({0, 195});
  kit::parts::AddFlow(prizes, kit::Flow::Row, 16);
  kit::Icon(prizes, kit::icons::kStar, 48, kit::palette::kAccent).Width(56);
  end.xpText = kit::Value(prizes, "Xp", "0", 40).object.Get<Text>();
  kit::Label(prizes, "XP", 30, kit::palette::kTextMuted).Width(80);
  kit::Icon(prizes, kit::icons::kGold, 48, kit::palette::kGold).Width(56);
  end.pearlText = kit::Value(prizes, "Gold", "0", 40, kit::palette::kGold).object.Get<Text>();
  // Wide enough for the longest word for gold on one line ("ゴールド", "ЗОЛОТО").
  kit::Label(prizes, "GOLD", 30, kit::palette::kTextMuted).Width(160);
  for (const Ref<Text>& value : {end.xpText, end.pearlText}) value->Object().GetOrAdd<LangText>().ignore = true;

  SceneObject& left = AddRectChild(sheet, "PlayerLeft", {1200, 50}, {0.5f, 0});
  RectOf(left).SetAnchoredPosition({0, 145});
  end.playerLeftText = Line(left, "Name", "", 30, {0, 0, 620, 0}, kit::palette::kAccent, false, TextAnchor::MiddleRight);
  end.playerLeftTextInfo = Line(left, "Info", "has left the match.", 30, {600, 0, 0, 0}, kit::palette::kTextMuted, true,
                                TextAnchor::MiddleLeft);
  end.playerLeftTextInfo->Object().SetActive(false);

  kit::Node row = ButtonRow(sheet, 40, 1260);
  kit::ButtonNode rematch = SheetButton(row, "REMATCH", kit::Primary, kit::icons::kRefresh);
  rematch.OnClick(end, &EndState::SendInvite);
  rematch.object.SetName("RematchButton");
  end.requestButton = rematch.button;
  SheetButton(row, "STATISTICS", kit::Secondary, kit::icons::kInfo).OnClick(end, &EndState::NextButton);
  SheetButton(row, "MAIN MENU", kit::Secondary, kit::icons::kHome).OnClick(end, &EndState::ExitReturnToLobby);
  SceneObject& sent = AddRectChild(sheet, "InviteSent", {800, 40}, {0.5f, 0});
  RectOf(sent).SetAnchoredPosition({0, 2});
  Line(sent, "Text", "Rematch asked.", 26, {}, kit::palette::kGood);
  sent.SetActive(false);
  end.sendInvite = sent;
  (void)controller;
}

void AddRematchAndNotices(SceneObject& panel, StateController& controller, EndState& end) {
  SceneObject& ask = Sheet(panel, "AskPlayAgain", {1000, 420}, "REMATCH?");
  end.tweenAskPlayAgain = Pops(ask);
  SceneObject& line = AddRectChild(ask, "Request", {900, 80});
  RectOf(line).SetAnchoredPosition({0, 20});
  end.requestInfoText = Line(line, "Text", "", 34, {}, kit::palette::kTextMuted, false);
  kit::Node row = ButtonRow(ask, 50, 860);
  SheetButton(row, "DECLINE", kit::Secondary, kit::icons::kClose).OnClick(end, &EndState::DeclareInvite);
  kit::ButtonNode accept = SheetButton(row, "ACCEPT", kit::Primary, kit::icons::kCheck);
  accept.OnClick(end, &EndState::AcceptInvite);
  end.acceptButton = accept.button;

  SceneObject& gone = Box(panel, "OppDisconnected", {900, 100}, {0.5f, 1}, {0, -60}, kit::palette::kPanelSolid);
  Line(gone, "Text", "Your opponent has left. You win the match.", 32, {20, 0, 20, 0}, kit::palette::kAccent);
  end.tweenDisconnectedInfoPanel = Pops(gone);
  controller.tweenOppDisconnectedPanel = Pops(AddRectChild(panel, "OppDisconnectedMark", {1, 1}));

  SceneObject& lost = Sheet(panel, "YouAreDisconnected", {1000, 420}, "CONNECTION LOST");
  Line(lost, "Text", "The match cannot go on.", 34, {40, 150, 40, 170}, kit::palette::kTextMuted);
  ButtonRow(lost, 50, 500);
  SheetButton(*lost.Find("Buttons"), "MAIN MENU", kit::Primary, kit::icons::kHome)
      .OnClick(end, &EndState::EndAnims)
      .OnClick(end, &EndState::ExitReturnToLobby);
  lost.SetActive(false);
  end.YouarediscPanel = lost;

  SceneObject& exit = Sheet(panel, "ExitPanel", {1000, 420}, "LEAVE THE MATCH?");
  Line(exit, "Text", "Leaving gives the match to your opponent.", 32, {40, 150, 40, 170}, kit::palette::kTextMuted);
  kit::Node exitRow = ButtonRow(exit, 50, 860);
  SheetButton(exitRow, "STAY", kit::Secondary, kit::icons::kBack).OnClick([exit = Ref<SceneObject>(exit)] {
    if (exit) exit->SetActive(false);
  });
  SheetButton(exitRow, "LEAVE", kit::Danger, kit::icons::kHome)
      .OnClick(end, &EndState::DelayedExitQuiz)
      .OnClick(end, &EndState::ExitReturnToLobby);
  exit.SetActive(false);
  controller.exitPanel = exit;
  kit::ButtonNode open = kit::IconButton(panel, "ExitButton", kit::icons::kClose, kit::Secondary, 88);
  RectOf(open.object).SetAnchors({0, 0}, {0, 0});
  RectOf(open.object).SetAnchoredPosition({84, 84});
  open.OnClick([exit = Ref<SceneObject>(exit)] {
    if (exit) exit->SetActive(true);
  });
}

void AddStatistics(SceneObject& panel, StateController& controller, StaticsState& statics, EndState& end) {
  // Where the end panel is and as large, so that it covers all of it, its buttons too.
  SceneObject& sheet = Sheet(panel, "Statistics", kResultSheetSize, "STATISTICS");
  RectOf(sheet).SetAnchoredPosition(kResultSheetPlace);
  controller.tweenPlayerLeftPanel = Pops(sheet);
  const auto row = [&](std::string name, std::string_view label, float y) {
    SceneObject& line = AddRectChild(sheet, std::move(name), {900, 70}, {0.5f, 1});
    RectOf(line).SetAnchoredPosition({0, y});
    Line(line, "Label", label, 34, {0, 0, 300, 0}, kit::palette::kTextMuted, true, TextAnchor::MiddleLeft);
    return Ref<Text>(Line(line, "Value", "", 40, {600, 0, 0, 0}, kit::palette::kText, false, TextAnchor::MiddleRight));
  };
  statics.correctAnswerText = row("Right", "RIGHT ANSWERS", -190);
  statics.wrongAnswerText = row("Wrong", "WRONG ANSWERS", -270);
  statics.averageTimeText = row("Average", "AVERAGE TIME", -350);
  statics.successRateText = row("Rate", "SUCCESS RATE", -430);
  kit::SliderNode bar = kit::Slider(sheet, "RateBar", "", 0, 100, 0);
  RectOf(bar.object).SetAnchors({0.5f, 1}, {0.5f, 1});
  RectOf(bar.object).SetSizeDelta({900, 60});
  RectOf(bar.object).SetAnchoredPosition({0, -520});
  bar.slider.interactable = false;
  // Only the bar: the rate stands in its row above, so the caption and the number beside the track go, and the
  // track takes the row's whole width.
  for (const Ref<Text>& part : {bar.label, bar.value}) {
    if (part) part->Object().SetActive(false);
  }
  kit::Node{bar.slider.Object()}.Width(0).Grow();
  statics.slider = bar.slider;
  kit::Node buttons = ButtonRow(sheet, 50, 500);
  kit::ButtonNode close = SheetButton(buttons, "CLOSE", kit::Primary, kit::icons::kBack);
  close.OnClick(end, &EndState::NextButton);
  statics.closeButton = close.button;
}

/// The quiz screen: both players, the round title, the question and its answers, the timer, the emotes, and the
/// end, rematch and statistics panels, with the match's states on "UIPlayer".
void BuildQuizPanel(SceneObject& root) {
  RectOf(root).SetAnchors({0, 0}, {1, 1});
  RectOf(root).SetSizeDelta({0, 0});
  Asset<CurrentGameInfo> info = Resources::Load<CurrentGameInfo>(CurrentGameInfo::kPath);
  SceneObject& player = AddStretchedChild(root, "UIPlayer");
  StateController& controller = player.Add<StateController>();
  controller.Info = info;
  StartState& start = player.Add<StartState>();
  InGameState& question = player.Add<InGameState>();
  MidGameState& mid = player.Add<MidGameState>();
  player.Add<RoundInfoState>();
  EndState& end = player.Add<EndState>();
  StaticsState& statics = player.Add<StaticsState>();
  QuizBotController& bot = player.Add<QuizBotController>();
  bot.info = info;
  (void)start;
  controller.lang = root.Add<ForceCleanToMemory>();

  AddPlayersAndQuestion(root, controller, question);
  AddAnswers(root, controller, mid);
  AddTimer(root, controller, info);
  AddOpponentMark(root, controller, mid);
  AddWaiting(root, controller, *info);
  AddEmotes(root, controller, *info);
  AddEndPanel(root, controller, end);
  AddStatistics(root, controller, statics, end);
  AddRematchAndNotices(root, controller, end);
  SceneObject& score = root.AddChild("Score");
  ScoreQuiz& scoreQuiz = score.Add<ScoreQuiz>();
  scoreQuiz.gI = info;

  // The game info's notifications, answered by the states and the timer.
  info->onCorrectAnswered.Bind(mid, &MidGameState::OnCorrectAns);
  info->onIncorrectAnswered.Bind(mid, &MidGameState::OnIncorrectAns);
  info->onTimesUp.Bind(mid, &MidGameState::OnTimesUp);
  info->setRoundScore.Bind(scoreQuiz, &ScoreQuiz::SetRoundScore);
  info->onStartCountdown.Bind(*controller.ctdn, &Countdown::StartCountdown);
  info->onStopCountdown.Bind(*controller.ctdn, &Countdown::StopCountdown);
  info->onEndStateStart.Bind(end, [tween = end.tweenEndpanel] {
    if (tween && !tween->IsOpen()) tween->Open();
  });
  PutTheEmotesAwayForTheResult(controller, end, *info);
}

void BuildQuizScene(Scene& scene) {
  scene.Add("LevelLoader").Add<SceneLoader>();
  Asset<CurrentGameInfo> info = Resources::Load<CurrentGameInfo>(CurrentGameInfo::kPath);
  SceneObject& sounds = scene.Add("_SoundManager");
  SoundManager& manager = sounds.Add<SoundManager>();
  manager.info = info;
  info->playSound.Bind(manager, &SoundManager::Play);
  info->stopSound.Bind(manager, &SoundManager::Stop);
  info->onStopAllSounds.Bind(manager, &SoundManager::StopAllSOunds);

  kit::Node canvas = kit::Canvas("QuizCanvas", 5);
  SceneObject& backdrop = AddStretchedChild(canvas, "Backdrop");
  AddImage(backdrop, {}, Color::Hex(0x161B24));
  SceneObject& stripe = AddRectChild(backdrop, "Stripe", {0, 420}, {0.5f, 0.5f});
  RectOf(stripe).SetAnchors({0, 0.5f}, {1, 0.5f});
  RectOf(stripe).SetSizeDelta({0, 420});
  AddImage(stripe, {}, Color::Hex(0xFFB020, 0.05f));
  SceneObject& holder = AddStretchedChild(canvas, "Quiz");
  holder.Add<NetworkInitialize>();
  StartQuiz& starter = scene.Add("StartQuiz").Add<StartQuiz>();
  // The panel stands once the scene wakes; the start finds its controller then.
  starter.startQuiz.Bind(starter, [self = Ref<StartQuiz>(starter)] {
    if (!self) return;
    if (!self->controller) self->controller = FindComponent<StateController>(Inactive::Include);
    if (self->controller) self->controller->NextState();
  });
}

void AddQuizAssets() {
  const auto mode = [](ModeType type, int rounds) {
    return [type, rounds] {
      Asset<GameMode> asset = MakeAsset<GameMode>();
      asset->mode = type;
      asset->roundCount = rounds;
      return asset;
    };
  };
  Resources::Register<GameMode>("Data/CustomSO/Online Mode", mode(ModeType::Online, kRounds));
  Resources::Register<GameMode>("Data/CustomSO/Offline Mode", mode(ModeType::Offline, kOfflineRounds));
  Resources::Register<std::string>("botnames", [] { return MakeAsset<std::string>(kBotNames); });
  Resources::Register<ListStringVariable>(QuizPlayerDataSo::kBotNamesList, [] { return MakeAsset<ListStringVariable>(); });
  // The bot's emotes are named "emote1" to "emote4": four faces of the emote pictures.
  const std::vector<std::string> faces = {"emote1", "emote2", "emote3", "emote4"};
  Resources::RegisterFolder<Sprite>("Sprites/EmoteSprites", faces, [](const std::string& name) {
    static const char* const kFaces[] = {"happy", "smile", "fire", "like"};
    return Resources::Load<Sprite>(std::string("Sprites/EmoteSprites/") + kFaces[name.back() - '1']);
  });
}

}  // namespace

void AddQuiz() {
  AddQuizAssets();
  Resources::RegisterTemplate("UITemplates/QuizPanel", BuildQuizPanel);
  Scenes::Register(kQuizScene, BuildQuizScene);
  AddSceneEntry({.sceneName = kQuizScene, .displayName = "QUIZ DUEL", .skipMode = SkipMode::Instant});
  AddQuizMenu();
}

}  // namespace zt
