/*
 * Builds everything the player sees of clans: painted emblems and medals, row templates for the
 * lists, popups, sub-panels and the tabbed clan screen that opens from the menu. The code makes
 * the widgets and hands references to them to game components such as ClanProfile, ClanChat and
 * ClanSystemController, which fill and switch them later. AddClans registers the pictures and
 * templates first and then AddClanMenu as a menu feature, since the screens load both by name.
 * Within AddClanMenu the order counts too: buttons copy references out of SubPanels, so a panel
 * has to exist before the button that opens it. Popups, tab pages and controls that depend on rank
 * or purchase start inactive.
 */
#include "content/social/clan_screens.h"

#include <string>
#include <vector>

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "content/online/online_play.h"
#include "content/social/hinted_list.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/asset_loader.h"
#include "game/core/resource_handler.h"
#include "game/social/clan_chat.h"
#include "game/social/clan_color_picker.h"
#include "game/social/clan_emblem.h"
#include "game/social/clan_forms.h"
#include "game/social/clan_leaderboard.h"
#include "game/social/clan_lists.h"
#include "game/social/clan_profile.h"
#include "game/social/clan_system_controller.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

using namespace kit::parts;

// These code points lie in Unicode's private use area, so they show a picture only when drawn with
// the icon font, through kit::Icon, an icon button or Painter::Icon, and not as part of ordinary
// text.
constexpr char32_t kClanIcon = 0xE7F0;
constexpr char32_t kSearchIcon = 0xE8B6;
constexpr char32_t kAddFriendIcon = 0xE7FE;
constexpr char32_t kEditIcon = 0xE3C9;
constexpr char32_t kSendIcon = 0xE163;
constexpr char32_t kPinIcon = 0xE55F;
constexpr char32_t kLeaveIcon = 0xE879;
constexpr char32_t kMedalIcon = 0xEA23;
constexpr char32_t kShieldIcon = 0xE32A;
// The padding of 12 above and below in RowFrame leaves 112 - 24 = 88, enough for the avatars and
// emblems of 80.
constexpr float kRowHeight = 112;
constexpr int kLongestLine = 200;  ///< Characters of a chat line, as the backend keeps them.
// The names run from "0" to "24". The figures repeat after 24 and the shapes after 6, so an emblem
// "25" would look exactly like "1" unless EmblemPicture gets more figures.
constexpr int kEmblems = 25;  ///< "0" (none) and 24 to choose from.

// The first three are bare pool names: menu::AddPool and ClanProfile take them as they are, and
// RowTemplate turns them into template paths. The other rows are named by their full path, because
// their owners load the template directly.
constexpr const char* kMemberRow = "ClanMember";
constexpr const char* kApplicantRow = "ClanApplicant";
constexpr const char* kLeaderboardRow = "ClanLeaderboardItem";
constexpr const char* kChatLine = "Prefabs/UIElements/ClanChatLine";
constexpr const char* kSearchRow = "Prefabs/UIElements/FindClanItem";
constexpr const char* kInvitationRow = "Prefabs/UIElements/ClanRequestItem";
constexpr const char* kBrowseRow = "Prefabs/UIElements/ShowClanItem";
constexpr const char* kEmblemButton = "Prefabs/UIElements/ClanEmblemItem";

// Gives the path under which a pooled row's template is registered: "ClanMember" becomes
// "Prefabs/UIElements/ClanMember". Registration and loading both go through here, so the two
// cannot drift apart.
std::string RowTemplate(std::string_view pool) { return "Prefabs/UIElements/" + std::string(pool); }

// For texts that hold numbers or names rather than phrases from the language tables. A null text,
// or one without a LangText, is left alone.
void Untranslated(const Ref<Text>& text) {
  if (!text) return;
  if (Ref<LangText> lang = text->Object().Get<LangText>()) lang->ignore = true;
}

// The text starts empty and is filled by the row's component. The fixed width keeps the columns in
// line from row to row, whatever the number of digits.
Ref<Text> Number(SceneObject& parent, std::string name, int size, Color color, float width) {
  kit::Node value = kit::Value(parent, std::move(name), "", size, color);
  value.Width(width);
  Ref<Text> text = value.object.Get<Text>();
  Untranslated(text);
  return text;
}

// ---- Emblems and medals

/// An emblem: a shape of six, white so that the clan's colour tints it, with a dark figure; "0" is an empty frame.
Asset<Sprite> EmblemPicture(const std::string& name) {
  // One figure for each of the emblems 1 to 24, in order: emblem n uses entry n - 1. Reordering
  // the table changes the emblem of clans that already chose one, since only the number names it.
  static constexpr char32_t kFigures[] = {0xE838, 0xE3E7, 0xE80E, 0xE91D, 0xEA23, 0xE531, 0xE32A, 0xE87D,
                                          0xE80B, 0xE539, 0xE87B, 0xEB3B, 0xE545, 0xE564, 0xE405, 0xE8F4,
                                          0xE868, 0xE869, 0xE90E, 0xE310, 0xEB40, 0xE7E9, 0xE87C, 0xE80C};
  // The name must begin with a number, as the names listed in RegisterPictures do; std::stoi
  // throws on anything else.
  const int number = std::stoi(name);
  // The painter captures the number by value, so it does not depend on the name staying alive
  // until the picture is painted.
  return Sprite::Painted(
      128, 128,
      [number](Painter& painter) {
        const Vec2 c{64, 64};
        // The empty frame has to return here: the shape and figure below are both picked by number
        // - 1, which has no meaning for 0.
        if (number == 0) {
          painter.Circle(c, 54).Stroke(Color{1, 1, 1, 0.55f}, 6, {10, 8});
          painter.Icon(kShieldIcon, c, 56).Fill(Color{1, 1, 1, 0.4f});
          return;
        }
        // Body and rim are pure greys, so a tint gives them the clan's hue without shifting it.
        // The lower end stays at 78 percent of the brightness, which gives the shape some depth in
        // any colour.
        const Brush body = Brush::Linear({0, 0}, {0, 128}, Color{1, 1, 1, 1}, Color{0.78f, 0.78f, 0.78f, 1});
        const Color rim{0.35f, 0.35f, 0.35f, 1};
        // The cases only lay the outline; the fill after the switch is common to all. Emblem 8,
        // for example, has (8 - 1) % 6 = 1, the circle, and carries the figure at index 7; emblem
        // 2 is a circle as well, with the figure at index 1.
        switch ((number - 1) % 6) {
          case 0:  // shield
            painter.MoveTo({16, 20}).LineTo({112, 20}).LineTo({112, 62}).CurveTo({112, 96}, {64, 120})
                .CurveTo({16, 96}, {16, 62}).Close();
            break;
          case 1:
            painter.Circle(c, 56);
            break;
          case 2: {
            std::vector<Vec2> hexagon;
            for (int i = 0; i < 6; ++i) {
              // Starting at 30 degrees puts corners at 90 and 270, so the hexagon stands on a
              // point with upright sides. The radius of 58 leaves 6 of the 64 to the picture's
              // edge for the outline.
              const float angle = glm::radians(60.0f * static_cast<float>(i) + 30.0f);
              hexagon.push_back(c + Vec2{std::cos(angle), std::sin(angle)} * 58.0f);
            }
            painter.Polygon(hexagon);
            break;
          }
          case 3:
            painter.Polygon({{64, 6}, {122, 64}, {64, 122}, {6, 64}});
            break;
          case 4:
            painter.Star(c, 62, 44, 8);
            break;
          default:
            painter.Rectangle({10, 10, 108, 108}, 26);
            break;
        }
        painter.FillOutlined(body, rim, 6);
        painter.Icon(kFigures[(number - 1) % std::size(kFigures)], c, 60).Fill(Color{0.12f, 0.12f, 0.14f, 0.9f});
      },
      name);
}

