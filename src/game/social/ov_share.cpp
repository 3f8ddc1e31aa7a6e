/*
 * Runs the invite screen and its reward tiers, and pays the reward for a vote. Opening the screen
 * reads the tier list, then builds a row per gift, and a row works out from the profile and the
 * count of invited friends whether it can be claimed. Codes go through the backend: one request
 * fetches the player's own code, which is then shown, captured and shared, and another sends a
 * friend's code and pays gold on success. Payouts change the profile first and save it after.
 */
#include "game/social/ov_share.h"

#include <filesystem>

#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/social_records.h"
#include "game/backend/socket_manager.h"
#include "game/core/json_utils.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_manager.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/relay_client.h"
#include "game/ui/widgets/price_text.h"
#include "game/ui/widgets/ui_animations.h"
#include "platform/device/device.h"

namespace zt {

namespace {

/// A tier list of the server's information dictionary: the shown one or the granted one.
std::optional<std::vector<Hediye>> TierList(const char* key) {
  // Callers must be ready for two failures: a missing key gives nullopt, while text that does not
  // parse may throw, which is why both callers read the list inside a try block.
  const ExternalDatabase::Infos infos = ExternalDatabase::Instance().infosFromServer();
  const auto found = infos.find(key);
  if (found == infos.end()) return std::nullopt;
  return Utils::FromJson<std::vector<Hediye>>(found->second);
}

bool Claimed(int index) {
  const std::vector<int> redeemed = Database::Instance().RedeemedGifts();
  return std::ranges::find(redeemed, index) != redeemed.end();
}

}  // namespace

// ---- InviteGiftObject

void InviteGiftObject::Initialize() {
  // Tier indexes start at 0, so with 2 friends index 1 is open (1 < 2) and index 2 is still shut.
  _redeemed = Claimed(index);
  _surpassedThisGiftIdx = index < ExternalDatabase::Instance().inviteCompleteFriendCount();
  _canRedeem = _surpassedThisGiftIdx && !_redeemed;
  UpdateGUI();
  if (redeemButton) {
    redeemButton->interactable = _canRedeem;
    // Initialize can run again on the same row, and a second registration would run Claim twice
    // for one press.
    if (_canRedeem && !redeemButton->onClick.Has(this, &InviteGiftObject::Claim)) {
      redeemButton->onClick.Add(this, &InviteGiftObject::Claim);
    }
  }
}

void InviteGiftObject::UpdateGUI() {
  if (tickImage) tickImage->Object().SetActive(_redeemed);
  const bool amount = gift.type == GiftTypee::money || gift.type == GiftTypee::gold;
  if (amountTxt) amountTxt->Object().SetActive(amount);
  // With no amount beside it, the picture moves to its parent's origin.
  if (giftImage && !amount) giftImage->Object().SetLocalPosition({0, 0, 0});
  if (amountTxt && gift.type == GiftTypee::money) {
    amountTxt->text = FormatPrice(gift.Money);
    amountTxt->color = cashColor;
    if (giftImage) giftImage->sprite = cashSprite;
  } else if (amountTxt && gift.type == GiftTypee::gold) {
    amountTxt->text = FormatPrice(gift.Gold);
    amountTxt->color = goldColor;
    if (giftImage) giftImage->sprite = goldSprite;
  }
  if (giftImage) {
    const auto part = [&](const char* name) {
      giftImage->sprite = ResourceHandler::Get<Sprite>(RT::InAppSpr, name);
      giftImage->Object().SetLocalScale({0.15f, 0.15f, 0.15f});
    };
    switch (gift.type) {
      case GiftTypee::car:
        giftImage->Object().SetLocalScale({0.5f, 0.5f, 0});
        giftImage->sprite = ResourceHandler::Get<Sprite>(RT::CarSpr, gift.CarId);
        break;
      case GiftTypee::grip:
        part("p3");
        break;
      case GiftTypee::power:
        part("p1");
        break;
      case GiftTypee::brake:
        part("p2");
        break;
      case GiftTypee::allFourParts:
        part("p5");
        break;
      case GiftTypee::nitro:
        part("p4");
        break;
      default:
        break;
    }
  }
  // This comes after the amount's colour is set, since that assignment would overwrite the alpha.
  // A shut tier keeps the background and picture colours it already had.
  if (_surpassedThisGiftIdx) {
    if (bg) bg->color = colors::kWhite;
    if (giftImage) giftImage->color = colors::kWhite;
    if (amountTxt) amountTxt->color.a = 1;
  }
}

void InviteGiftObject::Claim() {
  try {
    // The gift paid is the entry at this index in the granted list, not the one shown, so the two
    // lists must keep the same order. `at` throws when the granted list is too short, and `gift`
    // then stays as it was.
    const std::optional<std::vector<Hediye>> granted = TierList("invite_rewards");
    if (!granted) throw std::runtime_error("no granted tier list");
    gift = granted->at(static_cast<size_t>(index));
  } catch (const std::exception& error) {
    Log::Error("The tier's granted gift was not read: {}", error.what());
  }
  if (redeemButton) redeemButton->interactable = false;
  // The profile and the friend count are read afresh, because `_canRedeem` dates from the last
  // Initialize.
  if (Claimed(index) || index >= ExternalDatabase::Instance().inviteCompleteFriendCount()) return;
  gift.Give();
  Database& profile = Database::Instance();
  std::vector<int> redeemed = profile.RedeemedGifts();
  // The index is recorded before the save, so that the gift and its claimed mark are stored
  // together; Initialize then reads the mark back and shows the tick.
  redeemed.push_back(index);
  profile.SetRedeemedGifts(redeemed);
  profile.Save(true);
  PlayerManager::SaveUserData();
  Log::Info("Invite tier {} was claimed", index);
  Initialize();
}

void InviteGiftObject::OnDisable() {
  if (giftImage) giftImage->sprite = {};
  for (const Ref<Image>& image : _fourObjs) {
    if (image) image->sprite = {};
  }
}

// ---- OVShare

std::string OVShare::ShareText(const std::string& code, const std::string& storeLink) {
  return "Enter your friends code, join the game and enjoy the Zentaro experience with your friend!\nReferance ID: " +
         code + "\nStore Link: " + storeLink;
}

// The order matters: UpdateInviteGUI reads the list itself only when `gifts` is empty, so without
// UpdateGifts first it would build the rows from the previous opening's list.
void OVShare::OnEnable() {
  UpdateGifts();
  OnPanelOpen();
  UpdateInviteGUI();
}

void OVShare::UpdateGifts() {
  try {
    // A missing list is no error here and simply gives no tiers, unlike in Claim.
    gifts = TierList("invite_rewards_with_nitro").value_or(std::vector<Hediye>{});
  } catch (const std::exception& error) {
    // Without the server's list the screen shows no tiers.
    gifts.clear();
    Log::Error("The invite tiers do not read: {}", error.what());
  }
}

void OVShare::UpdateInviteGUI() {
  if (!giftGrid) return;
  for (int i = 0; i < giftGrid->ChildCount(); ++i) giftGrid->Child(i).Destroy();
  if (gifts.empty()) UpdateGifts();
  const Asset<Template> tier = Resources::Load<Template>(ResourceHandler::PathOf(RT::UIPrefabs, kGiftTemplate));
  if (!tier) return;
  for (size_t i = 0; i < gifts.size(); ++i) {
    SceneObject& made = tier->Instantiate(*giftGrid);
    made.SetLocalScale({1, 1, 1});
    made.SetName("Tier" + std::to_string(i));
    if (Ref<InviteGiftObject> item = made.Get<InviteGiftObject>()) {
      // Initialize reads `index` and `gift`, so both are set before it runs.
      item->index = static_cast<int>(i);
      item->gift = gifts[i];
      item->Initialize();
    }
  }
}

void OVShare::OnPanelOpen() {
  if (enterFriendsIDPanel) enterFriendsIDPanel->SetActive(!Database::Instance().IsInvitedByFriend());
}

void OVShare::SendClaimInviteFromFriend() {
  if (Database::Instance().IsInvitedByFriend()) return;
  const std::string typed = input ? input->GetText() : std::string();
  // The length is counted without surrounding spaces: "ab1 " counts 3 and is refused here, "ab12"
  // counts 4 and is sent.
  if (Trim(typed).size() <= 3) return ResultTextControl();
  if (waiting) waiting->SetActive(true);
  // The answer may come after the screen is gone, so the callbacks hold a Ref and test it before
  // touching a widget.
  const Ref<OVShare> self(this);
  API::EmitSendInvite(SendInvIdRequest(typed))
      .Then([self](const Response& answer) {
        if (!self) return;
        if (answer.Success()) {
          Database& profile = Database::Instance();
          profile.SetIsInvitedByFriend(true);
          profile.SetGold(profile.Gold() + self->rewardGold);
          if (self->enterFriendsIDPanel) self->enterFriendsIDPanel->SetActive(false);
          profile.Save(true);
          PlayerManager::SaveUserData();
          Log::Info("The friend's invite code was taken");
        } else {
          self->ResultTextControl();
        }
        if (self->waiting) self->waiting->SetActive(false);
      })
      .Catch([self](const std::exception& error) {
        Log::Error("The invite code was not sent: {}", error.what());
        if (self && self->waiting) self->waiting->SetActive(false);
      });
}

void OVShare::ResultTextControl() {
  if (!wrongIdText) return;
  // DisableResultText switches off the text component but not its object, so the component has to
  // be enabled here too.
  wrongIdText->SetEnabled(true);
  wrongIdText->Object().SetActive(true);
  if (Ref<TextFadeAnim> fade = wrongIdText->Object().Get<TextFadeAnim>()) fade->OnClick_Fade(false);
  CallAfter("DisableResultText", 2, [this] { DisableResultText(); });
}

void OVShare::DisableResultText() {
  if (wrongIdText) wrongIdText->SetEnabled(false);
}

void OVShare::SendInvite() { CheckFromServer(); }

void OVShare::CheckFromServer() {
  if (waiting) waiting->SetActive(true);
  const Ref<OVShare> self(this);
  API::EmitCheckInvite(Request())
      .Then([self](const CheckInvIdResponse& answer) {
        if (!self) return;
        if (answer.Success()) {
          Log::Info("{} geldi.", answer.inviteCode);
          self->StartRoutine(self->TakeScreenshotAndShare(answer.inviteCode), "Share");
        }
        if (self->waiting) self->waiting->SetActive(false);
      })
      .Catch([self](const std::exception& error) {
        Log::Error("The invite code was not fetched: {}", error.what());
        if (self && self->waiting) self->waiting->SetActive(false);
      });
}

Routine OVShare::TakeScreenshotAndShare(std::string code) {
  Log::Info("Invite code: {}", code);
  if (inviteIdText) inviteIdText->text = code;
  if (idPanel) idPanel->SetActive(true);
  // The picture must contain the code, so the routine fills and opens the panel first and then
  // waits for the end of the frame before capturing.
  co_await EndOfFrame();
  // This machine has no share sheet: the picture goes to the cache folder and the text to the clipboard.
  const std::filesystem::path cache = std::filesystem::path(Application::DataFolder()) / "cache";
  // With an error code passed in, a folder that cannot be made does not throw: the picture is
  // skipped and the text is still shared.
  std::error_code failed;
  std::filesystem::create_directories(cache, failed);
  if (Asset<Texture> screen = Graphics::CaptureScreen(); screen && !failed) {
    if (!screen->Pixels().SavePng((cache / "shared img.png").string()))
      Log::Warning("The shared picture was not written");
  }
  Device::Share("FRIEND INVITE\n" + ShareText(code, storeLink));
}

void OVShare::OpenFriendsPanel() {
  if (!OVSocketManager::Connected()) {
    if (loginPanel) loginPanel->SetActive(true);
    return;
  }
  if (FriendsPanel) {
    FriendsPanel->MoveToLastSibling();
    FriendsPanel->SetActive(true);
  }
  openedFriends_ = true;
  RelayClient::Connect(std::string(AuthenticationRelay::VERSION));
}

void OVShare::CloseFriendsPanel() {
  // The friends panel is also the online screen's own: closed from there, its connection belongs to whatever the
  // player does next, such as a party's search.
  if (!openedFriends_) return;
  openedFriends_ = false;
  // The flag is cleared before this, so a second close does not schedule another disconnect.
  CallAfter("DisconnectFromRelay", 3, [this] { DisconnectFromRelay(); });
}

void OVShare::DisconnectFromRelay() {
  // Tested when the delay ends, not when the panel closes: by then the player may have left the
  // menu or entered a room, and the connection must stay.
  if (Scenes::Active().Name() == "0-ASIL MENU" && !RelayClient::InRoom()) RelayClient::Client().Disconnect();
}

// ---- WarningGift

void WarningGift::Gift() {
  Database& profile = Database::Instance();
  const Database::Strings claimed = profile.SocialRewards();
  // The entry "vote" in the profile marks the reward as taken, so later calls return here without
  // paying.
  if (std::ranges::find(claimed, "vote") != claimed.end()) return;
  profile.AddToSocialRewards("vote");
  profile.SetCash(profile.Cash() + GiftPrice);
  profile.Save(true);
}

}  // namespace zt
