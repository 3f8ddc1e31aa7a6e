#include "content/online/room_lobby.h"

#include "content/cities/city_maps.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "engine/resources/resources.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/realtime_join_handler.h"
#include "game/online/net/realtime_lobby_handler.h"
#include "game/core/language_handler.h"
#include "game/garage/car_ui.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/rjoin_request_manager.h"
#include "game/online/net/rlobby_chat.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

using namespace kit::parts;

constexpr const char* kUiTemplates = "Prefabs/UIElements/";

/// A small mark of the row, an icon in a colour; hidden until the row's room shows it.
Ref<Image> AddMark(SceneObject& row, std::string name, char32_t icon, Color colour) {
  SceneObject& mark = AddRectChild(row, std::move(name), {56, 56});
  AskSize(mark, {56, 56});
  AddImage(mark, Disc(), kit::palette::kPanelSolid).preserveAspect = true;
  AddIconText(AddStretchedChild(mark, "Icon", {8, 8, 8, 8}), icon, 36, colour);
  return mark.Get<Image>();
}

void RegisterRoomRow() {
  Resources::RegisterTemplate(std::string(kUiTemplates) + RealtimeJoinHandler::PanelPoolName, [](SceneObject& root) {
    AddRectChild(root, "Row");
    AddImage(root, Rounded(16), kit::palette::kRaised);
    AddFlow(root, kit::Flow::Row, 18, {20, 12, 20, 12});
    AskSize(root, {-1, 112});
    RJoinablePanel& row = root.Add<RJoinablePanel>();
    row.maps = CityMapPictures();
    row.fullColor = kit::palette::kDanger;
    row.availableColor = kit::palette::kGood;
    Button& select = root.Add<Button>();
    StyleStates(select);
    row.button = select;
    row.mainImage = root.Get<Image>();

    SceneObject& picture = AddRectChild(root, "Map", {88, 88});
    AskSize(picture, {88, 88});
    row.daynNight = AddImage(picture, {}, colors::kWhite);
    row.daynNight->preserveAspect = true;
    row.roomName = Literal(root, "Name", kit::metrics::kBodySize, kit::palette::kText);
    row.roomName->Object().Require<LayoutElement>().flexibleWidth = 1;
    row.lockImage = AddMark(root, "Lock", kit::icons::kLock, kit::palette::kAccent);
    row.policeImage = AddMark(root, "Police", kit::icons::kCar, Color::Hex(0x3AA0FF));
    kit::Node vip = kit::Icon(root, kit::icons::kStar, 40, kit::palette::kGold);
    vip.Width(48);
    row.vipUIs = vip.object;

    kit::Node count = kit::Group(root, "Count", kit::Flow::Row, 4);
    count.Width(130);
    SceneObject& dot = AddRectChild(count, "Fullness", {20, 20});
    AskSize(dot, {20, 20});
    row.fullness = AddImage(dot, Disc(), kit::palette::kGood);
    row.fullness->preserveAspect = true;
    row.playerCount = Literal(count, "Players", kit::metrics::kBodySize, kit::palette::kText, TextAnchor::MiddleRight);
    kit::Label(count, "/", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(16);
    row.maxPlayerCountTxt = Literal(count, "Max", kit::metrics::kBodySize, kit::palette::kTextMuted);

    kit::Node mark = kit::SelectionFrame(root);
    AskSize(mark.object, {-1, -1}).ignoreLayout = true;
    row.selected = mark.object;
    mark.object.SetActive(false);
  });
}

void RegisterMemberCard() {
  Resources::RegisterTemplate(std::string(kUiTemplates) + RealtimeLobbyHandler::kCardTemplate, [](SceneObject& root) {
    AddRectChild(root, "Card");
    AddImage(root, Rounded(16), kit::palette::kRaised);
    AddFlow(root, kit::Flow::Column, 6, {12, 12, 12, 12});
    AskSize(root, {220, -1});
    RLobbyPlayerInRoom& card = root.Add<RLobbyPlayerInRoom>();
    SceneObject& avatar = AddRectChild(root, "Avatar", {88, 88});
    AskSize(avatar, {-1, 88});
    AddImage(avatar, Disc(), kit::palette::kPanelSolid).preserveAspect = true;
    AddIconText(AddStretchedChild(avatar, "Figure", {16, 16, 16, 16}), kit::icons::kPerson, 60, kit::palette::kTextMuted);
    card.icon = AddImage(AddStretchedChild(avatar, "Picture"), {}, colors::kWhite);
    card.icon->preserveAspect = true;
    card.playerName = Literal(root, "Name", kit::metrics::kSmallSize, kit::palette::kText, TextAnchor::MiddleCenter);
    card.playerName->Object().Require<LayoutElement>().preferredHeight = 36;
    kit::ButtonNode kick = kit::Button(root, "KICK", kit::Danger);
    kick.object.SetName("Kick");
    kick.Height(52);
    card.remove = kick.button;
  });
}

void RegisterLobbyChatRow() {
  Resources::RegisterTemplate(std::string(kUiTemplates) + RLobbyChat::kRowPool, [](SceneObject& root) {
    AddRectChild(root, "Line");
    AddFlow(root, kit::Flow::Row, 8, {12, 4, 12, 4});
    AskSize(root, {-1, 52});
    Ref<Text> sender = Literal(root, "Sender", kit::metrics::kSmallSize, kit::palette::kAccent);
    sender->Object().Require<LayoutElement>().preferredWidth = 300;
    Ref<Text> message = Literal(root, "Message", kit::metrics::kSmallSize, kit::palette::kText);
    message->Object().Require<LayoutElement>().flexibleWidth = 1;
  });
}

}  // namespace

