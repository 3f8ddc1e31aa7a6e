/*
 * Steps a car part's finish and switches between the parts' finish panels. A press on a chooser
 * goes through SetIter, which raises the event of its part, then may ask the market for a cart
 * line, and last rewrites the label. The panel switcher shares no state with the choosers; it
 * writes the shown part into the market's currenttypes, which decides what the colour picker
 * paints.
 */
#include "game/workshop/finish_choosers.h"

#include <algorithm>

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/customization/color_pick_controller.h"
#include "game/ui/widgets/lang_text.h"
#include "game/workshop/atolye_cam_animations.h"
#include "game/workshop/car_customization_market_manager.h"

namespace zt {

void SpecificationsTexts::OnWake() {
  if (!baseText) baseText = Get<Text>();
}

void SpecificationsTexts::SetIter(int value) {
  // Choosing the finish already held raises nothing, so listeners hear of real changes only.
  if (value == iter_) return;
  iter_ = value;
  const float chosen = static_cast<float>(value);
  switch (type) {
    case SpesificationsType::Body:
      onSpesificationChange.Raise(chosen);
      break;
    case SpesificationsType::Jant:
      onJantSpesificationChange.Raise(chosen);
      break;
    case SpesificationsType::Spoiler:
      onSpoilerSpesificationChange.Raise(chosen);
      break;
    case SpesificationsType::Exhaust:
      break;
  }
}

void SpecificationsTexts::NextSpesification() {
  if (iter_ < tempIter) {
    SetIter(iter_ + 1);
    if (iter_ == 1 || iter_ == 2) CartAdd();
  } else {
    SetIter(0);
    CartAdd();
  }
  ShowLabel();
}

void SpecificationsTexts::PrevSpesification() {
  if (iter_ < 1) {
    // Stepping back from 0 wraps to tempIter, so with 4 as the highest the order is 0, 4, 3.
    SetIter(tempIter);
    CartAdd();
  } else {
    SetIter(iter_ - 1);
    if (iter_ == 1 || iter_ == 2) CartAdd();
  }
  ShowLabel();
}

void SpecificationsTexts::ResetSpecification() {
  SetIter(0);
  CartAdd();
  ShowLabel();
}

void SpecificationsTexts::CartAdd() {
  static constexpr const char* kKeys[] = {"CoatColor", "JantCoatColor", "SpoilerCoatColor"};
  const auto at = static_cast<size_t>(type);
  // The keys stand in the order of SpesificationsType; Exhaust, 3, lies past the end and gets no
  // cart line.
  if (at >= std::size(kKeys)) return;
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) market->AddCart(kKeys[at]);
}

void SpecificationsTexts::Follow(int finish) {
  // Writes iter_ directly instead of through SetIter, so following the car neither raises a change
  // nor adds a cart line.
  iter_ = std::clamp(finish, 0, tempIter);
  ShowLabel();
}

void SpecificationsTexts::ShowLabel() {
  if (!baseText) return;
  baseText->text = textContents.at(static_cast<size_t>(std::clamp(iter_, 0, 4)));
  // The label holds the finish's English name; its translation follows every change.
  if (const Ref<LangText> translation = baseText->Object().Get<LangText>()) translation->Translate();
}

void SpecMatUIChang::ClickPan(int fob) {
  // Adding 2 modulo 3 steps back one without going negative: from 0 it gives 2, from 2 it gives 1.
  curPanel = fob == 1 ? (curPanel + 1) % 3 : (curPanel + 2) % 3;
  Show();
  static constexpr WorkShopCameraType kViews[] = {WorkShopCameraType::Paint, WorkShopCameraType::JantColor,
                                                  WorkShopCameraType::Spoiler};
  if (workShopCam) workShopCam->ChangeCameraTransform(static_cast<int>(kViews[curPanel]));
}

void SpecMatUIChang::Reset() {
  curPanel = 0;
  Show();
}

void SpecMatUIChang::Show() {
  for (size_t i = 0; i < 3; ++i) {
    const bool shown = static_cast<int>(i) == curPanel;
    if (BodyPan[i]) BodyPan[i]->SetActive(shown);
    if (BodyText[i]) BodyText[i]->SetActive(shown);
  }
  static constexpr CustomColorTypes kTargets[] = {CustomColorTypes::CTbody, CustomColorTypes::CTjant,
                                                  CustomColorTypes::CTSpoiler};
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    market->currenttypes = static_cast<int>(kTargets[curPanel]);
  }
}

}  // namespace zt
