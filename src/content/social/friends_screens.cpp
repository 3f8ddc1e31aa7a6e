/*
 * Builds the friends screen of the main menu with its four tabs, the popups around it, and the
 * templates for player rows and the profile screen. The builders here make scene objects and store
 * references to their parts in the fields of game components such as FriendsPanelGrid or
 * ProfileView, which carry the behaviour. Grids and rows meet through pool names, so the name in a
 * template's path, the menu's pool and the grid must agree. Components that have to work while
 * their popup is hidden stand on separate objects, and the popups start inactive.
 * AddRoomFriendRequests and AddPresence build on a canvas or services object that the caller
 * passes in, without the main menu.
 */
#include "content/social/friends_screens.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "content/online/online_play.h"
#include "content/online/room_lobby.h"
#include "content/social/hinted_list.h"
#include "content/social/profile_icons.h"
#include "content/social/profile_screens.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/online/waiting_panels.h"
#include "game/social/friend_panel.h"
#include "game/social/friend_profile_panel.h"
#include "game/social/friend_requests.h"
#include "game/social/friends_panel_grid.h"
#include "game/social/player_state_system.h"
#include "game/social/profile_view.h"
#include "game/social/search_add_player.h"
#include "game/ui/widgets/dialog_box.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

using namespace kit::parts;

// Glyphs for the buttons of this screen, used beside the ones that kit::icons names.
constexpr char32_t kAddFriendIcon = 0xE7FE;
constexpr char32_t kRemoveIcon = 0xE872;
constexpr char32_t kJoinIcon = 0xE879;
constexpr char32_t kSearchIcon = 0xE8B6;
// One name for three uses that must match: the template path in RegisterRows, the pool in
// AddFriendsMenu and the grid's poolNameFr.
constexpr const char* kFriendRequestRow = "FriendRequestPanel";
// Also the height of the asker's line in the request popups. It has to hold the 88 high picture
// and the 80 high icon buttons together with the frame's padding.
constexpr float kRowHeight = 124;

// The path under which a pool's row template is registered: "FriendPanel" gives
// "Prefabs/UIElements/FriendPanel".
std::string RowTemplate(std::string_view pool) { return "Prefabs/UIElements/" + std::string(pool); }

/// A rounded row that lays its parts out left to right.
void RowFrame(SceneObject& root) {
  AddRectChild(root, "Row");
  AddImage(root, Rounded(16), kit::palette::kRaised);
  AddFlow(root, kit::Flow::Row, 16, {20, 12, 20, 12});
  AskSize(root, {-1, kRowHeight});
}

/// The player's picture on a disc, with a figure behind it for a player whose icon has no picture.
Ref<Image> Avatar(SceneObject& row) {
  SceneObject& avatar = AddRectChild(row, "Avatar", {88, 88});
  AskSize(avatar, {88, 88});
  AddImage(avatar, Disc(), kit::palette::kPanelSolid);
  kit::Icon(avatar, kit::icons::kPerson, 56, kit::palette::kTextMuted).Place({0.5f, 0.5f});
  // Added after the figure, because later siblings draw over earlier ones. It starts with no
  // sprite; the caller stores the returned reference in its component, which can then set the
  // picture.
  return Ref<Image>(&AddImage(AddStretchedChild(avatar, "Icon"), {}, colors::kWhite));
}

// What Names hands back. The column is included so that a row can put more lines under the level,
// as BuildFriendRow does with its status. It is a reference, so use it while the row is being
// built and don't keep it.
struct NameLines {
  Ref<Text> name;
  Ref<Text> level;
  SceneObject& column;
};

