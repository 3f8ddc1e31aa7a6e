/*
 * Lets the player try wallpapers and light colours in the garage, adds up their price and stores
 * the choice on purchase. A GarageWallpaperItem raises the static changeMaterialAction with its
 * name, and GarageCustomizer answers in ChangeMat by changing the room's material and the selected
 * border. PriceRefresh compares the preview with the Database and sets the totals that Buy later
 * charges, so it has to follow each change of the preview. A pass wallpaper already received is
 * the exception: PriceRefresh stores it without a purchase.
 */
#include "game/garage/garage_customizer.h"

#include <fmt/format.h>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/garage/garage_wallpaper_price_info.h"
#include "game/ui/widgets/price_text.h"

namespace zt {
namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

/// A season-pass wallpaper that the pass has not given the player yet: it cannot be had for money.
bool IsUnreceivedPassWallpaper(const std::string& name) {
  const auto& prices = GarageWallpaperPriceInfo::WallPapersPrices();
  const auto found = prices.find(name);
  // A name without a price entry, or one that is not a pass wallpaper, gives false.
  return found != prices.end() && found->second.isPass &&
         !Contains(Database::Instance().GarageRedeemPassWallpapers(), name);
}

}  // namespace

void GarageWallpaperItem::OnWake() {
  if (btn) btn->onClick.Add(this, &GarageWallpaperItem::ChangeWallpaper);
  HidePassOverlayIfReceived();
}

// Checked again on each enable, since the pass may have given the wallpaper while the item was
// hidden.
void GarageWallpaperItem::OnEnable() { HidePassOverlayIfReceived(); }

void GarageWallpaperItem::OnDestroy() {
  if (btn) btn->onClick.RemoveAll(this);
}

void GarageWallpaperItem::HidePassOverlayIfReceived() {
  if (passButton && passButton->ActiveSelf() && Contains(Database::Instance().GarageRedeemPassWallpapers(), wallName))
    passButton->SetActive(false);
}

void GarageWallpaperItem::ChangeWallpaper() { GarageCustomizer::changeMaterialAction.Raise(wallName); }

void GarageCustomizer::OnWake() {
  changeMaterialAction.Add(this, &GarageCustomizer::ChangeMat);
  // Slot 1 exists only with at least two materials. Otherwise lightMat stays empty and ChangeColor
  // tints just the Light.
  if (lightRenderer && lightRenderer->MaterialCount() > 1) lightMat = lightRenderer->OwnMaterial(1);
  SetDeafults();
}

void GarageCustomizer::OnDestroy() { changeMaterialAction.RemoveAll(this); }

// Brings the room back to the stored wallpaper, light colour and switch, dropping a preview that
// was not bought.
void GarageCustomizer::SetDeafults() {
  Database& database = Database::Instance();
  selectedWallName = database.GarageCurrentWallpaperId();
  ChangeMat(selectedWallName);
  // Passing false keeps the stored colour from being marked as a paid change.
  ChangeColor(StringToColor(database.GarageCurrentLightColor()), false);
  isLightColorChanged = false;
  ShowLight(database.GarageIsLightActive());
}

void GarageCustomizer::ChangeMat(const std::string& wallname) {
  selectedWallName = wallname;
  const auto found = materialsDict.find(wallname);
  if (found == materialsDict.end() || !found->second) {
    Log::Error("{} can't find error happened", wallname);
    selectedWallpaper = nullptr;
    return;
  }
  // The previous choice is not tracked here, so all borders are cleared before the new one is
  // shown.
  for (const auto& [name, item] : materialsDict) {
    if (item) SetShown(item->selectedBorder, false);
  }
  selectedWallpaper = found->second;
  if (roomRenderer && selectedWallpaper->material) roomRenderer->SetMaterial(selectedWallpaper->material);
  SetShown(selectedWallpaper->selectedBorder, true);
  if (GarageCustomizeMainPanel && GarageCustomizeMainPanel->ActiveInHierarchy()) PriceRefresh();
}

void GarageCustomizer::ChangeColor(Color c, bool withPrice) {
  if (lightMat) {
    lightMat->SetColor("_EmissionColor", c);
    lightMat->SetColor(c);
  }
  if (lightObject) {
    if (Ref<Light> light = lightObject->Get<Light>()) light->color = c;
  }
  // Kept for Buy, which writes this colour to the Database; until then it is only a preview.
  tempColor = c;
  if (withPrice) isLightColorChanged = true;
  PriceRefresh();
}