Asset<Sprite> MedalPicture(const std::string& name) {
  // Whatever is neither gold nor silver gets the last colour, so "bronze" needs no test of its
  // own.
  const Color color = name == "gold" ? Color::Hex(0xF7C948) : name == "silver" ? Color::Hex(0xC9D1DC) : Color::Hex(0xD08A4E);
  return Sprite::Painted(
      96, 96,
      [color](Painter& painter) {
        painter.Circle({48, 48}, 42).FillOutlined(color, Color{0, 0, 0, 0.35f}, 4);
        painter.Icon(kMedalIcon, {48, 48}, 54).Fill(Color{0.1f, 0.1f, 0.1f, 0.8f});
      },
      name);
}

void RegisterPictures() {
  std::vector<std::string> emblems;
  // The names are the bare numbers, because the number is all that EmblemPicture needs to choose
  // the shape and figure.
  for (int i = 0; i < kEmblems; ++i) emblems.push_back(std::to_string(i));
  Resources::RegisterFolder<Sprite>("Sprites/ClanIconSprites", emblems, EmblemPicture);
  Resources::RegisterFolder<Sprite>("Sprites/Multiplayer", {"gold", "silver", "bronze"}, MedalPicture);
}

/// An emblem image of a fixed size.
Ref<Image> Emblem(SceneObject& parent, std::string name, float size) {
  SceneObject& holder = AddRectChild(parent, std::move(name), {size, size});
  // The size goes to the rectangle and also to the layout, so that a row or column asks for
  // exactly this square when it arranges its children.
  AskSize(holder, {size, size});
  // Starts as emblem 0 in white, which leaves the picture untinted until the owner of the returned
  // reference sets the clan's emblem and colour.
  Image& image = AddImage(holder, ClanEmblem(0), colors::kWhite);
  image.preserveAspect = true;
  return Ref<Image>(&image);
}

// ---- Rows

void RowFrame(SceneObject& root, float height = kRowHeight) {
  AddRectChild(root, "Row");
  AddImage(root, Rounded(16), kit::palette::kRaised);
  AddFlow(root, kit::Flow::Row, 16, {20, 12, 20, 12});
  // The -1 asks for no width of its own: the list decides how wide a row is, and only the height
  // is fixed.
  AskSize(root, {-1, height});
}

// Layers a disc, a person icon and a stretched image, in that order, so that a player's picture
// set on the returned image is drawn over the person icon. The image has no sprite yet; the row's
// component receives the reference.
Ref<Image> Avatar(SceneObject& row) {
  SceneObject& avatar = AddRectChild(row, "Avatar", {80, 80});
  AskSize(avatar, {80, 80});
  AddImage(avatar, Disc(), kit::palette::kPanelSolid);
  kit::Icon(avatar, kit::icons::kPerson, 52, kit::palette::kTextMuted).Place({0.5f, 0.5f});
  return Ref<Image>(&AddImage(AddStretchedChild(avatar, "Icon"), {}, colors::kWhite));
}

// A button of a fixed width, for rows where buttons must line up. An icon of 0 means a caption
// without an icon.
kit::ButtonNode Small(SceneObject& parent, std::string_view label, kit::Style style, char32_t icon, float width) {
  kit::ButtonNode button = kit::Button(parent, label, style, icon);
  button.Width(width);
  return button;
}

/// A member row: place, picture, name over rank, experience, add friend and the management controls.
void BuildMemberRow(SceneObject& root) {
  RowFrame(root);
  PlayerInCLan& row = root.Add<PlayerInCLan>();
  row.order = Number(root, "Order", kit::metrics::kSmallSize, kit::palette::kTextMuted, 60);
  row.playerIcon = Avatar(root);
  kit::Node names = kit::Group(root, "Names", kit::Flow::Column, 2);
  names.Grow();
  row.playerName = Literal(names, "Name", kit::metrics::kBodySize, kit::palette::kText);
  // Made with kit::Label rather than Literal, unlike the name above it: the rank is a phrase to
  // translate, while a player's name must be shown as it is.
  row.statusLabel = kit::Label(names, "MEMBER", kit::metrics::kSmallSize, kit::palette::kAccent).object.Get<Text>();
  // The label changes with the member's rank: it is translated afresh each time.
  if (Ref<LangText> lang = row.statusLabel->Object().Get<LangText>()) lang->checkForCache = false;
  row.exp = Number(root, "Exp", kit::metrics::kSmallSize, kit::palette::kTextMuted, 110);
  row.addFriend = kit::IconButton(root, "AddFriend", kAddFriendIcon, kit::Secondary, 72).button;
  // The management controls, behind the edit button.
  kit::Node manage = kit::Group(root, "Manage", kit::Flow::Row, 8);
  // Four buttons of 72 and three gaps of 8 take 4 * 72 + 3 * 8 = 312 of this width. A fifth would
  // still fit with 392; a sixth, with 472, would not.
  manage.Width(430);
  row.promoteToCoLead = kit::IconButton(manage, "PromoteToCoLead", 0xE5D8, kit::Secondary, 72).button;
  row.promoteToLead = kit::IconButton(manage, "PromoteToLead", 0xE838, kit::Secondary, 72).button;
  row.demoteToMember = kit::IconButton(manage, "DemoteToMember", 0xE5DB, kit::Secondary, 72).button;
  row.kick = kit::IconButton(manage, "Kick", kit::icons::kClose, kit::Danger, 72).button;
  // The controls are folded away at first, so the name column keeps their room until the edit
  // button unfolds them.
  manage.object.SetActive(false);
  kit::ButtonNode edit = kit::IconButton(root, "Edit", kEditIcon, kit::Secondary, 72);
  // Each click flips the panel's own flag. The lambda holds a Ref and tests it, so a click after
  // the panel is gone does nothing.
  edit.OnClick([panel = Ref<SceneObject>(manage.object)] {
    if (panel) panel->SetActive(!panel->ActiveSelf());
  });
  row.playerEdit = edit.button;
  // The edit button is itself hidden in the template. PlayerInCLan holds it as playerEdit, and
  // until the button is turned on there is no way to reach the management controls.
  edit.object.SetActive(false);
}

void BuildApplicantRow(SceneObject& root) {
  RowFrame(root);
  PlayerInReqClan& row = root.Add<PlayerInReqClan>();
  row.order = Number(root, "Order", kit::metrics::kSmallSize, kit::palette::kTextMuted, 60);
  row.playerIcon = Avatar(root);
  row.playerName = Literal(root, "Name", kit::metrics::kBodySize, kit::palette::kText);
  // The name takes all the spare width, which pushes the experience and both buttons to the row's
  // right end.
  row.playerName->Object().Require<LayoutElement>().flexibleWidth = 1;
  row.exp = Number(root, "Exp", kit::metrics::kSmallSize, kit::palette::kTextMuted, 110);
  row.accept = Small(root, "ACCEPT", kit::Primary, kit::icons::kCheck, 240).button;
  row.decline = Small(root, "DECLINE", kit::Secondary, kit::icons::kClose, 240).button;
}

