/*
 * Shows a won leaderboard prize and pays it once the backend accepts the claim. Offer keeps the
 * prize in a static slot, so one that comes before the popup exists is shown later by OnStart.
 * Show fills the widgets from the prize, and Claim hands the request and the stored prize to
 * ClaimPrize, which empties the slot on success.
 */
#include "game/social/leaderboard_reward_popup.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/language_handler.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

void LeaderboardRewardPopup::Offer(const Gift& prize) {
  waiting_ = prize;
  if (Ref<LeaderboardRewardPopup> popup = Instance()) popup->Show(prize);
}

void LeaderboardRewardPopup::OnStart() {
  if (waiting_) Show(*waiting_);
}

void LeaderboardRewardPopup::OnDisable() {
  if (carIcon) carIcon->sprite = {};
}

void LeaderboardRewardPopup::Show(const Gift& prize) {
  gift = prize;
  hediye = prize.ToHediye();
  if (titleTxt) {
    titleTxt->text = ReplaceAll(LanguageHandler::GetString("You were #{0} on leaderboard! You win this:"), "{0}",
                                std::to_string(prize.ranking));
  }
  if (amountTxt) {
    amountTxt->richText = false;
    // A value that reads as an integer is shown grouped with dots; other text is shown as it came.
    // For a car the value names the picture, so the amount is hidden.
    const std::optional<int64_t> amount = ParseInt64(prize.value);
    amountTxt->text = amount ? FormatGrouped(static_cast<double>(*amount), '.', 1) : prize.value;
    amountTxt->Object().SetActive(prize.type != "Car");
  }
  if (cashIcon) cashIcon->Object().SetActive(prize.type == "Money");
  if (goldIcon) goldIcon->Object().SetActive(prize.type == "Gold");
  if (carIcon) {
    carIcon->Object().SetActive(prize.type == "Car");
    if (prize.type == "Car") {
      // A car whose picture cannot be loaded must not keep the prize from opening, so a failed
      // lookup leaves the icon empty.
      try {
        carIcon->sprite = ResourceHandler::Get<Sprite>(RT::CarSpr, prize.value);
      } catch (const std::exception&) {
        carIcon->sprite = {};
      }
    }
  }
  Object().MoveToLastSibling();
  Object().SetActive(true);
  if (Object().ChildCount() > 0) {
    if (Ref<LangText> lang = Object().Child(0).GetInChildren<LangText>(Inactive::Include)) lang->SetEnabled(true);
  }
  Log::Info("The weekly prize waits: #{} {} {}", prize.ranking, prize.type, prize.value);
}

void ClaimPrize(Component& popup, const Promise<Response>& claim, const Gift& gift, const Hediye& prize,
                std::optional<Gift>& waiting, std::string_view name) {
  // `name` is just a view, so both callbacks hold their own copy for the log, as the answer may
  // come after this call has returned.
  claim
      .Then(Ref<const Tracked>(&popup),
            [&popup, &gift, &prize, &waiting, label = std::string(name)](const Response& answer) {
              if (!answer.Success()) return;
              // A car goes into the owned cars, which the garage's lists read each time they open.
              prize.Give();
              // Without this, the next popup's OnStart would find the paid prize in the slot and
              // show it again.
              waiting.reset();
              Database::Instance().Save(true);
              PlayerManager::SaveUserData();
              Log::Info("The {} was claimed: {} {}", label, gift.type, gift.value);
              popup.Object().SetActive(false);
            })
      .Catch([label = std::string(name)](const std::exception& error) {
        Log::Info("The {} was not claimed: {}", label, error.what());
      });
}

void LeaderboardRewardPopup::Claim() {
  ClaimPrize(*this, API::EmitClaimReward(Request()), gift, hediye, waiting_, "weekly prize");
}

}  // namespace zt
