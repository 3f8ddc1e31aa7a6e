/*
 * Fills the rows of the placed-decal list and takes decals off the car again. A row is filled by
 * DecalUIController, which also adds a cart line, or by CurrentDecal; isStored remembers which, so
 * that RemoveDecal knows whether to drop the cart line or change the saved record. Removing a
 * stored decal updates the database, the live car and the workshop's edit copy, then raises
 * decalRemove, on which rows and projectors with higher indexes move down by one. DecalLoader
 * stands apart and shows a sticker's picture while it is enabled.
 */
#include "game/customization/decals/car_decal_ui_info.h"

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_property.h"
#include "game/customization/decals/car_decal_controller.h"
#include "game/customization/decals/decal_material.h"
#include "game/data/database.h"
#include "game/garage/garage_manager.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

void CarDecalUIInfo::OnWake() { decalRemove.Add(this, &CarDecalUIInfo::DecalRemove); }

void CarDecalUIInfo::OnDestroy() { decalRemove.Remove(this, &CarDecalUIInfo::DecalRemove); }

void CarDecalUIInfo::ShowPicture(const std::string& fullName) {
  if (!decalImage) return;
  // The name becomes part of a resource path, so it must be in the price list first. An unknown
  // name clears the picture, so that none is left from an earlier fill.
  decalImage->sprite = WorkShopDecalPriceInfo::Has(fullName)
                           ? Resources::Load<Sprite>(decal_material::kSpritesFolder + fullName)
                           : nullptr;
}

void CarDecalUIInfo::ShowPaid(bool bought) {
  if (unpaid) unpaid->SetActive(!bought);
  if (paid) paid->SetActive(bought);
}

// The category carries its own slash, so "Siyah/" and "12" join to "Siyah/12", the key for both
// picture and price. The cart line gets the same index as the row, which is how RemoveDecal finds
// it later.
void CarDecalUIInfo::DecalUIController(int index, const std::string& category, const std::string& item) {
  decalCount = index;
  decalCategory = category;
  decalName = item;
  isStored = false;
  ShowPicture(category + item);
  const std::string full = category + item;
  decalPriceInfo = WorkShopDecalPriceInfo::Of(full);
  price = decalPriceInfo.decalPrice;
  isGold = decalPriceInfo.isGold;
  isZTClub = decalPriceInfo.isZTClub;
  if (decalPriceText) decalPriceText->text = FormatPrice(price);
  ShowPaid(false);
  if (isZTClub) price = 0;
  if (goldIcon) goldIcon->SetActive(isGold);
  if (cashIcon) cashIcon->SetActive(!isGold);
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->AddCartForDecal("CarDecal", price, isGold, isZTClub, index, decalPriceInfo.decalName);
  }
  if (Ref<CarDecalCategory> grid = CarDecalCategory::Instance()) grid->AddDecalToGrid(Object());
}

void CarDecalUIInfo::CurrentDecal(int index, const std::string& fullName) {
  decalName = fullName;
  // With the category empty, FullName() returns the stored name unchanged, and RemoveStored
  // compares that with the record.
  decalCategory.clear();
  decalCount = index;
  isStored = true;
  ShowPicture(fullName);
  // A stored name outside the price list (damaged storage) shows no price rather than failing the whole list.
  if (WorkShopDecalPriceInfo::Has(fullName)) {
    decalPriceInfo = WorkShopDecalPriceInfo::Of(fullName);
    price = decalPriceInfo.decalPrice;
    isGold = decalPriceInfo.isGold;
    isZTClub = decalPriceInfo.isZTClub;
  } else {
    price = 0;
  }
  // Zeroed before the text is formatted, so a club sticker's row is written with 0 and not with
  // the listed price.
  if (isZTClub) price = 0;
  if (decalPriceText) decalPriceText->text = FormatPrice(price);
  ShowPaid(true);
  if (goldIcon) goldIcon->SetActive(isGold);
  if (cashIcon) cashIcon->SetActive(!isGold);
}

void CarDecalUIInfo::RemoveDecal() {
  if (isStored) {
    RemoveStored();
  } else if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->RemoveCartForDecal("CarDecal", decalCount);
    Log::Info("Satın Alınmayan Çıkartma Silindi.{}{}", decalCategory, decalName);
  }
  // The row goes in either case, even when RemoveStored returned early because the record no
  // longer held this decal.
  Object().Destroy();
}

