#include "content/backend/backend.h"

#include "content/kit/kit.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "game/backend/account_manager.h"
#include "game/backend/emit_queue_manager.h"
#include "game/backend/login_panel.h"
#include "game/backend/login_system.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/provider_login.h"
#include "game/backend/same_account_detection.h"
#include "game/backend/servis_kontrol.h"
#include "game/backend/socket_manager.h"
#include "game/data/player_manager.h"
#include "game/data/saved_progress_notice.h"
#include "game/ui/widgets/dialog_box.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/ui_animations.h"
#include "platform/ui_effects/ui_gradient.h"

namespace zt {

namespace {

/// A hidden one-line notice: an overlay while a call runs (no close), or a result the player closes.
struct Notice {
  Ref<SceneObject> root;
  Ref<Text> text;
};
Notice AddNotice(MainMenu& menu, std::string name, std::string_view title, std::string_view line, bool closable) {
  kit::ModalNode modal = kit::Modal(menu.screens, std::move(name), title, closable ? Vec2{800, 400} : Vec2{700, 360});
  if (!closable) modal.close.object.SetActive(false);
  kit::Node text = kit::Label(modal, line);
  // A notice that waits for a service shows that the game is still working.
  if (!closable) kit::Icon(modal, kit::icons::kRefresh, 72, kit::palette::kAccent).object.Add<CircleAnimation>();
  modal.root.SetActive(false);
  return {Ref<SceneObject>(&modal.root), text.object.Get<Text>()};
}

void BuildSignInPanel(MainMenu& menu, LoginSystem& login) {
  kit::ModalNode panel = kit::Modal(menu.screens, "SignInPanel", "SIGN IN", {1000, 700});
  panel.close.object.SetActive(false);  // Signing in is the way on.
  kit::Label(panel, "Play as a guest, or with an account.");
  kit::Button(panel, "PLAY AS GUEST", kit::Primary).OnClick(login, &LoginSystem::GuestLogin);
  kit::Button(panel, "SIGN IN WITH GOOGLE").OnClick(login, &LoginSystem::GoogleLoginButton);
  kit::Button(panel, "SIGN IN WITH FACEBOOK").OnClick(login, &LoginSystem::FacebookLoginButton);
  kit::Label(panel, "Accounts use a local test identity of this computer.");
  // A loading background behind the panel, in its own colours.
  SceneObject& background = AddStretchedChild(panel.root, "Background");
  background.MoveToFirstSibling();
  LoginPanelUIManager& looks = background.Add<LoginPanelUIManager>();
  looks.BgImage = background.Add<Image>();
  UiGradient& gradient = background.Add<UiGradient>();
  gradient.kind = UiGradient::Kind::FourColors;
  looks.gradientScript = Ref<UiGradient>(&gradient);
  looks.BackgroundChange();
  panel.root.SetActive(false);
  login.loginPanel = Ref<SceneObject>(&panel.root);

  login.waitingPanel = AddNotice(menu, "SignInWaiting", "SIGNING IN", "Please wait...", false).root;
  const Notice info = AddNotice(menu, "SignInInfo", "SIGN IN", "", true);
  login.infoPanel = info.root;
  login.infoText = info.text;
}

/// Its own canvas, kept with it across scenes, so the notice shows wherever the player is.
void AddSameAccountDetection(MainMenu& menu) {
  if (SameAccountDetection::Instance()) return;
  SceneObject& holder = menu.scene.Add("SameAccountDetection");
  SameAccountDetection& detection = holder.Add<SameAccountDetection>();
  kit::Node canvas = kit::Canvas("SameAccountCanvas", 90);
  canvas.object.SetParent(Ref<SceneObject>(&holder));
  kit::ModalNode popup = kit::Modal(canvas, "SameAccountPopup", "ACCOUNT IN USE", {900, 460});
  popup.close.object.SetActive(false);
  kit::Label(popup, "This account has connected on another device.");
  kit::Button(popup, "MAIN MENU", kit::Primary).OnClick(detection, &SameAccountDetection::ReloadToMenu);
  popup.root.SetActive(false);
  detection.sameAccountPopup = Ref<SceneObject>(&popup.root);
}

/// The popup of a lost network, on a canvas kept with it across scenes.
void AddNetworkLostManager(MainMenu& menu) {
  if (FindComponent<NetworkLostManager>(Inactive::Include)) return;
  SceneObject& holder = menu.scene.Add("NetworkLostManager");
  NetworkLostManager& manager = holder.Add<NetworkLostManager>();
  kit::Node canvas = kit::Canvas("NetworkLostCanvas", 95);
  canvas.object.SetParent(Ref<SceneObject>(&holder));
  kit::ModalNode popup = kit::Modal(canvas, "NoConnectionPopup", "NO CONNECTION", {900, 420});
  kit::Label(popup, "This computer has lost its network. The game goes on offline.");
  popup.root.SetActive(false);
  manager.noConnectionPopup = Ref<SceneObject>(&popup.root);
}

/// While the servers are away, and for a few seconds after the game moved to another of the world's machines, a
/// notice says so at the top of the screen. It has a canvas of its own, kept across scenes above the menu's screens
/// and the rooms' own canvases, so that it shows over whatever the player has open. Below the menu's top bar and in
/// the middle, over the showroom, where the bar's own rows of buttons leave no room for it at any width; over a
/// screen that is open, clear of its panel (`ClearOfScreens`), so that it covers none of the screen's header. It takes
/// no taps, so that whatever lies under it still works.
void AddConnectionNotice(MainMenu& menu) {
  if (FindComponent<ConnectionNotice>(Inactive::Include)) return;
  SceneObject& holder = menu.scene.Add("ConnectionNotice");
  ConnectionNotice& watch = holder.Add<ConnectionNotice>();
  kit::Node canvas = kit::Canvas("ConnectionNoticeCanvas", 85);
  canvas.object.SetParent(Ref<SceneObject>(&holder));
  // The largest screen leaves 40 units above its panel at the design size.
  kit::Node offline = kit::Panel(canvas, "OfflineNotice", kit::Flow::Row, {420, 36});
  RectTransform& place = RectOf(offline.object);
  place.SetAnchors({0.5f, 1}, {0.5f, 1});
  place.SetPivot({0.5f, 1});
  ClearOfScreens& clear = offline.object.Add<ClearOfScreens>();
  // Under the bar in the middle; beside a panel that stands at the right, such as the room's, under the bar between
  // it and the menu's buttons; above a screen's panel at the top edge, over the bar that the screen's backdrop dims.
  const float underBar = -(kit::metrics::kTopBarHeight + 10);
  clear.places = {{0, underBar}, {-330, underBar}, {0, -2}};
  place.SetAnchoredPosition(clear.places.front());
  offline.object.Require<HorizontalLayout>().padding = {18, 18, 2, 2};
  kit::Icon(offline, kit::icons::kCloud, 28, kit::palette::kDanger);
  kit::Label(offline, "OFFLINE - RECONNECTING", kit::metrics::kSmallSize, kit::palette::kDanger).Grow();
  for (const Ref<Widget>& part : offline.object.GetAllInChildren<Widget>()) part->raycastTarget = false;
  watch.notice = Ref<SceneObject>(&offline.object);
  offline.object.SetActive(false);
}

void AddConnectionStatus(MainMenu& menu, SceneObject& services) {
  NetworkConnectionStatus& status = services.Add<NetworkConnectionStatus>();
  status.universalVersion = 0;
  kit::ModalNode noInternet = kit::Modal(menu.screens, "NoInternetPanel", "NO CONNECTION", {900, 420});
  kit::Label(noInternet, "The game's servers cannot be reached now. Try again in a moment.");
  noInternet.root.SetActive(false);
  status.noInternetConPanel = Ref<SceneObject>(&noInternet.root);
  kit::ModalNode update = kit::Modal(menu.screens, "NotUpToDatePanel", "UPDATE NEEDED", {900, 420});
  kit::Label(update, "This version of the game is older than the server's. Update the game to play online.");
  update.root.SetActive(false);
  status.notUpToDatePanel = Ref<SceneObject>(&update.root);
  status.waitingPanel = AddNotice(menu, "ConnectionWaiting", "CHECKING", "Please wait...", false).root;
  AddConnectionNotice(menu);
}

void AddBanNotice(MainMenu& menu, SceneObject& services) {
  BannedPanel& notice = services.Add<BannedPanel>();
  kit::ModalNode panel = kit::Modal(menu.screens, "BannedPanel", "ACCOUNT BANNED", {900, 460});
  panel.close.object.SetActive(false);
  kit::Label(panel, "This account may not play online for now.");
  kit::Node label = kit::Label(panel, "The ban ends on:", kit::metrics::kBodySize, kit::palette::kTextMuted);
  kit::Node end = kit::Value(panel, "BanEnd", "", kit::metrics::kBodySize);
  label.object.SetActive(false);
  end.object.SetActive(false);
  kit::Button(panel, "OK", kit::Primary).OnClick([root = Ref<SceneObject>(&panel.root)] { root->SetActive(false); });
  panel.root.SetActive(false);
  notice.panel = Ref<SceneObject>(&panel.root);
  notice.banTimeLabel = label.object.Get<Text>();
  notice.banTimeTxt = end.object.Get<Text>();
}

void AddSavedProgressNotice(MainMenu& menu, SceneObject& services) {
  const Notice notice = AddNotice(menu, "SavedProgressNotice", "SAVED PROGRESS", SavedProgressNotice::kLost, true);
  SavedProgressNotice& teller = services.Add<SavedProgressNotice>();
  teller.panel = notice.root;
  teller.message = notice.text;
  // The teller changes the English text, which is translated afresh each time the notice opens.
  notice.text->Object().Require<LangText>().checkForCache = false;
}

/// Tapping the player's name opens the account panel: linking, unlinking and deleting the account.
void AddAccountPanel(MainMenu& menu, SceneObject& services) {
  kit::ModalNode panel = kit::Modal(menu.screens, "AccountPanel", "ACCOUNT", {1000, 760});
  AccountManager& accounts = panel.root.Add<AccountManager>();
  kit::Label(panel, "Attach an identity to sign in to this profile again on another start.");
  kit::Node google = kit::Group(panel, "GooglePanel", kit::Flow::Column, 12);
  accounts.GooglePanel = Ref<SceneObject>(&google.object);
  accounts.GoogleLinkObj =
      Ref<SceneObject>(&kit::Button(google, "LINK GOOGLE").OnClick(accounts, &AccountManager::LinkGoogleButton).object);
  accounts.GoogleUnlinkObj = Ref<SceneObject>(
      &kit::Button(google, "UNLINK GOOGLE").OnClick(accounts, &AccountManager::UnlinkGoogleButton).object);
  accounts.FacebookLinkObj = Ref<SceneObject>(
      &kit::Button(panel, "LINK FACEBOOK").OnClick(accounts, &AccountManager::LinkFacebookButton).object);
  accounts.FacebookUnlinkObj = Ref<SceneObject>(
      &kit::Button(panel, "UNLINK FACEBOOK").OnClick(accounts, &AccountManager::UnlinkFacebookButton).object);
  kit::Node apple = kit::Group(panel, "ApplePanel", kit::Flow::Column, 12);
  accounts.ApplePanel = Ref<SceneObject>(&apple.object);
  kit::Label(panel, "Identities are local test identities of this computer.", kit::metrics::kSmallSize,
             kit::palette::kTextMuted);
  // A guest who logs out cannot come back to the profile, so the button asks for a linked identity first.
  kit::ButtonNode logOut = kit::Button(panel, "LOG OUT");
  GuestAccountControl& guestGuard = logOut.object.Add<GuestAccountControl>();
  SceneObject& realLogOut = panel.root.AddChild("LogOutAction");
  Button& logOutAction = realLogOut.Add<Button>();
  logOutAction.onClick.Bind([] {
    if (const Ref<LoginSystem> login = LoginSystem::Instance()) login->Logout();
  });
  logOut.OnClick([guard = Ref<GuestAccountControl>(&guestGuard), action = Ref<Button>(&logOutAction)] {
    if (guard && action) guard->CheckGuestByButton(*action);
  });
  kit::Button(panel, "DELETE ACCOUNT", kit::Danger).OnClick(accounts, &AccountManager::DeleteAccount);
  panel.root.Add<AppleLinkTest>().accManager = Ref<AccountManager>(&accounts);

  accounts.waitingPanel =
      AddNotice(menu, "AccountWaiting", "PLEASE WAIT", "Talking to the sign-in service...", false).root;
  const Notice info = AddNotice(menu, "AccountInfo", "ACCOUNT", "", true);
  accounts.infoPanel = info.root;
  accounts.infoText = info.text;
  kit::ModalNode guest = kit::Modal(menu.screens, "GuestAccountPopup", "GUEST ACCOUNT", {1100, 420});
  kit::Label(guest, "Link Google or Facebook first.");
  kit::Label(guest, "A guest profile is lost after a log-out.");
  guest.root.SetActive(false);
  guestGuard.guestPopup = Ref<SceneObject>(&guest.root);
  for (const char* name : {"AccountDialog", "AccountDeleteDialog"}) {
    kit::DialogNode node = kit::Dialog(menu.screens, name, "", "", "YES", "NO");
    Orvane::DialogBox& dialog = node.object.Add<Orvane::DialogBox>();
    dialog.Yes = node.yes;
    dialog.No = node.no;
    dialog.Title = node.title;
    dialog.Message = node.message;
    node.object.SetActive(false);
    (accounts.LoginDialog ? accounts.DeleteDialog : accounts.LoginDialog) = Ref<Orvane::DialogBox>(&dialog);
  }

  // The player's name is the way in; the panel needs the network.
  SceneObject& profile = *menu.canvas.FindDescendant("Profile");
  kit::ButtonNode open{{profile}, profile.Add<Button>(), {}};
  kit::ButtonNode guarded{{panel.root}, panel.root.Add<Button>(), {}};
  menu::OpensScreen(menu, guarded, panel);
  Ref<NetworkConnectionStatus> status = services.Get<NetworkConnectionStatus>();
  Ref<Button> real(&guarded.button);
  open.OnClick([status, real] {
    if (status && real) status->CheckConnectionByButton(*real);
  });
}

}  // namespace

void AddBackend() {
  PlayerManager::ListenToBackend();
  AddMainMenuFeature("Backend", [](MainMenu& menu) {
    // Kept across scenes; the copy of a later menu load removes itself.
    menu.scene.Add("OVSocketManager").Add<OVSocketManager>();
    AddSameAccountDetection(menu);
    SceneObject& services = menu.scene.Add("BackendServices");
    // The players' colours on the maps and in the room chat, by the name that the player property "ColorInfo" holds.
    services.Add<PlayerManager>().playerColors = {{"0", Color::Hex(0xFFB020)}, {"1", Color::Hex(0x3AA0FF)},
                                                  {"2", Color::Hex(0x46D36B)}, {"3", Color::Hex(0xE5484D)},
                                                  {"4", Color::Hex(0xB05CFF)}, {"5", Color::Hex(0x2ED3C6)},
                                                  {"6", Color::Hex(0xFF6BB5)}, {"7", Color::Hex(0xF4F6FA)},
                                                  {"8", Color::Hex(0xFF7A3A)}, {"9", Color::Hex(0x9BD63A)}};
    services.Add<EmitQueueManager>();
    LoginSystem& login = services.Add<LoginSystem>();
    services.Add<GoogleLoginManager>();
    services.Add<FacebookLoginManager>();
    services.Add<AppleLoginManager>();
    BuildSignInPanel(menu, login);
    if (!ServisKontrol::Instance()) menu.scene.Add("ServisKontrol").Add<ServisKontrol>();
    services.Add<ServisKontrolReferans>().bulutsuzPopup = login.loginPanel;
    AddNetworkLostManager(menu);
    AddConnectionStatus(menu, services);
    AddBanNotice(menu, services);
    AddSavedProgressNotice(menu, services);
    AddAccountPanel(menu, services);
    // The player's name follows the backend's profile.
    if (const Ref<SceneObject> name = menu.canvas.FindDescendant("Username"))
      name->Add<ServisUI>().NickName = name->Get<Text>();
  });
}

}  // namespace zt
