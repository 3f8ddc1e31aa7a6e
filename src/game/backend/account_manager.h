#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/backend/login_system.h"

namespace zt {

class SceneObject;
class Text;
namespace Orvane {
class DialogBox;
}
enum class SignInProvider;

/// The account panel: attaches a Google or Facebook identity to the signed-in player, detaches it, shows which are
/// attached, and deletes the account. What is attached is read from the sign-in service on every refresh.
class AccountManager : public Component {
 public:
  Ref<SceneObject> waitingPanel;
  Ref<SceneObject> infoPanel;
  Ref<Text> infoText;
  Ref<SceneObject> ApplePanel;
  Ref<SceneObject> GooglePanel;
  Ref<SceneObject> AppleLinkObj, GoogleLinkObj, FacebookLinkObj;
  Ref<SceneObject> AppleUnlinkObj, GoogleUnlinkObj, FacebookUnlinkObj;
  Ref<Orvane::DialogBox> LoginDialog;
  Ref<Orvane::DialogBox> DeleteDialog;

  void LinkGoogleButton() { GoogleLink(); }
  void GoogleLink();
  void UnlinkGoogleButton() { UnlinkGoogle(); }
  void LinkFacebookButton() { FBLinkAccount(); }
  void UnlinkFacebookButton() { UnlinkFacebook(); }
  /// Apple identities are attached by the developer component beside the panel.
  void LinkAppleButton() {}
  void UnlinkAppleButton() {}
  void DeleteAccount();

  void ShowInfo(const std::string& info);
  void AllreadyExistAccount(LoginType type, const std::string& accesstoken);
  void RefreshAccountsUI();

  void LinkInWithGoogle(const std::string& idToken);
  void FBLinkAccount();
  void LinkWithFacebook(const std::string& accessToken);
  void UnlinkGoogle();
  void UnlinkFacebook();
  void DeleteAccountWarming();
  void DeleteAccountConfirm();
  /// Links any provider's credential; the Apple developer component uses it too.
  void Link(SignInProvider provider, const std::string& token, LoginType type);

  void OnWake() override;
  void OnEnable() override;

 private:
  void Unlink(SignInProvider provider);
  void OpenOverlay();
  void CloseOverlay();
  void OnServerDeletion();
};

/// Developer aid beside the account panel: links the Apple identity token of its setting. No token is built in.
class AppleLinkTest : public Component {
 public:
  Ref<AccountManager> accManager;
  Ref<SceneObject> waitingPanel;
  std::string token;

  void TestAppleLogin() { LinkWithApple(token); }
  void LinkWithApple(const std::string& idToken);

  void OnWake() override;
};

}  // namespace zt
