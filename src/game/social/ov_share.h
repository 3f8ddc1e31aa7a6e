#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/progression/hediye.h"

namespace zt {

class Button;
class Image;
class InputField;
class Routine;
struct Sprite;
class Text;

/// One reward tier of the invite screen: tier i opens once i + 1 invited friends have entered the player's code, and
/// is claimed once.
class InviteGiftObject : public Component {
 public:
  Ref<Image> bg;
  Ref<Button> redeemButton;
  Ref<Text> amountTxt;
  Color cashColor = colors::kWhite;
  Color goldColor = colors::kWhite;
  Ref<Image> giftImage;
  Ref<Image> tickImage;
  Asset<Sprite> goldSprite;
  Asset<Sprite> cashSprite;
  std::vector<Ref<Image>> _fourObjs;
  Hediye gift;
  int index = 0;
  bool _redeemed = false;
  bool _surpassedThisGiftIdx = false;
  bool _canRedeem = false;

  void Initialize();
  void UpdateGUI();
  void UpdateGiftInfos() { Initialize(); }
  void Claim();

 protected:
  void OnDisable() override;
};

/// The invite screen: the player's own code to share, the entry of a friend's code (once in a player's life, paid
/// with `rewardGold`), the reward tiers of the friends who came, and the way to the friends panel.
class OVShare : public Component {
 public:
  static constexpr const char* kGiftTemplate = "InviteGift";

  Ref<Text> inviteIdText;
  Ref<Text> wrongIdText;
  Ref<SceneObject> waiting;
  Ref<SceneObject> idPanel;
  Ref<SceneObject> enterFriendsIDPanel;
  Ref<SceneObject> loginPanel;
  Ref<SceneObject> FriendsPanel;
  Ref<SceneObject> giftGrid;
  Ref<InputField> input;
  std::vector<Hediye> gifts;
  int rewardGold = 40;
  std::string storeLink = "https://zentaro.invalid/get";

  void OnPanelOpen();
  void UpdateGifts();
  void UpdateInviteGUI();
  void SendInvite();
  void SendClaimInviteFromFriend();
  void OpenFriendsPanel();
  void CloseFriendsPanel();
  void CheckFromServer();
  void ResultTextControl();
  void DisableResultText();
  void DisconnectFromRelay();

  /// The text that goes with the shared picture.
  static std::string ShareText(const std::string& code, const std::string& storeLink);

 protected:
  void OnEnable() override;

 private:
  Routine TakeScreenshotAndShare(std::string code);
  bool openedFriends_ = false;  ///< This screen opened the friends panel, and so connected to the relay.
};

/// The one-time reward for voting for the game.
class WarningGift : public Component {
 public:
  int GiftPrice = 500;  ///< Cash.

  void Gift();
};

}  // namespace zt
