/*
 * Builds the chat, player list, reporting and join and leave banners of an online room, and ties
 * their widgets to the game components that run them. It works in two steps: the row templates are
 * registered by name, then `AddRoomChat` builds the panels on the canvas and puts their managers
 * on `services`. The managers reach the widgets through references assigned here, so a widget that
 * is renamed still works, but one that isn't assigned can't be reached. Panels and popups are
 * built complete and then switched off, to be shown later through those same references.
 */
#include "content/online/room_chat.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/online/waiting_ring.h"
#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/object_pooler.h"
#include "game/online/freeroam/chat_syncer.h"
#include "game/online/freeroam/ingame_player_list.h"
#include "game/online/freeroam/player_connected_texts.h"
#include "game/online/net/ov_realtime_chat_manager.h"
#include "game/online/net/ov_realtime_inputfield_focus.h"
#include "game/online/net/player_reports.h"
#include "game/online/waiting_panels.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/text_ellipsis.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

using namespace kit::parts;

// These code points lie in Unicode's private use area, so they show a picture just in an icon font
// that maps them; any other font has no standard glyph for them.
constexpr char32_t kChatIcon = 0xE0B7;
constexpr char32_t kFlagIcon = 0xE153;
constexpr char32_t kClanIcon = 0xE7F0;
constexpr char32_t kJoinedIcon = 0xE7FE;
constexpr char32_t kSendIcon = 0xE163;
// Shared by the chat rows and the players panel, so that a VIP's star has the same colour in both.
// The chat row also derives its faint background from it.
constexpr Color kClubColour = Color::Hex(0xF7C948);

/// A text that the report dialog fills in the player's language, with names put in.
void FilledByCode(const kit::Node& node) {
  // Tells the translating component to leave this text alone, so that it does not put the bare
  // phrase back over the one with names. A node without a `LangText` is left as it is.
  if (Ref<LangText> lang = node.object.Get<LangText>()) lang->ignore = true;
}

