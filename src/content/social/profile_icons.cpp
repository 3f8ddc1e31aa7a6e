/*
 * Paints the avatar, badge and lock pictures, registers them under resource paths, and builds the
 * menu's icon shop around one ProfileIconManager. Registration comes first, because the builders
 * load the pictures and the entry template by path. Each builder creates its objects, stores
 * references to them in the manager and binds the buttons to its methods. The preview's buy button
 * calls AreUSure, the BUY answer of the dialog calls the manager's BuyButton, and iconBought
 * brings up the banner. The top bar's icon is added last, since it looks up the manager that the
 * shop created.
 */
#include "content/social/profile_icons.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/garage/garage.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/base/color.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/asset_loader.h"
#include "game/core/resource_handler.h"
#include "game/garage/generate_cost_of_item.h"
#include "game/social/friend_panel.h"
#include "game/social/profile_icon_manager.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/popups.h"

namespace zt {

namespace {

using namespace kit::parts;

// An object without a LangText is left as it is, so this can be called on any text object.
void Untranslated(SceneObject& object) {
  if (Ref<LangText> lang = object.Get<LangText>()) lang->ignore = true;
}

constexpr int kAvatars = 54;    ///< Icon ids 0 to 53, pictures "1" to "54".
constexpr int kShopIcons = 26;  ///< The shop sells ids 0 to 25.
// Side of a square entry. The grid uses it for its cells too, so an entry and its cell stay the
// same size.
constexpr float kEntry = 150;
constexpr float kMarkerOutset = 6;  ///< How far the chosen icon's marker stands out of its entry.
constexpr const char* kLockPath = "Sprites/ProfileIconLock";

/// The figures of the avatars, one per id in turn.
constexpr char32_t kFigures[] = {0xE7FD, 0xE87C, 0xE91D, 0xE531, 0xE559, 0xE838, 0xEA0B, 0xE87D, 0xE80E,
                                 0xE539, 0xEA23, 0xE558, 0xE52F, 0xE405, 0xE310, 0xE7E9, 0xE566, 0xE0F0};

/// Avatar `id`: a disc in a hue of its own over a soft gradient, a white figure, and a ring whose style changes
/// every eighteen ids, so that no two avatars look alike.
Asset<Sprite> AvatarPicture(int id, std::string name) {
  // The painter function captures the id by value, so it does not depend on the caller's variables
  // when it runs.
  return Sprite::Painted(
      128, 128,
      [id](Painter& painter) {
        const Vec2 c{64, 64};
        // Each id moves the hue on by 137.508 degrees, which keeps neighbouring ids far apart in
        // colour: id 0 gets 18, id 1 gets 155.5, and id 20 gets 2768.16, which wraps to 248.16.
        const float hue = std::fmod(static_cast<float>(id) * 137.508f + 18.0f, 360.0f);
        // Integer division by the 18 figures: ids 0 to 17 get style 0, 18 to 35 style 1, and 36 to
        // 53 style 2. Id 20 thus has style 1 and the figure at index 2. Adding or removing a
        // figure shifts these bounds and changes the look of existing ids.
        const int style = (id / static_cast<int>(std::size(kFigures))) % 3;
        const Color light = Color::FromHsv({hue, style == 1 ? 0.45f : 0.6f, 0.95f});
        const Color dark = Color::FromHsv({std::fmod(hue + 24.0f, 360.0f), 0.8f, style == 2 ? 0.38f : 0.55f});
        painter.Circle(c, 60).Fill(Brush::Linear({0, 0}, {0, 128}, light, dark));
        // Style 0 gets neither of these two rings, just the thin dark edge that every avatar has.
        if (style == 1) painter.Circle(c, 52).Stroke(Color{1, 1, 1, 0.55f}, 4);
        if (style == 2) painter.Circle(c, 56).Stroke(Color::FromHsv({hue, 0.35f, 1}), 6, {14, 8});
        painter.Circle(c, 60).Stroke(Color{0, 0, 0, 0.25f}, 3);
        const char32_t figure = kFigures[id % std::size(kFigures)];
        // The same figure in faint black, moved by 2 units, is the shadow. It has to be painted
        // before the white figure, which would otherwise be darkened by it.
        painter.Icon(figure, c + Vec2{0, 2}, 70).Fill(Color{0, 0, 0, 0.22f});
        painter.Icon(figure, c, 70).Fill(Color{1, 1, 1, 0.96f});
      },
      std::move(name));
}

/// A price badge's currency: a coin for gold, a note for cash.
Asset<Sprite> BadgePicture(bool gold, std::string name) {
  return Sprite::Painted(
      64, 64,
      [gold](Painter& painter) {
        const Color color = gold ? kit::palette::kGold : kit::palette::kCash;
        // The rim is the badge's own colour at 0.6 of its brightness, so it follows a change of
        // the palette.
        painter.Circle({32, 32}, 28).FillOutlined(color, color.Scaled(0.6f), 4);
        painter.Icon(gold ? kit::icons::kGold : kit::icons::kCash, {32, 32}, 38).Fill(Color{0.08f, 0.08f, 0.1f, 0.9f});
      },
      std::move(name));
}

/// The lock of an icon not owned yet.
Asset<Sprite> LockPicture() {
  return Sprite::Painted(
      48, 48,
      [](Painter& painter) {
        painter.Icon(kit::icons::kLock, {24, 24}, 40).Fill(kit::palette::kTextMuted);
      },
      "lock");
}

// Has to run before anything loads these paths: the entry template loads the lock, and the buy
// button and the dialog load the two currency pictures.
void RegisterPictures() {
  std::vector<std::string> avatars, shop;
  // The two folders count differently: avatar names start at 1, shop names at 0. The loaders undo
  // this, so avatar "7" shows id 6 while shop picture "7" shows id 7, and avatar "1" and shop
  // picture "0" are the same drawing.
  for (int i = 1; i <= kAvatars; ++i) avatars.push_back(std::to_string(i));
  for (int i = 0; i < kShopIcons; ++i) shop.push_back(std::to_string(i));
  Resources::RegisterFolder<Sprite>("Sprites/AvatarSprites", avatars,
                                    [](const std::string& name) { return AvatarPicture(std::stoi(name) - 1, name); });
  // The name goes to std::stoi, which throws on text that does not start with a number, so the
  // names listed for both folders must stay numeric.
  Resources::RegisterFolder<Sprite>(kProfileIconShopFolder, shop,
                                    [](const std::string& name) { return AvatarPicture(std::stoi(name), name); });
  Resources::Register<Sprite>("Sprites/InApp/cashicon", [] { return BadgePicture(false, "cashicon"); });
  Resources::Register<Sprite>("Sprites/InApp/goldicon", [] { return BadgePicture(true, "goldicon"); });
  Resources::Register<Sprite>(kLockPath, LockPicture);
}

// A picture that keeps its proportions and does not take the pointer, so that clicks reach the
// button behind it. The sprite may be left out when it is to be set later, as for the dialog's
// icon and the entry's picture.
Image& PlainImage(SceneObject& object, Asset<Sprite> sprite = {}) {
  Image& image = AddImage(object, std::move(sprite), colors::kWhite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

/// One icon of the shop. Its first child is the selection marker; "cerceve", "icon", "cashGoldIcon" and "closed"
/// are found by name.
void BuildIconEntry(SceneObject& root) {
  RectOf(root).SetSizeDelta({kEntry, kEntry});
  // This is the one image of the entry that takes the pointer; the images and the text above it
  // have raycastTarget off. Without it the button would have nothing to be hit on.
  AddImage(root, Rounded(22), colors::kWhite).raycastTarget = true;
  Button& button = root.Add<Button>();
  StyleStates(button);
  // Negative insets make the marker larger than its parent: 6 units on each side of a 150 unit
  // entry give 162. Since it is found as the first child, nothing may be added to the root before
  // it.
  SceneObject& marker =
      AddStretchedChild(root, "Selected", {-kMarkerOutset, -kMarkerOutset, -kMarkerOutset, -kMarkerOutset});
  AddImage(marker, RoundedOutline(26, 6), kit::palette::kAccent).raycastTarget = false;
  marker.SetActive(false);
  SceneObject& back = AddStretchedChild(root, "Back", {6, 6, 6, 6});
  AddImage(back, Rounded(18), kit::palette::kPanelSolid).raycastTarget = false;
  SceneObject& frame = AddStretchedChild(root, "cerceve", {4, 4, 4, 4});
  AddImage(frame, RoundedOutline(20, 4), kit::palette::kText).raycastTarget = false;
  // The Image component is switched off, not the object, so the frame is shown by enabling the
  // component; activating the object would change nothing.
  frame.Get<Image>()->SetEnabled(false);
  PlainImage(AddStretchedChild(root, "icon", {18, 18, 18, 30}));
  SceneObject& badge = AddRectChild(root, "cashGoldIcon", {40, 40}, {0, 0});
  RectOf(badge).SetAnchoredPosition({10, 8});
  PlainImage(badge);
  AssetLoader& loader = badge.Add<AssetLoader>();
  loader.assetType = RT::InAppSpr;
  // The amount is a child of the badge, so hiding the badge hides the price as well. With its
  // pivot on the left edge and an offset of 44, it starts 4 units past the 40 unit wide badge.
  SceneObject& amount = AddRectChild(badge, "Amount", {100, 40}, {0, 0.5f});
  RectOf(amount).SetPivot({0, 0.5f});
  RectOf(amount).SetAnchoredPosition({44, 0});
  AddText(amount, "", kit::metrics::kSmallSize, kit::palette::kText, true, TextAnchor::MiddleLeft, false)
      .raycastTarget = false;
  Untranslated(amount);
  SceneObject& lock = AddRectChild(root, "closed", {36, 36}, {1, 1});
  RectOf(lock).SetAnchoredPosition({-10, -10});
  PlainImage(lock, Resources::Load<Sprite>(kLockPath));
}

/// A titled grid of icon entries, which grows with them.
SceneObject& IconGrid(SceneObject& list, std::string name, std::string_view title) {
  kit::Label(list, title, kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(40);
  // The height of one entry is just the starting value; the ContentSizeFitter below sets it from
  // the rows. Seven icons in six columns make two rows: 2 * 150 + 18 of spacing + 2 * 8 of padding
  // = 334.
  SceneObject& grid = AddRectChild(list, std::move(name), {0, kEntry});
  GridLayout& layout = grid.Add<GridLayout>();
  layout.cellSize = {kEntry, kEntry};
  layout.spacing = {18, 18};
  // Room for the chosen icon's marker, which stands out of its entry, inside the list's clipped view.
  layout.padding = {kMarkerOutset + 2, kMarkerOutset + 2, kMarkerOutset + 2, kMarkerOutset + 2};
  layout.constraint = GridConstraint::FixedColumnCount;
  // Six columns need 6 * 150 + 5 * 18 + 2 * 8 = 1006 units of width. A larger entry or another
  // column has to be checked against the room beside the 440 unit preview.
  layout.constraintCount = 6;
  grid.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  return grid;
}

// The object's name is set apart from the caption, so the caption can change without affecting a
// lookup by name.
kit::ButtonNode ActionButton(SceneObject& parent, const char* name, std::string_view label, kit::Style style,
                             char32_t icon = 0) {
  kit::ButtonNode button = kit::Button(parent, label, style, icon);
  button.object.SetName(name);
  button.Height(kit::metrics::kButtonHeight);
  return button;
}

/// The buy button: its caption, the currency's picture and the price.
kit::ButtonNode BuyButton(SceneObject& parent, ProfileIconManager& manager) {
  // Also fills the manager's goldImage, cashImage and priceText, so the manager needs no lookup to
  // show a price.
  kit::ButtonNode buy = ActionButton(parent, "Buy", "BUY", kit::Primary, kit::icons::kCart);
  kit::Node price = kit::Group(buy, "Price", kit::Flow::Row, 6);
  // Takes the price row out of the button's own layout, so that it can be placed by hand at the
  // right edge, 16 units in, instead of being lined up with the caption.
  price.object.GetOrAdd<LayoutElement>().ignoreLayout = true;
  price.Size({180, 56}).Place({1, 0.5f}, {-16, 0});
  price.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleRight;
  // Both currency pictures are created and both start active; the manager holds a reference to
  // each. One picture with the amount takes 40 + 6 + 100 = 146 of the row's 180 units, while both
  // would take 192.
  for (const bool gold : {false, true}) {
    SceneObject& coin = AddRectChild(price, gold ? "Gold" : "Cash", {40, 40});
    AskSize(coin, {40, 40});
    PlainImage(coin, Resources::Load<Sprite>(gold ? "Sprites/InApp/goldicon" : "Sprites/InApp/cashicon"));
    (gold ? manager.goldImage : manager.cashImage) = coin;
  }
  Ref<Text> amount =
      Literal(price, "Amount", kit::metrics::kBodySize, kit::palette::kAccentText, TextAnchor::MiddleRight);
  AskSize(amount->Object(), {100, 56});
  manager.priceText = amount;
  return buy;
}

// Builds the confirmation and stores it in the manager's DialogBox. NO just hides it; BUY hands
// over to the manager and does not close the dialog here.
void AddIconDialog(MainMenu& menu, ProfileIconManager& manager) {
  kit::ModalNode dialog = kit::Modal(menu.screens, "ProfileIconDialog", "BUY THIS ICON?", {760, 620});
  ProfilleDialogBox& box = dialog.root.Add<ProfilleDialogBox>();
  manager.DialogBox = box;
  SceneObject& picture = AddRectChild(dialog, "Icon", {200, 200});
  AskSize(picture, {-1, 200});
  box.profileIcon = PlainImage(picture);
  kit::Node price = kit::Group(dialog, "Price", kit::Flow::Row, 10);
  price.Height(64);
  price.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleCenter;
  SceneObject& coin = AddRectChild(price, "Currency", {48, 48});
  AskSize(coin, {48, 48});
  box.priceIcon = PlainImage(coin);
  // Unlike the buy button, the dialog has a single currency image, so it keeps both sprites at
  // hand to put into it.
  box.cashIcon = Resources::Load<Sprite>("Sprites/InApp/cashicon");
  box.goldIcon = Resources::Load<Sprite>("Sprites/InApp/goldicon");
  box.priceText = Literal(price, "Amount", kit::metrics::kHeadingSize, kit::palette::kText);
  AskSize(box.priceText->Object(), {200, 64});
  kit::Spacer(dialog).Grow();
  kit::Node answers = kit::Group(dialog, "Answers", kit::Flow::Row, 20);
  answers.Height(kit::metrics::kButtonHeight);
  // The click handler outlives this function, so it captures its own Ref to the root and not the
  // local dialog node.
  Ref<SceneObject> root = dialog.root;
  kit::ButtonNode no = ActionButton(answers, "No", "NO", kit::Secondary);
  no.Grow();
  no.OnClick([root] { root->SetActive(false); });
  kit::ButtonNode yes = ActionButton(answers, "Yes", "BUY", kit::Primary, kit::icons::kCart);
  yes.Grow();
  yes.OnClick(manager, &ProfileIconManager::BuyButton);
  dialog.root.SetActive(false);
}

// Builds a hidden notice whose OK button hides it again, and returns its root so that the caller
// can show it.
Ref<SceneObject> AddShortNotice(MainMenu& menu, std::string name, std::string_view title, std::string_view text) {
  kit::ModalNode notice = kit::Modal(menu.screens, std::move(name), title, {820, 400});
  kit::Label(notice, text, kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
  Ref<SceneObject> root = notice.root;
  kit::Button(notice, "OK", kit::Primary).OnClick([root] { root->SetActive(false); });
  notice.root.SetActive(false);
  return root;
}

/// The icon shop: the preview with its action on the left, the free and the priced icons on the right.
void AddIconShop(MainMenu& menu) {
  kit::ModalNode shop = kit::Modal(menu.screens, kProfileIconShopName, "PROFILE ICONS", {1640, 980});
  // On an object that is there from the start, so that its first frame draws the top bar's icon.
  ProfileIconManager& manager = menu.scene.Add("ProfileIconServices").Add<ProfileIconManager>();
  // Shop pictures are named by icon id from 0, so a path is this folder plus the id, with no shift
  // by one as in the avatar folder.
  manager.iconPath = kProfileIconShopFolder;
  manager.iconPrefab = Resources::Load<Template>(kProfileIconEntry);
  manager.ownedColor = Color::Hex(0xFFFFFF, 0.16f);
  manager.notOwnedColor = Color::Hex(0xFFFFFF, 0.06f);
  manager.goldColor = kit::palette::kAccentText;
  manager.cashColor = kit::palette::kAccentText;
  kit::Node body = kit::Group(shop, "Body", kit::Flow::Row, 32);
  body.Grow();

  kit::Node side = kit::Panel(body, "Preview", kit::Flow::Column, {440, -1});
  side.Width(440);
  SceneObject& picture = AddRectChild(side, "Icon", {240, 240});
  AskSize(picture, {-1, 240});
  manager.topPanelIcon = PlainImage(picture);
  manager.topPanelText =
      Literal(side, "Username", kit::metrics::kHeadingSize, kit::palette::kText, TextAnchor::MiddleCenter);
  AskSize(manager.topPanelText->Object(), {-1, 64});
  kit::Spacer(side).Grow();
  // This call is to the builder function above, not to the manager's method of the same name. The
  // click goes to AreUSure, and the purchase itself is bound to the dialog's BUY.
  kit::ButtonNode buy = BuyButton(side, manager);
  buy.OnClick(manager, &ProfileIconManager::AreUSure);
  manager.buyButton = buy.object;
  kit::ButtonNode select = ActionButton(side, "Select", "SELECT", kit::Primary, kit::icons::kCheck);
  select.OnClick(manager, &ProfileIconManager::SelectButton);
  manager.selectButton = select.object;
  kit::ButtonNode selected = ActionButton(side, "SelectedButton", "SELECTED", kit::Secondary, kit::icons::kCheck);
  // This button and the club one below show a state rather than an action: they cannot be pressed
  // and have no click handler.
  selected.button.interactable = false;
  manager.selectedButton = selected.object;
  kit::ButtonNode club = ActionButton(side, "ClubOnly", "CLUB MEMBERS ONLY", kit::Secondary, kit::icons::kLock);
  club.button.interactable = false;
  manager.ztClubButton = club.object;
  // The list copies the four references, so it must be filled after they are set; an earlier copy
  // would hold empty ones, and the loop below would fail to hide the buttons.
  manager.buttons = {manager.buyButton, manager.selectButton, manager.selectedButton, manager.ztClubButton};
  for (const Ref<SceneObject>& button : manager.buttons) button->SetActive(false);

  // Free flow lets the list and the waiting label share the same area instead of being stacked one
  // after the other.
  kit::Node lists = kit::Group(body, "Lists", kit::Flow::Free);
  lists.Grow();
  kit::ListNode list = kit::ScrollList(lists, "Icons");
  // Anchors at opposite corners with a zero size delta make the list fill its parent at whatever
  // size that has.
  RectOf(list.object).SetAnchors({0, 0}, {1, 1});
  RectOf(list.object).SetSizeDelta({0, 0});
  manager.DefaultIconsParentUI = IconGrid(list.content, "FreeIcons", "FREE");
  manager.iconParentUI = IconGrid(list.content, "ShopIcons", "SHOP");
  manager.changeProfilePanel = list.object;
  kit::Node waiting = kit::Label(lists, "Please wait...", kit::metrics::kBodySize, kit::palette::kTextMuted);
  waiting.Place({0.5f, 0.5f});
  manager.waitingPanel = waiting.object;
  waiting.object.SetActive(false);

  manager.notEnoughMoneyPanel =
      AddShortNotice(menu, "ProfileIconNoMoney", "NOT ENOUGH MONEY", "You do not have enough to buy this icon.");
  AddIconDialog(menu, manager);
  // After a purchase: what it took, for a few seconds over the shop.
  kit::Node banner = kit::Panel(shop.root, "IconPurchaseBanner", kit::Flow::Column, {700, 200});
  banner.Place({0.5f, 0}, {0, 60});
  banner.object.Require<Image>().color = kit::palette::kPanelSolid;
  kit::Label(banner, "NEW PROFILE ICON!", kit::metrics::kHeadingSize, kit::palette::kAccent).Grow();
  GenerateCostOfItem& spent = AddCostLabel(banner);
  banner.object.Add<CloseUltraPopup>();
  banner.object.SetActive(false);
  // The banner is moved to the front and its cost label updated before it is activated, so it does
  // not appear with the cost of an earlier purchase. The banner is a child of the shop's root and
  // is therefore hidden along with it.
  manager.iconBought.Bind(spent, [banner = Ref<SceneObject>(&banner.object), &spent] {
    if (banner) banner->MoveToLastSibling();
    spent.SHowWithCostForProfileIcon();
    if (banner) banner->SetActive(true);
  });
  shop.root.SetActive(false);
}

/// The player's icon in the top bar, in place of the plain figure.
void AddTopPanelIcon(MainMenu& menu) {
  Ref<SceneObject> profile = menu.canvas.FindDescendant("Profile");
  Ref<ProfileIconManager> manager = FindComponent<ProfileIconManager>(Inactive::Include);
  // Without the bar's Profile object, a manager or a child to replace, the top bar stays as it
  // was.
  if (!profile || !manager || profile->ChildCount() == 0) return;
  // The plain figure is hidden, not removed, and the new icon takes its place as first child.
  // Child(0) is the avatar from then on, so running this twice on one bar would hide it.
  profile->Child(0).SetActive(false);
  SceneObject& avatar = AddRectChild(*profile, "ProfileIcon", {64, 64});
  AskSize(avatar, {64, 64});
  avatar.MoveToFirstSibling();
  manager->topPanelIconImage = PlainImage(avatar, ProfileIcon("0"));
}

}  // namespace

// Returns an empty Ref if the menu with its screens or the manager is not there, so callers must
// check the result. The order matters: the shop is put in front, activated, and then loaded, anew
// on each opening.
Ref<ProfileIconManager> OpenProfileIconShop() {
  Ref<ProfileIconManager> manager = ProfileIconManager::Instance();
  // The shop is closed, so it is looked for among the screens rather than among the active objects.
  const Ref<SceneObject> screens = FindObject("/MenuCanvas/Screens");
  const Ref<SceneObject> shop = screens ? screens->Find(kProfileIconShopName) : Ref<SceneObject>();
  if (!manager || !shop) return {};
  shop->MoveToLastSibling();
  shop->SetActive(true);
  manager->Load();
  return manager;
}

void AddProfileIcons() {
  RegisterPictures();
  Resources::RegisterTemplate(kProfileIconEntry, BuildIconEntry);
  // The manager is created in AddIconShop and looked up in AddTopPanelIcon; in the reverse order
  // the top bar would keep its plain figure.
  AddMainMenuFeature("ProfileIcons", [](MainMenu& menu) {
    AddIconShop(menu);
    AddTopPanelIcon(menu);
  });
}

}  // namespace zt
