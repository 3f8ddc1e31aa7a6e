/*
 * Draws one gift cell of the pass and grants the gift when it is claimed. `PassGift` derives its
 * look from the pass level, the gold pass and the redeemed ids held by `PassBaseInfos`; a click
 * goes to `PassGiftManager::ClaimGift`, which grants by gift kind, records the claim in the season
 * record and in the profile, and reports it to the backend. The cell then saves the profile and
 * redraws itself. A season record must be in place first, because level, ids and season name are
 * read from it.
 */
#include "game/progression/pass/pass_gift.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/core/language_handler.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_store_manager.h"
#include "game/progression/cash_gold_slider.h"
#include "game/progression/dq_manager.h"
#include "game/progression/gifts/workshop_item_gifter.h"
#include "game/progression/pass/pass_base_infos.h"
#include "game/ui/menu/menu_showcase.h"

namespace zt {

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& id) {
  return std::ranges::find(list, id) != list.end();
}

}  // namespace

// The cell

int PassGift::BackgroundIndex(int number) {
  // The backgrounds repeat every four cells: numbers 1, 2, 3, 4 give 0, 1, 2, 3, and 5 gives 0
  // again. Number 30 would give 1 by that rule (30 % 4 = 2) and is set to 3 instead.
  if (number == 30) return 3;
  const int rest = number % 4;
  return rest >= 1 && rest <= 3 ? rest - 1 : 3;
}

bool PassGift::Reached(int passLevel, int number, bool isGold, bool exclusive) {
  // A gift is reached at its own level, so level 5 opens number 5 but not 6. On the gold track the
  // level alone is not enough; the gold pass is needed as well.
  return passLevel >= number && (!isGold || exclusive);
}

void PassGift::SetDatas(const PassGiftBaseInfo& info, bool isGold) {
  // Stored first, because `GoldGiftUI`, `RefreshGiftState` and the click handlers work from these
  // two members and not from the arguments.
  giftInfos = info;
  isGoldPassGift = isGold;
  if (no) no->text = (info.no <= 9 ? "0" : "") + std::to_string(info.no);
  if (title) title->text = LanguageHandler::GetString(info.title);
  if (giftImage) {
    giftImage->sprite = ResourceHandler::Get<Sprite>(info.assetType, info.imageSprite);
    if (const Ref<PassBaseInfos> pass = PassBaseInfos::Instance()) {
      // A kind without a layout entry keeps the size and position the picture already has.
      if (const auto layout = pass->giftPosSize.find(info.GiftType); layout != pass->giftPosSize.end()) {
        if (const Ref<RectTransform> rect = giftImage->Get<RectTransform>()) {
          rect->SetSize(layout->second.size);
          rect->SetAnchoredPosition({layout->second.pos.x, layout->second.pos.y});
        }
      }
    }
  }
  const bool amount = info.GiftType == PassGiftType::gold || info.GiftType == PassGiftType::cash;
  if (goldcashCount) {
    goldcashCount->text = amount ? FormatGrouped(info.goldcashCount) : "";
    goldcashCount->Object().SetActive(amount);
  }
  if (info.GiftType == PassGiftType::horn && giftImage) {
    Ref<Button> preview = giftImage->Get<Button>();
    if (!preview) preview = giftImage->Object().Add<Button>();
    // A cell can be filled more than once; removing its handler first keeps one click from playing
    // the horn twice. The handler reads `giftInfos` at the click, so it plays the horn the cell
    // holds by then.
    preview->onClick.RemoveAll(this);
    preview->onClick.Add(this, [this] {
      if (const Ref<PassGiftManager> manager = PassGiftManager::Instance()) manager->PlayHorn(giftInfos.giftName);
    });
  }
  if (isGold) {
    GoldGiftUI();
  } else if (giftBg) {
    giftBg->Object().SetActive(false);
  }
  RefreshGiftState();
}

void PassGift::GoldGiftUI() {
  const Ref<PassBaseInfos> pass = PassBaseInfos::Instance();
  if (!giftBg || !pass) return;
  const size_t index = static_cast<size_t>(BackgroundIndex(giftInfos.no));
  giftBg->Object().SetActive(true);
  if (index < pass->goldpassBg.size()) giftBg->sprite = pass->goldpassBg[index];
  if (index < pass->goldpassBgSize.size()) {
    if (const Ref<RectTransform> rect = giftBg->Get<RectTransform>()) {
      const Vec2 insets = pass->goldpassBgSize[index];
      // Insets of (8, 12) put the left edge 8 inside its anchor and the right edge 12 inside,
      // hence the minus sign for the right. The vertical offsets are kept.
      rect->SetOffsetMin({insets.x, rect->OffsetMin().y});
      rect->SetOffsetMax({-insets.y, rect->OffsetMax().y});
    }
  }
}

