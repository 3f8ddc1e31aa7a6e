/*
 * Builds the menu's side of an online room: the room browser with its password window, the
 * invitation popup, the room chat, and the garage where the members' cars stand. The builders
 * create the widgets, hand references to them to the game components and bind the buttons to those
 * components' methods, which do the joining, replying and sending. Repeated rows, cards and plates
 * are registered as templates under the names that those components declare. Afterwards the room
 * panel's active state drives the scene: its enable triggers show the invite button, hide the
 * online screens and shift the camera, and its disable triggers undo this.
 */
#include "content/online/room_lobby.h"

#include "content/cities/city_maps.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/core/triggers.h"
#include "game/garage/car_ui.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/city_lobbies.h"
#include "game/online/net/menu_garage_canvases.h"
#include "game/online/net/my_garage_touch_control.h"
#include "game/online/net/realtime_join_handler.h"
#include "game/online/net/realtime_lobby_handler.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/rjoin_request_manager.h"
#include "game/online/net/rlobby_chat.h"
#include "game/online/net/rlobby_fr_panel_grid.h"
#include "game/online/net/room_view_framing.h"
#include "game/social/friend_panel.h"
#include "game/ui/menu/menu_camera.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/billboards.h"
#include "platform/tween/ui_tween.h"

namespace zt {

// Moves the screen to the end of its siblings each time it is enabled, because later siblings draw
// over earlier ones. Without it the order in which the screens were built would decide which one
// covers the other. The handler keeps a Ref and tests it, since it outlives this call.
void ComesOnTop(SceneObject& screen) {
  screen.Add<TriggerOnEnable>().OnTriggered.Bind([screen = Ref<SceneObject>(&screen)] {
    if (screen) screen->MoveToLastSibling();
  });
}

namespace {

using namespace kit::parts;

// The templates of rows and cards are registered under this prefix plus a name, while AddPool is
// given the bare name. Both sides therefore have to take the name from the same constant. The
// garage plate's constant is used whole, without the prefix.
constexpr const char* kUiTemplates = "Prefabs/UIElements/";
constexpr float kChatRowHeight = 52;
constexpr float kChatRowGap = 4;
constexpr float kChatRowPitch = kChatRowHeight + kChatRowGap;
constexpr Vec2 kRoomLens{-0.2f, 0};  ///< Moves the garage clear of the room's panel at the right.

/// A small mark of the row, an icon in a colour; hidden until the row's room shows it.
Ref<Image> AddMark(SceneObject& row, std::string name, char32_t icon, Color colour) {
  // The returned image is the disc's, on the mark's own object, and the icon is a child of that
  // object. Switching the object therefore shows or hides the disc and the icon together.
  SceneObject& mark = AddRectChild(row, std::move(name), {56, 56});
  AskSize(mark, {56, 56});
  AddImage(mark, Disc(), kit::palette::kPanelSolid).preserveAspect = true;
  AddIconText(AddStretchedChild(mark, "Icon", {8, 8, 8, 8}), icon, 36, colour);
  return mark.Get<Image>();
}

// The template's root gets its image and button first, since RJoinablePanel refers to both and
// mainImage is read back from the root with Get. Each widget the panel has to fill in is handed to
// it here, so a widget added later needs its own field and assignment.
void RegisterRoomRow() {
  Resources::RegisterTemplate(std::string(kUiTemplates) + RealtimeJoinHandler::PanelPoolName, [](SceneObject& root) {
    AddRectChild(root, "Row");
    AddImage(root, Rounded(16), kit::palette::kRaised);
    AddFlow(root, kit::Flow::Row, 18, {20, 12, 20, 12});
    // The height follows from the map picture: 112 less the padding of 12 above and 12 below
    // leaves its 88. A width of -1 asks for none, so the list decides it.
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

    // The group is held at 130 so that the counts line up from row to row. The dot takes 20, the
    // slash 16 and the three gaps 12, which leaves 82 for the two numbers.
    kit::Node count = kit::Group(root, "Count", kit::Flow::Row, 4);
    count.Width(130);
    SceneObject& dot = AddRectChild(count, "Fullness", {20, 20});
    AskSize(dot, {20, 20});
    row.fullness = AddImage(dot, Disc(), kit::palette::kGood);
    row.fullness->preserveAspect = true;
    row.playerCount = Literal(count, "Players", kit::metrics::kBodySize, kit::palette::kText, TextAnchor::MiddleRight);
    kit::Label(count, "/", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(16);
    row.maxPlayerCountTxt = Literal(count, "Max", kit::metrics::kBodySize, kit::palette::kTextMuted);

    // The frame lies over the whole row. As a normal child it would take a slot in the row's flow
    // and push the other widgets aside, so the layout is told to ignore it.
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
    AddFlow(root, kit::Flow::Column, 4, {10, 10, 10, 10});
    AskSize(root, {160, 214});
    // Two components share the card: RLobbyPlayerInRoom and RLobbySlot refer to the same picture
    // and the same name text, so what one writes there the other overwrites. The level, the club
    // star and both buttons belong to the slot alone.
    RLobbyPlayerInRoom& card = root.Add<RLobbyPlayerInRoom>();
    RLobbySlot& slot = root.Add<RLobbySlot>();
    SceneObject& avatar = AddRectChild(root, "Avatar", {64, 64});
    AskSize(avatar, {-1, 64});
    AddImage(avatar, Disc(), kit::palette::kPanelSolid).preserveAspect = true;
    AddIconText(AddStretchedChild(avatar, "Figure", {16, 16, 16, 16}), kit::icons::kPerson, 56, kit::palette::kTextMuted);
    // The picture is added after the figure and so draws over it. It starts with no sprite, and
    // the slot has a default one to fall back on.
    card.icon = AddImage(AddStretchedChild(avatar, "Picture"), {}, colors::kWhite);
    card.icon->preserveAspect = true;
    slot.playerIcon = card.icon;
    slot.defaultIcon = Resources::Load<Sprite>("Sprites/AvatarSprites/1");
    kit::Node nameLine = kit::Group(root, "NameLine", kit::Flow::Row, 4);
    nameLine.Height(34);
    card.playerName = Literal(nameLine, "Name", kit::metrics::kSmallSize, kit::palette::kText, TextAnchor::MiddleCenter);
    card.playerName->Object().Require<LayoutElement>().flexibleWidth = 1;
    slot.nameTxt = card.playerName;
    kit::Node club = kit::Icon(nameLine, kit::icons::kStar, 28, kit::palette::kGold);
    club.Width(28);
    club.object.SetActive(false);
    slot.vardclub = club.object;
    slot.expTxt = Literal(root, "Level", kit::metrics::kSmallSize - 4, kit::palette::kTextMuted, TextAnchor::MiddleCenter);
    slot.expTxt->Object().Require<LayoutElement>().preferredHeight = 26;
    kit::Node actions = kit::Group(root, "Actions", kit::Flow::Row, 8);
    actions.Height(56);
    kit::ButtonNode befriend = kit::IconButton(actions, "AddFriend", kit::icons::kPeople, kit::Secondary, 56);
    befriend.Grow();
    slot.inviteButton = befriend.button;
    kit::ButtonNode kick = kit::IconButton(actions, "Kick", kit::icons::kClose, kit::Danger, 56);
    kick.Grow();
    kick.object.SetTag("KickBut");
    // The slot kicks; the card only shows.
    slot.kickButton = kick.button;
  });
}

/// The name plate over a member's car in the garage: his name and, for the master, a kick button.
void RegisterGaragePlate() {
  // The plate is a canvas standing in the world, so its size is in canvas units that the root's
  // scale turns into scene units: 460 by 110 at 0.006 gives about 2.76 by 0.66. A change of the
  // scale alone resizes the text and the button with it.
  Resources::RegisterTemplate(RealtimeLobbyHandler::kPlateTemplate, [](SceneObject& root) {
    Canvas& canvas = root.Add<Canvas>();
    canvas.mode = CanvasMode::World;
    RectOf(root).SetSizeDelta({460, 110});
    // Held near its left end, so that a car at the edge of the view still shows its member's picture and name.
    RectOf(root).SetPivot({0.2f, 0.5f});
    root.SetLocalPosition({0, 2.2f, 0});
    root.SetLocalScale(Vec3(0.006f));
    // The plate's face looks away from its forward axis.
    root.Add<LookAt>().reverseX = true;
    // This component is given no references, unlike the member card's two. Its children carry the
    // names that it declares as constants, and those names are the only link made here, so use the
    // constants when changing the plate.
    root.Add<MenuGaragePlayerCanvas>();
    SceneObject& plate = AddStretchedChild(root, "Plate");
    AddImage(plate, Rounded(30), kit::palette::kPanel.WithAlpha(0.9f));
    AddFlow(plate, kit::Flow::Row, 12, {24, 14, 14, 14});
    SceneObject& avatar = AddRectChild(plate, MenuGaragePlayerCanvas::kAvatar, {72, 72});
    AskSize(avatar, {72, 72});
    Image& picture = AddImage(avatar, ProfileIcon("0"), colors::kWhite);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    Ref<Text> name = Literal(plate, MenuGaragePlayerCanvas::kCurrent, kit::metrics::kBodySize + 4, kit::palette::kText);
    name->Object().Require<LayoutElement>().flexibleWidth = 1;
    kit::ButtonNode kick = kit::IconButton(plate, MenuGaragePlayerCanvas::kKick, kit::icons::kClose, kit::Danger, 82);
    kick.object.SetTag("KickBut");
  });
}

// The line has no component of its own. The names and the order of its two texts are all that
// tells the sender from the message.
void RegisterLobbyChatRow() {
  Resources::RegisterTemplate(std::string(kUiTemplates) + RLobbyChat::kRowPool, [](SceneObject& root) {
    AddRectChild(root, "Line");
    AddFlow(root, kit::Flow::Row, 8, {12, 4, 12, 4});
    AskSize(root, {-1, kChatRowHeight});
    // The message follows its sender's name, as wide as the name is: a join line reads as one sentence.
    Literal(root, "Sender", kit::metrics::kSmallSize, kit::palette::kAccent);
    Ref<Text> message = Literal(root, "Message", kit::metrics::kSmallSize, kit::palette::kText);
    message->Object().Require<LayoutElement>().flexibleWidth = 1;
  });
}

}  // namespace

// Pools and handlers ask for these templates by name, so this has to run before the first of them
// does.
void RegisterRoomLobbyTemplates() {
  RegisterRoomRow();
  RegisterMemberCard();
  RegisterGaragePlate();
  RegisterLobbyChatRow();
}

// The chat component sits on the room's panel and not on the modal, which starts inactive. Closing
// the window therefore leaves the component active, and lines can still arrive while nobody is
// looking.
void AddLobbyChat(MainMenu& menu, SceneObject& roomPanel, SceneObject& actions) {
  menu::AddPool(menu, RLobbyChat::kRowPool, 12);
  kit::ModalNode panel = kit::Modal(menu.screens, "LobbyChat", "ROOM CHAT", {1200, 860});
  ComesOnTop(panel.root);
  // The chat hears the room while its lobby shows; the panel only shows the lines.
  RLobbyChat& chat = roomPanel.Add<RLobbyChat>();
  // The lines stand on the input bar and grow upwards, a row at a time, as the chat fills.
  kit::Node area = kit::Group(panel, "Area", kit::Flow::Column, 0);
  area.Grow();
  // The holder is left out of the area's layout because its rect is set by hand below and has to
  // change as lines are added. The layout would otherwise put it back.
  SceneObject& lines = AddRectChild(area, "Lines");
  lines.GetOrAdd<LayoutElement>().ignoreLayout = true;
  AddFlow(lines, kit::Flow::Column, kChatRowGap);
  // Until the lines fill the holder they stand at its foot, on the bar, not at its head in mid-panel.
  lines.Get<VerticalLayout>()->childAlignment = TextAnchor::LowerCenter;
  RectTransform& rect = RectOf(lines);
  // Anchors and pivot at the bottom edge fix the foot of the holder, so that extra height goes
  // upwards. The width follows the area.
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetOffsetMin({0, 0});
  // Five rows to start with: 5 * 56 is 280, less the one gap that no row follows, gives 276, the
  // same as five rows of 52 and four gaps of 4.
  rect.SetOffsetMax({0, 5 * kChatRowPitch - kChatRowGap});
  chat.grid = lines;
  chat.gridOffset = kChatRowPitch;
  // The space is added after the lookup, so the translation key stays the bare phrase and no
  // translation has to begin with a space.
  chat.joinedSt = " " + LanguageHandler::GetString("has joined the room");
  chat.leftSt = " " + LanguageHandler::GetString("has left the room");
  kit::Node bar = kit::Group(panel, "Actions", kit::Flow::Row, 16);
  bar.Height(80);
  chat.actionPanel = bar.object;
  InputField& input = Field(bar, "Input", "Write a message", 120);
  chat.inputText = input;
  // Enter and the SEND button both end in SendChatMessage. The submitted string is ignored here,
  // as the chat has the input field itself.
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
  ComesOnTop(popup.root);
  // The manager lives under the services and not on the popup, so it stays active while the popup
  // is hidden and can open it through `panel`.
  RJoinRequestManager& invitations = services.AddChild("Invitations").Add<RJoinRequestManager>();
  invitations.panel = popup.root;
  // The component's own default text serves as the translation key and is then replaced by the
  // translation. A second pass over the same component would look up a phrase that is already
  // translated.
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
  kit::Button(answers, "DECLINE", kit::Secondary, kit::icons::kClose).OnClick(invitations, &RJoinRequestManager::OnClick_Reply, false);
  kit::Button(answers, "ACCEPT", kit::Primary, kit::icons::kCheck)
      .OnClick(invitations, &RJoinRequestManager::OnClick_Reply, true);
  // Closing the window counts as a decline, so the inviter's request gets the same answer as from
  // the DECLINE button.
  popup.close.OnClick(invitations, &RJoinRequestManager::OnClick_Reply, false);
  popup.root.SetActive(false);
  static_cast<void>(menu);
}

void AddRoomBrowser(MainMenu& menu, SceneObject& services, AuthenticationRelay& relay, RealtimeLobby& lobby,
                    kit::Node& onlineScreen) {
  menu::AddPool(menu, RealtimeJoinHandler::PanelPoolName, 8);
  kit::ModalNode screen = kit::Modal(menu.screens, "RoomBrowser", "ROOMS", {1400, 900});
  RealtimeJoinHandler& browser = screen.root.Add<RealtimeJoinHandler>();
  InputField& search = Field(screen, "Search", "Search rooms by name", 40);
  browser.inputSearch = search;
  // Bound to the change of the text, not to its submission, so the filter follows the typing.
  search.onValueChanged.Bind(browser, &RealtimeJoinHandler::OnChangedSearchFilter);
  kit::Node empty = kit::Label(screen, "No rooms yet. Make your own!", kit::metrics::kBodySize,
                               kit::palette::kTextMuted);
  empty.Height(kit::metrics::kRowHeight);
  browser.emptyList = empty.object;
  kit::ListNode list = kit::ScrollList(screen, "Rooms");
  list.Grow();
  browser.grid = list.content;
  kit::ButtonNode join = kit::Button(screen, "JOIN", kit::Primary, kit::icons::kPlay);
  // The button names no room. The browser has to know which row is selected, and the rows show
  // that with their frames.
  join.OnClick(browser, &RealtimeJoinHandler::OnClick_JoinRoom);

  // The password of a locked room, which the relay checks.
  kit::ModalNode password = kit::Modal(menu.screens, "PasswordPanel", "PASSWORD", {900, 520});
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

// Puts the lobby handler on the services, where it does not depend on the room's panel being
// active, and then lets AddGarageLobby build the scene around it.
void AddRoomMembers(MainMenu& menu, SceneObject& members, SceneObject& panel, SceneObject& services,
                    RealtimeLobby& lobby) {
  RealtimeLobbyHandler& handler = services.Add<RealtimeLobbyHandler>();
  handler.lobby = lobby;
  // Get takes what the services hold at this moment, so RStartGame has to be added to them before
  // this call.
  handler.starter = services.Get<RStartGame>();
  handler.LobbyPanel = panel;
  handler.playersHolder = members;
  AddGarageLobby(menu, handler, panel);
}

void AddGarageLobby(MainMenu& menu, RealtimeLobbyHandler& handler, SceneObject& panel) {
  // The own car stands on the stand; the others' in two rows behind it as the room's view sees it, facing it, the
  // first two nearest and the left side, where the view has more room than beside the panel, a little wider.
  // Metres across (right of the view) and behind the stand's middle.
  constexpr Vec2 kPlaces[] = {{-3.0f, 5.0f}, {2.2f, 5.8f}, {-5.0f, 8.5f}, {-0.5f, 9.8f}, {3.6f, 9.2f}};
  // The camera may be missing. The orbit is then null, the view's yaw falls back to 0, and the
  // later uses of the camera in this function are skipped.
  if (Ref<SceneObject> camera = menu.scene.Find("Main Camera")) handler.mainCamera = camera->Get<Camera>();
  const Ref<MenuCamera> orbit = handler.mainCamera ? handler.mainCamera->Get<MenuCamera>() : Ref<MenuCamera>();
  // The room is seen from the orbit's starting yaw.
  const Quat view = Euler(0, orbit ? orbit->StartRotation : 0, 0);
  // A default transform takes index 0 for the own car at the middle of the stand. The five places
  // follow as 1 to 5, which makes six cars in all. The order matters, as the nearest places come
  // first.
  handler.spawnTransforms.push_back({});
  for (const Vec2& at : kPlaces) {
    const Vec3 place = view * Vec3(at.x, 0.05f, at.y);
    // The yaw turns each car towards the middle, since atan2 gets the direction from its place
    // back to the origin. With a view yaw of 0, the place {-3.0, 5.0} gives atan2(3, -5), about
    // 149 degrees.
    handler.spawnTransforms.push_back({place, Euler(0, std::atan2(-place.x, -place.z) * 180 / kPi, 0)});
  }
  SceneObject& cars = menu.scene.Add("LobbyCars");
  handler.carsHolder = cars;

  // The invite button over the next free place: a tap opens the invite list.
  SceneObject& invite = menu.scene.Add("GarageInvite");
  // Starts hidden, because the enabling of the room's panel is what shows it.
  invite.SetActive(false);
  Canvas& canvas = invite.Add<Canvas>();
  canvas.mode = CanvasMode::World;
  RectOf(invite).SetSizeDelta({300, 300});
  invite.SetLocalScale(Vec3(0.007f));
  invite.SetTag("InviteBut");
  invite.Add<LookAt>().reverseX = true;
  SceneObject& image = AddStretchedChild(invite, MenuGarageInviteCanvas::kImage);
  AddImage(image, Rounded(60), kit::palette::kPanel.WithAlpha(0.85f));
  Button& button = image.Add<Button>();
  StyleStates(button);
  button.onClick.Bind(handler, &RealtimeLobbyHandler::OpenRoomByFriends);
  AddFlow(image, kit::Flow::Column, 0, {20, 20, 24, 20});
  kit::Icon(image, kit::icons::kPeople, 110, kit::palette::kAccent).Height(120);
  kit::Node caption = kit::Label(image, "INVITE", kit::metrics::kHeadingSize, kit::palette::kText);
  caption.Height(60);
  caption.object.Require<Text>().alignment = TextAnchor::MiddleCenter;
  // Equal widths of 60 on both sides and equal spacers around them keep the slash in the middle,
  // whether a number has one digit or two.
  kit::Node count = kit::Group(image, "Count", kit::Flow::Row, 4);
  count.Height(50);
  kit::Spacer(count).Grow();
  Literal(count, RealtimeLobbyHandler::current, kit::metrics::kBodySize, kit::palette::kText, TextAnchor::MiddleRight)
      ->Object().Require<LayoutElement>().preferredWidth = 60;
  kit::Node slash = kit::Label(count, "/", kit::metrics::kBodySize, kit::palette::kTextMuted);
  slash.Width(20);
  slash.object.Require<Text>().alignment = TextAnchor::MiddleCenter;
  Literal(count, RealtimeLobbyHandler::max, kit::metrics::kBodySize, kit::palette::kTextMuted)
      ->Object().Require<LayoutElement>().preferredWidth = 60;
  kit::Spacer(count).Grow();
  MenuGarageInviteCanvas& inviteCanvas = invite.Add<MenuGarageInviteCanvas>();
  // Find gives the window inside the panel's object, which is the part that can cover the button.
  inviteCanvas.coveredBy = panel.Find("Panel");
  handler.inviteFriendButton = inviteCanvas;
  // It stands only while the room waits in the garage.
  panel.Add<TriggerOnEnable>().OnTriggered.Bind([invite = Ref<SceneObject>(&invite)] {
    if (invite) invite->SetActive(true);
  });
  panel.Add<TriggerOnDisable>().OnTriggered.Bind([invite = Ref<SceneObject>(&invite)] {
    if (invite) invite->SetActive(false);
  });

  // The invite list of the friends online.
  kit::ModalNode friends = kit::Modal(menu.screens, "InviteFriends", "INVITE FRIENDS", {1100, 820});
  kit::Label(friends, "Your friends who are online now.", kit::metrics::kBodySize, kit::palette::kTextMuted)
      .Height(50);
  kit::ListNode list = kit::ScrollList(friends, "Friends");
  list.Grow();
  RLobbyFRPanelGrid& grid = list.content.Add<RLobbyFRPanelGrid>();
  grid.gridRect = list.content;
  // Closing goes through the handler, which holds the list's root and its tween, as opening does.
  friends.close.OnClick(handler, &RealtimeLobbyHandler::CloseFriends);
  friends.root.SetActive(false);
  handler.friendsPanel = friends.root;
  // The list rises into place as it opens.
  if (Ref<SceneObject> body = friends.root.Find("Panel")) {
    UiTween& rise = body->Add<UiTween>();
    rise.position = {.enabled = true, .closed = {0, -90}, .opened = {0, 0}};
    rise.fade = true;
    rise.duration = 0.25f;
    handler.friendTw = rise;
  }
  kit::Node none = kit::Label(list.content, "No friend of yours is online now.", kit::metrics::kBodySize,
                              kit::palette::kTextMuted);
  none.Height(kit::metrics::kRowHeight);
  grid.emptyNote = none.object;
  // The second way to the same invite list as the button in the garage. If the panel has no such
  // heading, only the garage's button remains.
  if (Ref<SceneObject> heading = panel.Find("Panel/Body/MembersHeading")) {
    kit::ButtonNode open = kit::Button(*heading, "INVITE FRIENDS", kit::Secondary, kit::icons::kPeople);
    open.object.SetName("InviteFriendsButton");
    open.Size({360, 64});  // As tall as the heading's row.
    open.OnClick(handler, &RealtimeLobbyHandler::OpenRoomByFriends);
  }

  // The own car takes its taps in the room lobby as in the menu, so the menu's drag panel stands while the room
  // waits, over the menu's entries that the room hides.
  const auto menuDragPanel = [] {
    // Looked up at each trigger and not once here, so the control may be added to the scene after
    // this function has run. If it is missing, the result is an empty Ref and the triggers do
    // nothing.
    const Ref<SceneObject> taps = FindObject("GarageTaps");
    const Ref<MyGarageTouchControl> control = taps ? taps->Get<MyGarageTouchControl>() : nullptr;
    return control ? control->dragPanelMenu : Ref<SceneObject>();
  };
  panel.Add<TriggerOnEnable>().OnTriggered.Bind([menuDragPanel] {
    if (const Ref<SceneObject> drag = menuDragPanel()) drag->SetActive(true);
  });
  panel.Add<TriggerOnDisable>().OnTriggered.Bind([menuDragPanel, entries = Ref<SceneObject>(&menu.mainButtons)] {
    // On leaving the room the drag panel stays only if the menu's entries are showing. Over
    // another screen it would take taps that are not meant for the car.
    if (const Ref<SceneObject> drag = menuDragPanel()) drag->SetActive(entries && entries->ActiveInHierarchy());
  });

  // The view takes in every place of the room, left of the panel.
  RoomViewFraming& framing = panel.Add<RoomViewFraming>();
  framing.handler = handler;
  framing.orbit = orbit;
  framing.panel = panel.Find("Panel");

  // Read while the lobby is being built, before a room has shifted the lens. Both the garage's and
  // the panel's triggers go back to this value.
  const Vec2 menuLens = handler.mainCamera ? handler.mainCamera->lensShift : Vec2{};
  // A tap on the own car opens the garage over the room: the room's panel and invite button give way to it, still
  // hearing the room, and come back with the lens when the garage closes.
  if (Ref<SceneObject> garage = menu.screens.Find("Garage")) {
    CanvasGroup& room = panel.GetOrAdd<CanvasGroup>();
    const auto giveWay = [room = Ref<CanvasGroup>(room), invite = Ref<SceneObject>(&invite),
                          camera = Ref<Camera>(handler.mainCamera), lens = menuLens,
                          framing = Ref<RoomViewFraming>(framing)](bool garageOpen) {
      // The garage also opens from the menu with no room behind it. The room's panel is then
      // inactive, and the lens and the invite button have to stay as they are.
      if (!room || !room->Object().ActiveSelf()) return;
      if (framing) framing->SetEnabled(!garageOpen);
      // The panel is made invisible and deaf to taps, but stays active. Deactivating it would fire
      // its disable triggers, which bring back the online screens as if the room had been left.
      room->alpha = garageOpen ? 0 : 1;
      room->blocksRaycasts = room->interactable = !garageOpen;
      if (invite) invite->SetActive(!garageOpen);
      if (camera) camera->lensShift = garageOpen ? lens : kRoomLens;
    };
    garage->Add<TriggerOnEnable>().OnTriggered.Bind([giveWay] { giveWay(true); });
    garage->Add<TriggerOnDisable>().OnTriggered.Bind([giveWay] { giveWay(false); });
  }

  // While the room waits, the screen that made or joined it gives way to the garage, and the camera moves the garage
  // clear of the panel; both come back when the room is left.
  const Ref<SceneObject> screens = menu.screens;
  const Ref<Camera> camera = handler.mainCamera;
  // Shared by the two triggers below, which outlive this call: the first notes what it hid, the
  // second reads it.
  auto hidden = std::make_shared<std::vector<Ref<SceneObject>>>();
  panel.Add<TriggerOnEnable>().OnTriggered.Bind([screens, camera, hidden] {
    for (const char* name : {"OnlineMenu", "RoomBrowser", "FriendsScreen"}) {
      const Ref<SceneObject> screen = screens ? screens->Find(name) : Ref<SceneObject>();
      // Only a screen that was open is hidden and noted. After joining from the browser, for
      // example, RoomBrowser is noted and comes back later, while a closed FriendsScreen stays
      // closed.
      if (!screen || !screen->ActiveSelf()) continue;
      screen->SetActive(false);
      hidden->push_back(screen);
    }
    if (camera) camera->lensShift = kRoomLens;
  });
  panel.Add<TriggerOnDisable>().OnTriggered.Bind([camera, lens = menuLens, hidden] {
    for (const Ref<SceneObject>& screen : *hidden) {
      if (screen) screen->SetActive(true);
    }
    // Emptied after the screens are back, so that the next room starts with no entries from this
    // one.
    hidden->clear();
    if (camera) camera->lensShift = lens;
  });
}

}  // namespace zt
