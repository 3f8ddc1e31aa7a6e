#include "content/online/queue_menu.h"

#include <array>
#include <memory>

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "content/social/friends_screens.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/core/triggers.h"
#include "game/online/battleroyale/obr_menu_chat.h"
#include "game/online/battleroyale/obr_menu_lobby_ui.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/matched_modes.h"
#include "game/online/net/matchmaking_system.h"
#include "game/online/net/menu_matchmaking_helper.h"
#include "game/social/friends_panel_grid.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/shared_text_size.h"
#include "game/ui/widgets/shown.h"

namespace zt {

namespace {

constexpr const char* kChatLine = "Online/QueueChatLine";

void FilledByCode(const kit::Node& node) {
  if (Ref<LangText> lang = node.object.Get<LangText>()) lang->ignore = true;
}

/// A player of the queue: picture and name.
struct PlayerView {
  Ref<SceneObject> root;
  Ref<Image> picture;
  Ref<Text> name;
};

PlayerView AddPlayerView(SceneObject& parent, std::string name) {
  kit::Node card = kit::Panel(parent, std::move(name), kit::Flow::Column);
  card.Width(300);
  card.object.Get<Image>()->color = kit::palette::kRaised;
  kit::Node picture = kit::Picture(card, "Picture", {});
  picture.Height(120);
  picture.object.Get<Image>()->preserveAspect = true;
  kit::Node label = kit::Value(card, "Name", "", kit::metrics::kBodySize);
  FilledByCode(label);
  return {card.object, picture.object.Get<Image>(), label.object.Get<Text>()};
}

/// A notice in the screen's body: a heading and a line under it, hidden until the search shows it.
Ref<SceneObject> AddState(SceneObject& parent, std::string name, std::string_view heading, std::string_view line) {
  kit::Node state = kit::Group(parent, std::move(name), kit::Flow::Column, 8);
  state.Height(120);
  kit::Label(state, heading, kit::metrics::kHeadingSize, kit::palette::kAccent);
  kit::Label(state, line, kit::metrics::kSmallSize, kit::palette::kTextMuted);
  state.object.SetActive(false);
  return state.object;
}

/// A line of the queue room's chat: the sender's name, then the line.
void RegisterChatLine() {
  Resources::RegisterTemplate(kChatLine, [](SceneObject& root) {
    kit::parts::AskSize(root, {-1, 44});
    kit::Stack(root, kit::Flow::Row, 10);
    kit::Node sender = kit::Value(root, "Sender", "", kit::metrics::kSmallSize, OBRMenuChat::kOtherColor);
    sender.Width(210);
    kit::Node message = kit::Value(root, "Message", "", kit::metrics::kSmallSize);
    message.Grow();
    FilledByCode(sender);
    FilledByCode(message);
  });
}

/// The battle royale's panel beside the search: the time spent in its lobby, and the queue room's chat.
Ref<OBRMenuLobbyUI> AddBattleRoyalePanel(SceneObject& parent, MatchmakingSystem& system) {
  RegisterChatLine();
  kit::Node panel = kit::Panel(parent, "QueueChat", kit::Flow::Column, {560, -1});
  panel.object.Get<Image>()->color = kit::palette::kRaised;
  OBRMenuLobbyUI& lobby = panel.object.Add<OBRMenuLobbyUI>();
  // The chat's heading, with the time in the lobby at its right.
  kit::Node header = kit::Group(panel, "Header", kit::Flow::Row, 12);
  header.Height(60);
  kit::Label(header, "CHAT", kit::metrics::kHeadingSize, kit::palette::kAccent).Grow();
  kit::Node searching = kit::Group(header, "Lobby", kit::Flow::Row, 6);
  searching.Width(330);
  kit::Label(searching, "IN THE LOBBY", kit::metrics::kSmallSize, kit::palette::kTextMuted).Grow();
  kit::Node minute = kit::Value(searching, "Minute", "00", kit::metrics::kHeadingSize);
  kit::Label(searching, ":", kit::metrics::kHeadingSize);
  kit::Node second = kit::Value(searching, "Second", "00", kit::metrics::kHeadingSize);
  FilledByCode(minute);
  FilledByCode(second);
  lobby.searchObj = searching.object;
  lobby.minute = minute.object.Get<Text>();
  lobby.second = second.object.Get<Text>();
  searching.object.SetActive(false);
  kit::ListNode lines = kit::ScrollList(panel, "Lines");
  lines.Grow();
  kit::Node row = kit::Group(panel, "Input", kit::Flow::Row, 12);
  row.Height(80);
  InputField& field = kit::parts::Field(row, "Message", "Write to the players in your queue", 120);
  kit::ButtonNode send = kit::IconButton(row, "SendButton", kit::icons::kNext, kit::Primary, 80);
  OBRMenuChat& chat = panel.object.Add<OBRMenuChat>();
  chat.machSystem = system;
  chat.grid = lines.content;
  chat.lineTemplate = kChatLine;
  chat.actionPanel = row.object;
  chat.messageInput = field;
  (void)send;
  return lobby;
}

}  // namespace

void AddQueueMenu(MainMenu& menu, SceneObject& services, AuthenticationRelay& relay, kit::Node& onlineScreen) {
  SceneObject& holder = services.AddChild("Matchmaking");
  MatchmakingSystem& system = holder.Add<MatchmakingSystem>();
  system.SetEnabled(false);

  kit::ModalNode screen = kit::Modal(menu.screens, "QueueScreen", "MATCHMAKING", {1720, 1010});
  MenuMatchmakingHelper& helper = screen.root.Add<MenuMatchmakingHelper>();
  helper.matchmakingSystem = system;
  helper.authScript = relay;
  // The title follows the queued mode, which the helper puts in English and translates itself.
  helper.title = screen.title;
  if (Ref<LangText> language = screen.title->Object().Get<LangText>()) language->checkForCache = false;
  system.menuMatchmakingHelper = helper;

  // Room for a card's picture and name over the row of modes.
  kit::Node players = kit::Group(screen, "Players", kit::Flow::Row, 40);
  players.Height(230);
  kit::Spacer(players).Grow();
  const PlayerView own = AddPlayerView(players, "Own");
  helper.profilePictureObject = own.root;
  helper.ownerProfil = own.picture;
  helper.ownerName = own.name;
  const PlayerView partner = AddPlayerView(players, "Partner");
  helper.otherObj = partner.root;
  helper.otherProfil = partner.picture;
  helper.otherName = partner.name;
  partner.root->SetActive(false);
  kit::Spacer(players).Grow();

  // The battle royale's panel, made below once the screen's body stands.
  const auto lobby = std::make_shared<Ref<OBRMenuLobbyUI>>();
  // The modes that can be played, each a button that queues for it.
  kit::Node modes = kit::Group(screen, "Modes", kit::Flow::Row, 24);
  modes.Height(kit::metrics::kButtonHeight);
  const Ref<MenuMatchmakingHelper> queue = helper;
  // The modes' names read in one size, however long each is in the player's language.
  SharedTextSize& captions = modes.object.Add<SharedTextSize>();
  for (const MatchedMode& mode : matched_modes::All()) {
    // The quiz queues from its own screen, where the bot takes the seat that nobody fills.
    if (!matched_modes::Playable(mode) || mode.roomType == "QUIZ") continue;
    // Five modes share the row: their names take the room that a play icon would.
    kit::ButtonNode button = kit::Button(modes, mode.label, kit::Primary);
    button.object.SetName("Mode_" + std::string(mode.roomType));
    button.OnClick([queue, lobby, type = std::string(mode.roomType)] {
      if (!queue) return;
      queue->GetInQueue(type);
      // A party's search, and so its time in the lobby, begins with its leader's START.
      if (*lobby && type == "OBR") (*lobby)->StartSearchingUI();
    });
    helper.buttonObjects.push_back(button.object);
    // A long name, as in Portuguese, takes two lines rather than a size too small to read.
    button.label->wrap = true;
    button.label->lineSpacing = 0.9f;
    captions.texts.push_back(button.label);
    if (mode.roomType == "OBR") {
      kit::ToggleNode alone = kit::Switch(screen, "StartAlone", "START ALONE", false);
      helper.OBRSingleToggle = alone.toggle;
      helper.startAlone = alone.object;
      system.enterBattleRoyaleSingleToggle = alone.toggle;
    }
  }
  const auto button = [&](std::string_view type) -> Ref<Button> {
    Ref<SceneObject> found = modes.object.Find("Mode_" + std::string(type));
    return found ? found->Get<Button>() : Ref<Button>();
  };
  system.prBut = button("ParkingRace");
  system.otdBut = button("OTD");
  system.obrBut = button("OBR");

  kit::Node lower = kit::Group(screen, "Lower", kit::Flow::Row, 24);
  lower.Grow();
  kit::Node body = kit::Group(lower, "Body", kit::Flow::Column, 16);
  body.Grow();
  kit::Node searching = kit::Group(body, "Searching", kit::Flow::Column, 8);
  searching.Height(180);  // a heading, the clock and the count of players, with their gaps
  helper.searchingTitle =
      kit::Label(searching, "SEARCHING FOR PLAYERS", kit::metrics::kHeadingSize, kit::palette::kAccent).object;
  // A party stands here, without a clock, until its leader starts the search.
  helper.partyReadyTitle =
      kit::Label(searching, "YOUR TEAM IS READY: PRESS START", kit::metrics::kHeadingSize, kit::palette::kAccent).object;
  helper.partyReadyTitle->SetActive(false);
  helper.leaderAwaitedTitle =
      kit::Label(searching, "WAITING FOR THE LEADER TO START", kit::metrics::kHeadingSize, kit::palette::kAccent)
          .object;
  helper.leaderAwaitedTitle->SetActive(false);
  kit::Node clock = kit::Value(searching, "Time", "00:00", kit::metrics::kHeadingSize);
  FilledByCode(clock);
  system.timeText = clock.object.Get<Text>();
  kit::Node count = kit::Value(searching, "Count", "1/2", kit::metrics::kBodySize, kit::palette::kTextMuted);
  FilledByCode(count);
  helper.playerCount = count.object.Get<Text>();
  searching.object.SetActive(false);
  helper.searchingMatch = searching.object;
  helper.searchingMatchChild = clock.object;
  system.searchingMatch = searching.object;
  system.matchFound = AddState(body, "MatchFound", "MATCH FOUND", "The other players are on their way.");
  system.roomTransition = AddState(body, "Transition", "ENTERING THE MATCH", "Please wait...");

  // The party of the two-against-two battle royale: its leader invites a friend who is online, then starts it.
  kit::Node party = kit::Group(body, "Party", kit::Flow::Column, 12);
  party.Grow();
  kit::Node invite = kit::Label(party, "Invite a friend from your friends list to play as a team.",
                                kit::metrics::kBodySize, kit::palette::kTextMuted);
  kit::ListNode friends = kit::ScrollList(party, "PartyFriends");
  friends.Grow();
  menu::AddPool(menu, kPartyFriendRow, 4);
  FriendsPanelGrid& grid = friends.object.Add<FriendsPanelGrid>();
  grid.gridRect = friends.content;
  grid.poolNameFr = kPartyFriendRow;
  grid.forMatchmakingSystem = true;
  system.FriendsPanelGrid_ = grid;
  kit::ButtonNode start = kit::Button(party, "START", kit::Primary, kit::icons::kPlay);
  start.OnClick(system, &MatchmakingSystem::TakeToTheNextStep);
  helper.startButt = start.object;
  party.object.SetActive(false);
  helper.obr2V2MainObject = party.object;
  // While the team forms, the row of modes, all of them hidden by then, gives its room to the list of friends, and
  // START ALONE, which only the solo battle royale knows, goes with it.
  const std::array<Ref<SceneObject>, 2> soloOnly = {Ref<SceneObject>(&modes.object), screen.root.Find("Panel/Body/StartAlone")};
  party.object.Add<TriggerOnEnable>().OnTriggered.Bind([soloOnly] {
    for (const Ref<SceneObject>& each : soloOnly) Show(each, false);
  });
  party.object.Add<TriggerOnDisable>().OnTriggered.Bind([soloOnly] {
    for (const Ref<SceneObject>& each : soloOnly) Show(each, true);
  });
  // Once the team searches, nobody is left to invite: the search's clock takes the room of the list, which would
  // otherwise be squeezed under the start button.
  const std::array<Ref<SceneObject>, 2> inviting = {Ref<SceneObject>(&invite.object),
                                                    Ref<SceneObject>(&friends.object)};
  searching.object.Add<TriggerOnEnable>().OnTriggered.Bind([inviting] {
    for (const Ref<SceneObject>& each : inviting) Show(each, false);
  });
  searching.object.Add<TriggerOnDisable>().OnTriggered.Bind([inviting] {
    for (const Ref<SceneObject>& each : inviting) Show(each, true);
  });

  kit::Node refusal = kit::Group(body, "Refusal", kit::Flow::Row, 12);
  refusal.Height(60);
  kit::Node refuser = kit::Value(refusal, "Name", "", kit::metrics::kBodySize, kit::palette::kAccent);
  FilledByCode(refuser);
  kit::Node reason = kit::Value(refusal, "Reason", "", kit::metrics::kBodySize);
  system.frRefusePanel = refusal.object;
  system.frRefuseNameTxt = refuser.object.Get<Text>();
  system.frRefuseReasonTxt = reason.object.Get<Text>();
  refusal.object.SetActive(false);

  *lobby = AddBattleRoyalePanel(lower, system);
  helper.lobbyClock = *lobby;

  const Ref<SceneObject> root = screen.root;
  const auto leave = [queue, root, lobby] {
    if (*lobby) (*lobby)->StopSearchingUI();
    if (queue && queue->onQueue) queue->LeaveQueue();
    if (root) root->SetActive(false);
  };
  screen.close.OnClick(leave);
  // The same way out as the screen's X, so that the menu below takes the screen's leave too.
  kit::Button(screen, "LEAVE QUEUE", kit::Secondary, kit::icons::kBack)
      .OnClick([close = Ref<Button>(&screen.close.button)] {
        if (close) close->Click();
      });
  screen.root.SetActive(false);

  // Offered only while some queued mode has its scenes.
  if (!helper.buttonObjects.empty()) {
    kit::ButtonNode open = kit::Button(onlineScreen, "MATCHMAKING", kit::Secondary, kit::icons::kTimer);
    menu::OpensScreen(menu, open, screen);
    // A queue entered from elsewhere, as by accepting a friend's party, opens the screen as its button does, and
    // over whatever screen the invitation came to. The friends list that the invitation found open is closed by its
    // own X, so that leaving the queue comes back to the online screen rather than to the list.
    helper.viewWanted.Bind(helper, [button = Ref<Button>(&open.button), queue = Ref<SceneObject>(&screen.root),
                                    screens = Ref<SceneObject>(&menu.screens)] {
      const Ref<SceneObject> friends = screens ? screens->Find("FriendsScreen") : Ref<SceneObject>();
      if (friends && friends->ActiveSelf()) {
        if (const Ref<SceneObject> close = friends->Find("Panel/Header/CloseSlot/Close")) {
          if (const Ref<Button> x = close->Get<Button>()) x->Click();
        }
      }
      if (button) button->Click();
      if (queue) queue->MoveToLastSibling();
    });
  }
}

}  // namespace zt