void PassGift::RefreshGiftState() {
  const Ref<PassBaseInfos> pass = PassBaseInfos::Instance();
  if (!pass) return;
  if (giftInfos.GiftType == PassGiftType::horn && giftImage) giftImage->Object().MoveToLastSibling();
  const PlayerZTPassInfos& player = pass->playerInfos();
  if (Reached(pass->level, giftInfos.no, isGoldPassGift, player.isExclusive)) {
    const auto& redeemed = isGoldPassGift ? player.redeemedGoldGifts : player.redeemedNormalGifts;
    ClaimedReachedGift(Holds(redeemed, giftInfos.giftId), true);
  } else {
    // An unreached gift is passed on as unclaimed without a look at the redeemed ids, so it shows
    // dimmed and without a tick.
    ClaimedReachedGift(false, false);
  }
}

void PassGift::SetOpacity(float alpha) {
  if (giftImage) giftImage->color.a = alpha;
  if (goldcashCount) goldcashCount->color.a = alpha;
}

// Three states result: claimed shows the tick at 0.9 opacity, claimable shows the marker and the
// button at full opacity, and unreached shows neither at 0.5.
void PassGift::ClaimedReachedGift(bool claimed, bool reached) {
  const bool claimable = reached && !claimed;
  SetOpacity(claimed ? 0.9f : reached ? 1.0f : 0.5f);
  if (giftClaimedCheck) giftClaimedCheck->Object().SetActive(claimed && reached);
  if (unclaimed) unclaimed->Object().SetActive(claimable);
  if (!claimButton) return;
  claimButton->Object().SetActive(claimable);
  claimButton->interactable = claimable;
  // `claimBound_` mirrors whether the click handler is attached. This runs on every refresh, and
  // without the flag repeated refreshes would stack handlers, so one click would call `ClaimGift`
  // several times.
  if (claimable && !claimBound_) {
    claimButton->onClick.Add(this, &PassGift::ClaimGift);
    claimButton->Object().MoveToLastSibling();
    claimBound_ = true;
  } else if (!claimable && claimBound_) {
    claimButton->onClick.RemoveAll(this);
    claimBound_ = false;
  }
}

void PassGift::ResetGift() {
  if (giftImage) {
    giftImage->sprite = {};
    giftImage->Object().SetName("Pass_GiftImage");
    giftImage->Object().MoveToLastSibling();
  }
  if (title) title->text = "";
  if (giftClaimedCheck) giftClaimedCheck->Object().SetActive(false);
  if (unclaimed) unclaimed->Object().SetActive(false);
  SetOpacity(0.5f);
  if (claimButton) {
    claimButton->Object().SetActive(false);
    claimButton->interactable = false;
    claimButton->onClick.RemoveAll(this);
  }
  // Must be cleared together with the handler above; if it stayed true, the next claimable gift in
  // this cell would show a button that does nothing.
  claimBound_ = false;
}

void PassGift::UnclaimedParent() {
  // Both are shown under the same condition in `ClaimedReachedGift`, so the marker can hang under
  // the button.
  if (unclaimed && claimButton) unclaimed->Object().SetParent(Ref<SceneObject>(&claimButton->Object()));
}

void PassGift::ClaimGift() {
  const Ref<PassBaseInfos> pass = PassBaseInfos::Instance();
  const Ref<PassGiftManager> manager = PassGiftManager::Instance();
  if (!pass || !manager) return;
  const PlayerZTPassInfos& player = pass->playerInfos();
  // The ids are checked again at the click, since the record may have changed after the cell was
  // last drawn.
  if (isGoldPassGift && Holds(player.redeemedGoldGifts, giftInfos.giftId)) {
    Log::Info("GoldPass gift already claimed !");
  } else if (!isGoldPassGift && Holds(player.redeemedNormalGifts, giftInfos.giftId)) {
    Log::Info("NormalPass gift already claimed !");
  } else if (Reached(pass->level, giftInfos.no, isGoldPassGift, player.isExclusive) &&
             manager->ClaimGift(giftInfos, isGoldPassGift)) {
    // Saves only after a grant that succeeded. The manager writes the claim lists after its own
    // saves for single gift kinds, so this save is the one that follows them; another caller of
    // the manager has to save likewise.
    Database::Instance().Save(true);
    PlayerManager::SaveUserData();
  }
  // Runs after a refusal too, so a button that no longer applies disappears.
  RefreshGiftState();
}

