/*
 * Decides whether online features may be used and shows the player why not. Button checks pass the
 * version gate first, then look at the network and, for server buttons, the socket.
 * `NetworkLostManager` and `ConnectionNotice` poll on each update, one for the device's network
 * and the other for the verified socket, while `ServisUI` follows the profile events. Shared
 * static flags, such as `IsAuthencticated` and `OVSocketManager::verified`, link these parts. The
 * remaining components keep a widget clear of open panels and show a ban with its end date.
 */
#include "game/backend/network_connection_status.h"

#include <algorithm>
#include <cctype>

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/backend_address.h"
#include "game/backend/servis_kontrol.h"
#include "game/backend/socket_manager.h"
#include "game/core/game_event.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/ui/widgets/shown.h"
#include "platform/device/device.h"

namespace zt {

namespace {


// Drops the scheme, then cuts at the first colon or slash: "localhost:1111/path" leaves
// "localhost". The host must match a name in full.
bool IsLoopbackUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  const std::string rest = scheme == std::string::npos ? url : url.substr(scheme + 3);
  const std::string host = rest.substr(0, rest.find_first_of(":/"));
  return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

}  // namespace

// Joins the digits without the dots, so "1.2.3" becomes 123. Other characters, an empty text or
// more than nine digits give 0; the limit of nine keeps `std::stoi` within an int.
int NetworkConnectionStatus::VersionNumber(const std::string& version) {
  std::string digits;
  for (const char c : version) {
    if (c != '.') digits += c;
  }
  if (digits.empty() || digits.size() > 9 || !std::ranges::all_of(digits, [](char c) { return std::isdigit(c); })) {
    return 0;
  }
  return std::stoi(digits);
}

void NetworkConnectionStatus::ApplyServerVersion(const std::string& currentVersion) {
  // A server version that cannot be read becomes 0, which no game version is below, so the gate
  // then lets everyone through.
  if (const Ref<NetworkConnectionStatus> status = Instance()) status->universalVersion = VersionNumber(currentVersion);
}

bool NetworkConnectionStatus::PassesVersionGate() {
  // An equal version passes. The button checks ask this before the network, so an outdated game
  // gets the update panel rather than the one about the connection.
  if (VersionNumber(Application::Version()) >= universalVersion) return true;
  Show(notUpToDatePanel, true);
  Show(onlineRoomsPanel, false);
  return false;
}

void NetworkConnectionStatus::Refuse() {
  Show(onlineRoomsPanel, false);
  Show(noInternetConPanel, true);
}

void NetworkConnectionStatus::CheckConnectionByButton(Button& butt) {
  if (!PassesVersionGate()) return;
  if (NetworkLostManager::internetConnection()) {
    butt.Click();
    return;
  }
  Refuse();
}

void NetworkConnectionStatus::CheckConnectionServerByButton(Button& butt) {
  if (!PassesVersionGate()) return;
  // A network alone is not enough here: the socket must have connected too.
  if (NetworkLostManager::internetConnection() && OVSocketManager::alreadyConnected) {
    butt.Click();
    return;
  }
  Refuse();
}

// Resolves with the login flag and the backend's reachability, also when the backend answers
// without success; only a request that fails outright rejects. The waiting panel is hidden on both
// paths, and is skipped when no component was found at the start.
Promise<NetworkStat> NetworkConnectionStatus::CheckIsNetworkAvailable() {
  const Ref<NetworkConnectionStatus> status = Instance();
  if (status) Show(status->waitingPanel, true);
  Promise<NetworkStat> result;
  API::EmitCheckConnectivity()
      .Then([result, status](const Response& answer) {
        wwwAvailable = answer.Success();
        if (wwwAvailable) {
          Log::Info("<color=blue>NETWORK AVAILABLE</color>");
        } else {
          Log::Info("<color=red>NO INTERNET</color>");
        }
        if (status) Show(status->waitingPanel, false);
        result.Resolve(NetworkStat(IsAuthencticated, wwwAvailable));
      })
      .Catch([result, status](const std::exception_ptr& failure) {
        if (status) Show(status->waitingPanel, false);
        Log::Error("connection rejected network connection status cs 68");
        result.Reject(failure);
      });
  return result;
}

void NetworkConnectionStatus::OpenClose(bool open) { Show(noInternetConPanel, open); }

bool NetworkLostManager::internetConnection() {
  if (Device::InternetReachability() != Device::Reachability::NotReachable) return true;
  // A backend on this machine needs no network.
  return BackendAddress::Current().IsSet() && IsLoopbackUrl(BackendAddress::Current().backendUrl);
}

void NetworkLostManager::PrintState() {
  Log::Error("Internet connection : {}", internetConnection() ? "True" : "False");
}

void NetworkLostManager::OnWake() { Object().KeepAcrossScenes(); }

void NetworkLostManager::OnUpdate() {
  if (!internetConnection()) {
    // Counts updates, not seconds. The counter goes to 0 and then straight to 1, so while the
    // network is away the popup is shown again every 11 updates, even if it was closed in between.
    if (counter > 10) {
      Show(noConnectionPopup, true);
      counter = 0;
    }
    ++counter;
  } else if (noConnectionPopup && noConnectionPopup->ActiveSelf()) {
    noConnectionPopup->SetActive(false);
    counter = 0;
  }
}

void ServisUI::OnWake() {
  PlayerManager::UserDataReceiveFailed.Add(this, &ServisUI::CikisYapildi);
  PlayerManager::UserDataReceived.Add(this, &ServisUI::GirisYapildi);
  // A new player has no profile on the backend yet: the name they were given shows at once.
  ServisKontrol::SignIn.Add(this, [this] {
    if (NickName) NickName->text = Database::Instance().Username();
  });
}

void ServisUI::OnDestroy() {
  PlayerManager::UserDataReceiveFailed.Remove(this, &ServisUI::CikisYapildi);
  PlayerManager::UserDataReceived.Remove(this, &ServisUI::GirisYapildi);
}

// The login flag and the popups are handled before the label is looked for, so a missing label
// delays only the name, the online button and the stored preference.
void ServisUI::GirisYapildi() {
  NetworkConnectionStatus::IsAuthencticated = true;
  CloseLoginPopUps();
  if (!NickName) NickName = Object().Get<Text>();
  if (!NickName) {
    // The label arrives with the menu's profile area; try again shortly.
    Log::Error("[SERVISUI] the name label is missing");
    // Repeats the whole method, which asks again every 3 seconds until the label is found.
    CallAfter("SignedIn", 3, [this] {
      GirisYapildi();
      Log::Info("<color=green>GİRİŞ YAPILDI! Nickname objesi null ama </color>");
    });
    return;
  }
  Log::Info("<color=green>GİRİŞ YAPILDI!</color>");
  NickName->text = Database::Instance().Username();
  if (onlineButton) onlineButton->interactable = true;
  Prefs::SetString("Username", Database::Instance().Username());
}

void ServisUI::CikisYapildi() {
  Log::Info("<color=red>ÇIKIŞ YAPILDI!</color>");
  if (NickName) NickName->text.clear();  // A label that is not there yet is skipped.
  if (onDisconnected) onDisconnected->Raise();
  NetworkConnectionStatus::IsAuthencticated = false;
}

void ServisUI::CloseLoginPopUps() {
  for (const Ref<SceneObject>& popup : loginPopUps) Show(popup, false);
}

void ServisUI::GirisYap() {}

void ConnectionNotice::OnWake() { Object().KeepAcrossScenes(); }

void ConnectionNotice::OnUpdate() {
  // Stays true after the first verification and so selects the longer-term `grace` over
  // `firstConnect` below.
  if (OVSocketManager::verified) everVerified_ = true;
  // A player who is not signed in has nothing to lose, so the count stays at 0.
  const bool lost = ServisKontrol::SignedInAnyNetwork() && !OVSocketManager::verified;
  lostFor_ = lost ? lostFor_ + Clock::RealDeltaTime() : 0;
  // A move to another machine may take less than the grace: the player is told of it at once all the same.
  if (BackendAddress::Moves() != movesSeen_) {
    movesSeen_ = BackendAddress::Moves();
    movedLeft_ = movedFor;
  }
  // While the connection is lost the hold does not run down and is at least half a second: 0.2
  // rises to 0.5, and the notice goes 0.5 seconds after the return. Otherwise it falls to 0 and
  // stops there.
  movedLeft_ = lost ? std::max(movedLeft_, 0.5f) : std::max(0.0f, movedLeft_ - Clock::RealDeltaTime());
  // Before the first move the hold is cleared, which leaves the two waiting times in charge;
  // without this line any short loss would show the notice at once.
  if (BackendAddress::Moves() == 0) movedLeft_ = 0;
  const bool shown = lostFor_ > (everVerified_ ? grace : firstConnect) || movedLeft_ > 0;
  // Acts on a change only, so the log gets one line per switch instead of one per update.
  if (notice && notice->ActiveSelf() != shown) {
    notice->SetActive(shown);
    Log::Info("The menu tells that the servers are {}", shown ? "away" : "back");
  }
}

namespace {

// The comparisons are strict, so boxes that just touch do not overlap: one from 0 to 10 and one
// from 10 to 20 are apart.
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace

// Tries the places in order on every update, so the widget returns to an earlier place once the
// panel over it closes. If none is free, it stays at the last one.
void ClearOfScreens::OnUpdate() {
  if (places.empty()) return;
  // The screens that open over others (a dimmed layer with its panel) are where a player reads and taps.
  std::vector<ScreenBox> panels;
  for (const Ref<CanvasGroup>& layer : FindComponents<CanvasGroup>()) {
    Ref<SceneObject> panel = layer->Object().Find("Panel");
    if (panel && panel->ActiveInHierarchy()) panels.push_back(BoxOf(*panel));
  }
  RectTransform& place = RectOf(Object());
  for (const Vec2& position : places) {
    // The widget has to be moved before it is measured, since `BoxOf` reads the box at its present
    // position.
    place.SetAnchoredPosition(position);
    const ScreenBox box = BoxOf(Object());
    if (std::none_of(panels.begin(), panels.end(), [&](const ScreenBox& panel) { return Overlap(box, panel); })) return;
  }
}

// Inactive objects are searched too, so a hidden panel can still be found and opened.
Ref<BannedPanel> BannedPanel::Instance() { return FindComponent<BannedPanel>(Inactive::Include); }

void BannedPanel::OnStart() {
  if (Database::Instance().BanType() == 1) Show(panel, true);
}

void BannedPanel::SetBanEndDate(DateTime value) {
  // The ban type must be in the database before the date is given; otherwise the date is dropped.
  if (Database::Instance().BanType() != 1) return;
  // Takes `value` as UTC and adds the machine's present offset: with a local clock two hours
  // ahead, 12:00 is shown as 14:00.
  const DateTime local = value + (Clock::LocalNow() - Clock::UtcNow());
  if (banTimeTxt) {
    banTimeTxt->text = local.Format("yyyy-MM-dd HH:mm");
    banTimeTxt->Object().SetActive(true);
  }
  if (panel && !panel->ActiveSelf()) panel->SetActive(true);
  if (banTimeLabel) banTimeLabel->Object().SetActive(true);
}

}  // namespace zt
