#include "game/workshop/workshop_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/color_pick_controller.h"
#include "game/data/database.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/garage_manager.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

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
  if (market) market->RemoveAllCart();
}

void WorkshopScreen::OnDisable() { Close(); }

namespace {

// The finish's English name goes in, and the label translates it.
void ShowFinish(const Ref<Text>& label, int finish) {
  if (!label) return;
  label->text = WorkshopScreen::kFinishNames[static_cast<size_t>(finish)];
  if (const Ref<LangText> translation = label->Object().Get<LangText>()) translation->Translate();
}

}  // namespace

void WorkshopScreen::ShowPaint() {
  CarCustomizationMaterial* paint = Paint();
  const int finish = paint ? paint->matIndex : 0;
  ShowFinish(finishText, finish);
  ShowFinish(jantFinishText, paint ? std::clamp(paint->jantMatIndex, 0, kFinishCount - 1) : 0);
  ShowFinish(spoilerFinishText, paint ? std::clamp(paint->spoMatIndex, 0, kFinishCount - 1) : 0);
  if (swatch) swatch->color = paint ? paint->CurrentColor() : colors::kWhite;
}

int WorkshopScreen::CurrentFinish() const {
  CarCustomizationMaterial* paint = Paint();
  return paint ? paint->matIndex : 0;
}

void WorkshopScreen::NextFinish() {
  CarCustomizationMaterial* paint = Paint();
  if (!paint) return;
  paint->ChangeMaterialProp((paint->matIndex + 1) % kFinishCount);
  ShowPaint();
  onSpesificationChange.Raise(static_cast<float>(paint->matIndex));
}

void WorkshopScreen::PreviousFinish() {
  CarCustomizationMaterial* paint = Paint();
  if (!paint) return;
  paint->ChangeMaterialProp((paint->matIndex + kFinishCount - 1) % kFinishCount);
  ShowPaint();
  onSpesificationChange.Raise(static_cast<float>(paint->matIndex));
}

void WorkshopScreen::StepFinish(void (CarCustomizationMaterial::*change)(int), int CarCustomizationMaterial::*finish,
                                int step, Event<float>& changed) {
  CarCustomizationMaterial* paint = Paint();
  if (!paint) return;
  (paint->*change)(((paint->*finish) + step + kFinishCount) % kFinishCount);
  ShowPaint();
  changed.Raise(static_cast<float>(paint->*finish));
}

void WorkshopScreen::NextJantFinish() {
  StepFinish(&CarCustomizationMaterial::ChangeJantMaterial, &CarCustomizationMaterial::jantMatIndex, 1,
             onJantSpesificationChange);
}

void WorkshopScreen::PreviousJantFinish() {
  StepFinish(&CarCustomizationMaterial::ChangeJantMaterial, &CarCustomizationMaterial::jantMatIndex, -1,
             onJantSpesificationChange);
}

void WorkshopScreen::NextSpoilerFinish() {
  StepFinish(&CarCustomizationMaterial::ChangeSpoilerMaterial, &CarCustomizationMaterial::spoMatIndex, 1,
             onSpoilerSpesificationChange);
}

void WorkshopScreen::PreviousSpoilerFinish() {
  StepFinish(&CarCustomizationMaterial::ChangeSpoilerMaterial, &CarCustomizationMaterial::spoMatIndex, -1,
             onSpoilerSpesificationChange);
}

void WorkshopScreen::PickPreset(Color color) {
  // Through the picker, so that its sliders show the colour and the body's applier paints it.
  if (colorPickController && market) {
    market->currenttypes = static_cast<int>(CustomColorTypes::CTbody);
    colorPickController->SetCurrentColor(Color(color.r, color.g, color.b, colorPickController->_alpha));
  } else if (CarCustomizationMaterial* paint = Paint()) {
    paint->ChangeColor(color);
  }
  ShowPaint();
}

}  // namespace zt