/// The name over the level, taking the row's free width.
NameLines Names(SceneObject& row) {
  // The column grows, so whatever is added to the row after it ends up at the right end. Add the
  // picture before calling this and the buttons after it.
  kit::Node names = kit::Group(row, "Names", kit::Flow::Column, 2);
  names.Grow();
  Ref<Text> name = Literal(names, "Nickname", kit::metrics::kBodySize, kit::palette::kText);
  Ref<Text> level = Literal(names, "Level", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  return {name, level, names.object};
}

/// A row of one of the friend row kinds: its frame, the player's picture, name and level.
template <class Row>
Row& PlayerRow(SceneObject& root, SceneObject** namesColumn = nullptr) {
  // Row must have the fields playerIcon, nameTxt and levelTxt. SearchedPlayerPanel names its level
  // lvlTxt, which is why BuildSearchRow goes through these steps itself. The frame comes first, so
  // the root already has its Image when the caller asks for it.
  RowFrame(root);
  Row& row = root.Add<Row>();
  row.playerIcon = Avatar(root);
  NameLines names = Names(root);
  row.nameTxt = names.name;
  row.levelTxt = names.level;
  // The column is handed out only on request; rows without extra lines leave the argument null.
  if (namesColumn) *namesColumn = &names.column;
  return row;
}

// An icon button of size 80, for row actions that need no caption.
kit::ButtonNode Action(SceneObject& row, const char* name, char32_t glyph, kit::Style style = kit::Secondary) {
  return kit::IconButton(row, name, glyph, style, 80);
}

// Builds both kinds of friend row: RegisterRows passes true for the friends list and false for the
// party list. Without removable no remove button is made, and deleteButton stays as the component
// initialised it.
void BuildFriendRow(SceneObject& root, bool removable) {
  SceneObject* names = nullptr;
  FriendPanel& row = PlayerRow<FriendPanel>(root, &names);
  row.cg = Ref<CanvasGroup>(&root.Add<CanvasGroup>());
  // This is the background that RowFrame put on the root.
  row.bg = root.Get<Image>();
  // The online mark on the picture's corner.
  SceneObject& dot = AddRectChild(*root.Find("Avatar"), "Online", {26, 26}, {1, 0});
  // The dot takes its first colour from the row component, so a fresh row reads as offline. The
  // component must therefore exist before the dot is made.
  row.onlineIcon = Ref<Image>(&AddImage(dot, Disc(), row.offlineColor));
  // Goes into the names column, as a third line under name and level, and not into the row itself.
  row.statusTxt = Literal(*names, "Status", kit::metrics::kSmallSize, kit::palette::kAccent);
  kit::ButtonNode join = kit::Button(root, "JOIN", kit::Primary, kJoinIcon);
  join.Width(220);
  // JOIN waits hidden, unlike the invite and profile buttons; whoever shows it reaches the object
  // through joinBut.
  join.object.SetActive(false);
  row.joinBut = join.button;
  kit::ButtonNode invite = Action(root, "Invite", kit::icons::kPublic);
  row.freeRoamInviteButton = invite.button;
  SceneObject& waiting = AddRectChild(root, "Waiting", {80, 80});
  AskSize(waiting, {80, 80});
  // A corner radius of 40 is half of the 80 wide square, so the outline closes into a ring.
  Image& ring = AddImage(waiting, RoundedOutline(40, 8), kit::palette::kAccent);
  // The fill method counts only for an image of the Filled type, so both are set before
  // WaitingAnim gets the ring.
  ring.type = ImageType::Filled;
  ring.fillMethod = FillMethod::Radial360;
  WaitingAnim& spin = waiting.Add<WaitingAnim>();
  spin.img = Ref<Image>(&ring);
  row._waitingAnim = Ref<WaitingAnim>(&spin);
  // The ring is switched off as a whole object, so it takes no room in the row while nothing is
  // pending.
  waiting.SetActive(false);
  row.viewProfileButton = Action(root, "Profile", kit::icons::kPerson).button;
  if (removable) row.deleteButton = Action(root, "Remove", kRemoveIcon, kit::Danger).button;
}

// No click is bound here: both buttons are handed to the row component through its fields.
void BuildRequestRow(SceneObject& root) {
  FriendRequestPanel& row = PlayerRow<FriendRequestPanel>(root);
  kit::ButtonNode accept = kit::Button(root, "ACCEPT", kit::Primary, kit::icons::kCheck);
  accept.Width(280);
  row.acceptButton = accept.button;
  kit::ButtonNode decline = kit::Button(root, "DECLINE", kit::Secondary, kit::icons::kClose);
  decline.Width(280);
  row.declineButton = decline.button;
}

void BuildSearchRow(SceneObject& root) {
  RowFrame(root);
  SearchedPlayerPanel& row = root.Add<SearchedPlayerPanel>();
  // The frame's Image again, kept so that the component can reach the row's background.
  row.mainImage = root.Get<Image>();
  row.playerIcon = Avatar(root);
  NameLines names = Names(root);
  row.nameTxt = names.name;
  row.lvlTxt = names.level;
  kit::ButtonNode clan = Action(root, "InviteClan", 0xE7F0);
  // Hidden from the start; the component holds the button and can show it where a clan invitation
  // makes sense.
  clan.object.SetActive(false);
  row.clan = clan.button;
  kit::ButtonNode add = kit::Button(root, "ADD FRIEND", kit::Primary, kAddFriendIcon);
  add.Width(340);
  // No field keeps this group. Code that wants it has to get it from the object of inviteBut, so
  // it must stay on that very object.
  add.object.Add<CanvasGroup>();
  row.inviteBut = add.button;
}

void BuildProfileRow(SceneObject& root) {
  FriendProfilePanel& row = PlayerRow<FriendProfilePanel>(root);
  kit::ButtonNode view = kit::Button(root, "PROFILE", kit::Secondary, kit::icons::kPerson);
  view.Width(300);
  // The id is read at the click and not when the row is built, because a pooled row is filled
  // after building and can be filled again. If it showed player 12 and now shows player 40, the
  // click opens 40. The reference is checked in case the row is gone.
  view.OnClick([panel = Ref<FriendProfilePanel>(&row)] {
    if (panel) FriendProfilePanel::ShowProfile(panel->cachedIdNumber);
  });
}

/// A statistic of the profile screen: its caption over its count, both centred in its column.
Ref<Text> Statistic(SceneObject& parent, std::string name, std::string_view caption) {
  // Growing cells share the width of the statistics row, so adding another statistic narrows the
  // others.
  kit::Node cell = kit::Group(parent, std::move(name), kit::Flow::Column, 4);
  cell.Grow();
  kit::Label(cell, caption, kit::metrics::kSmallSize, kit::palette::kTextMuted).object.Require<Text>().alignment =
      TextAnchor::MiddleCenter;
  // Shows 0 until the view writes the count through the returned reference.
  return kit::Value(cell, "Count", "0", kit::metrics::kHeadingSize, kit::palette::kText).object.Get<Text>();
}

/// A player's profile: a screen of its own, made for each opening and destroyed when closed. The own profile also
/// shows the id number, the missions done, a chat ban, and the ways to change the name and the icon.
void BuildProfileView(SceneObject& root) {
  // The whole screen, so that its dim covers the screen that it opened over.
  RectOf(root).Stretch();
  AddStretchedChild(root, "Layer");
  kit::ModalNode modal = kit::Modal(root, "Profile", "PROFILE", {1280, 860});
  // Another player's profile lacks the owner's row: the panel is as tall as what it shows.
  kit::FitToBody(modal);
  // Added before the parts below, since they are stored into its fields as they are made.
  ProfileView& view = root.Add<ProfileView>();
  kit::Node top = kit::Group(modal, "Top", kit::Flow::Row, 24);
  top.Height(220);
  SceneObject& avatar = AddRectChild(top, "ProfileIcon", {180, 180});
  AskSize(avatar, {180, 180});
  Image& icon = AddImage(avatar, {}, colors::kWhite);
  icon.preserveAspect = true;
  view.profileIcon = Ref<Image>(&icon);
  kit::Node who = kit::Group(top, "Who", kit::Flow::Column, 8);
  who.Grow();
  view.nameText = Literal(who, "Name", kit::metrics::kTitleSize, kit::palette::kText);
  view.levelText = Literal(who, "Level", kit::metrics::kBodySize, kit::palette::kAccent);
  // As wide as the view's kBarWidth, so a bar of that width fills the track exactly. Keep using
  // the constant here, or bar and track drift apart.
  SceneObject& track = AddRectChild(who, "LevelTrack", {ProfileView::kBarWidth, 10});
  AskSize(track, {ProfileView::kBarWidth, 10});
  AddImage(track, Rounded(5), kit::palette::kRaised);
  // Starts at width 0, anchored at the track's left end.
  SceneObject& bar = AddRectChild(track, "Bar", {0, 10}, {0, 0.5f});
  // With the pivot on the left edge a wider bar grows to the right only. With a centred pivot, a
  // width of 100 would reach 50 past the track's left end.
  RectOf(bar).SetPivot({0, 0.5f});
  AddImage(bar, Rounded(5), kit::palette::kAccent);
  view.levelBar = Ref<RectTransform>(&RectOf(bar));
  kit::Node clanLine = kit::Group(who, "Clan", kit::Flow::Row, 12);
  clanLine.Height(56);
  SceneObject& emblem = AddRectChild(clanLine, "Emblem", {48, 48});
  AskSize(emblem, {48, 48});
  view.clanIconImage = Ref<Image>(&AddImage(emblem, {}, colors::kWhite));
  view.clanNameText = Literal(clanLine, "ClanName", kit::metrics::kBodySize, kit::palette::kText);
  // The whole line is handed over, so emblem and clan name appear and vanish together. It stays
  // hidden for a player without a clan unless the view shows it.
  view.clanPanel = clanLine.object;
  clanLine.object.SetActive(false);
  SceneObject& car = AddRectChild(top, "MostUsedCar", {320, 200});
  AskSize(car, {320, 200});
  AddImage(car, Rounded(18), kit::palette::kRaised);
  // The insets split the 200 high card: the caption starts 152 from the top and ends 8 above the
  // bottom, which leaves it 40. The picture below keeps 8 at the top and 48 at the bottom, so it
  // ends at 200 - 48 = 152, right where the caption begins. Change both together.
  SceneObject& caption = AddStretchedChild(car, "Caption", {12, 152, 12, 8});
  SceneObject& title = kit::Label(caption, "MOST USED CAR", kit::metrics::kSmallSize, kit::palette::kTextMuted).object;
  RectOf(title).Stretch();
  title.Require<Text>().alignment = TextAnchor::MiddleCenter;
  Image& picture = AddImage(AddStretchedChild(car, "Picture", {12, 8, 12, 48}), {}, colors::kWhite);
  picture.preserveAspect = true;
  view.mostUsedCarImage = Ref<Image>(&picture);
  kit::Node stats = kit::Group(modal, "Stats", kit::Flow::Row, 24);
  stats.Height(120);
  view.carCountText = Statistic(stats, "Cars", "CARS");
  view.dragRaceWinsText = Statistic(stats, "DragRaces", "DRAG RACES WON");
  // The first string of each pair is a key for the view and not shown text. The captions may be
  // reworded freely, the keys may not.
  view.statUIPair = {{"parkingRace", Statistic(stats, "ParkingRace", "PARKING RACES WON")},
                     {"quiz", Statistic(stats, "Quiz", "QUIZ DUELS WON")}};
  // The own profile's parts.
  kit::Node ban = kit::Label(modal, "", kit::metrics::kSmallSize, kit::palette::kDanger);
  ban.Height(40);
  if (Ref<LangText> lang = ban.object.Get<LangText>()) lang->ignore = true;  // the view translates it with its date
  view.banText = ban.object.Get<Text>();
  // Inactive and empty until there is a ban to tell of, so it adds no height to the fitted panel.
  ban.object.SetActive(false);
  kit::Node own = kit::Group(modal, "Own", kit::Flow::Row, 24);
  own.Height(60);
  view.idNumberText = Literal(own, "IdNumber", kit::metrics::kBodySize, kit::palette::kTextMuted);
  AskSize(view.idNumberText->Object(), {300, 60});
  // The field is named for the id, but it holds the whole row: showing it also brings the missions
  // and the two change buttons. Anything added to this row is thus seen on the own profile only.
  view.idNumberPanel = own.object;
  own.object.SetActive(false);
  kit::Node missions = kit::Group(own, "Missions", kit::Flow::Row, 8);
  missions.Grow();
  kit::Icon(missions, kit::icons::kStar, 36, kit::palette::kAccent).Width(40);
  view.missionCountText = Literal(missions, "Count", kit::metrics::kBodySize, kit::palette::kText);
  // The group of star and count, so that both can be hidden without the rest of the row.
  view.missionCountObject = missions.object;
  kit::ButtonNode icons = kit::Button(own, "CHANGE ICON", kit::Secondary, kit::icons::kPerson);
  kit::FitWords(icons, 280);
  icons.OnClick([] { OpenProfileIconShop(); });
  kit::ButtonNode rename = kit::Button(own, "CHANGE NAME", kit::Primary, 0xE3C9);
  kit::FitWords(rename, 280);
  rename.OnClick([] { OpenUsernamePanel(); });
  // Both read in one size, as large as the row's room gives them.
  kit::ShareCaptionSize(own.object, true);
  view.changeNameButton = rename.object;
  // Listens on the profile's own root, beside the view that it calls. Both are destroyed together,
  // so the event can't reach a view that is gone. An open profile thereby shows a new name without
  // being reopened.
  GameEventListener& renamed = root.Add<GameEventListener>();
  renamed.Event = Resources::Load<GameEvent>(kNicknameChangedEvent);
  renamed.Response.Bind(view, &ProfileView::UpdateNickname);
  // Closing destroys the screen, where the menu's popups are only hidden, because the template
  // makes a new one for each opening. The captured reference is checked in case the root has
  // already been destroyed.
  modal.close.OnClick([root = Ref<SceneObject>(&root)] {
    if (root) root->Destroy();
  });
}

void RegisterRows() {
  // The lambdas here and below only supply the second argument, since a template builder takes
  // nothing but the root.
  Resources::RegisterTemplate(RowTemplate("FriendPanel"), [](SceneObject& root) { BuildFriendRow(root, true); });
  Resources::RegisterTemplate(RowTemplate(kPartyFriendRow), [](SceneObject& root) { BuildFriendRow(root, false); });
  Resources::RegisterTemplate(RowTemplate(kFriendRequestRow), BuildRequestRow);
  Resources::RegisterTemplate(RowTemplate(SearchAddPlayer::searchPoolName), BuildSearchRow);
  Resources::RegisterTemplate(RowTemplate("FriendProfilePanel"), BuildProfileRow);
  // Registered under the full path from the panel's constant and not through RowTemplate, as it is
  // a screen and has no pool in AddFriendsMenu.
  Resources::RegisterTemplate(FriendProfilePanel::kProfileView, BuildProfileView);
}

/// The question before a friend is removed, over the friends screen.
Orvane::DialogBox& AddRemoveDialog(MainMenu& menu) {
  // Title and message start empty; they are written for the friend in question through the
  // dialog's fields.
  kit::DialogNode node = kit::Dialog(menu.screens, "RemoveFriendDialog", "", "", "YES", "NO");
  Orvane::DialogBox& dialog = node.object.Add<Orvane::DialogBox>();
  dialog.Yes = node.yes;
  dialog.No = node.no;
  dialog.Title = node.title;
  dialog.Message = node.message;
  node.message->richText = false;  // the friend's name, as written
  for (const Ref<Text>& text : {node.title, node.message}) {
    if (Ref<LangText> translation = text->Get<LangText>()) translation->checkForCache = false;
  }
  // The message gets a name put in at run time, so the translation must leave its text alone.
  if (Ref<LangText> name = node.message->Get<LangText>()) name->ignore = true;
  node.object.SetActive(false);
  return dialog;
}

// The header belongs to the whole screen and not to this page, so the friend count stays in view
// on the other tabs.
void AddFriendsPage(MainMenu& menu, SceneObject& page, kit::Node& header) {
  kit::ListNode list = HintedList(page, "Friends", "No friends yet. Find players under ADD FRIEND.");
  FriendsPanelGrid& grid = list.object.Add<FriendsPanelGrid>();
  grid.dBoxRemoveFree = Ref<Orvane::DialogBox>(&AddRemoveDialog(menu));
  grid.gridRect = list.content;
  grid.friendCountText = kit::Value(header, "FriendCount", "", kit::metrics::kBodySize, kit::palette::kTextMuted)
                             .object.Get<Text>();
  // The count is put together at run time and is no text to translate.
  if (Ref<LangText> lang = grid.friendCountText->Get<LangText>()) lang->ignore = true;
}

void AddRequestsPage(SceneObject& page) {
  kit::ListNode list = HintedList(page, "Requests", "No friend requests.");
  FriendRequestGrid& grid = list.object.Add<FriendRequestGrid>();
  grid.gridRect = list.content;
  // The grid asks for its rows by this name, so it has to be the one under which the menu made the
  // pool.
  grid.poolNameFr = kFriendRequestRow;
}

void AddSearchPage(SceneObject& page) {
  // Stands on the page itself, since it ties together the search line, the notice and the results,
  // which are siblings on it.
  SearchAddPlayer& search = page.Add<SearchAddPlayer>();
  kit::Node line = kit::Group(page, "SearchLine", kit::Flow::Row, 16);
  line.Height(88);
  search.pName = Field(line, "Name", "Player name", 32);
  kit::ButtonNode find = kit::Button(line, "SEARCH", kit::Primary, kSearchIcon);
  find.Width(300);
  // The click passes no name: the search gets it from the field stored in pName.
  find.OnClick(search, &SearchAddPlayer::SearchPlayers);

  kit::Node sent = kit::Group(page, "Sent", kit::Flow::Row, 12);
  sent.Height(48);
  kit::Label(sent, "Friend request sent to", kit::metrics::kSmallSize, kit::palette::kGood);
  SearchAddSent& notice = sent.object.Add<SearchAddSent>();
  notice.invitedText = Literal(sent, "Invited", kit::metrics::kSmallSize, kit::palette::kText);
  // Relies on the text already having a LayoutElement. The flexible width gives the name the rest
  // of the line after the fixed words.
  notice.invitedText->Object().Require<LayoutElement>().flexibleWidth = 1;
  sent.object.SetActive(false);
  // The notice has its own component on the hidden line; the search keeps a reference to it so
  // that it can show it after a request.
  search.searchAddSent = Ref<SearchAddSent>(&notice);

  // The last argument receives the hint's object, so the search can change or hide the hint. The
  // other pages leave it out.
  kit::ListNode results = HintedList(page, "Results", "Type a name to find a player.", &search.infoTxtGO);
  search.gridRect = results.content;
  SceneObject& waiting = AddRectChild(results.object, "Waiting", {96, 96});
  // The ring is a child of the list's object; without this the layout would give it a place of its
  // own and shift the results.
  waiting.GetOrAdd<LayoutElement>().ignoreLayout = true;
  // Again a radius of half the size, 48 of 96, for a full circle.
  Image& ring = AddImage(waiting, RoundedOutline(48, 10), kit::palette::kAccent);
  ring.type = ImageType::Filled;
  ring.fillMethod = FillMethod::Radial360;
  waiting.Add<WaitingAnim>().img = Ref<Image>(&ring);
  waiting.SetActive(false);
  search.waitingGO = waiting;
}

void AddProfilesPage(SceneObject& page, SceneObject& screenRoot) {
  kit::ListNode list = HintedList(page, "Profiles", "Your friends' profiles show here.");
  FriendProfilePanelGrid& grid = list.object.Add<FriendProfilePanelGrid>();
  grid.gridRect = list.content;
  // Put on the menu's screens root and not on the page, so hiding the page or the friends screen
  // doesn't switch it off.
  screenRoot.Add<ProfileHandler>();
  (void)grid;
}

/// A popup of one line over the menu, with OK.
kit::ModalNode Notice(MainMenu& menu, std::string name, std::string_view title, std::string_view line,
                      Ref<Text>* text = nullptr) {
  kit::ModalNode notice = kit::Modal(menu.screens, std::move(name), title, {980, 460});
  kit::Node label = kit::Label(notice, line, kit::metrics::kBodySize, kit::palette::kText);
  label.Grow();
  // With no text asked for, the line is a fixed sentence and stays under normal translation, as in
  // the popup for a full room.
  if (text) {
    // Filled by the presence in the player's language, names put in.
    *text = label.object.Get<Text>();
    if (Ref<LangText> lang = label.object.Get<LangText>()) lang->ignore = true;
  }
  // Hides the popup and keeps it, because the presence holds its root and opens the same one
  // again.
  kit::Button(notice, "OK", kit::Primary).OnClick([root = Ref<SceneObject>(notice.root)] {
    if (root) root->SetActive(false);
  });
  notice.root.SetActive(false);
  return notice;
}

/// The popups of joining a friend's room, and the presence that opens them.
void AddJoinPopups(MainMenu& menu, SceneObject& services) {
  // Stands on the services object, outside the popups that it opens, so it keeps running while
  // they are inactive.
  PlayerStateSystem& presence = services.Add<PlayerStateSystem>();
  Ref<Text> versionText, regionText;
  presence.differentGameVersionPopup =
      Notice(menu, "DifferentVersionPopup", "CANNOT JOIN",
             "*PLAYERNAME* plays another version of the game. Update both games to drive together.", &versionText)
          .root;
  // Notice has filled the local by the time it returns. Without this line the popup could open but
  // its text could not be written.
  presence.differentGameVersionText = versionText;
  presence.differentRegionPopup =
      Notice(menu, "DifferentRegionPopup", "CANNOT JOIN",
             "*PLAYERNAME* drives in *BESTRELAYREGION_1*. Choose that region on the online screen to join.",
             &regionText)
          .root;
  presence.differentRegionText = regionText;
  regionText->richText = true;  // for the region's highlight; the name is kept clear of markup
  presence.MaxPlayerLimitPopup =
      Notice(menu, "RoomFullPopup", "ROOM FULL", "Your friend's room is full. Try again later.").root;

  kit::ModalNode password = kit::Modal(menu.screens, "RoomPasswordPopup", "PASSWORD", {980, 560});
  kit::Label(password, "Your friend's room has a password.", kit::metrics::kBodySize, kit::palette::kText);
  presence.passwordInput = Field(password, "Password", "Password", 32);
  kit::Node wrong = kit::Label(password, "Wrong password.", kit::metrics::kBodySize, kit::palette::kDanger);
  // Shown only after a failed try, through wrongPasswordText; the plain sentence needs nothing put
  // in, so its translation stays on.
  wrong.object.SetActive(false);
  presence.wrongPasswordText = wrong.object;
  // Takes the free height, which keeps JOIN at the bottom whether or not the error line shows.
  kit::Spacer(password).Grow();
  // Bound to no click here: the presence gets the button and the input field and does the join.
  presence.joinWithPassword = kit::Button(password, "JOIN", kit::Primary, kJoinIcon).button;
  password.root.SetActive(false);
  presence.RoomWithPasswordPopup = password.root;
}

/// Who asks, on a request popup.
void AddAsker(SceneObject& popup, FriendRequestsManager& requests) {
  // Serves the menu's popup and the room's alike, as the room's manager can be passed as a
  // FriendRequestsManager. Both then fill the same three fields.
  kit::Node who = kit::Group(popup, "Who", kit::Flow::Row, 16);
  who.Height(kRowHeight);
  requests.playerIcon = Avatar(who);
  NameLines names = Names(who);
  requests.nameTxt = names.name;
  requests.lvlTxt = names.level;
}

/// The menu's popup of an incoming friend request.
void AddRequestPopup(MainMenu& menu, SceneObject& services) {
  kit::ModalNode popup = kit::Modal(menu.screens, "FriendRequestPopup", "FRIEND REQUEST", {980, 520});
  popup.close.object.SetActive(false);  // answered, never dismissed
  // Over the room's panel too, where a member's card sends the request.
  ComesOnTop(popup.root);
  // On the services object, because the popup itself is inactive until a request arrives.
  FriendRequestsManager& requests = services.Add<FriendRequestsManager>();
  AddAsker(popup, requests);
  kit::Label(popup, "wants to be your friend.", kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
  kit::Node answers = kit::Group(popup, "Answers", kit::Flow::Row, 16);
  answers.Height(kit::metrics::kButtonHeight);
  kit::ButtonNode decline = kit::Button(answers, "DECLINE", kit::Secondary, kit::icons::kClose);
  decline.Grow();
  // One method takes both answers, told apart by the bound flag: false declines and true accepts.
  decline.OnClick(requests, &FriendRequestsManager::OnClick_Reply, false);
  kit::ButtonNode accept = kit::Button(answers, "ACCEPT", kit::Primary, kit::icons::kCheck);
  accept.Grow();
  accept.OnClick(requests, &FriendRequestsManager::OnClick_Reply, true);
  popup.root.SetActive(false);
  // The manager shows and hides the popup through this root, not through the modal's inner parts.
  requests.panel = popup.root;
}

void AddFriendsMenu(MainMenu& menu) {
  for (const char* pool : {"FriendPanel", kFriendRequestRow, SearchAddPlayer::searchPoolName, "FriendProfilePanel"}) {
    // The names in the list are ones that RegisterRows has given a template. The party row is not
    // among them, so its pool has to be added by whoever lists party friends.
    menu::AddPool(menu, pool, 6);
  }
  // Holds the request manager and the presence, away from the screens that get switched on and
  // off.
  SceneObject& services = menu.scene.Add("FriendServices");
  kit::ModalNode screen = kit::Modal(menu.screens, "FriendsScreen", "FRIENDS", {1500, 940});
  kit::Node header = kit::Group(screen, "Header", kit::Flow::Row, 16);
  header.Height(48);
  // Pushes the friend count, added later by AddFriendsPage, to the right end of the header.
  kit::Spacer(header).Grow();
  kit::TabsNode tabs = kit::Tabs(screen, "Tabs", {"FRIENDS", "REQUESTS", "ADD FRIEND", "PROFILES"});
  tabs.Grow();
  // The pages need their column layout before they are filled below.
  for (const Ref<SceneObject>& page : tabs.pages) kit::Stack(*page, kit::Flow::Column, 16);
  // The indexes follow the order of the captions given to Tabs: 0 is FRIENDS, 1 REQUESTS, 2 ADD
  // FRIEND, 3 PROFILES. Moving a caption means changing its index here and in the lookup of the
  // profile grid.
  AddFriendsPage(menu, *tabs.pages[0], header);
  AddRequestsPage(*tabs.pages[1]);
  AddSearchPage(*tabs.pages[2]);
  AddProfilesPage(*tabs.pages[3], menu.screens);
  // The profile rows go when their page is left, and come again with its next opening.
  if (Ref<FriendProfilePanelGrid> profiles = tabs.pages[3]->GetInChildren<FriendProfilePanelGrid>(Inactive::Include)) {
    // Binds the reset to every tab but the last: with four tabs, 0, 1 and 2 get it and 3,
    // PROFILES, does not. This holds only while PROFILES is last. Writing tab + 1 < size also
    // avoids the wrap-around that size - 1 would have on an empty list.
    for (size_t tab = 0; tab + 1 < tabs.tabs.size(); ++tab) {
      tabs.tabs[tab].OnClick(profiles, &FriendProfilePanelGrid::Reset);
    }
    // Closing the screen leaves the page as well, without a click on another tab.
    screen.close.OnClick(profiles, &FriendProfilePanelGrid::Reset);
  }

  // FRIENDS is one of the online screen's ways, below the free ride; the friends screen comes over it.
  Ref<SceneObject> online = menu.screens.Find(kOnlineModesPath);
  // If the online screen's modes are not found, the button goes to the menu's side buttons. For
  // its usual place the online screen has to be built before this feature.
  kit::ButtonNode open = kit::Button(online ? *online : menu.sideButtons, "FRIENDS", kit::Secondary, kit::icons::kPeople);
  menu::OpensScreen(menu, open, screen);

  // These popups are added after the friends screen, so they come later among the siblings and
  // draw over it.
  AddRequestPopup(menu, services);
  AddJoinPopups(menu, services);
  // The room and the connection's notices come over the friends screen too, as over the online screen: an invitation
  // makes the player's room, and a join connects.
  for (const char* notice : {"RoomPanel", "WaitingPanel", "ReconnectPanel", "LoginPanel", "ServerFullPanel",
                             "BannedWindow"}) {
    // Each is moved to the end in turn, so they finish in the listed order with BannedWindow after
    // the others. A panel that the menu lacks is skipped.
    if (Ref<SceneObject> over = menu.screens.Find(notice)) over->MoveToLastSibling();
  }
}

}  // namespace

// Makes two popups on the caller's canvas, one asking about an incoming request and one telling
// how an own request was answered. A single manager drives both.
void AddRoomFriendRequests(SceneObject& canvas) {
  kit::Node popup = kit::Panel(canvas, "FriendRequestPopup", kit::Flow::Column, {760, 300});
  // Anchored at the middle of the top edge and shifted 140 down.
  popup.Place({0.5f, 1}, {0, -140});
  // The popup waits hidden; its manager stands beside it, awake, to hear the requests.
  IngameFriendRequestsManager& requests = canvas.AddChild("FriendRequests").Add<IngameFriendRequestsManager>();
  UiTween& tween = popup.object.Add<UiTween>();
  // Makes the tween switch the popup off once it has closed, back to the inactive state in which
  // it is left below.
  tween.disableWhenClosed = true;
  requests.tw = Ref<UiTween>(&tween);
  requests.panel = popup.object;
  // Fills the fields for the asker's picture, name and level, just as for the menu's popup.
  AddAsker(popup, requests);
  kit::Label(popup, "wants to be your friend.", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  kit::Node answers = kit::Group(popup, "Answers", kit::Flow::Row, 16);
  answers.Height(80);
  kit::ButtonNode decline = kit::Button(answers, "DECLINE", kit::Secondary, kit::icons::kClose);
  decline.Grow();
  // The menu's popup binds its buttons to OnClick_Reply; here the manager is handed the buttons
  // instead and no click is bound.
  requests.decline = decline.button;
  kit::ButtonNode accept = kit::Button(answers, "ACCEPT", kit::Primary, kit::icons::kCheck);
  accept.Grow();
  requests.accept = accept.button;
  popup.object.SetActive(false);

  kit::Node reply = kit::Panel(canvas, "FriendReplyPopup", kit::Flow::Row, {640, 110});
  // The same spot as the request popup, top centre and 140 down.
  reply.Place({0.5f, 1}, {0, -140});
  UiTween& replyTween = reply.object.Add<UiTween>();
  replyTween.disableWhenClosed = true;
  // The reply has its own tween, so it opens and closes apart from the request popup.
  requests.replyInfoTween = Ref<UiTween>(&replyTween);
  // The icons and sentences are kept as whole objects, so the manager can choose between them by
  // switching objects on and off.
  requests.accepted = kit::Icon(reply, kit::icons::kCheck, 56, kit::palette::kGood).Width(72).object;
  requests.declined = kit::Icon(reply, kit::icons::kClose, 56, kit::palette::kDanger).Width(72).object;
  requests.declined->SetActive(false);
  requests.acceptedText = kit::Label(reply, "Your friend request was accepted.", kit::metrics::kSmallSize).Grow().object;
  requests.declinedText = kit::Label(reply, "Your friend request was declined.", kit::metrics::kSmallSize).Grow().object;
  reply.object.SetActive(false);
}

// Adds the presence only where the object has none, so calling it again on the same object changes
// nothing. It sets none of the popup fields; AddJoinPopups does that for the menu.
void AddPresence(SceneObject& services) {
  if (!services.Get<PlayerStateSystem>()) services.Add<PlayerStateSystem>();
}

void AddFriends() {
  // The templates go first, so that they are in place when the menu runs AddFriendsMenu and its
  // pools ask for rows.
  RegisterRows();
  AddMainMenuFeature("Friends", AddFriendsMenu);
}

}  // namespace zt
