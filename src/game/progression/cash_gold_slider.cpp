/*
 * Shows the player's balances in the top bar and runs the counters to new ones. A change event
 * from Database reaches UIInfoHandler, which in the menu scene passes it to CashGoldSlider; if its
 * switch is on, both counters compare what they show with their balance. A counter that differs
 * starts a run, which OnUpdate then advances frame by frame. CareerSlider works apart from this
 * and turns the stored level entries into a percentage.
 */
#include "game/progression/cash_gold_slider.h"

#include <charconv>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"

namespace zt {

std::string TopBarNumber(double value) {
  // "{0:0,0}": rounded, thousands grouped with commas, at least two digits.
  return FormatGrouped(value);
}

// The commas must go first, because from_chars stops at the first character that is not part of a
// number: "1,234" would read as 1. Text that holds no number leaves the 0.
double ReadTopBarNumber(const std::string& text) {
  std::string bare;
  for (char c : text) {
    if (c != ',') bare += c;
  }
  double value = 0;
  std::from_chars(bare.data(), bare.data() + bare.size(), value);
  return value;
}

// --- counters

void SliderTextCounter::CheckMoneyChanges() {
  // The run starts from the text on screen, so a run interrupted at 1234.6 goes on from the 1,235
  // the player sees.
  if (numberText) currentNumber = static_cast<float>(ReadTopBarNumber(numberText->text));
  const Database& db = Database::Instance();
  const float balance = static_cast<float>(type == SlideTextType::gold ? db.Gold() : db.Cash());
  if (balance != currentNumber) SetNumber(balance);
}

void SliderTextCounter::SetNumber(float value) {
  if (numberText) currentNumber = static_cast<float>(ReadTopBarNumber(numberText->text));
  Start(value);
}

// Adds to the target, not to the number shown: a run to 200 that stands at 150 goes on to 250 when
// 50 is added.
void SliderTextCounter::AddToNumber(float value) { Start(desiredNumber + value); }

void SliderTextCounter::Start(float target) {
  if (CashIncreaseSound && numberText && numberText->IsActiveAndEnabled()) CashIncreaseSound->Play();
  if (target > currentNumber && upAnim) {
    upAnim->SetActive(true);
  } else if (target < currentNumber && downAnim) {
    downAnim->SetActive(true);
  }
  // The two ends of the run give OnUpdate its direction and step, so a new target in mid-run
  // starts a fresh run from the current number.
  desiredNumber = target;
  initialNumber = currentNumber;
}

void SliderTextCounter::OnUpdate() {
  if (currentNumber == desiredNumber) {
    if (CashIncreaseSound) CashIncreaseSound->Pause();
    if (upAnim) upAnim->SetActive(false);
    if (downAnim) downAnim->SetActive(false);
    return;
  }
  if (CashIncreaseSound && MuteMusic) CashIncreaseSound->Pause();
  // The step is a share of the whole distance, so large and small changes take equally long: from
  // 1000 to 1700 at 0.7, a frame of 0.1 s moves the number by 49. The clamps below land exactly on
  // the target, which the equality test above needs to end the run.
  const float step = animationTime * Clock::DeltaTime() * std::abs(desiredNumber - initialNumber);
  if (desiredNumber > initialNumber) {
    currentNumber = std::min(currentNumber + step, desiredNumber);
  } else {
    currentNumber = std::max(currentNumber - step, desiredNumber);
  }
  if (numberText) numberText->text = TopBarNumber(currentNumber);
}

void SliderTextCounter::Resollution(bool isResol) {
  if (EmptySpace) EmptySpace->SetActive(!isResol);
}

// --- the switch

void CashGoldSlider::UpdateCashGold() {
  // A change that arrives while the switch is off is not queued. ChangeIsAnim(true) compares the
  // counters with the balances again, so several missed changes become one run.
  if (!isAnim) {
    Log::Info("Para animasyonu çalışmıyor!!!");
    return;
  }
  if (gold) gold->CheckMoneyChanges();
  if (cash) cash->CheckMoneyChanges();
}

void CashGoldSlider::ChangeIsAnim(bool value) {
  isAnim = value;
  if (!value) return;
  if (Ref<CashGoldSlider> slider = Instance()) slider->UpdateCashGold();
}

// --- the top panel

void UIInfoHandler::OnWake() {
  SingletonBehaviour::OnWake();
  if (IsDuplicate()) return;
  if (Debugg) Debugg->SetActive(Database::Instance().OpenCh() != 0);
}

void UIInfoHandler::OnStart() {
  Database::CashChanged.Add(this, &UIInfoHandler::UpdateGoldandPearlUIWithAnim);
  Database::GoldChanged.Add(this, &UIInfoHandler::UpdateGoldandPearlUIWithAnim);
  Database::XpChanged.Add(this, &UIInfoHandler::UpdateTicketExpUI);
  // The first balances are written directly, without a run; later changes go through the counters.
  UpdateGoldandPearlUI();
}

void UIInfoHandler::OnDestroy() {
  SingletonBehaviour::OnDestroy();
  // The events are static and outlive the panel, so the handlers added in OnStart must be taken
  // off again.
  Database::CashChanged.Remove(this, &UIInfoHandler::UpdateGoldandPearlUIWithAnim);
  Database::GoldChanged.Remove(this, &UIInfoHandler::UpdateGoldandPearlUIWithAnim);
  Database::XpChanged.Remove(this, &UIInfoHandler::UpdateTicketExpUI);
}

void UIInfoHandler::UpdateGoldandPearlUI() {
  const Database& db = Database::Instance();
  if (goldText) goldText->text = TopBarNumber(db.Cash());
  if (pearlText) pearlText->text = TopBarNumber(db.Gold());
}

void UIInfoHandler::UpdateGoldandPearlUIWithAnim() {
  if (Scenes::Active().Name() != "0-ASIL MENU") return;
  if (Ref<CashGoldSlider> slider = CashGoldSlider::Instance()) slider->UpdateCashGold();
}

void UIInfoHandler::UpdateTicketExpUI() {
  if (xpText) xpText->text = std::to_string(Database::Instance().Xp());
}

void UIInfoHandler::PanelOnEnable() {
  // Counts the open panels, so that with two open, closing one leaves the profile panel aside
  // until the other closes too.
  ++openCount;
  if (profilePanel) {
    if (topPanelCloseObject) topPanelCloseObject->SetActive(true);
    RectOf(*profilePanel).SetAnchoredPosition({55, 0});
  }
}

void UIInfoHandler::PanelOnDisable() {
  // OnEnable also comes here, without a panel having been opened before; the floor of 0 keeps that
  // from making the count negative.
  openCount = std::max(openCount - 1, 0);
  if (openCount != 0 || !profilePanel) return;
  if (topPanelCloseObject) topPanelCloseObject->SetActive(false);
  RectOf(*profilePanel).SetAnchoredPosition({0, 0});
}

// Moves the panel back without touching openCount, so the count of open panels still holds.
void UIInfoHandler::ResetPos() {
  if (profilePanel) RectOf(*profilePanel).SetAnchoredPosition({0, 0});
}

// --- career

float CareerSlider::CalculatePercentage() {
  passedLevels = Database::Instance().OpenLevels();
  totalPassedLevel = 0;
  // Sums the numbers in the entries; one that does not start with a number adds 0. Entries "45"
  // and "25" give 70 of 140, which is 50 percent, and a sum above 140 is capped at 100.
  for (const std::string& entry : passedLevels) {
    int value = 0;
    std::from_chars(entry.data(), entry.data() + entry.size(), value);
    totalPassedLevel += static_cast<float>(value);
  }
  Log::Info("Percentage calculating");
  const float share = totalPassedLevel / 140 * 100;
  percentage = std::min(std::nearbyint(share), 100.0f);  // Halves go to the even neighbour.
  if (careerSlider) careerSlider->SetValue(percentage / 100);
  if (careerSliderText) careerSliderText->text = LanguageHandler::PercentText(static_cast<int>(percentage));
  return percentage;
}

}  // namespace zt