// Works out the totals from zero each time, so repeated calls do not add up. A new colour with a
// gold wallpaper gives kLightColorPrice plus wallPrice in gold and 0 in cash, so the gold and buy
// panels show and the cash panel stays hidden.
void GarageCustomizer::PriceRefresh() {
  // While the main panel is hidden nothing is recalculated, and the totals keep their last values.
  if (!GarageCustomizeMainPanel || !GarageCustomizeMainPanel->ActiveInHierarchy()) return;
  goldTotal = 0;
  cashTotal = 0;
  SetShown(goldPanel, false);
  SetShown(cashPanel, false);
  SetShown(buyPanel, false);
  if (isLightColorChanged) goldTotal += kLightColorPrice;
  Database& database = Database::Instance();
  // The wallpaper already in use costs nothing, so only a different one is looked up.
  if (selectedWallName != database.GarageCurrentWallpaperId()) {
    const auto& prices = GarageWallpaperPriceInfo::WallPapersPrices();
    const auto found = prices.find(selectedWallName);
    if (found == prices.end()) {
      Log::Error("{} price cant not found check GarageWallpaperPriceInfo.WallPapersPrices dict", selectedWallName);
    } else if (found->second.isPass) {
      // Received from the season pass, it is the player's already; one not received is not for sale at all.
      if (!IsUnreceivedPassWallpaper(selectedWallName)) database.SetGarageCurrentWallpaperId(selectedWallName);
    } else if (found->second.isGold) {
      goldTotal += found->second.wallPrice;
    } else {
      cashTotal += found->second.wallPrice;
    }
  }
  if (goldText) goldText->text = FormatPrice(goldTotal);
  if (cashText) cashText->text = FormatPrice(cashTotal);
  SetShown(goldPanel, goldTotal > 0);
  SetShown(cashPanel, cashTotal > 0);
  SetShown(buyPanel, goldTotal > 0 || cashTotal > 0);
}

void GarageCustomizer::Buy() {
  Database& database = Database::Instance();
  // Both currencies must cover their totals before either is charged, so a purchase is never half
  // paid.
  if (database.Gold() < goldTotal || database.Cash() < cashTotal) {
    Log::Info("NOT ENOUGH MONEY");
    SetShown(notEnounghMoney, true);
    return;
  }
  database.SetGold(database.Gold() - goldTotal);
  database.SetCash(database.Cash() - cashTotal);
  // A pass wallpaper not yet received can be previewed while a light colour is bought; the colour
  // is then stored and the wallpaper is not.
  if (!IsUnreceivedPassWallpaper(selectedWallName)) database.SetGarageCurrentWallpaperId(selectedWallName);
  database.SetGarageCurrentLightColor(ColorToString(tempColor));
  database.Save(true);
  // Cleared before the refresh, so the colour just paid for no longer counts and the buy panel can
  // close.
  isLightColorChanged = false;
  PriceRefresh();
}

// The switch is free and takes effect at once, apart from the purchase.
void GarageCustomizer::ToggleLight() {
  Database& database = Database::Instance();
  const bool on = !database.GarageIsLightActive();
  database.SetGarageIsLightActive(on);
  ShowLight(on);
}

void GarageCustomizer::ShowLight(bool on) {
  SetShown(lightObject, on);
  SetShown(checkMark, on);
  // The sliders can be moved only while the light is on.
  for (const Ref<Slider>& slider : sliders) {
    if (slider) slider->interactable = on;
  }
}

// Reads the form that ColorToString writes, such as RGBA(1.000, 0.500, 0.000, 1.000), and gives
// white for any text that does not fit it.
Color GarageCustomizer::StringToColor(const std::string& colorStr) {
  if (colorStr.size() < 6 || !colorStr.starts_with("RGBA(") || colorStr.back() != ')') return colors::kWhite;
  // Cuts the five characters of the prefix and the closing bracket, six in all.
  const std::string inner = colorStr.substr(5, colorStr.size() - 6);
  float channels[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = inner.find(',', start);
    // The first three values must be followed by a comma and the fourth must not, so three or five
    // values both give white.
    if ((comma == std::string::npos) != (i == 3)) return colors::kWhite;
    const std::optional<float> value = ParseFloat(Trim(inner.substr(start, comma - start)));
    if (!value) return colors::kWhite;
    channels[i] = *value;
    start = comma + 1;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Three decimals are kept, so a channel of 0.12345 comes back as 0.123.
std::string GarageCustomizer::ColorToString(Color color) {
  return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a);
}

}  // namespace zt
