/*
 * Adds the quiz to the main menu: a screen with ticket progress and a friend list, the opponent
 * search, the inviter's wait and the invitation popup. AddQuizMenu only registers a row template,
 * a shared variable and a menu feature; AddQuizMenuScreens does the building when the menu runs
 * that feature. The widgets sit under the menu's screens, while the components that drive them sit
 * under a separate "QuizServices" object and hold references to them. The quiz and duel lobbies
 * come from the scene's "OnlineServices" object, and clicks and events that depend on a lobby are
 * wired only when it is found.
 */
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "content/online/online_play.h"
#include "content/quiz/quiz_scene.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/global_variable.h"
#include "game/core/triggers.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/duel_requests.h"
#include "game/quiz/quiz_matching.h"
#include "game/quiz/quiz_screen_setup.h"
#include "game/quiz/quiz_timers.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

using kit::parts::AddImage;
using kit::parts::AskSize;
using kit::parts::Disc;
using kit::parts::Literal;
using kit::parts::Rounded;

// Resource path shared by the registration in AddQuizMenu, the friend rows and the duel lobby. All
// three must use the same key, or a row and the lobby would no longer refer to one variable.
constexpr const char* kExpectedFriend = "Data/CustomSO/Variables/QuizRelated/expectedFriend";

// Gives an object an open and close tween that fades it and scales it between 0.9 and 1. The
// canvas group is ensured first because the fade needs one to act on. With disable true, the
// object is also switched off once closed, which suits a whole screen; with false it stays active,
// for parts inside a screen that keep their place.
UiTween& Fades(SceneObject& object, bool disable) {
  object.GetOrAdd<CanvasGroup>();
  UiTween& tween = object.Add<UiTween>();
  tween.fade = true;
  tween.scale = {.enabled = true, .closed = {0.9f, 0.9f}, .opened = {1, 1}};
  tween.duration = 0.25f;
  tween.disableWhenClosed = disable;
  return tween;
}

/// A player's card of the search: picture over name.
QuizMatchPanel& AddSearchCard(SceneObject& parent, std::string name) {
  kit::Node card = kit::Panel(parent, std::move(name), kit::Flow::Column);
  card.Width(360);
  card.object.Get<Image>()->color = kit::palette::kRaised;
  SceneObject& avatar = AddRectChild(card, "Avatar", {180, 180});
  // The card arranges its children as a column, so the avatar also asks that layout for the size
  // its rect was given.
  AskSize(avatar, {180, 180});
  AddImage(avatar, Disc(), kit::palette::kPanelSolid).preserveAspect = true;
  kit::Icon(avatar, kit::icons::kPerson, 120, kit::palette::kTextMuted).Place({0.5f, 0.5f});
  QuizMatchPanel& panel = card.object.Add<QuizMatchPanel>();
  // Added after the person icon and so drawn over it; the icon serves as the backdrop until a
  // picture is set.
  panel.playerIcon = AddImage(AddStretchedChild(avatar, "Picture", {8, 8, 8, 8}), {}, colors::kWhite);
  panel.playerIcon->preserveAspect = true;
  panel.myNameText = Literal(card, "Name", kit::metrics::kHeadingSize, kit::palette::kText, TextAnchor::MiddleCenter);
  return panel;
}

