/*
 * Draws the upgrade page's rows and plays out a purchase on them. GetUpgradeLevels reads the shown
 * car's stored levels into fields and sets the texts, buttons and next prices from them, while the
 * pips read the market's edit copy. UpgradeButton asks the market for a confirmation; once the
 * upgradeLevel event is raised, UpgradeAnimationController waits for the emblem to dissolve, frees
 * the buttons through animEvent and redraws. The kind numbers index several arrays here, so those
 * arrays must all keep the order power, grip, brake, nitro. The panel slide, the pips and the
 * button lock are separate types.
 */
#include "game/workshop/upgrade_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/garage_manager.h"
#include "game/ui/widgets/shown.h"
#include "game/workshop/car_customization_market_manager.h"
#include "platform/ui_effects/ui_dissolve.h"

namespace zt {
namespace {

// Switches the text's whole object, not just its string. An unset reference is skipped, so the
// page's texts are optional.
void Show(const Ref<Text>& text, bool shown) {
  if (text) text->Object().SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Panel slide

Routine WorkShopEngineAnimationController::AnimPanelStart(Ref<SceneObject> current) {
  if (!current) co_return;
  currentAnimPanel = current->GetOrAdd<RectTransform>();
  // The starting place is stored before the slide moves anything, because AnimPanelStop later uses
  // it as its target.
  defaultPos = currentAnimPanel->AnchoredPosition();
  animPos = Vec2(0);
  co_await AnimStart();
}

// Relies on AnimPanelStart having stored the panel and its starting place. With no panel yet, the
// loop in AnimStart ends at once.
Routine WorkShopEngineAnimationController::AnimPanelStop() {
  animPos = defaultPos;
  co_await AnimStart();
}

Routine WorkShopEngineAnimationController::AnimStart() {
  const float start = Clock::Time();
  // The exact comparison of positions does end, because the last step assigns animPos itself
  // instead of adding up to it.
  while (currentAnimPanel && currentAnimPanel->AnchoredPosition() != animPos) {
    // The pace grows with the time since the start: with speed 1 and maxVal 5 it is 0.5 units a
    // frame after half a second and stays at 5 from the fifth second on. The lower bound on speed
    // avoids a division by zero, and maxVal must not be negative, as std::clamp needs its bounds
    // in order.
    const float pace = std::clamp((Clock::Time() - start) / std::max(speed, 1e-6f), 0.0f, maxVal);
    const Vec2 at = currentAnimPanel->AnchoredPosition();
    const Vec2 to = animPos - at;
    const float left = Length(to);
    // The division is reached only when left is greater than pace, which is at least 0, so left is
    // never zero there. The other branch lands exactly on the target without overshooting.
    currentAnimPanel->SetAnchoredPosition(left <= pace ? animPos : at + to / left * pace);
    co_await NextFrame();
  }
}

void WorkShopEngineAnimationController::SlideIn(Ref<SceneObject> panel, Vec2 offset) {
  if (!panel) return;
  // Running slides must stop first: they share currentAnimPanel and animPos, so an old one would
  // go on moving the new panel beside the new routine.
  StopAllRoutines();
  // A slide cut short leaves the last panel where it was meant to end.
  if (currentAnimPanel) currentAnimPanel->SetAnchoredPosition(animPos);
  // Placed before the routine starts, so that AnimPanelStart records this offset as defaultPos and
  // AnimPanelStop sends the panel back out to it.
  panel->GetOrAdd<RectTransform>().SetAnchoredPosition(offset);
  StartRoutine(AnimPanelStart(panel), "AnimPanelStart");
}

// ---------------------------------------------------------------------------------------------------------------
// Level pips

void WorkShopUpgaradeLevelImage::Refresh(int currentCl, int maxCl) {
  const int level = static_cast<int>(type);
  // The cap is tested before the reached level. With level 2 and cap 4, pips 1 and 2 are opaque, 3
  // and 4 half clear, and 5 is opaque under its lock.
  if (level > maxCl) {
    Enable();
    Lock();
    return;
  }
  // The same pip may have been locked for the car drawn before, so the lock is taken off when this
  // car's cap allows the level.
  if (Lockable() && closed && closed->ActiveSelf()) closed->SetActive(false);
  if (currentCl < level) {
    Default();
  } else {
    Enable();
  }
}

// Replaces the colour of each part with white at this alpha, so a tint given to a part elsewhere
// does not survive a refresh.
void WorkShopUpgaradeLevelImage::Paint(float alpha) {
  const Color colour(1, 1, 1, alpha);
  if (bg) bg->color = colour;
  if (icon) icon->color = colour;
  if (titleBg) titleBg->color = colour;
  if (text) text->color = colour;
}

void WorkShopUpgaradeLevelImage::Enable() { Paint(1); }

void WorkShopUpgaradeLevelImage::Default() { Paint(128.0f / 255.0f); }

void WorkShopUpgaradeLevelImage::Lock() {
  if (Lockable() && closed) closed->SetActive(true);
}

void WorkShopUpgaradeLevelImage::UnLock() {
  if (Lockable() && closed && closed->ActiveSelf()) closed->SetActive(false);
}

void WorkShopUpgradesUI::RefReshUI() {
  if (!market) return;
  // Called before carUpIndex is read, as in WorkShopEngineUIController::Cap.
  market->CheckCarCategory();
  const CarProperty& edit = market->buyedCarProperty;
  const std::pair<const char*, int> rows[] = {{"power", edit.carCurrentPowerLvl},
                                              {"grip", edit.carCurrentGripLvl},
                                              {"brake", edit.carCurrentBrakeLvl},
                                              {"nitro", edit.carCurrentNitroLvl}};
  for (const auto& [name, level] : rows) {
    // A row missing from the map is passed over; find is used so that the lookup adds no empty
    // row.
    const auto found = upgradeUI.find(name);
    if (found == upgradeUI.end()) continue;
    // Nitro's pips take the car's cap too; it has no pip above racing.
    for (auto& [key, pip] : found->second) pip.Refresh(level, market->carUpIndex);
  }
}

void WorkShopUpgradesUI::PrintInfos() const {
  if (!market) return;
  const CarProperty& edit = market->buyedCarProperty;
  Log::Error("{0} - maxUpgrade: {1} current values->   power: {2}  | handling: {3}  |  brake: {4}  |  nitro: {5}",
             market->carName, market->carUpIndex, edit.carCurrentPowerLvl, edit.carCurrentGripLvl,
             edit.carCurrentBrakeLvl, edit.carCurrentNitroLvl);
}

// ---------------------------------------------------------------------------------------------------------------
// Button lock

void WorkShopUpgradeButtonController::OnStart() {
  btn = Object().Get<Button>();
  // A market set beforehand is kept, and the shared instance only fills the gap. OnDestroy
  // unsubscribes from this same reference.
  if (!market) market = CarCustomizationMarketManager::Instance();
  if (market) market->animEvent.Add(this, &WorkShopUpgradeButtonController::ButtonController);
}

void WorkShopUpgradeButtonController::OnDestroy() {
  if (market) market->animEvent.RemoveAll(this);
}

void WorkShopUpgradeButtonController::ButtonController(bool state) {
  if (btn) btn->interactable = state;
}

// ---------------------------------------------------------------------------------------------------------------
// The screen

void WorkShopEngineUIController::OnWake() {
  // Particle counts are followed from waking to destruction, so they stay current while the page
  // is closed. Purchases are followed only while it is enabled.
  Database::ParticleChanged.Add(this, &WorkShopEngineUIController::ParticleChanged);
}

void WorkShopEngineUIController::OnDestroy() { Database::ParticleChanged.RemoveAll(this); }

void WorkShopEngineUIController::OnEnable() {
  CarCustomizationMarketManager::upgradeLevel.Add(this, &WorkShopEngineUIController::UpgrageController);
  CarCustomizationMarketManager::upgradeLevel.Add(this, &WorkShopEngineUIController::UpgrageLevelSound);
  TakeCurrentCar();
  GetUpgradeLevels();
}

void WorkShopEngineUIController::OnDisable() {
  CarCustomizationMarketManager::upgradeLevel.RemoveAll(this);
  // Closing during a purchase's animation must leave neither the buttons nor the next purchase blocked.
  upgradeCategory = -1;
  ResetUIDissolve();
  if (market) {
    market->isUpgrade = false;
    market->animEvent.Raise(true);
  }
}

void WorkShopEngineUIController::TakeCurrentCar() {
  // The figures are those of the car on the stand, which need not be the one the player drives.
  // The figures are those of the car on the stand, which need not be the one the player drives.
  const Ref<GarageManager> garage = GarageManager::Instance();
  currentCar = garage ? garage->ShownCarId() : "";
  // Without a garage, or with nothing on the stand, the database's current car supplies the
  // figures.
  if (currentCar.empty()) currentCar = Database::Instance().CurrentCar();
}

bool WorkShopEngineUIController::Editable() const { return market && !market->carName.empty(); }

int WorkShopEngineUIController::Cap() const {
  // Without a market the cap is 3, the lowest one that has a button of its own.
  if (!market) return 3;
  market->CheckCarCategory();
  return market->carUpIndex;
}

void WorkShopEngineUIController::UpgrageController() {
  Log::Info("[WorkShopEngineUIController] UpgradeController Starting...");
  StartRoutine(UpgradeAnimationController(), "UpgradeAnimationController");
}

void WorkShopEngineUIController::UpgrageLevelSound() {
  if (audioSource && !sources.empty()) audioSource->PlayOneShot(Rng().Pick(sources));
  Log::Info("[WorkShopEngineUIController] UpgrageLevelSound Finished...");
}

Routine WorkShopEngineUIController::UpgradeAnimationController() {
  // Copied at the start, so the emblem is chosen by the kind the market names at this moment. A
  // kind with no content skips the dissolve but still goes through the unlocking and redraw below.
  upgradeCategory = market ? market->upgradeCategory : -1;
  const auto content = engineContentUI.find(upgradeCategory);
  Ref<SceneObject> first =
      content != engineContentUI.end() && !content->second.empty() ? content->second.front() : Ref<SceneObject>{};
  if (first) {
    Ref<UiDissolve> dissolve = first->GetInChildren<UiDissolve>(Inactive::Include);
    if (!dissolve) {
      Log::Warning("uiDissolve is null");
    } else {
      dissolve->Play();
      UpgrageLevelSound();
      // A hidden effect does not run: the wait ends with it.
      const auto burnt = [&dissolve] { return !dissolve || dissolve->factor >= 1 || !dissolve->IsActiveAndEnabled(); };
      // The condition holds dissolve by reference, which stays valid because the local lives in
      // the coroutine's frame throughout the wait. It also ends if the effect is destroyed.
      co_await Until(burnt);
    }
  }
  TakeCurrentCar();
  co_await Seconds(0.5);
  upgradeCategory = -1;
  // Must come before GetUpgradeLevels. The event makes every listening button pressable, and the
  // redraw then disables those whose row is done; in the reverse order a finished row's button
  // would stay open.
  if (market) market->animEvent.Raise(true);
  Log::Info("[WorkShopEngineUIController] CarCustomizationMarketManager.Instance.animEvent.Invoke(true); Finished...");
  GetUpgradeLevels();
  // Cleared last, so the market counts as upgrading until the redraw is complete.
  if (market) market->isUpgrade = false;
}

void WorkShopEngineUIController::EngineButtonController(int index) {
  for (const auto& [key, tab] : engineUI) {
    // A tab without a child at selectedIndex is skipped. An index that matches no key clears all
    // marks and hides all content.
    if (tab && selectedIndex >= 0 && selectedIndex < tab->ChildCount()) {
      tab->Child(selectedIndex).SetActive(key == index);
    }
  }
  for (const auto& [key, objects] : engineContentUI) {
    for (const Ref<SceneObject>& object : objects) Show(object, key == index);
  }
}

void WorkShopEngineUIController::ResetUIDissolve() {
  for (const Ref<UiDissolve>& dissolve : uiDissolveList) {
    if (dissolve) dissolve->factor = 0;
  }
}

void WorkShopEngineUIController::UpgradeReset() {
  for (const Ref<SceneObject>& object : pricesList) Show(object, true);
  for (const Ref<SceneObject>& object : completedList) Show(object, false);
}

void WorkShopEngineUIController::AddParticle() {
  Database& db = Database::Instance();
  db.SetCarGripParticle(db.CarGripParticle() + 1);
  db.Save(true);
}

void WorkShopEngineUIController::ParticleChanged() {
  const std::pair<const std::vector<Ref<Text>>*, UpgradeKind> lists[] = {{&powerCountText, UpgradeKind::Power},
                                                                         {&gripCountText, UpgradeKind::Grip},
                                                                         {&brakeCountText, UpgradeKind::Brake},
                                                                         {&nitroCountText, UpgradeKind::Nitro}};
  for (const auto& [texts, kind] : lists) {
    for (const Ref<Text>& text : *texts) {
      if (text) text->text = std::to_string(ParticlesHeld(kind));
    }
  }
}

std::string WorkShopEngineUIController::RowValue(int kind, int level) const {
  const auto factor = [](const std::map<int, WorkShopEngineUIProperties>& table, int at) {
    const auto found = table.find(at);
    // A level missing from the table counts as 0, so power and brake then show no rise.
    return found == table.end() ? 0.0f : found->second.nextWorkShopValue;
  };
  // The edit copy's car is the shown one; only a car the player does not own has none.
  const std::string& car = market && !market->carName.empty() ? market->carName : currentCar;
  const auto figure = [&car](const char* key) {
    Ref<GarageManager> garage = GarageManager::Instance();
    if (!garage || !garage->carInfoUIManager) return 0.0f;
    // A figure that does not begin with a number becomes 0, as atof does not report failure.
    return static_cast<float>(std::atof(garage->carInfoUIManager->GetCarBasicInfo(car, key).c_str()));
  };
  switch (static_cast<UpgradeKind>(kind)) {
    case UpgradeKind::Power: {
      // Each level's share is of the catalogue figure: levels do not compound.
      const float power = figure("Power");
      // With a figure of 400 and a share of 0.03 this gives 400 + 12, shown as 412 BHP.
      return fmt::format("{:g} BHP", std::trunc(power) + power * factor(powerUIProperties, level));
    }
    case UpgradeKind::Brake: {
      float brake = figure("Brake");
      // Each level builds on the one before: the base is cut to a whole number, but the share is
      // taken of the uncut value. A figure of 50 with shares 0.03 and 0.05 becomes 51.5, then 51 +
      // 2.575 = 53.575.
      for (int k = 1; k <= level; ++k) brake = std::trunc(brake) + brake * factor(brakeUIProperties, k);
      return fmt::format("{:g}", brake);
    }
    case UpgradeKind::Grip:
      return fmt::format("{:g}", factor(gripUIPoperties, level));
    case UpgradeKind::Nitro:
      return fmt::format("{:g}", factor(nitroUIProperties, level));
  }
  return {};
}

void WorkShopEngineUIController::ValueTexts(int kind, int level, int cap, const Ref<Text>& value,
                                            const Ref<Text>& levelText) {
  if (level > cap) return;  // A record above its cap keeps the last texts.
  if (levelText) levelText->text = "0" + std::to_string(level);
  if (value) value->text = RowValue(kind, level);
  const std::map<int, WorkShopEngineUIProperties>* tables[] = {&powerUIProperties, &gripUIPoperties, &brakeUIProperties,
                                                               &nitroUIProperties};
  // The kind indexes this array unchecked, so it must be 0 to 3. The held count goes to every
  // level's entry, not just the current one.
  for (const auto& [key, entry] : *tables[kind]) {
    if (entry.currentParticleCountText) {
      entry.currentParticleCountText->text = std::to_string(ParticlesHeld(static_cast<UpgradeKind>(kind)));
    }
  }
}

void WorkShopEngineUIController::PowerUIController() {
  ValueTexts(0, powerLevel, Cap(), currentPowerTxt, currentPowerLevelTxt);
}
void WorkShopEngineUIController::GripUIController() {
  ValueTexts(1, gripLevel, Cap(), currentGripTxt, currentGripLevelTxt);
}
void WorkShopEngineUIController::BrakeUIController() {
  ValueTexts(2, brakeLevel, Cap(), currentBrakeTxt, currentBrakeLevelTxt);
}
void WorkShopEngineUIController::NitroUIController() {
  ValueTexts(3, nitroLevel, 3, currentNitroTxt, currentNitroLevelTxt);
}

void WorkShopEngineUIController::RowController(const std::string& row, int level, int completedKey,
                                               const Completed& texts, const std::array<Ref<Button>, 3>& buttons) {
  const int cap = Cap();
  auto& levels = upgradeUI[row];
  for (const auto& [key, objects] : levels) {
    // An unfinished row shows the objects of the level to buy next, a finished one those of its
    // top level. At cap 4, level 2 shows key 3 and level 4 shows key 4.
    const bool shown = level == cap ? key == level : key == level + 1;
    for (const Ref<SceneObject>& object : objects) Show(object, shown);
  }
  // Caps 3, 4 and 5 give slots 0, 1 and 2; the clamp keeps any other cap inside the three buttons.
  const size_t slot = static_cast<size_t>(std::clamp(cap - 3, 0, 2));
  // Only the button of this car's cap is on the page; each redraw sets it from the car shown now.
  for (size_t b = 0; b < buttons.size(); ++b) {
    if (!buttons[b]) continue;
    buttons[b]->Object().SetActive(b == slot);
    if (b == slot) buttons[b]->interactable = Editable() && level < cap;
  }
  if (level == cap) {
    // Has to follow the loop above, which hides every key but the current level. For brake and
    // grip the key is 3 whatever the cap, so at cap 5 the first object of level 3 is shown again
    // beside those of level 5.
    const auto done = levels.find(completedKey);
    if (done != levels.end() && !done->second.empty()) Show(done->second.front(), true);
    Show(cap == 5 ? texts.cap5 : cap == 4 ? texts.cap4 : texts.cap3, true);
    Log::Info("Yükseltme Tamamlandı {}.", row);
  } else if (level == 2) {
    // The next level is the first that uses particles.
    for (const Ref<SceneObject>& object : priceInfoObject[row]) Show(object, true);
    Show(texts.cap3, false);
  }
}

void WorkShopEngineUIController::PowerController() {
  Log::Error("PL:{}", powerLevel);
  RowController("Power", powerLevel, Cap(), {powerCompletedText, powerCompletedText4, powerCompletedText3},
                powerUpgradeButton);
}

void WorkShopEngineUIController::BrakeController() {
  RowController("Brake", brakeLevel, 3, {brakeCompletedText, brakeCompletedText4, brakeCompletedText5},
                brakeUpgradeButton);
}

void WorkShopEngineUIController::GripController() {
  RowController("Grip", gripLevel, 3, {gripCompletedText, gripCompletedText4, gripCompletedText3}, gripUpgrageButton);
}

void WorkShopEngineUIController::NitroController() {
  auto& levels = upgradeUI["Nitro"];
  for (const auto& [key, objects] : levels) {
    // At level 3 this matches key 4, which hides the level 3 objects; the finished branch below
    // then brings the first of them back.
    for (const Ref<SceneObject>& object : objects) Show(object, key == nitroLevel + 1);
  }
  // Nitro has one button and a fixed top of 3, so the car's cap plays no part here.
  if (nitroUpgradeButton) nitroUpgradeButton->interactable = Editable() && nitroLevel < 3;
  if (nitroLevel == 2) {
    for (const Ref<SceneObject>& object : priceInfoObject["Nitro"]) Show(object, true);
    Show(nitroCompletedText, false);
  } else if (nitroLevel == 3) {
    const auto done = levels.find(3);
    if (done != levels.end() && !done->second.empty()) Show(done->second.front(), true);
    Show(nitroCompletedText, true);
    Log::Info("Yükseltme Tamamlandı Nitro.");
  }
}

void WorkShopEngineUIController::ShowNextPrice(int kind, int level, int cap) {
  NextPrice& shown = nextPrices[static_cast<size_t>(kind)];
  const auto k = static_cast<UpgradeKind>(kind);
  const bool open = Editable() && level < cap;
  const CustomizationInfos* next = CarCustomizationMarketManager::LevelPrice(k, level + 1);
  // The price stays blank when the row is done, the car is not the player's, or no price above
  // zero is found. The caption depends on open alone and may still show.
  const bool priced = open && next && next->Price > 0;
  // Nitro is shown with the cash icon even if its entry is marked as gold.
  const bool gold = priced && next->IsGold && k != UpgradeKind::Nitro;
  if (shown.price) shown.price->text = priced ? FormatCartAmount(next->Price) : "";
  Show(shown.goldIcon, priced && gold);
  Show(shown.cashIcon, priced && !gold);
  // Particles are charged from level 3 on: a row at level 1 shows none for level 2, while a row at
  // level 2 shows the cost for level 3.
  const bool particles = open && level + 1 >= 3;
  if (shown.particles) shown.particles->text = particles ? std::to_string(CarCustomizationInfos::ParticleCost()) : "";
  Show(shown.particleIcon, particles);
  Show(shown.nextCaption, open);
}

void WorkShopEngineUIController::GetUpgradeLevels() {
  if (!market) return;
  const std::string& car = market->carName;
  // The order must match UpgradeKind, since the index is cast to it below and also picks the entry
  // of nextPrices.
  int* levels[] = {&powerLevel, &gripLevel, &brakeLevel, &nitroLevel};
  for (int k = 0; k < 4; ++k) {
    *levels[k] = car.empty() ? 0 : CarCustomizationMarketManager::StoredLevel(static_cast<UpgradeKind>(k), car);
  }
  // All four levels are read before any drawing, because the row methods take them from the
  // fields. A car with no name in the market is drawn at level 0 with its buttons disabled.
  PowerUIController();
  GripUIController();
  BrakeUIController();
  NitroUIController();
  if (Ref<WorkShopUpgradesUI> pips = Object().Get<WorkShopUpgradesUI>()) pips->RefReshUI();
  PowerController();
  BrakeController();
  GripController();
  NitroController();
  // Puts a dissolved emblem back to factor 0, so the next purchase can burn it again.
  ResetUIDissolve();
  ParticleChanged();
  const int cap = Cap();
  for (int k = 0; k < 4; ++k) ShowNextPrice(k, *levels[k], k == 3 ? 3 : cap);
}

void WorkShopEngineUIController::UpgradeButton(int kind) {
  if (!market || kind < 0 || kind > 3) return;
  const auto k = static_cast<UpgradeKind>(kind);
  // The level is read from the record at the press, not from the field of the last redraw, so the
  // panel is asked for the level after the stored one.
  market->UpgradeConfirmPanel(k, CarCustomizationMarketManager::StoredLevel(k, market->carName) + 1);
}

}  // namespace zt