// The grant

void PassGiftManager::CarBookkeeping(const std::string& id) {
  // The customization record is added even when no garage is present; only the mission update
  // depends on one.
  GarageStoreManager::AddCarCustomizationInfo({id});
  if (const Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->garageStoreManager) {
    garage->garageStoreManager->GameMissionControlForCar();
  }
}

void PassGiftManager::ShowCurrentCar(const std::string& id) {
  Database::Instance().SetCurrentCar(id);
  if (const Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->showcase)
    garage->showcase->Show(id);
}

void PassGiftManager::GiveParticleGift(const std::string& particleType) {
  int brake = 0, grip = 0, power = 0, nitro = 0;
  // The key for the brake particle is spelled "break" here, and gift names must match it exactly.
  // An unknown name leaves the four counts at 0 and writes nothing. With 3 of each particle,
  // "allx2" leaves 5 of each.
  if (particleType == "break") brake = 1;
  if (particleType == "grip") grip = 1;
  if (particleType == "power") power = 1;
  if (particleType == "all") brake = grip = power = nitro = 1;
  if (particleType == "allx2") brake = grip = power = nitro = 2;
  Database& db = Database::Instance();
  if (brake) db.SetCarBrakeParticle(db.CarBrakeParticle() + brake);
  if (grip) db.SetCarGripParticle(db.CarGripParticle() + grip);
  if (power) db.SetCarPowerParticle(db.CarPowerParticle() + power);
  if (nitro) db.SetCarNitroParticle(db.CarNitroParticle() + nitro);
}