/// The search: the two players, the waiting line, the start banner and the duel countdown.
QuizMatchPanelHandler& AddSearchPanel(MainMenu& menu, SceneObject& services) {
  kit::ModalNode screen = kit::Modal(menu.screens, "QuizSearch", "QUIZ DUEL", {1300, 900});
  // With the close button hidden, CANCEL is the way out, so leaving goes through the handler's
  // Back and the search is not merely hidden.
  screen.close.object.SetActive(false);
  // The handler lives under the services object, not on the screen, because the screen starts
  // inactive and the handler must be reachable before it shows.
  QuizMatchPanelHandler& handler = services.AddChild("QuizMatching").Add<QuizMatchPanelHandler>();
  handler.info = Resources::Load<CurrentGameInfo>(CurrentGameInfo::kPath);
  handler.mainTween = Fades(screen.root, true);

  kit::Node players = kit::Group(screen, "Players", kit::Flow::Row, 40);
  players.Height(330);
  // Growing spacers at both ends keep the pair centred. Two cards of 360, the 120 label and four
  // gaps of 40 take 1000 of the modal's 1300, and the spacers share what its padding leaves.
  kit::Spacer(players).Grow();
  QuizMatchPanel& own = AddSearchCard(players, "Player");
  handler.player = own;
  handler.playerTween = Fades(own.Object(), false);
  kit::Node versus = kit::Label(players, "VS", kit::metrics::kTitleSize, kit::palette::kAccent);
  versus.Width(120);
  QuizMatchPanel& other = AddSearchCard(players, "Opponent");
  handler.opponent = other;
  handler.oppTween = Fades(other.Object(), false);
  kit::Spacer(players).Grow();

  // A free group lets both state labels sit on the same centre. At 60 and 80 high they would not
  // fit one above the other in 130, so the handler's two tweens should show one at a time.
  kit::Node states = kit::Group(screen, "States", kit::Flow::Free);
  states.Height(130);
  kit::Node searching = kit::Label(states, "SEARCHING FOR AN OPPONENT...", kit::metrics::kHeadingSize,
                                   kit::palette::kTextMuted);
  searching.object.Get<Text>()->alignment = TextAnchor::MiddleCenter;
  searching.Place({0.5f, 0.5f}).Size({1100, 60});
  handler.tweenWaitingTurner = Fades(searching.object, false);
  kit::Node starting = kit::Label(states, "MATCH STARTING", kit::metrics::kTitleSize, kit::palette::kAccent);
  starting.object.Get<Text>()->alignment = TextAnchor::MiddleCenter;
  starting.Place({0.5f, 0.5f}).Size({1100, 80});
  handler.matchStarting = Fades(starting.object, false);
  kit::Node countdown = kit::Value(screen, "Countdown", "", kit::metrics::kTitleSize, kit::palette::kAccent);
  countdown.Height(80);
  handler.timerText = countdown.object.Get<Text>();
  kit::Spacer(screen).Grow();
  kit::ButtonNode back = kit::BackButton(screen, "CANCEL");
  back.OnClick(handler, &QuizMatchPanelHandler::Back);
  handler.backButton = back.button;
  // Hidden only after everything is wired; the handler already holds the tween on this root to
  // open it.
  screen.root.SetActive(false);

  QuizRematcher& rematcher = services.AddChild("QuizRematcher").Add<QuizRematcher>();
  handler.qrm = rematcher;
  return handler;
}

