/*
 * Opens and closes the workshop around the market's edit copy. Open loads the car's properties
 * before it shows the paint and price, and raises onOpened last, so listeners find the copy ready.
 */
#include "game/workshop/workshop_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/color_pick_controller.h"
#include "game/data/database.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/garage_manager.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

// Null when the market, the edited car or its material is absent; ShowPaint then falls back to a
// white swatch.
CarCustomizationMaterial* WorkshopScreen::Paint() const {
  if (!market) return nullptr;
  CarCustomization* car = market->EditedCar();
  return car ? car->carMaterial.Get() : nullptr;
}

void WorkshopScreen::Open() {
  if (!market) return;
  market->LoadCarProperties();
  if (notOwned) notOwned->SetActive(market->carName.empty());
  ShowPaint();
  market->UpdatePrice();
  onOpened.Raise();
}

void WorkshopScreen::Close() {
  onClosing.Raise();
  if (market) market->RemoveAllCart();
}

// Disabling the screen by whatever route also empties the cart.
void WorkshopScreen::OnDisable() { Close(); }

void WorkshopScreen::ShowPaint() {
  CarCustomizationMaterial* paint = Paint();
  if (swatch) swatch->color = paint ? paint->CurrentColor() : colors::kWhite;
}

void WorkshopScreen::PickPreset(Color color) {
  // Through the picker, so that its sliders show the colour and the body's applier paints it.
  if (colorPickController && market) {
    // The target type is set before the colour, so that the picker's change is meant for the body.
    market->currenttypes = static_cast<int>(CustomColorTypes::CTbody);
    // Keeps the picker's current alpha and ignores the preset's own.
    colorPickController->SetCurrentColor(Color(color.r, color.g, color.b, colorPickController->_alpha));
  } else if (CarCustomizationMaterial* paint = Paint()) {
    paint->ChangeColor(color);
  }
  ShowPaint();
}

}  // namespace zt