// Does not check whether the gift is reached or already redeemed; the caller must, because a
// second call would grant the gift again. Returns false only when nothing was granted or recorded.
bool PassGiftManager::ClaimGift(const PassGiftBaseInfo& giftInfos, bool isGoldPass) {
  const Ref<PassBaseInfos> pass = PassBaseInfos::Instance();
  if (!pass) return false;
  const std::string season = pass->ZtPassInfos().currSeasonName;
  // The copy taken with the record wins over the caller's data, which serves only when the number
  // is not found. `gift` is a local copy, so `name` stays valid through the whole grant.
  const PassGiftBaseInfo gift = pass->RefreshGifts(giftInfos.no, isGoldPass).value_or(giftInfos);
  const std::string& name = gift.giftName;
  Database& db = Database::Instance();
  switch (gift.GiftType) {
    case PassGiftType::car:
      db.AddCar(name);
      CarBookkeeping(name);
      ShowCurrentCar(name);
      db.Save(true);
      break;
    case PassGiftType::sticker:
      WorkshopItemGifter::GiftItem(WorkshopItemType::Decal, name);
      break;
    case PassGiftType::badge:
      db.AddBadge(name);
      break;
    case PassGiftType::wheelUI:
      db.AddSteeringPedal(name);
      break;
    case PassGiftType::profIcon:
      db.AddIcon(name);
      break;
    case PassGiftType::spoiler:
      WorkshopItemGifter::GiftItem(WorkshopItemType::Spoiler, name);
      break;
    case PassGiftType::horn:
      WorkshopItemGifter::GiftItem(WorkshopItemType::Horn, name);
      break;
    case PassGiftType::jant:
      WorkshopItemGifter::GiftItem(WorkshopItemType::Jant, name);
      break;
    case PassGiftType::gold:
      // Set before the new balance is written, so that code reacting to the balance finds it in
      // place. The cash case keeps the same order.
      CashGoldSlider::ChangeIsAnim(true);
      db.SetGold(db.Gold() + gift.goldcashCount);
      break;
    case PassGiftType::cash:
      CashGoldSlider::ChangeIsAnim(true);
      db.SetCash(db.Cash() + gift.goldcashCount);
      break;
    case PassGiftType::particle:
      GiveParticleGift(name);
      break;
    case PassGiftType::roof:
      WorkshopItemGifter::GiftItem(WorkshopItemType::Roof, name);
      break;
    case PassGiftType::garagewallpaper:
      // A wallpaper already in the list is not added twice, but the claim is still recorded below.
      if (std::vector<std::string> walls = db.GarageRedeemPassWallpapers(); !Holds(walls, name)) {
        walls.push_back(name);
        db.SetGarageRedeemPassWallpapers(walls);
        db.Save(true);
      }
      break;
    // A name such as "a/b" goes on to the recording below, so the backend still hears of the
    // claim. Returning false skips that, and the gift stays claimable.
    case PassGiftType::characteremote:
    case PassGiftType::charactertshirt:
      // Nothing is granted on the device; a name without its two parts is no gift at all.
      if (name.find('/') == std::string::npos) return false;
      break;
    case PassGiftType::carwrap:
      WorkshopItemGifter::GiftItem(WorkshopItemType::Wrap, name);
      // Raised after the grant, so listeners already find the wrap given.
      WrapGiftClaimed.Raise();
      break;
    case PassGiftType::carbodykit: {
      Log::Info("PSS BODY KİT GİFT ");
      if (db.AddCar(name)) {
        Log::Info("CAR ADDED and PSS BODY KİT GİFT ADDED ");
      } else {
        Log::Info("CAR ALREADY EXİST  PSS BODY KİT ADDED ");
      }
      // An owned car may have no record (a restored one): it gets its default record before the kit goes on it.
      CarBookkeeping(name);
      WorkshopItemGifter::GiftItem(WorkshopItemType::CarBodyKit, name);
      // Read only after the two calls above. The whole map is written back, so a copy taken
      // earlier would overwrite what they changed in it.
      Database::CarProperties records = db.CarCustomizationInfos();
      records[name].carBodyKit = 1;
      db.SetCarCustomizationInfos(records);
      // Comes after the kit flag is stored, so the showcase is asked for the car with its final
      // record.
      ShowCurrentCar(name);
      db.Save(true);
      break;
    }
    case PassGiftType::ring:
      WorkshopItemGifter::GiftItem(WorkshopItemType::Ring, name);
      break;
  }

  // The claim is kept twice: in the season record, which the cells read, and in the profile under
  // the season's name, from which `MergeStoredClaims` adds it to later records. Both lists take an
  // id once.
  PlayerZTPassInfos& player = pass->playerInfos();
  auto& redeemed = isGoldPass ? player.redeemedGoldGifts : player.redeemedNormalGifts;
  if (!Holds(redeemed, gift.giftId)) redeemed.push_back(gift.giftId);
  auto stored = isGoldPass ? db.ZtRedeemedGoldGifts() : db.ZtRedeemedNormalGifts();
  // The first claim of a season creates its list here. `stored` is a local copy, so the setter
  // below is what keeps the change.
  std::vector<std::string>& seasonList = stored[season];
  if (!Holds(seasonList, gift.giftId)) seasonList.push_back(gift.giftId);
  if (isGoldPass) {
    db.SetZtRedeemedGoldGifts(stored);
  } else {
    db.SetZtRedeemedNormalGifts(stored);
  }
  // Has to follow the change to the record, or the next menu load would start from one without
  // this claim.
  pass->Remember();
  RedeemPassGiftRequest claim;
  claim.giftKey = gift.giftId;
  claim.isGold = isGoldPass;
  // The grant does not wait for the answer, and a failed request does not undo it; the claim stays
  // in the lists written above.
  API::EmitRedeemPassGift(claim).Catch([](const std::exception&) {});
  DQManager::DailyQuestSubEventInvoke("DQSub_ID49", 1);
  return true;
}

void PassGiftManager::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  // The workshop asks the gift record whether a part came with the pass.
  CarCustomizationTools::passGiftCheck = [](ToolTypes tool, const std::string& name) {
    return WorkshopItemGifter::CheckIfExistsJantButton(tool, name);
  };
}

void PassGiftManager::PlayHorn(const std::string& hornName) {
  const auto found = hornGifts.find(hornName);
  // An unknown horn name or a missing audio source plays nothing.
  if (found == hornGifts.end() || !player) return;
  player->SetClip(found->second);
  player->loop = false;
  player->Play();
}

}  // namespace zt