/// The three reasons of a report, hidden under their control until it opens them over the list.
void AddReasons(SceneObject& holder, BanReportPopup& report) {
  // The heading's 40 and four buttons of 80 come to 360 of the 470, which leaves 110 for the gaps
  // and the padding. A fourth reason would need a taller panel.
  kit::Node panel = kit::Panel(holder, "Reasons", kit::Flow::Column, {560, 470});
  panel.object.Get<Image>()->color = kit::palette::kPanelSolid;
  // The panel hangs under the flag button. Taken out of the layout, it keeps its own size instead
  // of being squeezed into the button or widening the row.
  if (Ref<LayoutElement> layout = panel.object.Get<LayoutElement>()) layout->ignoreLayout = true;
  kit::Label(panel, "REPORT FOR", kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(40);
  // Makes one button and returns a reference for the popup's field. Unlike CANCEL, these get no
  // click handler here; the popup receives the buttons themselves.
  const auto reason = [&](std::string_view label) {
    kit::ButtonNode button = kit::Button(panel, label);
    button.Height(80);
    return Ref<Button>(&button.button);
  };
  report.badBehavior = reason("BAD BEHAVIOR");
  report.cheating = reason("CHEATING");
  report.gameSabotage = reason("GAME SABOTAGE");
  kit::ButtonNode cancel = kit::Button(panel, "CANCEL", kit::Secondary);
  cancel.Height(80);
  cancel.OnClick(report, &BanReportPopup::CloseShowingArea);
  report.Panel = panel.object;
  panel.object.SetActive(false);
}

/// The report control of a row: a flag that opens the reasons.
BanReportPopup& AddReportControl(SceneObject& row, bool playerList) {
  // In the player list the flag has the 80 of the row's other action buttons; in a chat line it is
  // smaller, to go with the small name beside it.
  kit::ButtonNode flag = kit::IconButton(row, "Report", kFlagIcon, kit::Secondary, playerList ? 80 : 56);
  BanReportPopup& report = flag.object.Add<BanReportPopup>();
  report.isPlayerList = playerList;
  flag.OnClick(report, &BanReportPopup::SetShowingArea);
  AddReasons(flag.object, report);
  return report;
}

// Registers a builder that turns an empty root into a chat line: star, name and flag in a header,
// with the message under it. Colours for both kinds of sender are set up in advance, since the
// sender is not known until the row is filled.
void RegisterMessageRow() {
  Resources::RegisterTemplate(OVRealtimeChatManager::kRowTemplate, [](SceneObject& root) {
    AddRectChild(root, "Row");
    AddImage(root, Rounded(14), kit::palette::kRaised);
    AddFlow(root, kit::Flow::Column, 6, {20, 14, 20, 14});
    // As tall as its message: a long line wraps at the size of a short one instead of shrinking to fit one line.
    AskSize(root, {-1, -1});
    OnlineChatMessage& line = root.Add<OnlineChatMessage>();
    line.messageBg = root.Get<Image>();
    line.vipBgColor = kClubColour.WithAlpha(0.16f);
    line.vipMessageColor = Color::Hex(0xFFE7A8);
    line.vipNicknameColor = kClubColour;
    kit::Node header = kit::Group(root, "Header", kit::Flow::Row, 12);
    header.Height(48);
    kit::Node vip = kit::Icon(header, kit::icons::kStar, 36, kClubColour);
    vip.Width(40);
    // Starts hidden, so that a row shows no star until `vipicon` is switched on for its sender.
    vip.object.SetActive(false);
    line.vipicon = vip.object;
    line.nickname = Literal(header, "Nickname", kit::metrics::kSmallSize, kit::palette::kAccent);
    // The name takes all the width left over in the header, which pushes the flag to the right
    // end.
    line.nickname->Object().Require<LayoutElement>().flexibleWidth = 1;
    BanReportPopup& report = AddReportControl(header, false);
    // The report reads the name from the very text that the row shows, so the two can't differ
    // when a row is filled anew.
    report.playerNameText = line.nickname;
    line.message = Literal(root, "Message", kit::metrics::kBodySize, kit::palette::kText);
    line.message->wrap = true;
    line.message->bestFit = false;
    LayoutElement& message = line.message->Object().Require<LayoutElement>();
    // A negative height asks for nothing, so the wrapped text's own height counts and the row
    // grows with it. A fixed height here would give one-line and five-line messages the same room.
    message.preferredHeight = message.minHeight = -1;
  });
}

/// A row of the players panel: the player, then what the local player can do with him.
void RegisterPlayerRow() {
  // The pool in `AddPlayersPanel` uses the same constant without the folder. Keep both on
  // `kPanelPoolName`, or the pool's name and the template's drift apart.
  Resources::RegisterTemplate(
      std::string("Prefabs/UIElements/") + IngamePlayerList::kPanelPoolName, [](SceneObject& root) {
        AddRectChild(root, "Row");
        AddImage(root, Rounded(16), kit::palette::kRaised);
        AddFlow(root, kit::Flow::Row, 16, {20, 12, 20, 12});
        // The height is the avatar's 88 plus the padding of 12 above and 12 below; a larger avatar
        // needs a taller row.
        AskSize(root, {-1, 112});
        IngamePlayerListInfo& info = root.Add<IngamePlayerListInfo>();
        info.UnMuteColor = kit::palette::kRaised;
        info.muteColor = kit::palette::kDanger.WithAlpha(0.85f);
        info.noticeColor = kit::palette::kPanel;
        // A figure on a disc stands for a player whose profile has no picture; a picture covers it.
        SceneObject& avatar = AddRectChild(root, "Avatar", {88, 88});
        AskSize(avatar, {88, 88});
        AddImage(avatar, Disc(), kit::palette::kPanelSolid);
        kit::Icon(avatar, kit::icons::kPerson, 56, kit::palette::kTextMuted).Place({0.5f, 0.5f});
        // Must come after the figure: later siblings are drawn on top, which is what lets a
        // picture cover it.
        info.iconImg = Ref<Image>(&AddImage(AddStretchedChild(avatar, "Icon"), {}, colors::kWhite));
        info.defaultIcon = Resources::Load<Sprite>("Sprites/AvatarSprites/1");
        kit::Node names = kit::Group(root, "Names", kit::Flow::Column, 2);
        names.Grow();
        kit::Node nameLine = kit::Group(names, "NameLine", kit::Flow::Row, 10);
        nameLine.Height(48);
        info.nicknameText = Literal(nameLine, "Nickname", kit::metrics::kBodySize, kit::palette::kText);
        info.nicknameText->Object().Require<LayoutElement>().flexibleWidth = 1;
        kit::Node vip = kit::Icon(nameLine, kit::icons::kStar, 36, kClubColour);
        vip.Width(40);
        info.vipUIs = vip.object;
        info.levelText = Literal(names, "Level", kit::metrics::kSmallSize, kit::palette::kTextMuted);

        // Buttons line up from left to right in the order of these calls, with the report flag
        // between mute and ghost. Six buttons of 80, the avatar's 88, seven gaps of 16 and the
        // side padding of 40 take 720 of the row's width; the names get the rest.
        const auto action = [&](const char* name, char32_t glyph) {
          return kit::IconButton(root, name, glyph, kit::Secondary, 80);
        };
        info.inviteBut = action("AddFriend", kJoinedIcon).button;
        kit::ButtonNode clan = action("InviteClan", kClanIcon);
        info.inviteClan = clan.button;
        kit::ButtonNode mute = action("Mute", kChatIcon);
        info.muteChat = mute.button;
        mute.OnClick(info, &IngamePlayerListInfo::MutePlayer);
        // A bar turned by 45 degrees strikes through the chat icon. Its length of 64 spans about
        // 45 across and 45 up, so it stays inside the button of 80.
        SceneObject& line = AddRectChild(mute.object, "MuteLine", {64, 6});
        AddImage(line, Rounded(3), kit::palette::kText);
        line.SetLocalRotation(Euler(0, 0, 45));
        info.muteLine = line;
        BanReportPopup& report = AddReportControl(root, true);
        // The popup component sits on the flag button itself, so its object also yields the
        // button.
        info.reportPlayer = report.Object().Get<Button>();
        kit::ButtonNode ghost = action("Ghost", kit::icons::kVisibilityOff);
        ghost.OnClick(info, &IngamePlayerListInfo::IgnoreCollider);
        info.ignoredImg = ghost.object.Get<Image>();
        kit::ButtonNode drag = action("DragRace", kit::icons::kTimer);
        drag.OnClick(info, &IngamePlayerListInfo::DragRace);
        // Its first child rings the player whom the own car's request waits for.
        SceneObject& pending = AddRectChild(drag.object, "Pending", {96, 96});
        // The ring is 96 wide around a button of 80, so it reaches 8 past each side. It takes no
        // raycasts, so it can't catch clicks meant for the button or its neighbours.
        AddImage(pending, RoundedOutline(30, 5), kit::palette::kAccent).raycastTarget = false;
        // Just the button object is handed over as `dragRaceButton`, so the ring has to be found
        // by its place among the children. The button's icon was made before it, hence the move to
        // the front; it also puts the ring behind the icon.
        pending.MoveToFirstSibling();
        pending.SetActive(false);
        info.dragRaceButton = drag.object;
      });
}

/// The chat button with its unseen counter, and the players button beside it: under the driving screen's top row, in
/// the line of the in-game menu button and left of it.
void AddHudButtons(SceneObject& canvas, OVRealtimeChatManager& chat) {
  kit::ButtonNode open = kit::IconButton(canvas, "ChatButton", kChatIcon);
  // Offsets count from the canvas's top right corner. The players button shares the -220 and lies
  // 108 further left, and the last message popup starts at -290 below them, so move the three
  // together.
  open.Place({1, 1}, {-188, -220});
  open.OnClick(chat, &OVRealtimeChatManager::OnClick_ToOpenChatPanel);
  SceneObject& badge = AddRectChild(open.object, "Unseen", {48, 48}, {1, 1});
  AddImage(badge, Disc(), kit::palette::kDanger);
  // A radius of 30 on a square of 60 makes the outline a full circle, 6 outside the badge of 48.
  // As a child of the badge it is seen just when both are active.
  SceneObject& ring = AddRectChild(badge, "Outline", {60, 60});
  AddImage(ring, RoundedOutline(30, 4), kit::palette::kAccent);
  ring.SetActive(false);
  chat.unseenOutline = ring;
  chat.unseenCountText = Ref<Text>(&AddText(AddStretchedChild(badge, "Count"), "0", kit::metrics::kSmallSize,
                                            kit::palette::kText, true, TextAnchor::MiddleCenter, false));
  badge.SetActive(false);
  chat.unseenCountPopUp = badge;

  kit::ButtonNode players = kit::IconButton(canvas, "PlayersButton", kit::icons::kPeople);
  players.Place({1, 1}, {-296, -220});
  players.OnClick(chat, &OVRealtimeChatManager::OnClick_ToPlayersPanel);
}

/// The newest line for a few seconds, under the chat and players buttons, left of the emote buttons and above them,
/// clear of the minimap, the pedals, the notices at the top middle and the own name plate over the car.
void AddLastMessagePopup(SceneObject& canvas, OVRealtimeChatManager& chat) {
  kit::Node popup = kit::Panel(canvas, "LastMessagePopup", kit::Flow::Column, {460, 200});
  popup.Place({1, 1}, {-280, -290});
  chat.LastMessageOwner = Literal(popup, "Owner", kit::metrics::kSmallSize, kit::palette::kAccent);
  chat.LastMessage = Literal(popup, "Message", kit::metrics::kBodySize, kit::palette::kText);
  chat.LastMessage->Object().Require<LayoutElement>().flexibleHeight = 1;
  chat.LastMessage->Object().Require<LayoutElement>().preferredHeight = 76;  // two lines
  // A long line takes a second line; what does not fit in two ends in an ellipsis.
  chat.LastMessage->wrap = true;
  chat.LastMessage->clipVertically = true;
  // Sets the limit for shrinking: a long line gets no smaller than the small size, and beyond that
  // it is cut instead.
  chat.LastMessage->minSize = kit::metrics::kSmallSize;
  chat.LastMessage->Object().Add<TextEllipsis>();
  popup.object.SetActive(false);
  chat.LastMessagePopup = popup.object;
}

// Builds the message list with two bars beneath it, one for writing and one for the ban notice.
// Both are 88 high, so that either can stand in for the other without changing the list's height.
// The ban notice starts hidden.
void AddChatPanel(SceneObject& canvas, OVRealtimeChatManager& chat) {
  kit::ModalNode panel = kit::Modal(canvas, "ChatPanel", "CHAT", {1160, 900});
  kit::ListNode list = kit::ScrollList(panel, "Messages");
  list.Grow();
  chat.gridPanel = list.content;
  // Added to the list node and not to `list.content`, which takes the message rows, so the hint is
  // not one of the rows.
  kit::Node empty = kit::Label(list, "No messages yet. Say hello!", kit::metrics::kBodySize, kit::palette::kTextMuted);
  empty.Place({0.5f, 0.5f});
  empty.object.SetActive(false);
  chat.chatInfoText = empty.object;

  kit::Node actions = kit::Group(panel, "Actions", kit::Flow::Row, 16);
  actions.Height(88);
  InputField& field = Field(actions, "Input", "Write a message", 120);
  field.Object().Add<OVRealtimeInputfieldFocus>();
  chat.input = field;
  kit::ButtonNode send = kit::Button(actions, "SEND", kit::Primary, kSendIcon);
  send.Width(260);
  send.OnClick(chat, &OVRealtimeChatManager::OnClick_ToSendMessage);
  chat.actionPanel = actions.object;

  kit::Node banned = kit::Group(panel, "Banned", kit::Flow::Row, 16);
  banned.Height(88);
  kit::Label(banned, "You cannot chat while your account is banned.", kit::metrics::kBodySize, kit::palette::kDanger)
      .Grow();
  kit::Node id = kit::Value(banned, "IdNumber", "", kit::metrics::kBodySize, kit::palette::kTextMuted);
  id.Width(260);
  id.object.Add<BannedPanelInfos>().text = id.object.Get<Text>();
  banned.object.SetActive(false);
  chat.banPanel = banned.object;

  panel.root.SetActive(false);
  chat.chatMainPanel = panel.root;
}

// Builds the room's heading and player list, and the pool that the rows come from.
// `IngamePlayerList` sits on the panel's root, the object that is switched on and off, while the
// pool sits on `services` and does not depend on the panel being open.
void AddPlayersPanel(SceneObject& canvas, SceneObject& services, OVRealtimeChatManager& chat) {
  kit::ModalNode panel = kit::Modal(canvas, "PlayersPanel", "PLAYERS", {1400, 920});
  kit::Node room = kit::Group(panel, "Room", kit::Flow::Row, 12);
  room.Height(56);
  kit::Label(room, "ROOM", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(160);
  Ref<Text> roomName = Literal(room, "RoomName", kit::metrics::kBodySize, kit::palette::kText);
  roomName->Object().Require<LayoutElement>().flexibleWidth = 1;
  kit::Icon(room, kit::icons::kPeople, 44, kit::palette::kTextMuted).Width(56);
  // Aligned right against the slash, with a fixed 80 on either side, so that going from 9 to 10
  // players does not shift the slash or the maximum.
  Ref<Text> current = Literal(room, "Current", kit::metrics::kBodySize, kit::palette::kText, TextAnchor::MiddleRight);
  current->Object().Require<LayoutElement>().preferredWidth = 80;
  kit::Value(room, "Slash", "/", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(24);
  Ref<Text> most = Literal(room, "Max", kit::metrics::kBodySize, kit::palette::kTextMuted);
  most->Object().Require<LayoutElement>().preferredWidth = 80;
  kit::ListNode list = kit::ScrollList(panel, "Players");
  list.Grow();

  IngamePlayerList& players = panel.root.Add<IngamePlayerList>();
  players.GSChatM = chat;
  players.grid = list.content;
  players.roomNameText = roomName;
  players.currentPlayersText = current;
  players.maxPlayerText = most;
  panel.root.SetActive(false);
  chat.playersPanel = panel.root;

  // Idle rows hang under an inactive parent, which keeps them out of sight whatever their own
  // active flag says.
  SceneObject& idle = services.AddChild("IdleRows");
  idle.SetActive(false);
  ObjectPooler& pooler = services.Add<ObjectPooler>();
  pooler.pools = {{.name = IngamePlayerList::kPanelPoolName, .size = 6, .holderParent = idle}};
}

// Builds the three steps of a report, which are the question with its note, the wait and the
// result, and gives them all to one `ReportController`. It lives on `services`, so hiding a dialog
// does not switch it off.
void AddReportDialogs(SceneObject& canvas, SceneObject& services) {
  ReportController& reports = services.Add<ReportController>();
  kit::ModalNode dialog = kit::Modal(canvas, "ReportDialog", "REPORT PLAYER", {1040, 720});
  reports.playerName =
      Literal(dialog, "PlayerName", kit::metrics::kHeadingSize, kit::palette::kText, TextAnchor::MiddleCenter);
  reports.playerName->text = "Driver";
  kit::Node question = kit::Label(dialog, ReportController::kQuestion, kit::metrics::kBodySize, kit::palette::kText);
  question.Grow();
  reports.description = question.object.Get<Text>();
  FilledByCode(question);
  reports.inputText = Field(dialog, "Note", "Add a note (optional)", 200);
  kit::Button(dialog, "REPORT", kit::Primary, kFlagIcon).OnClick(reports, &ReportController::SendReport);
  dialog.root.SetActive(false);
  reports.content = dialog.root;

  kit::ModalNode result = kit::Modal(canvas, "ReportResult", "REPORT SENT", {980, 600});
  kit::Node number = kit::Value(result, "ReportId", "", kit::metrics::kTitleSize, kit::palette::kAccent);
  number.Height(90);
  number.object.Get<Text>()->alignment = TextAnchor::MiddleCenter;
  reports.ReportId = number.object.Get<Text>();
  kit::Node words = kit::Label(result, ReportController::kResult, kit::metrics::kBodySize, kit::palette::kText);
  words.Grow();
  reports.ReportText = words.object.Get<Text>();
  FilledByCode(words);
  // The handler runs long after this function has returned, so it keeps its own reference to the
  // root and not the local `result`. OK just hides the dialog, while the close control below goes
  // through `ReportPopupReset`.
  kit::Button(result, "OK", kit::Primary, kit::icons::kCheck).OnClick([root = Ref<SceneObject>(result.root)] {
    root->SetActive(false);
  });
  result.close.OnClick(reports, &ReportController::ReportPopupReset);
  result.root.SetActive(false);
  reports.reportPopup = result.root;

  // From sending until the backend's answer; without one it closes itself, and the report stands as sent.
  kit::ModalNode waiting = kit::Modal(canvas, "ReportWaiting", "REPORT PLAYER", {760, 420});
  AddWaitingRing(waiting);
  kit::Label(waiting, "PLEASE WAIT...", kit::metrics::kBodySize, kit::palette::kTextMuted);
  waiting.root.Add<WaitingHandler>();
  waiting.root.SetActive(false);
  reports.waitingPanel = waiting.root;
}

/// One banner: an icon, the player's name and what he did; it slides down from above the screen to just under the
/// driving screen's top row.
UiTween& AddBanner(SceneObject& canvas, std::string name, char32_t glyph, Color colour, std::string_view did,
                   Ref<Text>& nick) {
  kit::Node banner = kit::Panel(canvas, std::move(name), kit::Flow::Row, {860, 100});
  // At 140 above the top edge a banner of height 100 is fully out of sight. This must equal the
  // tween's closed position, or the banner would jump when it first opens.
  banner.Place({0.5f, 1}, {0, 140});
  kit::Icon(banner, glyph, 48, colour).Width(56);
  // Stored through the caller's reference, so one call supplies both the tween and the name's
  // text. The name is aligned right and shares the spare width with the words after it, so the two
  // read as one sentence.
  nick = Literal(banner, "Nick", kit::metrics::kBodySize, colour, TextAnchor::MiddleRight);
  nick->fontStyle = FontStyle::Bold;
  nick->Object().Require<LayoutElement>().flexibleWidth = 1;
  kit::Label(banner, did, kit::metrics::kBodySize, kit::palette::kText).Grow();
  UiTween& tween = banner.object.Add<UiTween>();
  tween.position.enabled = true;
  tween.position.closed = {0, 140};
  // The banner travels 330 downwards, from 140 above the edge to 190 below it, in 0.35 seconds.
  tween.position.opened = {0, -190};
  tween.duration = 0.35f;
  return tween;
}

// Both banners open at the same place. The one for leaving is made second, so it covers the other
// if both are out at once.
void AddBanners(SceneObject& canvas, SceneObject& services) {
  PlayerConnectedTexts& banners = services.Add<PlayerConnectedTexts>();
  banners.twJoined = AddBanner(canvas, "JoinedBanner", kJoinedIcon, kit::palette::kGood, "has joined the game",
                               banners.nickTextJoined);
  banners.twLeft = AddBanner(canvas, "LeftBanner", kit::icons::kPerson, kit::palette::kAccent, "has left the game",
                             banners.nickTextLeft);
}

}  // namespace

// This stores the builders and makes no rows itself, so it has to run before the first row is
// asked for by name.
void RegisterRoomChatRows() {
  RegisterMessageRow();
  RegisterPlayerRow();
}

// The order decides what covers what, as later children of the canvas are drawn on top: banners,
// popup and buttons lie under the chat and players panels, and the report dialogs over them all,
// so a report started from a row appears above its panel. The chat manager is made before the
// helpers that fill in its references.
void AddRoomChat(SceneObject& canvas, SceneObject& services) {
  AddBanners(canvas, services);
  OVRealtimeChatManager& chat = services.Add<OVRealtimeChatManager>();
  services.Add<ChatSyncer>();
  AddLastMessagePopup(canvas, chat);
  AddHudButtons(canvas, chat);
  AddChatPanel(canvas, chat);
  AddPlayersPanel(canvas, services, chat);
  AddReportDialogs(canvas, services);
}

}  // namespace zt