void RegisterRoomLobbyTemplates() {
  RegisterRoomRow();
  RegisterMemberCard();
  RegisterLobbyChatRow();
}

void AddLobbyChat(MainMenu& menu, SceneObject& roomPanel, SceneObject& actions) {
  menu::AddPool(menu, RLobbyChat::kRowPool, 12);
  kit::ModalNode panel = kit::Modal(menu.screens, "LobbyChat", "ROOM CHAT", {1200, 860});
  if (Ref<SceneObject> body = panel.root.Find("Panel")) {
    body->Require<Image>().color = kit::palette::kPanel.WithAlpha(0.98f);
  }
  // The chat hears the room while its lobby shows; the panel only shows the lines.
  RLobbyChat& chat = roomPanel.Add<RLobbyChat>();
  kit::Node lines = kit::Group(panel, "Lines", kit::Flow::Column, 4);
  lines.Grow();
  chat.grid = lines.object;
  chat.joinedSt = " " + LanguageHandler::GetString("has joined to lobby");
  chat.leftSt = " " + LanguageHandler::GetString("has left from lobby");
  kit::Node bar = kit::Group(panel, "Actions", kit::Flow::Row, 16);
  bar.Height(80);
  chat.actionPanel = bar.object;
  InputField& input = Field(bar, "Input", "Write a message", 120);
  chat.inputText = input;
  input.onSubmit.Bind([chat = Ref<RLobbyChat>(chat)](const std::string&) {
    if (chat) chat->SendChatMessage();
  });
  kit::ButtonNode send = kit::Button(bar, "SEND", kit::Primary);
  send.Width(240);
  send.OnClick(chat, &RLobbyChat::SendChatMessage);
  kit::Node banned =
      kit::Label(panel, "You cannot write while banned.", kit::metrics::kBodySize, kit::palette::kDanger);
  banned.object.SetActive(false);
  chat.banPanel = banned.object;
  panel.root.SetActive(false);
  kit::ButtonNode open = kit::Button(actions, "CHAT", kit::Secondary);
  open.OnClick([root = Ref<SceneObject>(panel.root)] {
    if (root) root->SetActive(true);
  });
}

