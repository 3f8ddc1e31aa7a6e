#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "platform/promise.h"

namespace zt {

struct DateTime;

class Button;
class GameEvent;
class SceneObject;
class Text;

/// The outcome of a connectivity check.
struct NetworkStat {
  bool isLoginned = false;
  bool isNetworked = false;
  NetworkStat() = default;
  NetworkStat(bool loginned, bool networked) : isLoginned(loginned), isNetworked(networked) {}
};

/// Whether the player is signed in and the backend can be reached, and the guard of the buttons that need either:
/// an app older than the server's current version is sent to the update panel, no network to the no-internet panel.
class NetworkConnectionStatus : public SingletonBehaviour<NetworkConnectionStatus> {
 public:
  Ref<SceneObject> noInternetConPanel;
  Ref<SceneObject> waitingPanel;
  Ref<SceneObject> notUpToDatePanel;
  Ref<SceneObject> onlineRoomsPanel;
  /// The lowest app version number allowed online; the backend's "current_version" replaces it.
  int universalVersion = 0;

  static inline bool wwwAvailable = false;
  static inline bool IsAuthencticated = false;

  /// "1.0.52" gives 1052; text that does not read gives 0.
  static int VersionNumber(const std::string& version);
  /// Sets `universalVersion` from the server's information (0 when it does not read).
  static void ApplyServerVersion(const std::string& currentVersion);

  /// Bound in place of a button's own actions: they run only when the network is there.
  void CheckConnectionByButton(Button& butt);
  /// The same for a button that needs the backend's user data.
  void CheckConnectionServerByButton(Button& butt);
  static Promise<NetworkStat> CheckIsNetworkAvailable();
  void OpenClose(bool open);

 private:
  bool PassesVersionGate();
  void Refuse();
};

/// Watches the machine's network every frame and shows the no-connection popup while it is lost. Kept across scenes.
class NetworkLostManager : public Component {
 public:
  Ref<SceneObject> noConnectionPopup;
  int counter = 0;

  /// The machine has a network, or the backend runs on this machine.
  static bool internetConnection();
  void PrintState();

  void OnWake() override;
  void OnUpdate() override;
};

/// The signed-in indicator of the menu: the player's name once the profile has been loaded, the online button, and
/// the sign-in prompts closed; all cleared again when loading fails.
class ServisUI : public Component {
 public:
  Ref<Text> NickName;
  Ref<Button> onlineButton;
  std::vector<Ref<SceneObject>> loginPopUps;
  Asset<GameEvent> onDisconnected;

  void GirisYapildi();
  void CikisYapildi();
  void CloseLoginPopUps();
  void GirisYap();

  void OnWake() override;
  void OnDestroy() override;
};

/// Says so while a signed-in player's backend connection is down (after a short grace), and hides once it is
/// verified again. The game stays playable meanwhile. Kept across scenes, so that a player in a room is told too.
class ConnectionNotice : public Component {
 public:
  Ref<SceneObject> notice;
  float grace = 2;          ///< Seconds of a lost connection before the notice shows.
  float firstConnect = 15;  ///< Seconds a signed-in player may wait for the first connection.
  /// Seconds the notice shows at least, at once, when the game moved to another machine of the servers.
  float movedFor = 4;

  void OnWake() override;
  void OnUpdate() override;

 private:
  float lostFor_ = 0;
  bool everVerified_ = false;
  int movesSeen_ = 0;
  float movedLeft_ = 0;  ///< Seconds that the notice of a move still shows.
};

/// Keeps a notice that shows over every screen clear of the panels of the screens that are open: while it shows, it
/// stands at the first of its places where none covers it, or at the last when none is free.
class ClearOfScreens : public Component {
 public:
  /// Anchored positions of the notice's place, in order of preference.
  std::vector<Vec2> places;

  void OnUpdate() override;
};

/// The ban notice of the menu: shown for ban type 1, with the ban's end in local time.
class BannedPanel : public Component {
 public:
  Ref<SceneObject> panel;
  Ref<Text> banTimeTxt;
  Ref<Text> banTimeLabel;

  static Ref<BannedPanel> Instance();
  /// The end of the ban in UTC.
  void SetBanEndDate(DateTime value);

  void OnStart() override;
};

}  // namespace zt