/// A clan row's shared parts: place, emblem, name, members of the limit.
template <class Row>
Row& ClanRow(SceneObject& root) {
  RowFrame(root);
  // The row type must have the fields order, clanIcon, clanName, currentPlayerCount and
  // maxplayerCount. The component is added here, so a caller must not add a second one, only
  // complete the one it gets back.
  Row& row = root.template Add<Row>();
  row.order = Number(root, "Order", kit::metrics::kSmallSize, kit::palette::kTextMuted, 60);
  row.clanIcon = Emblem(root, "Emblem", 80);
  row.clanName = Literal(root, "Name", kit::metrics::kBodySize, kit::palette::kText);
  // The name takes the room that the rest leaves, and shrinks in it: a long one moves nothing of its row.
  LayoutElement& name = row.clanName->Object().template Require<LayoutElement>();
  name.flexibleWidth = 1;
  name.preferredWidth = 0;
  kit::Icon(root, kit::icons::kPeople, 32, kit::palette::kTextMuted).Width(36);
  // Count, slash and limit are three separate texts of fixed width, so that the component can set
  // each number alone and the slash stands in the same place in every row.
  row.currentPlayerCount = Number(root, "Count", kit::metrics::kSmallSize, kit::palette::kText, 44);
  kit::Label(root, "/", kit::metrics::kSmallSize, kit::palette::kTextMuted).Width(14);
  row.maxplayerCount = Number(root, "Limit", kit::metrics::kSmallSize, kit::palette::kTextMuted, 44);
  return row;
}

// ClanRow has laid the shared parts by the time it returns, so what is added afterwards stands to
// the right of the member count. The invitation and browse rows are completed in the same way.
void BuildSearchRow(SceneObject& root) {
  FindClanItem& row = ClanRow<FindClanItem>(root);
  row.joinClan = kit::FitWords(Small(root, "APPLY", kit::Primary, kit::icons::kCheck, 220), 220).button;
}

void BuildInvitationRow(SceneObject& root) {
  ClanRequestItem& row = ClanRow<ClanRequestItem>(root);
  // No icon: the invitations' column is narrow, and the words take the room.
  row.accept = kit::FitWords(Small(root, "JOIN", kit::Primary, 0, 200), 200).button;
  row.reject = kit::IconButton(root, "Reject", kit::icons::kClose, kit::Secondary, 80).button;
}

void BuildBrowseRow(SceneObject& root) {
  ShowClanItem& row = ClanRow<ShowClanItem>(root);
  row.exp = Number(root, "Exp", kit::metrics::kSmallSize, kit::palette::kAccent, 120);
  row.showClan = kit::FitWords(Small(root, "VIEW", kit::Secondary, kit::icons::kInfo, 200), 200).button;
}

void BuildLeaderboardRow(SceneObject& root) {
  // Lower than the other rows: less the padding of 12 above and below, 88 leaves 64, just the size
  // of the place square and the emblem.
  RowFrame(root, 88);
  ClanLeaderboardItem& row = root.Add<ClanLeaderboardItem>();
  SceneObject& place = AddRectChild(root, "Place", {64, 64});
  AskSize(place, {64, 64});
  // The number and the medal share one square, both stretched over it, so a row is laid out alike
  // whether it shows a place or a medal.
  row.poss = &AddText(AddStretchedChild(place, "Number"), "", kit::metrics::kBodySize, kit::palette::kAccent, true,
                      TextAnchor::MiddleCenter, false);
  SceneObject& medal = AddStretchedChild(place, "Medal");
  row.medal = Ref<Image>(&AddImage(medal, {}, colors::kWhite));
  medal.Add<AssetLoader>().assetType = RT::MultiplayerSpr;
  // With the medal hidden the number is seen; ClanLeaderboardItem holds both and can turn the
  // medal on for the places that earn one.
  medal.SetActive(false);
  row.clanIcon = Emblem(root, "Emblem", 64);
  row.clanName = Literal(root, "Name", kit::metrics::kSmallSize, kit::palette::kText);
  row.clanName->Object().Require<LayoutElement>().flexibleWidth = 1;
  row.expCount = Number(root, "Points", kit::metrics::kSmallSize, kit::palette::kTextMuted, 110);
}

/// A chat line: the sender in his rank's colour, the text, and the pin for leaders and co-leaders.
void BuildChatLine(SceneObject& root) {
  AddRectChild(root, "Line");
  AddImage(root, Rounded(12), kit::palette::kRaised);
  AddFlow(root, kit::Flow::Row, 10, {14, 6, 10, 6});
  // The pin button of 52 fills the line exactly: 64 less the padding of 6 above and 6 below.
  AskSize(root, {-1, 64});
  Ref<Text> message = Literal(root, "Message", kit::metrics::kSmallSize, kit::palette::kText);
  message->Object().Require<LayoutElement>().flexibleWidth = 1;
  // Unlike the other rows, a chat line gets no component to hold references. Its parts can only be
  // found through the object tree, so keep the names "Message" and "Pin" and their order when
  // changing the line.
  kit::IconButton(root, "Pin", kPinIcon, kit::Secondary, 52);
}

void BuildEmblemButton(SceneObject& root) {
  // The same 120 as the grid's cells in AddEmblemPanel; change both together, or the cells and the
  // buttons no longer agree.
  RectOf(root).SetSizeDelta({120, 120});
  AskSize(root, {120, 120});
  // The background is the part that catches the pointer for the button. The picture and the
  // selection frame above it turn raycastTarget off, so they do not take the click from it.
  AddImage(root, Rounded(18), kit::palette::kRaised).raycastTarget = true;
  Button& button = root.Add<Button>();
  StyleStates(button);
  ClanEmblemItem& item = root.Add<ClanEmblemItem>();
  // The margin of 12 on each side leaves a picture of 96 in the button of 120, clear of the
  // outline that marks the selection.
  Image& picture = AddImage(AddStretchedChild(root, "Emblem", {12, 12, 12, 12}), {}, colors::kWhite);
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  item.clanIcon = Ref<Image>(&picture);
  SceneObject& frame = AddStretchedChild(root, "Selected");
  AddImage(frame, RoundedOutline(18, 5), kit::palette::kAccent).raycastTarget = false;
  // The frame starts hidden on every button; the item holds it as selected and shows it for the
  // chosen emblem.
  frame.SetActive(false);
  item.selected = frame;
}

// Ties each path to its builder. It must run before AddClanMenu, which makes pools of the first
// three rows and loads most of the others as prefabs by these same constants.
void RegisterRows() {
  Resources::RegisterTemplate(RowTemplate(kMemberRow), BuildMemberRow);
  Resources::RegisterTemplate(RowTemplate(kApplicantRow), BuildApplicantRow);
  Resources::RegisterTemplate(RowTemplate(kLeaderboardRow), BuildLeaderboardRow);
  Resources::RegisterTemplate(kChatLine, BuildChatLine);
  Resources::RegisterTemplate(kSearchRow, BuildSearchRow);
  Resources::RegisterTemplate(kInvitationRow, BuildInvitationRow);
  Resources::RegisterTemplate(kBrowseRow, BuildBrowseRow);
  Resources::RegisterTemplate(kEmblemButton, BuildEmblemButton);
}

// ---- Popups and sub-panels

kit::ModalNode Popup(SceneObject& screens, std::string name, std::string_view title, Vec2 size) {
  kit::ModalNode popup = kit::Modal(screens, std::move(name), title, size);
  if (Ref<SceneObject> panel = popup.root.Find("Panel")) {
    // Popups lie over the clan screen or over one another, so the panel takes the solid colour to
    // keep what is behind from showing through.
    panel->Require<Image>().color = kit::palette::kPanelSolid;
  }
  // Every popup starts closed. Its contents are still added afterwards, since the callers go on
  // filling the node while it is inactive.
  popup.root.SetActive(false);
  return popup;
}