void AddInvitationPopup(MainMenu& menu, SceneObject& services) {
  kit::ModalNode popup = kit::Modal(menu.screens, "InvitationPopup", "INVITATION", {900, 600});
  if (Ref<SceneObject> body = popup.root.Find("Panel")) {
    body->Require<Image>().color = kit::palette::kPanel.WithAlpha(0.98f);
  }
  RJoinRequestManager& invitations = services.AddChild("Invitations").Add<RJoinRequestManager>();
  invitations.panel = popup.root;
  invitations.freeDriveInfo = LanguageHandler::GetString(invitations.freeDriveInfo);
  invitations.obrInfo = LanguageHandler::GetString(invitations.obrInfo);
  kit::Node row = kit::Group(popup, "Inviter", kit::Flow::Row, 24);
  row.Height(140);
  SceneObject& avatar = AddRectChild(row, "Avatar", {120, 120});
  AskSize(avatar, {120, 120});
  AddImage(avatar, Disc(), kit::palette::kPanelSolid).preserveAspect = true;
  AddIconText(AddStretchedChild(avatar, "Figure", {20, 20, 20, 20}), kit::icons::kPerson, 72, kit::palette::kTextMuted);
  invitations.playerIcon = AddImage(AddStretchedChild(avatar, "Picture"), {}, colors::kWhite);
  invitations.playerIcon->preserveAspect = true;
  kit::Node who = kit::Group(row, "Who", kit::Flow::Column, 8);
  who.Grow();
  invitations.nameTxt = Literal(who, "Name", kit::metrics::kHeadingSize, kit::palette::kText);
  invitations.lvlTxt = Literal(who, "Level", kit::metrics::kBodySize, kit::palette::kAccent);
  invitations.infoTxt = Literal(popup, "Info", kit::metrics::kBodySize, kit::palette::kTextMuted);
  kit::Node waiting = kit::Label(popup, "Connecting...", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  waiting.object.SetActive(false);
  invitations.waiting = waiting.object;
  kit::Spacer(popup).Grow();
  kit::Node answers = kit::Group(popup, "Answers", kit::Flow::Row, 24);
  answers.Height(kit::metrics::kButtonHeight);
  kit::Button(answers, "DECLINE", kit::Secondary).OnClick(invitations, &RJoinRequestManager::OnClick_Reply, false);
  kit::Button(answers, "ACCEPT", kit::Primary, kit::icons::kCheck)
      .OnClick(invitations, &RJoinRequestManager::OnClick_Reply, true);
  popup.close.OnClick(invitations, &RJoinRequestManager::OnClick_Reply, false);
  popup.root.SetActive(false);
  static_cast<void>(menu);
}

void AddRoomBrowser(MainMenu& menu, SceneObject& services, AuthenticationRelay& relay, RealtimeLobby& lobby,
                    kit::Node& onlineScreen) {
  menu::AddPool(menu, RealtimeJoinHandler::PanelPoolName, 8);
  kit::ModalNode screen = kit::Modal(menu.screens, "RoomBrowser", "ROOMS", {1400, 900});
  if (Ref<SceneObject> panel = screen.root.Find("Panel")) {
    panel->Require<Image>().color = kit::palette::kPanel.WithAlpha(0.98f);
  }
  RealtimeJoinHandler& browser = screen.root.Add<RealtimeJoinHandler>();
  InputField& search = Field(screen, "Search", "Search rooms by name", 40);
  browser.inputSearch = search;
  search.onValueChanged.Bind(browser, &RealtimeJoinHandler::OnChangedSearchFilter);
  kit::Node empty = kit::Label(screen, "No rooms yet. Make your own!", kit::metrics::kBodySize,
                               kit::palette::kTextMuted);
  empty.Height(kit::metrics::kRowHeight);
  browser.emptyList = empty.object;
  kit::ListNode list = kit::ScrollList(screen, "Rooms");
  list.Grow();
  browser.grid = list.content;
  kit::ButtonNode join = kit::Button(screen, "JOIN", kit::Primary, kit::icons::kPlay);
  join.OnClick(browser, &RealtimeJoinHandler::OnClick_JoinRoom);

  // The password of a locked room, which the relay checks.
  kit::ModalNode password = kit::Modal(menu.screens, "PasswordPanel", "PASSWORD", {900, 520});
  if (Ref<SceneObject> panel = password.root.Find("Panel")) {
    panel->Require<Image>().color = kit::palette::kPanel.WithAlpha(0.98f);
  }
  kit::Label(password, "This room is locked. Enter its password.", kit::metrics::kBodySize, kit::palette::kTextMuted);
  InputField& typed = Field(password, "Password", "Password", 32);
  browser.passwordText = typed;
  kit::Node refusal = kit::Label(password, "Wrong password.", kit::metrics::kBodySize, kit::palette::kDanger);
  browser.passwordRefusal = refusal.object.Get<Text>();
  refusal.object.SetActive(false);
  kit::Spacer(password).Grow();
  kit::Button(password, "JOIN ROOM", kit::Primary, kit::icons::kLock)
      .OnClick(browser, &RealtimeJoinHandler::OnClick_JoinWithPassword);
  password.root.SetActive(false);
  browser.passwordPanel = password.root;
  lobby.cachedJoinPassPanel = password.root;
  lobby.cachedJoinRoomPanel = screen.root;
  screen.root.SetActive(false);

  kit::ButtonNode open = kit::Button(onlineScreen, "BROWSE ROOMS", kit::Secondary, kit::icons::kMap);
  menu::OpensScreen(menu, open, screen);
  // The list comes from the relay's lobby, so opening connects first when needed.
  open.OnClick([relay = Ref<AuthenticationRelay>(relay)] {
    if (relay && !RelayClient::IsConnected()) relay->LoginToRelayIfNetworkAvailable();
  });
  static_cast<void>(services);
}

void AddRoomMembers(SceneObject& members, SceneObject& panel, SceneObject& services, RealtimeLobby& lobby) {
  RealtimeLobbyHandler& handler = services.Add<RealtimeLobbyHandler>();
  handler.lobby = lobby;
  handler.starter = services.Get<RStartGame>();
  handler.LobbyPanel = panel;
  handler.playersHolder = members;
}

}  // namespace zt
