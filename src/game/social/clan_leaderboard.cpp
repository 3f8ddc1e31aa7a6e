/*
 * Shows the weekly clan ranking and the popup for a clan's prize. Each time the board is enabled
 * it fetches the clans, and RowListing fills pooled rows over several frames, numbering them in
 * the order received. The prize popup is separate: Offer keeps the prize in a static slot, so it
 * can arrive before the popup exists and be shown from OnStart.
 */
#include "game/social/clan_leaderboard.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/asset_loader.h"
#include "game/core/object_pooler.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/social/clan_system_controller.h"
#include "game/social/leaderboard_reward_popup.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

std::string PrizeAmount(const std::string& value) {
  // "1500" is formatted as a price, while text that is no integer, such as "abc", comes back
  // unchanged.
  const std::optional<int64_t> number = ParseInt64(value);
  return number ? FormatPrice(*number) : value;
}

// ---- ClanLeaderboardItem

void ClanLeaderboardItem::SetDatas(int place, Asset<Sprite> emblem, const std::vector<float>& color,
                                   const std::string& name, const std::string& experience) {
  if (poss) poss->text = std::to_string(place);
  // Place 2 gives silver and hides the number; place 4 gives a null pointer, so the number shows
  // and the medal is hidden.
  const std::string* medalName = place == 1 ? &gold : place == 2 ? &silver : place == 3 ? &bronze : nullptr;
  if (poss) poss->Object().SetActive(!medalName);
  if (medal) {
    if (medalName) {
      if (Ref<AssetLoader> loader = medal->Object().Get<AssetLoader>()) {
        // Set before the medal is activated below, so that its loader already has the right
        // picture name when it is shown.
        loader->assetInfo = std::make_shared<BaseAssetInfo>(*medalName);
      }
    }
    medal->Object().SetActive(medalName != nullptr);
  }
  if (clanIcon) {
    // A clan without an emblem shows the smaller frame of none; a row that is reused keeps the scale it had.
    if (emblem && emblem->name == "0") clanIcon->Object().SetLocalScale({0.8f, 0.8f, 0.8f});
    clanIcon->sprite = std::move(emblem);
    clanIcon->color = ClanTint(color);
  }
  ShowLiteral(clanName, name);
  if (expCount) expCount->text = experience;
}

// ---- ClanLeaderboardManager

void ClanLeaderboardManager::ClanLeaderboardUpdater() {
  ++fetches;
  // With rows on screen the text stays as it is, and the old rows remain until a new answer
  // replaces them.
  if (status && rows_.empty()) status->text = "Loading…";
  API::EmitGetClanLeaderboard(Request())
      .Then(this,
            [this](const GetClanLeaderboardResponse& reply) {
              if (!reply.Success()) return;
              // Stops a listing still under way, or two of them would add rows to the same panel.
              StopRoutine("RowListing");
              StartRoutine(RowListing(reply.clans), "RowListing");
            })
      .Catch([](const std::exception& error) { Log::Info("The clan leaderboard was not fetched: {}", error.what()); });
}

// Gives the rows back under itemPrefab, the same pool name that RowListing takes them from;
// without a pooler they are destroyed.
void ClanLeaderboardManager::Empty() {
  Ref<ObjectPooler> pooler = ObjectPooler::Instance();
  for (const Ref<SceneObject>& row : rows_) {
    if (!row) continue;
    if (pooler) {
      pooler->RemoveToPool(itemPrefab, *row);
    } else {
      row->Destroy();
    }
  }
  rows_.clear();
}

// Takes the clans by value because the routine goes on after the reply that brought them is gone.
Routine ClanLeaderboardManager::RowListing(std::vector<Clan> clans) {
  Empty();
  if (status) {
    status->text = clans.empty() ? "No clan has points this week yet." : "";
    if (Ref<LangText> lang = status->Object().Get<LangText>()) lang->Test();
    status->Object().SetActive(clans.empty());
  }
  std::vector<std::string> shown;
  for (size_t i = 0; i < clans.size(); ++i) {
    // Waits before rows 0, 2, 4 and so on, so five clans are spread over three frames.
    if (i % 2 == 0) co_await EndOfFrame();
    try {
      const Clan& clan = clans[i];
      Ref<ObjectPooler> pooler = ObjectPooler::Instance();
      Ref<SceneObject> row = pooler ? pooler->Instantiate(itemPrefab, kaydirmaliPanel) : Ref<SceneObject>();
      if (!row) continue;
      row->SetLocalScale({1, 1, 1});
      // Recorded before it is filled, so that Empty also finds a row whose filling threw. The
      // catch below gives up on that row only, and the listing goes on.
      rows_.push_back(row);
      if (Ref<ClanLeaderboardItem> item = row->Get<ClanLeaderboardItem>()) {
        item->SetDatas(static_cast<int>(i) + 1, ClanEmblem(clan.icon), clan.color, clan.clanName,
                       std::to_string(clan.weeklyXp));
      }
      shown.push_back(clan.clanName + " " + std::to_string(clan.weeklyXp));
    } catch (const std::exception& error) {
      Log::Error("A clan row was not built: {}", error.what());
    }
  }
  Log::Info("The clan leaderboard shows: {}", Join(shown, ", "));
}

// ---- ClanLeaderboardRewardPopup

void ClanLeaderboardRewardPopup::Offer(const Gift& prize) {
  // Kept even if the popup exists already; Claim passes this slot on with the prize.
  waiting_ = prize;
  if (Ref<ClanLeaderboardRewardPopup> popup = Instance()) popup->Show(prize);
}

void ClanLeaderboardRewardPopup::OnStart() {
  if (waiting_) Show(*waiting_);
}

void ClanLeaderboardRewardPopup::Show(const Gift& prize) {
  gift = prize;
  // Starts from a blank Hediye, so that an earlier prize of the other kind leaves no amount
  // behind. A Gold prize of "1500" sets only its type and Gold = 1500; a value that does not parse
  // counts as 0.
  hediye = Hediye{};
  const int amount = ParseInt(prize.value).value_or(0);
  if (amountTxt) amountTxt->text = PrizeAmount(prize.value);
  if (cashIcon) cashIcon->Object().SetActive(prize.type == "Money");
  if (goldIcon) goldIcon->Object().SetActive(prize.type == "Gold");
  if (prize.type == "Money") {
    hediye.type = GiftTypee::money;
    hediye.Money = amount;
  } else if (prize.type == "Gold") {
    hediye.type = GiftTypee::gold;
    hediye.Gold = amount;
  }
  Object().SetActive(true);
  if (Object().ChildCount() > 0) {
    if (Ref<LangText> lang = Object().Child(0).GetInChildren<LangText>(Inactive::Include)) {
      lang->SetEnabled(true);
      lang->Test();
    }
  }
  Log::Info("The clan prize waits: {} {}", prize.type, prize.value);
}

void ClanLeaderboardRewardPopup::Claim() {
  ClaimPrize(*this, API::EmitClanClaimReward(Request()), gift, hediye, waiting_, "clan prize");
}

}  // namespace zt