void AddInfoPopup(MainMenu& menu, SceneObject& services) {
  kit::ModalNode popup = Popup(menu.screens, "ClanInfoPopup", "CLAN", {980, 460});
  // The manager sits on the services object and not on the popup, so it stays active while the
  // popup is hidden and can open it when a message comes.
  ClanPopupManager& manager = services.Add<ClanPopupManager>();
  kit::Node line = kit::Label(popup, "", kit::metrics::kBodySize, kit::palette::kText);
  line.Grow();
  manager.infoText = line.object.Get<Text>();
  // The message differs from one showing to the next, so a translation kept from the last one must
  // not be used again.
  if (Ref<LangText> lang = line.object.Get<LangText>()) lang->checkForCache = false;
  kit::Button(popup, "OK", kit::Primary).OnClick([root = Ref<SceneObject>(popup.root)] {
    if (root) root->SetActive(false);
  });
  manager.inpfoPopup = popup.root;
}

void AddRewardPopup(MainMenu& menu) {
  kit::ModalNode popup = Popup(menu.screens, "ClanRewardPopup", "CLAN PRIZE", {900, 560});
  // Here the component sits on the popup's own root, so the claim button, the icons and the amount
  // all belong to the object that is shown and hidden.
  ClanLeaderboardRewardPopup& reward = popup.root.Add<ClanLeaderboardRewardPopup>();
  kit::Label(popup, "Your clan placed in last week's clan leaderboard!", kit::metrics::kBodySize,
             kit::palette::kTextMuted)
      .Height(80);
  kit::Node amount = kit::Group(popup, "Amount", kit::Flow::Row, 16);
  amount.Height(96);
  // This spacer and the one after the number share the spare width equally, which keeps the icon
  // and amount in the middle.
  kit::Spacer(amount).Grow();
  // A prize may be cash or gold, so both icons are made and given their pictures now; the
  // component holds both and decides which one is seen.
  reward.cashIcon = Ref<Image>(&AddImage(AddRectChild(amount, "Cash", {72, 72}), {}, colors::kWhite));
  AskSize(reward.cashIcon->Object(), {72, 72});
  reward.cashIcon->sprite = Resources::Load<Sprite>("Sprites/InApp/cash");
  reward.goldIcon = Ref<Image>(&AddImage(AddRectChild(amount, "Gold", {72, 72}), {}, colors::kWhite));
  AskSize(reward.goldIcon->Object(), {72, 72});
  reward.goldIcon->sprite = Resources::Load<Sprite>("Sprites/InApp/gold");
  reward.amountTxt = Number(amount, "Value", kit::metrics::kTitleSize, kit::palette::kText, 260);
  kit::Spacer(amount).Grow();
  kit::Spacer(popup).Grow();
  kit::Button(popup, "CLAIM", kit::Primary, kit::icons::kGift).OnClick(reward, &ClanLeaderboardRewardPopup::Claim);
  // The title is the popup's first child that is translated.
  if (Ref<SceneObject> panel = popup.root.Find("Panel")) panel->MoveToFirstSibling();
}

/// A clan's card: its emblem, name, country, description and this week's points.
struct ClanCard {
  Ref<Image> emblem;
  Ref<Text> name, location, description, points;
};