void CarDecalUIInfo::RemoveStored() {
  Database& db = Database::Instance();
  const std::string carId = db.CurrentCar();
  Database::CarProperties records = db.CarCustomizationInfos();
  const auto found = records.find(carId);
  if (found == records.end()) return;
  decals = found->second.carCurrentSticker.value_or(std::vector<Decal>{});
  // A negative index would turn into a huge unsigned value here; the check below tests the sign as
  // well as the upper bound, which keeps the erase inside the list.
  const auto at = static_cast<size_t>(decalCount);
  // The stored list closes up behind the removed decal; so do the live record, the edit copy, the rows, the
  // projectors and the editor's counts, so that every index keeps meaning the same decal.
  if (decalCount < 0 || at >= decals.size() || decals[at].decalName != FullName()) {
    Log::Warning("Stored decal {} at {} not found", FullName(), decalCount);
    return;
  }
  Log::Info("Çıkartma silindi {}", decals[at].decalName);
  decals.erase(decals.begin() + decalCount);
  records[carId].carCurrentSticker = decals;
  db.SetCarCustomizationInfos(records);
  // Erases only where the same name stands at the same position, so a list that differs from the
  // stored one keeps its entries. It reads decalCount when called, so both calls must come before
  // decalCount becomes -1.
  auto eraseAt = [&](std::optional<std::vector<Decal>>& list) {
    if (list && at < list->size() && (*list)[at].decalName == FullName()) list->erase(list->begin() + decalCount);
  };
  if (Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->currentCar) {
    // The garage may be showing a different car from the current one; the name check keeps that
    // car's list untouched.
    if (Ref<CarCustomization> shown = garage->currentCar->Get<CarCustomization>();
        shown && shown->currentCarName == carId) {
      eraseAt(shown->currentCarProperty.carCurrentSticker);
    }
  }
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  if (market && market->carName == carId) eraseAt(market->buyedCarProperty.carCurrentSticker);
  db.Save(true);
  Log::Info("Çıkartma {} silindi.", FullName());
  // The old index is kept because the event, the cart lines and the editor still need it after
  // decalCount is overwritten.
  const int removed = decalCount;
  decalCount = -1;  // This row is going; it takes no part in the renumbering.
  decalRemove.Raise(removed, FullName());
  // The cart lines of decals placed since name positions too.
  if (market) {
    for (const Ref<CartInfo>& line : market->cartInfos) {
      // With stored decals 0 to 2 and a cart line at 3, removing 1 moves the line to 2. Its row
      // made the same step through DecalRemove, so the two still share an index.
      if (line && line->isDecal && line->decalCount > removed) --line->decalCount;
    }
  }
  if (Ref<CarDecalController> editor = CarDecalController::Instance()) {
    editor->StoredDecalRemoved(removed);
    editor->CurrentDecalText(editor->DecalCountController());
  }
}

void CarDecalUIInfo::DecalRemove(int index, const std::string& /*name*/) {
  // Reached through decalRemove. Rows before the removed decal keep their index; those after it
  // move down by one.
  if (index < decalCount) --decalCount;
}

void CarDecalCategory::AddDecalToGrid(SceneObject& row) { row.SetParent(Object(), Keep::Local); }
void CarDecalCategory::SetImageToGrid(SceneObject& image) { image.SetParent(Object(), Keep::Local); }

std::string DecalLoader::FolderOf(DecalType type) {
  switch (type) {
    case DecalType::Goriller:
      return "DecalSprites/Goriller/";
    case DecalType::Text:
      return "DecalSprites/Text/";
    case DecalType::Siyah:
      return "DecalSprites/Siyah/";
  }
  return "";
}

void DecalLoader::OnWake() {
  // An image assigned beforehand is kept; otherwise the one on this object is used, and without
  // either the loader does nothing.
  if (!img) img = Object().Get<Image>();
}

void DecalLoader::LoadDecal() {
  if (img) img->sprite = Resources::Load<Sprite>(FolderOf(decalType) + decalName);
}

void DecalLoader::OnDisable() {
  // Lets go of the picture while hidden; OnEnable loads it again.
  if (img) img->sprite = nullptr;
}

}  // namespace zt
