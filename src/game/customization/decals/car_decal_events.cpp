/*
 * Turns a click on a catalogue cell into the pick that CarDecalController places, and locks or
 * opens the cells that belong to the pass. On waking, a cell looks up its price by category plus
 * name. A click runs AssignTextureTo, which checks the limit, fills the static choice and hands
 * the controller a material; after a save the controller calls CreateImageToAddGrid for the list
 * row. DecalEditorChangesScript locks the pass cells at start, and RefreshPass opens those already
 * claimed.
 */
#include "game/customization/decals/car_decal_events.h"

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "game/customization/decals/car_decal_controller.h"
#include "game/customization/decals/car_decal_ui_info.h"
#include "game/customization/decals/decal_material.h"
#include "game/data/database.h"
#include "game/progression/gifts/workshop_item_gifter.h"
#include "game/workshop/car_customization_market_manager.h"
#include "game/workshop/workshop_item_type.h"

namespace zt {

// The names end in a slash so that a decal name can be joined straight on, as in "Text/" plus the
// name. An unknown index gives no prefix.
std::string CarDecalEvents::CategoryName(int index) {
  switch (index) {
    case 0:
      return "Goriller/";
    case 1:
      return "Siyah/";
    case 2:
      return "Text/";
    default:
      return "";
  }
}

void CarDecalEvents::OnWake() {
  if (!button) button = Object().Get<Button>();
  if (!image) image = Object().Get<Image>();
  defaultFallOffTexture = Resources::Load<Texture>(decal_material::kFalloff);
  // May still be empty if the controller wakes later, so AssignTextureTo asks again.
  carDecalController = CarDecalController::Instance();
  if (button) button->onClick.Bind(this, &CarDecalEvents::AssignTextureTo);
  const std::string full = decalCategoryName + decalDefaultName;
  if (WorkShopDecalPriceInfo::Has(full)) {
    decalPriceInfo = WorkShopDecalPriceInfo::Of(full);
    decalPrice = decalPriceInfo.decalPrice;
    decalIsGold = decalPriceInfo.isGold;
    decalIsClub = decalPriceInfo.isZTClub;
  } else {
    Log::Error("No price for the decal {}", full);
  }
}

void CarDecalEvents::OnEnable() {
  onDecalPickOpened = true;
  RefreshPass();
}

// Only opens a cell and never locks one: an unclaimed cell keeps the state
// DecalEditorChangesScript gave it. The pass button shows just while the decal is unclaimed.
void CarDecalEvents::RefreshPass() {
  if (!decalIsPass) return;
  passClaimed = WorkshopItemGifter::CheckIfExists(WorkshopItemType::Decal, decalCategoryName + decalDefaultName);
  if (passButton) passButton->Object().SetActive(!passClaimed);
  if (passClaimed) {
    if (button) button->interactable = true;
    if (disabledImage && disabledImage->ActiveSelf()) disabledImage->SetActive(false);
  }
}

void CarDecalEvents::OnDestroy() {
  if (imageToAddGrid) imageToAddGrid->Destroy();
}

// False for a club decal without a subscription, or when the car is full: 5 named entries leave
// room for another, 6 do not. Unnamed entries are not counted, and no market or no list counts as
// room.
bool CarDecalEvents::CheckLimit() {
  if (decalIsClub && !Database::Instance().Subscription()) return false;
  currentDecalCount = 0;
  Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance();
  if (!market || !market->buyedCarProperty.carCurrentSticker) return true;
  currentDecal = *market->buyedCarProperty.carCurrentSticker;
  for (const Decal& entry : currentDecal) {
    if (!entry.decalName.empty()) ++currentDecalCount;
  }
  Log::Info("Mevcut Çıkartma Sayısı : {}", currentDecalCount);
  return currentDecalCount < CarDecalController::kMaxDecals;
}

void CarDecalEvents::AssignTextureTo() {
  if (!CheckLimit()) {
    Log::Info("Toplam {} çıkartmaya sahip olduğunuzdan yeni çıkartma eklenmeyecek.", currentDecalCount);
    return;
  }
  if (!carDecalController) carDecalController = CarDecalController::Instance();
  if (!carDecalController) return;
  carDecalController->ChooseDecalPanel();
  decalMat = decal_material::Make(Asset<Texture>{});
  carDecalController->currentDecalUI = this;
  // Arms the next tap, since LeaveDecal places only when count is 0.
  carDecalController->count = 0;
  const std::string full = decalCategoryName + decalDefaultName;
  Log::Info("{}{}", decal_material::kTexturesFolder, full);
  decalName = full;
  decalTextureName = decalDefaultName;
  // A name without a price entry loads nothing, so isSelect becomes false and LeaveDecal refuses
  // the taps, even though the placing panel is already open.
  selectedTexture = WorkShopDecalPriceInfo::Has(full) ? Resources::Load<Texture>(decal_material::kTexturesFolder + full)
                                                      : Asset<Texture>{};
  Log::Info("SelectedTExture {}", selectedTexture ? selectedTexture->Name() : "");
  isSelect = static_cast<bool>(selectedTexture);
  if (isSelect) {
    decalMat->SetTexture("_ShadowTex", selectedTexture);
    carDecalController->decalMat = decalMat;
  }
  carDecalController->SetEntry(true);
}

void CarDecalEvents::CreateImageToAddGrid(int index) {
  decalCount = index;
  // Without the template no row is made, though decalCount is already set. Without a grid the row
  // is created with no parent.
  if (!Resources::Exists<Template>("Prefabs/Workshop/DecalInfo")) return;
  Ref<CarDecalCategory> grid = CarDecalCategory::Instance();
  SceneObject& row = grid ? Resources::Load<Template>("Prefabs/Workshop/DecalInfo")->Instantiate(grid->Object())
                          : Resources::Load<Template>("Prefabs/Workshop/DecalInfo")->Instantiate();
  if (Ref<CarDecalUIInfo> info = row.Get<CarDecalUIInfo>())
    info->DecalUIController(index, decalCategoryName, decalDefaultName);
}

// The order matters: passDecals is chosen from decals, the images must be found before they are
// checked, moved and shown, and RefreshPass comes last because the locking steps would undo what
// it opens.
void DecalEditorChangesScript::OnStart() {
  GetDecals();
  GetPassDecals();
  DisabledImageSet();
  CheckPassHaveDisables();
  DisableImagesLastChild();
  DisableImageActivate();
  SetPassDecalsInterectableFalse();
  // A pass sticker the player already has opens again at once.
  for (const Ref<CarDecalEvents>& item : passDecals) {
    if (item) item->RefreshPass();
  }
}

void DecalEditorChangesScript::GetDecals() { decals = Object().GetAllInChildren<CarDecalEvents>(Inactive::Include); }

void DecalEditorChangesScript::GetPassDecals() {
  passDecals.clear();
  for (const Ref<CarDecalEvents>& item : decals) {
    // A pass cell without a pass button is left out, so the locking steps below pass it by.
    if (item && item->decalIsPass && item->passButton) passDecals.push_back(item);
  }
}

void DecalEditorChangesScript::SetPassDecalsInterectableFalse() {
  for (const Ref<CarDecalEvents>& item : passDecals) {
    if (item && item->button) item->button->interactable = false;
  }
}

void DecalEditorChangesScript::DisabledImageSet() {
  for (const Ref<CarDecalEvents>& item : decals) {
    if (!item) continue;
    for (const Ref<SceneObject>& child : item->Object().Children()) {
      // Matches any child whose name contains the word; with several matches the last one is kept.
      if (child && child->Name().find("Disabled") != std::string::npos) item->disabledImage = child;
    }
  }
}

void DecalEditorChangesScript::CheckPassHaveDisables() {
  for (const Ref<CarDecalEvents>& item : passDecals) {
    if (item && !item->disabledImage) Log::Error("{}", item->Object().Name());
  }
}

void DecalEditorChangesScript::DisableImageActivate() {
  for (const Ref<CarDecalEvents>& item : passDecals) {
    if (!item) continue;
    if (item->disabledImage) {
      item->disabledImage->SetActive(true);
    } else {
      Log::Error("bulunamadı: {}", item->Object().Name());
    }
  }
}

// Goes over all cells, not just the pass ones, and makes the image the last sibling so that it is
// drawn over the rest of the cell. A missing image is logged only for pass cells.
void DecalEditorChangesScript::DisableImagesLastChild() {
  for (const Ref<CarDecalEvents>& item : decals) {
    if (!item) continue;
    if (item->disabledImage) {
      item->disabledImage->MoveToLastSibling();
    } else if (item->decalIsPass) {
      Log::Error("bulunamadı: {}", item->Object().Name());
    }
  }
}

}  // namespace zt