// Used for the player's own clan and for another clan's panel. The caller copies the returned
// references into its component, so the card itself needs no logic. The emblem is 10 smaller than
// the card: 140 in the own clan's card of 150, 150 in the other's of 160.
ClanCard AddClanCard(SceneObject& parent, float height, int nameSize) {
  kit::Node top = kit::Group(parent, "Top", kit::Flow::Row, 20);
  top.Height(height);
  ClanCard card;
  card.emblem = Emblem(top, "Emblem", height - 10);
  kit::Node who = kit::Group(top, "Who", kit::Flow::Column, 4);
  who.Grow();
  // Name, country and description are the clan's own data and are shown as literals; only the
  // "THIS WEEK" caption is a phrase to translate.
  card.name = Literal(who, "Name", nameSize, kit::palette::kText);
  card.location = Literal(who, "Country", kit::metrics::kSmallSize, kit::palette::kAccent);
  card.description = Literal(who, "Description", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  kit::Node points = kit::Group(top, "Points", kit::Flow::Column, 2);
  points.Width(220);
  kit::Label(points, "THIS WEEK", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  card.points = Number(points, "Exp", kit::metrics::kHeadingSize, kit::palette::kAccent, 220);
  return card;
}

// Carries the sub-panels' roots from the functions that build them to the buttons that open them
// and to the controller's list of layouts to close. A field is empty until its builder has run.
struct SubPanels {
  std::vector<Ref<SceneObject>> all;
  Ref<SceneObject> applicants, settings, rename, emblem, browse, other;
};

// Needs the ClanProfile, which fills the list of applicants, so it is called from AddOwnClanPage
// and not along with the other sub-panels.
void AddApplicantsPanel(MainMenu& menu, ClanProfile& profile, SubPanels& panels) {
  kit::ModalNode panel = Popup(menu.screens, "ClanApplicants", "APPLICATIONS", {1300, 820});
  profile.clanReqGrid = HintedList(panel, "Applicants", "No applications wait.").content;
  panels.applicants = panel.root;
}

void AddRenamePanel(MainMenu& menu, SubPanels& panels) {
  kit::ModalNode panel = Popup(menu.screens, "ClanRename", "RENAME CLAN", {980, 520});
  ClanNameChanger& form = panel.root.Add<ClanNameChanger>();
  form.input = Ref<InputField>(&Field(panel, "Name", "New clan name", 40));
  kit::Label(panel, "The name has 1 to 20 characters.", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  kit::Spacer(panel).Grow();
  kit::Node row = kit::Group(panel, "Buy", kit::Flow::Row, 16);
  row.Height(kit::metrics::kButtonHeight);
  kit::PriceTag(row, "Price", clan_prices::kRename, kit::Currency::Gold).Grow();
  // The button's method does the work; the price tag beside it only shows the amount.
  Small(row, "RENAME", kit::Primary, kit::icons::kSave, 360).OnClick(form, &ClanNameChanger::SaveName);
  panels.rename = panel.root;
}

void AddSettingsPanel(MainMenu& menu, SubPanels& panels) {
  kit::ModalNode panel = Popup(menu.screens, "ClanSettings", "CLAN SETTINGS", {1300, 900});
  ClanSettings& form = panel.root.Add<ClanSettings>();
  kit::Label(panel, "DESCRIPTION", kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(32);
  form.description = Ref<InputField>(&Field(panel, "Description", "What is your clan about?", 120));
  kit::Label(panel, "COUNTRY", kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(32);
  kit::StepperNode country = kit::Stepper(panel, "Country", "");
  // The dropdown serves only as a list of options with a current value. It sits on the stepper's
  // text, which it uses as its caption, and the two arrows take the place of an opened list.
  Dropdown& countries = country.value->Object().Add<Dropdown>();
  countries.captionText = country.value;
  // The caption changes with the chosen country and is written by the dropdown, so the text's own
  // translation must keep away from it.
  Untranslated(country.value);
  const Ref<Dropdown> list(&countries);
  country.previous.OnClick([list] {
    // The value stops at the first option: a press at 0 sets 0 again and does not wrap round to
    // the end.
    if (list) list->SetValue(std::max(0, list->Value() - 1));
  });
  country.next.OnClick([list] {
    // The value stops at the last option: with 10 countries that is 9, and a press there sets 9
    // again. The cast gives std::min two ints to compare.
    if (list) list->SetValue(std::min(static_cast<int>(list->Options().size()) - 1, list->Value() + 1));
  });
  form.countries = list;

  // Visibility: bought once, then a switch.
  kit::Node visibility = kit::Group(panel, "Visibility", kit::Flow::Row, 16);
  // The row holds two groups, the switch and the purchase, and ClanSettings has a reference to
  // each, so it can show the one that fits the clan.
  visibility.Height(kit::metrics::kButtonHeight);
  kit::Node privateGroup = kit::Group(visibility, "Private", kit::Flow::Row, 12);
  privateGroup.Grow();
  kit::ButtonNode hide = kit::Button(privateGroup, "HIDE CLAN FROM OTHERS", kit::Secondary, kit::icons::kLock);
  hide.Grow();
  hide.OnClick(form, &ClanSettings::PriavteClan);
  form.isPrivateTick = kit::Icon(privateGroup, kit::icons::kCheck, 56, kit::palette::kGood).Width(72).object;
  form.isPrivateTick->SetActive(false);
  form.privateSettings = privateGroup.object;
  // The switch starts hidden and the purchase visible, which is the state of a clan that has not
  // bought the option. Nothing here changes that: the form does once it knows the clan.
  privateGroup.object.SetActive(false);
  kit::Node unlock = kit::Group(visibility, "Unlock", kit::Flow::Row, 12);
  unlock.Grow();
  kit::Label(unlock, "Unlock hiding the clan", kit::metrics::kSmallSize, kit::palette::kText).Grow();
  // The tag reads the price from the form itself, so the price shown is the one the form holds.
  // The boosts below do the same.
  kit::PriceTag(unlock, "Price", form.boostPrivatePrice, kit::Currency::Gold).Width(180);
  Small(unlock, "BUY", kit::Secondary, kit::icons::kCart, 200).OnClick(form, &ClanSettings::BoostPrivate);
  form.boostPrivate = unlock.object;

  // The member limit: 30, then 40, then 50.
  kit::Node boosts = kit::Group(panel, "Boosts", kit::Flow::Row, 16);
  boosts.Height(kit::metrics::kButtonHeight);
  // Builds one purchase group and returns it so that the form can show or hide it. The level is
  // bound to the click and tells BoostMemmberCount which step is bought: 1 for 40 members, 2 for
  // 50. Capturing by reference holds because the lambda is only called before this function
  // returns.
  const auto boost = [&](const char* name, const char* caption, int price, int level) {
    kit::Node group = kit::Group(boosts, name, kit::Flow::Row, 12);
    group.Grow();
    kit::Label(group, caption, kit::metrics::kSmallSize, kit::palette::kText).Grow();
    kit::PriceTag(group, "Price", price, kit::Currency::Gold).Width(180);
    Small(group, "BUY", kit::Secondary, kit::icons::kPeople, 200).OnClick(form, &ClanSettings::BoostMemmberCount, level);
    return Ref<SceneObject>(&group.object);
  };
  form.boostTo40 = boost("BoostTo40", "Room for 40 members", form.boostTo40Price, 1);
  form.boostTo50 = boost("BoostTo50", "Room for 50 members", form.boostTo50Price, 2);
  kit::Spacer(panel).Grow();
  kit::Button(panel, "SAVE", kit::Primary, kit::icons::kSave).OnClick(form, &ClanSettings::SaveClanStettings);
  panels.settings = panel.root;
}

/// A slider of the colour picker over its gradient.
Ref<Slider> PickerSlider(SceneObject& parent, std::string name, std::string_view caption, ColorTypes type,
                         ClanColorPickController& picker) {
  kit::SliderNode node = kit::Slider(parent, std::move(name), caption);
  // The slider's number is hidden rather than removed, so the slider keeps the text it refers to.
  node.value->Object().SetActive(false);
  // Links this slider with one channel of the shared model. All three sliders get the same picker
  // and differ in type, so a move of one can change what the others show.
  ClanColorPickSlider& channel = node.object.Add<ClanColorPickSlider>();
  channel.slider = Ref<Slider>(&node.slider);
  channel.type = type;
  channel.hsvpicker = Ref<ClanColorPickController>(&picker);
  // The gradient is the track's line itself, taller, with no fill over it.
  if (Ref<SceneObject> line = node.slider.Object().Find("Line")) {
    // The negative width is relative to stretched anchors: the line ends up 40 shorter than its
    // slider and 28 tall, enough for the gradient to be seen.
    RectOf(*line).SetSizeDelta({-40, 28});
    // The fill is made transparent and not deleted, because it is part of the slider. Painted, it
    // would cover the gradient up to the handle.
    if (Ref<SceneObject> fill = line->Find("FillArea/Fill")) fill->Require<Image>().color = colors::kClear;
    SceneObject& strip = AddStretchedChild(*line, "Gradient", {4, 4, 4, 4});
    // First among the line's children means drawn first, so the gradient stays underneath whatever
    // else the line holds.
    strip.MoveToFirstSibling();
    RawImage& raw = strip.Add<RawImage>();
    ClanColorPickUIImage& gradient = strip.Add<ClanColorPickUIImage>();
    gradient.picker = Ref<ClanColorPickController>(&picker);
    gradient.sliderImage = Ref<RawImage>(&raw);
    gradient.type = type;
  }
  // The hue's own picker hears the player's move after the model, which has told it the colour by then.
  if (type == ColorTypes::Hue) node.object.Add<ClanColorPicker>().slider = Ref<Slider>(&node.slider);
  return Ref<Slider>(&node.slider);
}

void AddEmblemPanel(MainMenu& menu, SubPanels& panels) {
  kit::ModalNode panel = Popup(menu.screens, "ClanEmblem", "CLAN EMBLEM", {1500, 940});
  ClanEmblemManager& editor = panel.root.Add<ClanEmblemManager>();
  editor.iconPrefab = Resources::Load<Template>(kEmblemButton);
  kit::Node body = kit::Group(panel, "Body", kit::Flow::Row, 32);
  body.Grow();
  // Left: the emblems to choose from.
  kit::Node emblems = kit::Group(body, "Emblems", kit::Flow::Free);
  emblems.Grow();
  // The grid is left empty here. The editor gets it as parent, together with the button template,
  // to fill it with emblems.
  GridLayout& cells = emblems.object.Add<GridLayout>();
  cells.cellSize = {120, 120};
  cells.spacing = {16, 16};
  cells.constraint = GridConstraint::FixedColumnCount;
  // Six columns take 6 * 120 + 5 * 16 = 800 in width, and the 24 emblems to choose from fill four
  // rows.
  cells.constraintCount = 6;
  editor.parent = emblems.object;
  // Right: the preview in the picked colour, and the picker.
  kit::Node side = kit::Group(body, "Side", kit::Flow::Column, 16);
  side.Width(560);
  kit::Node preview = kit::Group(side, "Preview", kit::Flow::Row, 16);
  preview.Height(200);
  kit::Spacer(preview).Grow();
  editor.clanIcon = Emblem(preview, "Emblem", 180);
  kit::Spacer(preview).Grow();
  // The colour model that the sliders, the swatch and the preview share. It must exist before
  // PickerSlider is called, which stores a reference to it.
  ClanColorPickController& picker = side.object.Add<ClanColorPickController>();
  kit::Node swatchRow = kit::Group(side, "Colour", kit::Flow::Row, 16);
  swatchRow.Height(64);
  kit::Label(swatchRow, "COLOUR", kit::metrics::kSmallSize, kit::palette::kTextMuted).Grow();
  SceneObject& swatch = AddRectChild(swatchRow, "Swatch", {160, 56});
  AskSize(swatch, {160, 56});
  ClanColorPickMain& main = swatch.Add<ClanColorPickMain>();
  // A plain patch: the hue's picker paints it too, and takes any picture away.
  main.swatch = Ref<Image>(&AddImage(swatch, {}, ClanColorPickMain::tempColor));
  // The link goes both ways: the swatch knows its model and the model its swatch. Both have to be
  // set.
  main.picker = Ref<ClanColorPickController>(&picker);
  picker.mainPick = Ref<ClanColorPickMain>(&main);
  // The name "Hue" matters: the slider's object is found again by it below and used without a
  // test. The ClanColorPicker looked for there exists only because PickerSlider adds one for the
  // hue type.
  PickerSlider(side, "Hue", "HUE", ColorTypes::Hue, picker);
  const Ref<Slider> saturation = PickerSlider(side, "Saturation", "SATURATION", ColorTypes::Saturation, picker);
  const Ref<Slider> value = PickerSlider(side, "Value", "BRIGHTNESS", ColorTypes::Value, picker);
  // The hue's picker paints the swatch and the emblem with every colour the model takes.
  ClanColorPicker& hues = *side.object.Find("Hue")->Get<ClanColorPicker>();
  hues.satSlider = saturation;
  hues.valSlider = value;
  hues.test = main.swatch;
  hues.tempImage = editor.clanIcon;
  // Passes every change of the model on to the hue's picker. Its three fields are set before
  // HSVChanged is called, so that it works with the new colour and not the last one. The fourth
  // value is not used.
  picker.onHSVChanged.Bind(hues, [own = Ref<ClanColorPicker>(&hues)](float h, float s, float v, float) {
    own->_hue = h;
    own->_saturation = s;
    own->_brightness = v;
    own->HSVChanged();
  });
  kit::Spacer(side).Grow();
  kit::Node buy = kit::Group(side, "Buy", kit::Flow::Row, 16);
  buy.Height(kit::metrics::kButtonHeight);
  kit::PriceTag(buy, "Price", clan_prices::kEmblem, kit::Currency::Gold).Grow();
  Small(buy, "SAVE", kit::Primary, kit::icons::kSave, 260).OnClick(editor, &ClanEmblemManager::SaveAndExit);
  // Closing with the cross goes through the editor as well, so that colours and emblems only tried
  // out are not left standing as if they had been saved.
  panel.close.OnClick(editor, &ClanEmblemManager::ClearChangesExit);
  // The editor's own notice of too little gold.
  kit::ModalNode notice = Popup(panel.root, "Validation", "CLAN EMBLEM", {800, 380});
  // The notice is a child of the emblem panel, so it lies over the editor and disappears with it.
  // The editor writes the text and opens it through clanNameValidationPopup.
  editor.result = kit::Label(notice, "", kit::metrics::kBodySize, kit::palette::kText).Grow().object.Get<Text>();
  if (Ref<LangText> lang = editor.result->Object().Get<LangText>()) lang->checkForCache = false;
  kit::Button(notice, "OK", kit::Primary).OnClick([root = Ref<SceneObject>(notice.root)] {
    if (root) root->SetActive(false);
  });
  editor.clanNameValidationPopup = notice.root;
  panels.emblem = panel.root;
}

void AddOtherClanPanel(MainMenu& menu, SubPanels& panels, ClanView& view) {
  kit::ModalNode panel = Popup(menu.screens, "OtherClan", "CLAN", {1500, 960});
  ShowOtherClan& other = panel.root.Add<ShowOtherClan>();
  const ClanCard card = AddClanCard(panel, 160, kit::metrics::kTitleSize);
  other.clanIcon = card.emblem;
  other.clanName = card.name;
  other.location = card.location;
  other.description = card.description;
  other.totalClanExp = card.points;
  // The hint is empty: the list gets its content only after a clan has been picked.
  other.grid = HintedList(panel, "Members", "").content;
  // Uses the same row as the player's own clan. This panel loads the template itself, while
  // ClanProfile names the pool.
  other.prefab = Resources::Load<Template>(RowTemplate(kMemberRow));
  other.panel = panel.root;
  // The browse view gets this reference so that a clan picked from its list can be shown here.
  view.otherClan = Ref<ShowOtherClan>(&other);
  panels.other = panel.root;
}

void AddBrowsePanel(MainMenu& menu, SubPanels& panels) {
  kit::ModalNode panel = Popup(menu.screens, "ClanBrowse", "ALL CLANS", {1400, 900});
  ClanView& view = panel.root.Add<ClanView>();
  kit::Node line = kit::Group(panel, "SearchLine", kit::Flow::Row, 16);
  line.Height(88);
  view.clanName = Ref<InputField>(&Field(line, "Name", "Clan name", 20));
  Small(line, "SEARCH", kit::Primary, kSearchIcon, 280).OnClick(view, &ClanView::FindClans);
  kit::IconButton(line, "Refresh", kit::icons::kRefresh, kit::Secondary, 88).OnClick(view, &ClanView::GetViewRandomClans);
  view.grid = HintedList(panel, "Clans", "No clans yet.").content;
  view.prefab = Resources::Load<Template>(kBrowseRow);
  panels.browse = panel.root;
  // Called last because it needs the view, to which it hands the other clan's panel. That panel
  // opens from the browse list and so has to lie over it.
  AddOtherClanPanel(menu, panels, view);
}

/// Opens a sub-panel over the clan screen.
kit::ButtonNode Opens(SceneObject& parent, std::string_view label, char32_t icon, const Ref<SceneObject>& panel,
                      float width) {
  kit::ButtonNode button = Small(parent, label, kit::Secondary, icon, width);
  // The reference is copied into the click at this moment. If the panel has not been built yet,
  // the copy stays empty and the button does nothing, even after the panel is made.
  button.OnClick([panel] {
    if (panel) panel->SetActive(true);
  });
  return button;
}

// ---- Tabs

void AddCreatePage(SceneObject& page, ClanSystemController& controller, const SubPanels& panels) {
  kit::Stack(page, kit::Flow::Row, 32);
  // Left: make a clan, and the invitations.
  kit::Node left = kit::Group(page, "Create", kit::Flow::Column, 16);
  left.Width(560);
  kit::Heading(left, "CREATE A CLAN");
  CreateClan& create = left.object.Add<CreateClan>();
  create.clanName = Ref<InputField>(&Field(left, "Name", "Clan name", 40));
  kit::Node buy = kit::Group(left, "Buy", kit::Flow::Row, 16);
  buy.Height(kit::metrics::kButtonHeight);
  kit::PriceTag(buy, "Price", clan_prices::kCreate, kit::Currency::Gold).Grow();
  Small(buy, "CREATE", kit::Primary, kClanIcon, 280).OnClick(create, &CreateClan::SendCreateClan);
  kit::Heading(left, "INVITATIONS");
  ClanRequest& invitations = left.object.Add<ClanRequest>();
  invitations.grid = HintedList(left, "Invitations", "No clan has invited you yet.").content;
  invitations.prefab = Resources::Load<Template>(kInvitationRow);
  // The controller gets the invitations here and the search below, so it can refresh both when
  // this page is shown.
  controller.clanRequest = Ref<ClanRequest>(&invitations);
  // Right: find a clan to apply to.
  kit::Node right = kit::Group(page, "Find", kit::Flow::Column, 16);
  right.Grow();
  kit::Heading(right, "FIND A CLAN");
  ClanSearch& search = right.object.Add<ClanSearch>();
  kit::Node line = kit::Group(right, "SearchLine", kit::Flow::Row, 16);
  line.Height(88);
  search.clanName = Ref<InputField>(&Field(line, "Name", "Clan name", 20));
  Small(line, "SEARCH", kit::Primary, kSearchIcon, 260).OnClick(search, &ClanSearch::FindClans);
  Opens(line, "ALL", kit::icons::kPublic, panels.browse, 180);
  search.grid = HintedList(right, "Clans", "No clans yet. Create the first!").content;
  search.prefab = Resources::Load<Template>(kSearchRow);
  controller.clanSeacrh = Ref<ClanSearch>(&search);
}

ClanProfile& AddOwnClanPage(MainMenu& menu, SceneObject& page, SubPanels& panels) {
  kit::Stack(page, kit::Flow::Column, 16);
  ClanProfile& profile = page.Add<ClanProfile>();
  // Here the prefabs are pool names and not loaded templates: the rows come from the pools that
  // AddClanMenu makes under the same constants.
  profile.prefab = kMemberRow;
  profile.clanReqPrefab = kApplicantRow;
  // The clan's card and its controls.
  const ClanCard card = AddClanCard(page, 150, kit::metrics::kHeadingSize);
  profile.clanIcon = card.emblem;
  profile.clanName = card.name;
  profile.location = card.location;
  profile.description = card.description;
  profile.totalClanExp = card.points;

  kit::Node controls = kit::Group(page, "Controls", kit::Flow::Row, 12);
  controls.Height(76);
  // Has to come before the button below, whose click copies panels.applicants.
  AddApplicantsPanel(menu, profile, panels);
  kit::ButtonNode applications = Small(controls, "APPLICATIONS", kit::Secondary, kit::icons::kPeople, 330);
  // Does not use Opens, since this click has a second step: after the panel is shown, the profile
  // is asked for the applicants, so the list is up to date each time it opens.
  applications.OnClick([panel = panels.applicants, owner = Ref<ClanProfile>(&profile)] {
    if (panel) panel->SetActive(true);
    if (owner) owner->ShowClanRequest();
  });
  SceneObject& badge = AddRectChild(applications.object, "Count", {52, 52}, {1, 1});
  // Without this the button's own layout would set the badge in line with the icon and caption.
  // Left out of it, the badge stays at the top right corner, where its anchor of {1, 1} puts it.
  badge.GetOrAdd<LayoutElement>().ignoreLayout = true;
  AddImage(badge, Disc(), kit::palette::kDanger);
  profile.applicantCount = Ref<Text>(&AddText(AddStretchedChild(badge, "Value"), "", kit::metrics::kSmallSize,
                                              kit::palette::kText, true, TextAnchor::MiddleCenter, false));
  // Hidden until there is a count to show, so an empty red disc never stands on the button.
  badge.SetActive(false);
  kit::ButtonNode settings = Opens(controls, "SETTINGS", kit::icons::kSettings, panels.settings, 280);
  kit::ButtonNode emblem = Opens(controls, "EMBLEM", kit::icons::kPalette, panels.emblem, 260);
  kit::ButtonNode rename = Opens(controls, "RENAME", kEditIcon, panels.rename, 260);
  // The profile shows or hides these by the player's rank: applications, settings and emblem form
  // one group, renaming another. LEAVE is in neither, so it does not depend on rank.
  profile.midleLeadAccess = {applications.object, settings.object, emblem.object};
  profile.onlyLeaderAccess = {rename.object};
  kit::Spacer(controls).Grow();
  kit::ButtonNode leave = Small(controls, "LEAVE", kit::Danger, kLeaveIcon, 220);
  leave.OnClick(profile, &ClanProfile::LeaveClan);
  // Each control is as wide as its words in the player's language, and all read in one size, as large as the row's
  // room gives them, as in German.
  for (const kit::ButtonNode* control : {&applications, &settings, &emblem, &rename, &leave}) kit::FitWords(*control, 200);
  kit::ShareCaptionSize(controls.object, true);

  // The members beside the chat.
  kit::Node body = kit::Group(page, "Body", kit::Flow::Row, 24);
  body.Grow();
  kit::ListNode members = HintedList(body, "Members", "");
  profile.grid = members.content;
  // A gap of 24 under the body that takes no room while it is inactive. The profile holds it as
  // emptySpace.
  SceneObject& spacer = AddRectChild(page, "Spacer", {10, 24});
  AskSize(spacer, {-1, 24});
  spacer.SetActive(false);
  profile.emptySpace = spacer;

  kit::Node chatColumn = kit::Group(body, "Chat", kit::Flow::Column, 10);
  // The chat has a fixed width, so long messages do not squeeze the member list beside it.
  chatColumn.Width(620);
  ClanChat& chat = chatColumn.object.Add<ClanChat>();
  profile.chat = Ref<ClanChat>(&chat);
  chat.prefab = Resources::Load<Template>(kChatLine);
  SceneObject& pin = AddRectChild(chatColumn, "Pinned");
  AskSize(pin, {-1, 72});
  AddImage(pin, Rounded(12), kit::palette::kAccent.WithAlpha(0.18f));
  AddFlow(pin, kit::Flow::Row, 10, {14, 6, 14, 6});
  kit::Icon(pin, kPinIcon, 36, kit::palette::kAccent).Width(40);
  Literal(pin, "Message", kit::metrics::kSmallSize, kit::palette::kText)
      ->Object()
      .Require<LayoutElement>()
      .flexibleWidth = 1;
  // The pinned line takes no room until something is pinned. The chat receives the whole panel, so
  // the text inside has to be looked up in it; keep the name "Message".
  pin.SetActive(false);
  chat.pinMessage = pin;
  chat.grid = HintedList(chatColumn, "Lines", "").content;
  kit::Node action = kit::Group(chatColumn, "Action", kit::Flow::Row, 10);
  action.Height(80);
  // Send comes first under the action panel: the chat binds it.
  kit::ButtonNode send = kit::IconButton(action, "Send", kSendIcon, kit::Primary, 80);
  // The field accepts no more than the backend keeps, so a player does not lose the end of a
  // message by sending it.
  InputField& input = Field(action, "Message", "Write to your clan", kLongestLine);
  input.Object().Require<LayoutElement>().flexibleWidth = 1;
  send.object.MoveToLastSibling();
  chat.messageInput = Ref<InputField>(&input);
  chat.actionPanel = action.object;
  kit::Node ban = kit::Label(chatColumn, "You cannot write in the chat while you are banned.", kit::metrics::kSmallSize,
                             kit::palette::kDanger);
  // As tall as the action panel, so that the chat can swap the two for a banned player without the
  // lines above moving.
  ban.Height(80);
  ban.object.SetActive(false);
  chat.banPanel = ban.object;
  return profile;
}

void AddRankingsPage(SceneObject& page) {
  kit::Stack(page, kit::Flow::Column, 16);
  kit::Label(page, "Clans rank by the experience and gold their members win this week.", kit::metrics::kSmallSize,
             kit::palette::kTextMuted)
      .Height(40);
  SceneObject& holder = kit::Group(page, "Board", kit::Flow::Free).Grow().object;
  // The board comes as a ready template and is placed in the free holder. If it cannot be loaded,
  // the page still opens with its explanation alone.
  if (Asset<Template> board = Resources::Load<Template>("Prefabs/ClanLeaderboardHolder")) board->Instantiate(holder);
}

void AddGiftPage(SceneObject& page) {
  // This page is only text. The prizes themselves are given out elsewhere, so the words have to be
  // changed together with the rules they describe.
  kit::Stack(page, kit::Flow::Column, 16);
  kit::Icon(page, kit::icons::kGift, 96, kit::palette::kAccent).Height(120);
  kit::Heading(page, "WEEKLY CLAN PRIZES");
  kit::Label(page, "The week ends on Monday at midnight. Every member of the best clans wins a prize once:",
             kit::metrics::kBodySize, kit::palette::kTextMuted)
      .Height(60);
  kit::Label(page, "gold for the first three clans, cash for the clans up to tenth place.", kit::metrics::kBodySize,
             kit::palette::kText)
      .Height(60);
  kit::Label(page, "Experience and gold from every game count for your clan.", kit::metrics::kSmallSize,
             kit::palette::kTextMuted)
      .Height(48);
}

void AddClanMenu(MainMenu& menu) {
  // These pools must bear the names that ClanProfile is given as its prefabs.
  for (const char* pool : {kMemberRow, kApplicantRow, kLeaderboardRow}) menu::AddPool(menu, pool, 8);
  // A scene object apart from the screens, for components that must keep working while their
  // popups are hidden.
  SceneObject& services = menu.scene.Add("ClanServices");
  AddInfoPopup(menu, services);

  // The browse, rename, settings and emblem panels are built before the tabs, because the buttons
  // on the tabs copy these references. The applicants' panel follows within AddOwnClanPage.
  SubPanels panels;
  AddBrowsePanel(menu, panels);
  AddRenamePanel(menu, panels);
  AddSettingsPanel(menu, panels);
  AddEmblemPanel(menu, panels);

  kit::ModalNode screen = kit::Modal(menu.screens, "ClanScreen", "CLAN", {1700, 1000});
  ClanSystemController& controller = screen.root.Add<ClanSystemController>();
  controller.clubBackground = screen.root;
  controller.normalTextColor = kit::palette::kTextMuted;
  controller.selectedTextColor = kit::palette::kAccent;

  // The tabs. The clan's own tab serves both the creation content and the own clan's, of which the player's
  // membership shows one.
  kit::Node bar = kit::Group(screen, "TabBar", kit::Flow::Row, 12);
  bar.Height(72);
  // A free group: the pages are stretched over the same area, one on top of the other, so only one
  // should be active at a time.
  kit::Node pages = kit::Group(screen, "Pages", kit::Flow::Free);
  pages.Grow();
  controller.content = pages.object;
  struct TabPart {
    Ref<Text> caption;
    Ref<SceneObject> mark;
    Ref<SceneObject> page;
  };
  // Makes a tab button, the line that marks it and its page, and returns what the controller needs
  // to switch them. The type goes to ChagePanel on a click.
  const auto tab = [&](const char* caption, const char* name, int type) {
    kit::ButtonNode button = Small(bar, caption, kit::Secondary, 0, 300);
    button.object.SetName(name);
    button.OnClick(controller, &ClanSystemController::ChagePanel, type);
    SceneObject& mark = AddRectChild(button.object, "Selected", {0, 6}, {0.5f, 0});
    // Anchored along the button's bottom edge from left to right. With a size of {0, 6} the mark
    // is as wide as the button, however wide that is, and 6 tall.
    RectOf(mark).SetAnchors({0, 0}, {1, 0});
    // The mark is laid by its anchors; in the button's layout it would take room beside the
    // caption.
    mark.GetOrAdd<LayoutElement>().ignoreLayout = true;
    AddImage(mark, Rounded(3), kit::palette::kAccent);
    mark.SetActive(false);
    SceneObject& page = AddStretchedChild(pages, std::string(name) + "Page");
    // No page is shown yet. The controller picks the first one when the clan screen opens.
    page.SetActive(false);
    return TabPart{button.label, Ref<SceneObject>(&mark), Ref<SceneObject>(&page)};
  };
  // The types are 0, 2 and 3. No tab passes 1, because this one tab stands for two of the
  // controller's panels, create and ownClan.
  const TabPart clan = tab("CLAN", "ClanTab", 0);
  const TabPart rankings = tab("RANKINGS", "RankingsTab", 2);
  const TabPart gift = tab("PRIZES", "GiftTab", 3);
  SceneObject& create = AddStretchedChild(*clan.page, "Create");
  SceneObject& own = AddStretchedChild(*clan.page, "OwnClan");
  create.SetActive(false);
  own.SetActive(false);
  // This entry and the next share caption, mark and page and differ only in the last field, the
  // content inside the page. The other two tabs leave that field empty, as their page is the
  // content.
  controller.panels[ClubPanelSelection::create] = {clan.caption, clan.mark, clan.page, Ref<SceneObject>(&create)};
  controller.panels[ClubPanelSelection::ownClan] = {clan.caption, clan.mark, clan.page, Ref<SceneObject>(&own)};
  controller.panels[ClubPanelSelection::rankings] = {rankings.caption, rankings.mark, rankings.page, {}};
  controller.panels[ClubPanelSelection::gift] = {gift.caption, gift.mark, gift.page, {}};
  AddCreatePage(create, controller, panels);
  controller.clanProfile = Ref<ClanProfile>(&AddOwnClanPage(menu, own, panels));
  AddRankingsPage(*rankings.page);
  AddGiftPage(*gift.page);
  // The order matters twice. The loop below moves each one to the end in turn, so a later one lies
  // over an earlier one: the other clan's panel must follow the browse panel it opens from. The
  // list must also be made after AddOwnClanPage, which sets the applicants' panel.
  controller.closingLayouts = {panels.applicants, panels.settings, panels.rename, panels.emblem, panels.browse,
                               panels.other};

  kit::ModalNode login = Popup(menu.screens, "ClanLoginPanel", "CLAN", {900, 420});
  kit::Label(login, "Clans meet online. Connect to the internet and sign in to see your clan.",
             kit::metrics::kBodySize, kit::palette::kTextMuted)
      .Grow();
  controller.loginPanel = login.root;
  AddRewardPopup(menu);

  // The sub-panels and popups come over the clan screen.
  for (const Ref<SceneObject>& over : controller.closingLayouts) {
    if (over) over->MoveToLastSibling();
  }
  // Found by name, so these must match the names given to Popup; one that is not found is skipped.
  // Moved after the sub-panels, they lie above them, with the reward popup on top of all.
  for (const char* over : {"ClanLoginPanel", "ClanInfoPopup", "ClanRewardPopup"}) {
    if (Ref<SceneObject> object = menu.screens.Find(over)) object->MoveToLastSibling();
  }

  // CLAN is one of the online screen's ways; the clan screen comes over it.
  Ref<SceneObject> modes = menu.screens.Find(kOnlineModesPath);
  // Without the online screen the button goes to the menu's side buttons, so clans can still be
  // reached.
  kit::ButtonNode open = kit::Button(modes ? *modes : menu.sideButtons, "CLAN", kit::Secondary, kClanIcon);
  open.object.SetName("ClanButton");
  menu::OpensScreen(menu, open, screen);
  // A second action on the same click: OpensScreen brings up the screen, and the controller then
  // chooses what it shows. The cross likewise tells the controller that the screen is closing.
  open.OnClick(controller, &ClanSystemController::OpenClanPanel);
  screen.close.OnClick(controller, &ClanSystemController::CloseClanPanel);
}

}  // namespace

// Builds no screen itself: AddClanMenu runs when the main menu is made. Both registrations come
// first so that the emblems and templates can be found by then.
void AddClans() {
  RegisterPictures();
  RegisterRows();
  AddMainMenuFeature("Clans", AddClanMenu);
}

}  // namespace zt