/// A friend of the duel list: picture, name, level and the duel button.
void BuildDuelRow(SceneObject& root) {
  AddRectChild(root, "Row");
  AddImage(root, Rounded(16), kit::palette::kRaised);
  kit::parts::AddFlow(root, kit::Flow::Row, 16, {20, 12, 20, 12});
  // The height follows from the avatar: 88 plus 12 of padding above and below makes 112. Change
  // these together.
  AskSize(root, {-1, 112});
  PWFRPanel& row = root.Add<PWFRPanel>();
  SceneObject& avatar = AddRectChild(root, "Avatar", {88, 88});
  AskSize(avatar, {88, 88});
  AddImage(avatar, Disc(), kit::palette::kPanelSolid);
  kit::Icon(avatar, kit::icons::kPerson, 56, kit::palette::kTextMuted).Place({0.5f, 0.5f});
  row.playerIcon = AddImage(AddStretchedChild(avatar, "Icon"), {}, colors::kWhite);
  kit::Node names = kit::Group(root, "Names", kit::Flow::Column, 2);
  names.Grow();
  row.nameTxt = Literal(names, "Nickname", kit::metrics::kBodySize, kit::palette::kText);
  row.levelTxt = Literal(names, "Level", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  kit::ButtonNode duel = kit::Button(root, "DUEL", kit::Primary, kit::icons::kGamepad);
  duel.Width(240);
  duel.object.SetName("DuelButton");
  row.duelButton = duel.button;
  // Loaded by the same path as the duel lobby's, so the row and the lobby share the variable
  // without knowing each other.
  row.expectedFriend = Resources::Load<StringVariable>(kExpectedFriend);
}

/// The progress to the next ticket: five sections, one for each right answer since the last five.
void AddTicketBar(SceneObject& parent) {
  kit::Node bar = kit::Group(parent, "TicketBar", kit::Flow::Row, 12);
  bar.Height(56);
  kit::Label(bar, "NEXT TICKET", kit::metrics::kSmallSize, kit::palette::kTextMuted).Width(260);
  TicketCounter& counter = bar.object.Add<TicketCounter>();
  // Sections are pushed from left to right, so the index in the counter's list matches the
  // position on the bar. Each fill starts at 0 and relies on the Filled image type, without which
  // fillAmount has no effect.
  for (int i = 0; i < 5; ++i) {
    SceneObject& section = AddRectChild(bar, "Section" + std::to_string(i), {120, 28});
    AskSize(section, {-1, 28}, {1, -1});
    AddImage(section, Rounded(8), kit::palette::kRaised);
    Image& fill = AddImage(AddStretchedChild(section, "Fill"), Rounded(8), kit::palette::kAccent);
    fill.type = ImageType::Filled;
    fill.fillAmount = 0;
    counter.sections.push_back(fill);
  }
  kit::Node count = kit::Value(bar, "Count", "0", kit::metrics::kBodySize, kit::palette::kAccent);
  count.Width(80);
  counter.currentTicketCount = count.object.Get<Text>();
}

/// The popup of a friend's duel invitation.
void AddDuelPopup(MainMenu& menu, SceneObject& services) {
  kit::ModalNode popup = kit::Modal(menu.screens, "DuelPopup", "DUEL CHALLENGE", {900, 560});
  popup.close.object.SetActive(false);  // answered, never dismissed
  // Kept off the popup itself, which is inactive until an invitation has to be shown.
  DuelRequestsManager& requests = services.AddChild("DuelRequests").Add<DuelRequestsManager>();
  requests.panel = popup.root;
  kit::Node row = kit::Group(popup, "Inviter", kit::Flow::Row, 24);
  row.Height(140);
  SceneObject& avatar = AddRectChild(row, "Avatar", {120, 120});
  AskSize(avatar, {120, 120});
  AddImage(avatar, Disc(), kit::palette::kPanelSolid);
  kit::Icon(avatar, kit::icons::kPerson, 72, kit::palette::kTextMuted).Place({0.5f, 0.5f});
  requests.playerIcon = AddImage(AddStretchedChild(avatar, "Picture"), {}, colors::kWhite);
  requests.playerIcon->preserveAspect = true;
  kit::Node who = kit::Group(row, "Who", kit::Flow::Column, 8);
  who.Grow();
  requests.nameTxt = Literal(who, "Name", kit::metrics::kHeadingSize, kit::palette::kText);
  kit::Node experience = kit::Group(who, "Experience", kit::Flow::Row, 8);
  experience.Height(40);
  kit::Label(experience, "XP", kit::metrics::kSmallSize, kit::palette::kTextMuted).Width(60);
  requests.expTxt = Literal(experience, "Value", kit::metrics::kBodySize, kit::palette::kAccent);
  kit::Node club = kit::Icon(row, kit::icons::kStar, 48, kit::palette::kGold);
  club.Width(60);
  requests.vardclub = club.object.Get<Image>();
  if (!requests.vardclub) requests.vardclub = club.object.GetOrAdd<Image>();
  kit::Label(popup, "wants to play a quiz duel with you.", kit::metrics::kBodySize, kit::palette::kTextMuted);
  kit::Node waiting = kit::Label(popup, "Connecting...", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  // Starts hidden; the manager gets the object, not just its text, so that it can switch the whole
  // line on.
  waiting.object.SetActive(false);
  requests.waiting = waiting.object;
  kit::Spacer(popup).Grow();
  kit::Node answers = kit::Group(popup, "Answers", kit::Flow::Row, 24);
  answers.Height(kit::metrics::kButtonHeight);
  kit::ButtonNode decline = kit::Button(answers, "DECLINE", kit::Secondary, kit::icons::kClose);
  decline.Grow();
  decline.object.SetName("DeclineDuel");
  // Both answers go to one method, and the bound flag tells them apart: false declines, true
  // accepts.
  decline.OnClick(requests, &DuelRequestsManager::OnClick_Reply, false);
  kit::ButtonNode accept = kit::Button(answers, "ACCEPT", kit::Primary, kit::icons::kCheck);
  accept.Grow();
  accept.object.SetName("AcceptDuel");
  accept.OnClick(requests, &DuelRequestsManager::OnClick_Reply, true);
  popup.root.SetActive(false);
}

void AddQuizMenuScreens(MainMenu& menu) {
  // The pool name must match the last part of the template path registered in AddQuizMenu.
  menu::AddPool(menu, "PWFRPanel", 6);
  // Stays empty when the scene has no "OnlineServices" object. The screens are still built then,
  // and the lobby wiring further down is skipped.
  Ref<OVLobbyHandler> lobbies = menu.scene.Find("OnlineServices") ? menu.scene.Find("OnlineServices")->Get<OVLobbyHandler>()
                                                                  : Ref<OVLobbyHandler>();
  Ref<QuizLobby> quizLobby;
  Ref<DuelLobby> duelLobby;
  if (lobbies) {
    // The cast gives null if the entry is missing or of another type, so each lobby is tested
    // separately before use.
    quizLobby = Ref<QuizLobby>(dynamic_cast<QuizLobby*>(lobbies->lobbies[OVLobbyType::Quiz].Get()));
    duelLobby = Ref<DuelLobby>(dynamic_cast<DuelLobby*>(lobbies->lobbies[OVLobbyType::QuizDuel].Get()));
  }
  SceneObject& services = menu.scene.Add("QuizServices");

  kit::ModalNode screen = kit::Modal(menu.screens, "QuizScreen", "QUIZ DUEL", {1400, 940});
  kit::Label(screen, "Answer traffic questions against another driver. The better one wins experience and gold.",
             kit::metrics::kBodySize, kit::palette::kTextMuted)
      .Height(90);
  AddTicketBar(screen);
  kit::ButtonNode find = kit::Button(screen, "FIND AN OPPONENT", kit::Primary, kit::icons::kPlay);
  find.object.SetName("FindOpponent");
  find.Height(kit::metrics::kButtonHeight);
  kit::Label(screen, "CHALLENGE A FRIEND", kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(44);
  kit::Node refused = kit::Value(screen, "Refused", "", kit::metrics::kBodySize, kit::palette::kDanger);
  refused.Height(44);
  // Starts empty and hidden; the duel lobby receives its text below as the place for a refusal.
  refused.object.SetActive(false);
  kit::Label(screen, "Your friends who are online show here, each with a duel button.", kit::metrics::kSmallSize,
             kit::palette::kTextMuted)
      .Height(40);
  kit::ListNode list = kit::ScrollList(screen, "Friends");
  list.Grow();
  // The grid sits on the scrolled content and uses that same object as its rect, so rows land
  // inside the list. The lobby it gets may be empty.
  PWFRPanelGrid& grid = list.content.Add<PWFRPanelGrid>();
  grid.gridRect = list.content;
  grid.duelLobby = duelLobby;

  QuizMatchPanelHandler& handler = AddSearchPanel(menu, services);
  if (quizLobby) {
    quizLobby->handler = handler;
    quizLobby->info = handler.info;
    find.OnClick(quizLobby, &QuizLobby::StartSearchMatching);
  }
  // Opening the screen makes the quiz the current lobby; while it is, the world behind the screens is drawn at full
  // resolution, until the screen is closed.
  screen.root.Add<quiz::testing>();
  QuizChangeResolution& resolution = services.Add<QuizChangeResolution>();
  screen.root.Add<TriggerOnEnable>().OnTriggered.Bind(resolution, &QuizChangeResolution::ChangeResolution);
  find.OnClick(resolution, &QuizChangeResolution::ChangeResolution);
  // The reset hangs on the close button, not on the screen being disabled, so a new way of closing
  // needs its own call.
  screen.close.OnClick(resolution, &QuizChangeResolution::ResetResolution);

  // The inviter's wait for the friend.
  kit::ModalNode waiting = kit::Modal(menu.screens, "DuelWaiting", "DUEL", {900, 480});
  // As with the search, CANCEL replaces the close button, so that leaving the wait also closes the
  // duel at the lobby.
  waiting.close.object.SetActive(false);
  kit::Label(waiting, "Waiting for", kit::metrics::kBodySize, kit::palette::kTextMuted).Height(60);
  kit::Node friendName = kit::Value(waiting, "Friend", "", kit::metrics::kHeadingSize, kit::palette::kAccent);
  friendName.Height(70);
  kit::Spacer(waiting).Grow();
  kit::ButtonNode cancel = kit::Button(waiting, "CANCEL", kit::Secondary, kit::icons::kClose);
  waiting.root.SetActive(false);
  if (duelLobby) {
    duelLobby->requestPanel = waiting.root;
    duelLobby->friendNameText = friendName.object.Get<Text>();
    duelLobby->refusalText = refused.object.Get<Text>();
    duelLobby->expectedFriend = Resources::Load<StringVariable>(kExpectedFriend);
    // A friend's duel continues in the same handler and panel as a searched match. The resolution
    // change is bound as well, since a duel can start without the quiz screen having been opened.
    duelLobby->startQuizDuel.Bind(handler, &QuizMatchPanelHandler::StartDuelProcess_OnEvent);
    duelLobby->startQuizDuel.Bind(resolution, &QuizChangeResolution::ChangeResolution);
    cancel.OnClick(duelLobby, &DuelLobby::CloseDuel);
  }
  AddDuelPopup(menu, services);

  // The button goes among the online modes when their container exists, and otherwise falls back
  // to the menu's side buttons.
  Ref<SceneObject> online = menu.screens.Find(kOnlineModesPath);
  kit::ButtonNode open = kit::Button(online ? *online : menu.sideButtons, "QUIZ DUEL", kit::Secondary, 0xE887);
  open.object.SetName("QuizButton");
  // The grid of the online screen holds the modes, FRIENDS among them; the quiz is one of them.
  menu::OpensScreen(menu, open, screen);
  // The search, the duel's wait and the invitation come over the quiz screen, and the connection's notices over all.
  for (const char* over : {"QuizSearch", "DuelWaiting", "DuelPopup", "WaitingPanel", "ReconnectPanel", "LoginPanel",
                           "ServerFullPanel", "BannedWindow"}) {
    // Each move places a panel in front of those moved before it, so the names run from back to
    // front: "DuelPopup" covers "QuizSearch", and "BannedWindow" ends up above them all. Names not
    // found are skipped.
    if (Ref<SceneObject> panel = menu.screens.Find(over)) panel->MoveToLastSibling();
  }
}

}  // namespace

// Nothing is built here. The template and the variable must be registered before the feature runs,
// because its pool and its Load calls look them up by path.
void AddQuizMenu() {
  Resources::RegisterTemplate("Prefabs/UIElements/PWFRPanel", BuildDuelRow);
  // The variable is created in code, so it starts with its default value and needs no data file.
  Resources::Register<StringVariable>(kExpectedFriend, [] { return MakeAsset<StringVariable>(); });
  AddMainMenuFeature("Quiz", AddQuizMenuScreens);
}

}  // namespace zt
