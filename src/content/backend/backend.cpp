#include "content/backend/backend.h"

#include "content/kit/kit.h"
#include "content/menu/main_menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/emit_queue_manager.h"
#include "game/backend/login_system.h"
#include "game/backend/same_account_detection.h"
#include "game/backend/socket_manager.h"
#include "game/data/player_manager.h"

namespace zt {

namespace {

void BuildSignInPanel(MainMenu& menu, LoginSystem& login) {
  kit::ModalNode panel = kit::Modal(menu.screens, "SignInPanel", "SIGN IN", {1000, 700});
  panel.close.object.SetActive(false);  // Signing in is the way on.
  kit::Label(panel, "Play as a guest, or with an account.");
  kit::Button(panel, "PLAY AS GUEST", kit::Primary).OnClick(login, &LoginSystem::GuestLogin);
  kit::Button(panel, "SIGN IN WITH GOOGLE").OnClick(login, &LoginSystem::GoogleLoginButton);
  kit::Button(panel, "SIGN IN WITH FACEBOOK").OnClick(login, &LoginSystem::FacebookLoginButton);
  kit::Label(panel, "Accounts use a local test identity of this computer.");
  panel.root.SetActive(false);
  login.loginPanel = Ref<SceneObject>(&panel.root);

  kit::ModalNode waiting = kit::Modal(menu.screens, "SignInWaiting", "SIGNING IN", {700, 360});
  waiting.close.object.SetActive(false);
  kit::Label(waiting, "Please wait...");
  waiting.root.SetActive(false);
  login.waitingPanel = Ref<SceneObject>(&waiting.root);

  kit::ModalNode info = kit::Modal(menu.screens, "SignInInfo", "SIGN IN", {800, 400});
  kit::Node text = kit::Label(info, "");
  info.root.SetActive(false);
  login.infoPanel = Ref<SceneObject>(&info.root);
  login.infoText = text.object.Get<Text>();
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

}  // namespace

void AddBackend() {
  PlayerManager::ListenToBackend();
  AddMainMenuFeature("Backend", [](MainMenu& menu) {
    // Kept across scenes; the copy of a later menu load removes itself.
    menu.scene.Add("OVSocketManager").Add<OVSocketManager>();
    AddSameAccountDetection(menu);
    SceneObject& services = menu.scene.Add("BackendServices");
    services.Add<PlayerManager>();
    services.Add<EmitQueueManager>();
    LoginSystem& login = services.Add<LoginSystem>();
    BuildSignInPanel(menu, login);
  });
}

}  // namespace zt
