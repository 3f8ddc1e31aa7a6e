/*
 * Runs the in-game shop where gold buys cash and upgrade particles. The dialog shows a pack from a
 * fixed table, remembers its id and type, and on Buy passes the sale to the cash or the particle
 * seller. Both sellers check the gold balance, change the profile, save it and then keep a waiting
 * panel up for half a second, with a busy flag that turns away further presses. The tab strip is
 * separate from the sales and keeps the highlighted tab and the scroll position in step.
 */
#include "game/progression/gold_shop.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/progression/cash_gold_slider.h"
#include "game/ui/menu/menu_camera.h"

namespace zt {

namespace {

void Raise(const Asset<GameEvent>& event) {
  if (event) event->Raise();
}

/// "1.250": whole number, dots grouping thousands.
std::string DotGrouped(long long value) {
  // The sign is taken off before grouping, so that it isn't counted as a digit, and is put back at
  // the end.
  std::string digits = std::to_string(std::llabs(value));
  // Dots go in from the right, so an insertion never shifts the places still to be filled: 1000000
  // becomes "1000.000" and then "1.000.000". Numbers of up to three digits skip the loop.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ".");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

// The dialog

const std::vector<PackDetails>& InAppDialogBox::packs() {
  // The ids are matched as literal strings in Buy and in IAPCashProccess::Sell, so renaming one
  // means changing it there too. The prices are text for display; a new price also has to be set
  // in the seller's field, as "1.250" here goes with gold2 = 1250.
  static const std::vector<PackDetails> table = {
      {"cash1", "Cash Package", "500", "Inappcash1", "150.000", PackType::Cash},
      {"cash2", "Cash Package", "1.250", "Inappcash2", "375.000", PackType::Cash},
      {"cash3", "Cash Package", "2.500", "Inappcash3", "650.000", PackType::Cash},
      {"cash4", "Cash Package", "5.000", "Inappcash4", "1.000.000", PackType::Cash},
      {"break", "Break Particle", "250", "p2", "0", PackType::Particle},
      {"grip", "Grip Particle", "280", "p3", "0", PackType::Particle},
      {"power", "Power Particle", "300", "p1", "0", PackType::Particle},
      {"nitro", "Nitro Particle", "280", "p4", "0", PackType::Particle},
      {"all", "ALL in One Particle", "700", "p5", "0", PackType::Particle},
  };
  return table;
}

// The result points into the static table, so it stays valid after the call; an unknown id gives
// null.
const PackDetails* InAppDialogBox::Find(const std::string& id) {
  for (const PackDetails& pack : packs()) {
    if (pack.id == id) return &pack;
  }
  return nullptr;
}

void InAppDialogBox::SetDatas(const std::string& packName) {
  const PackDetails* pack = Find(packName);
  // An unknown name leaves the dialog as it was, with the earlier selection and visibility.
  if (!pack) return;
  if (titleText) titleText->text = pack->name;
  if (itemIcon) itemIcon->sprite = Resources::Load<Sprite>(resource + pack->spriteName);
  // The button is shown again for each pack because a car pack shown before would have hidden it.
  if (bottom) bottom->Object().SetActive(true);
  if (priceText) {
    priceText->text = pack->price;
    priceText->color = CashPrice;
  }
  // Buy reads these two fields and not the texts on screen, so they must change together with what
  // is displayed.
  selectedPack = pack->id;
  selectedtype = pack->type;
  // The reward starts hidden and the cash case alone brings it back, so a particle pack doesn't
  // show the reward of the cash pack before it.
  if (rewardText) rewardText->Object().SetActive(false);
  switch (pack->type) {
    case PackType::Cash:
      if (rewardText) {
        rewardText->Object().SetActive(true);
        rewardText->text = pack->rewardPrice;
      }
      if (rewardIcon) rewardIcon->sprite = cashIcon;
      break;
    case PackType::Gold:
      if (bottom) bottom->sprite = Resources::Load<Sprite>(resource + goldbottom);
      if (priceText) priceText->color = goldPrice;
      break;
    case PackType::CarPack:
      if (bottom) bottom->Object().SetActive(false);
      break;
    case PackType::Particle:
      break;
  }
  Object().SetActive(true);
}

void InAppDialogBox::Buy() {
  switch (selectedtype) {
    case PackType::Cash:
      if (iappCashPro) iappCashPro->CashPack(selectedPack);
      break;
    case PackType::Particle:
      if (!iappPariclePro) break;
      if (selectedPack == "break") iappPariclePro->BuyBrakeParticle();
      if (selectedPack == "grip") iappPariclePro->BuyGripParticle();
      if (selectedPack == "power") iappPariclePro->BuyPowerParticle();
      if (selectedPack == "nitro") iappPariclePro->BuyNitroParticle();
      if (selectedPack == "all") iappPariclePro->BuyAllParticle();
      break;
    case PackType::Gold:
    case PackType::CarPack:
      // Gold and car packs cost real money, which this game never takes.
      break;
  }
  // The dialog closes without waiting for the outcome; a cash sale goes on as a routine of the
  // seller.
  Object().SetActive(false);
}

void InAppDialogBox::ShowDialogBox(const std::string& iconNumber, bool isGold, float price) {
  if (priceIcon) priceIcon->sprite = isGold ? goldIcon : cashIcon;
  // The price is rounded to a whole number before grouping, so 1249.6 shows as "1.250".
  if (priceText) priceText->text = DotGrouped(std::llround(price));
  if (itemIcon) itemIcon->sprite = ResourceHandler::Get<Sprite>(RT::IconSpr, iconNumber);
  if (bottom) bottom->Object().SetActive(true);
  Object().SetActive(true);
}

// Cash packs

void IAPCashProccess::OnEnable() {
  if (const Ref<MenuRotationController> stack = MenuRotationController::Instance()) stack->OpenObject(Ref(&Object()));
}

void IAPCashProccess::BackButton() {
  // The panel was opened through the stack in OnEnable, so it is closed through it as well; it is
  // merely deactivated when there is no stack.
  if (const Ref<MenuRotationController> stack = MenuRotationController::Instance()) {
    stack->CloseObject(Ref(&Object()));
  } else {
    Object().SetActive(false);
  }
}

void IAPCashProccess::CashPack(const std::string& processItem) {
  if (busy_) return;
  // The flag is set before the routine starts, so a second press during its opening delay is
  // already ignored. Sell clears it once Pay has finished.
  busy_ = true;
  Raise(waitingPanelOn);
  StartRoutine(Sell(processItem), "CashPack");
}

// The id is taken by value because the routine runs on after CashPack has returned, when a
// reference to the caller's string could dangle.
Routine IAPCashProccess::Sell(std::string id) {
  co_await Seconds(0.1);
  if (id == "cash1") co_await StartRoutine(Pay(1, gold1, cash1, id));
  if (id == "cash2") co_await StartRoutine(Pay(2, gold2, cash2, id));
  if (id == "cash3") co_await StartRoutine(Pay(3, gold3, cash3, id));
  if (id == "cash4") co_await StartRoutine(Pay(4, gold4, cash4, id));
  busy_ = false;
}

Routine IAPCashProccess::Pay(int pack, int gold, int cash, std::string id) {
  Database& db = Database::Instance();
  // The balance is checked before anything changes, and an exact amount is enough: 500 gold buys
  // "cash1" and leaves 0.
  if (db.Gold() < gold) {
    Log::Info("Yeterli Para Yok.");
    co_await Seconds(0.5);
    Raise(waitingPaneOff);
    Raise(notEnoughMoney);
    co_return;
  }
  CashGoldSlider::ChangeIsAnim(true);
  db.SetGold(db.Gold() - gold);
  db.SetCash(db.Cash() + cash);
  // The sale is committed before the pause, so the new balances don't depend on the routine
  // reaching its end.
  db.Save(true);
  Log::Info("Gold{} Satın Alındı.", pack);
  co_await Seconds(0.5);
  Raise(waitingPaneOff);
  if (const auto message = purchaseMessages.find(id); message != purchaseMessages.end() && message->second) {
    message->second->SetActive(true);
    CallAfter("SaveUserData", 2, [] { PlayerManager::SaveUserData(); });
  }
}

// Particle packs

void InAppParticleController::Sell(int price, int brake, int grip, int power, int nitro) {
  if (busy_) return;
  Raise(waitingPanelOn);
  Database& db = Database::Instance();
  // A refused sale returns before busy_ is set, so the player can press again at once.
  if (db.Gold() < price) {
    Raise(waitingPanelOff);
    Raise(notEnoughMoney);
    Log::Info("Yeterli Para Yok.");
    return;
  }
  busy_ = true;
  CashGoldSlider::ChangeIsAnim(true);
  db.SetGold(db.Gold() - price);
  // An amount of zero skips its setter, so only the particles of this pack are written.
  if (brake) db.SetCarBrakeParticle(db.CarBrakeParticle() + brake);
  if (power) db.SetCarPowerParticle(db.CarPowerParticle() + power);
  if (grip) db.SetCarGripParticle(db.CarGripParticle() + grip);
  if (nitro) db.SetCarNitroParticle(db.CarNitroParticle() + nitro);
  db.Save(true);
  // The profile is already saved here; the delay only holds the waiting panel and the busy flag,
  // so the next sale can start after half a second.
  CallAfter("ParticleSold", 0.5f, [this] {
    Raise(waitingPanelOff);
    CashGoldSlider::ChangeIsAnim(false);
    busy_ = false;
  });
}

void InAppParticleController::BuyBrakeParticle() { Sell(brakePrice, 1, 0, 0, 0); }
void InAppParticleController::BuyGripParticle() { Sell(gripPrice, 0, 1, 0, 0); }
void InAppParticleController::BuyPowerParticle() { Sell(powerPrice, 0, 0, 1, 0); }
void InAppParticleController::BuyNitroParticle() { Sell(nitroPrice, 0, 0, 0, 1); }
// One of each particle for 700 gold, against 250 + 280 + 300 + 280 = 1110 when bought singly.
void InAppParticleController::BuyAllParticle() { Sell(allParticlePrice, 1, 1, 1, 1); }

// Tab strip

void InAppSliderController::OnStart() {
  // OnEnable calls this method too, so listening_ guards against a second subscription.
  if (scrollRect && !listening_) {
    scrollRect->onValueChanged.Add(this, &InAppSliderController::OnScrolled);
    listening_ = true;
  }
}

void InAppSliderController::OnEnable() {
  OnStart();
  ChangeSliderButton(0);
  if (const Ref<CashGoldSlider> bar = CashGoldSlider::Instance(); bar && bar->openInAppType != 0) bar->OpenInAppType(0);
}

// Both bounds are exclusive. With sections starting at 0, 0.3 and 0.6, position 0.45 gives 1 and
// 0.8 gives 2, while exactly 0.3 gives -1, as does an empty list.
int InAppSliderController::SectionAt(float position) const {
  const int count = static_cast<int>(sliderEps.size());
  for (int i = 0; i + 1 < count; ++i) {
    if (sliderEps[i] < position && position < sliderEps[i + 1]) return i;
  }
  if (count > 0 && sliderEps.back() < position) return count - 1;
  return -1;
}

void InAppSliderController::OnScrolled(Vec2 position) {
  normalizedPosition = position.x;
  // A position on a boundary keeps the tab that was highlighted before.
  if (const int found = SectionAt(normalizedPosition); found >= 0) {
    scrollIndex = found;
    Highlight(found);
  }
}

void InAppSliderController::Highlight(int value) {
  for (const auto& [key, tab] : iapSlider) {
    if (!tab) continue;
    const auto& children = tab->Children();
    // A tab without a child at textIndex is skipped, which also keeps the index below in range.
    if (textIndex < 0 || static_cast<size_t>(textIndex) >= children.size()) continue;
    SceneObject& label = *children[static_cast<size_t>(textIndex)];
    // The label's first child is a marker that shows on the selected tab alone.
    if (!label.Children().empty()) label.Children().front()->SetActive(key == value);
    if (const Ref<Text> text = label.Get<Text>()) text->color = key == value ? selectTextColor : notSelectedColor;
  }
}

void InAppSliderController::ChangeSliderButton(int value) {
  if (scrollRect) {
    // The listener is taken off while the position is set from code, so that OnScrolled can't
    // replace the chosen tab with the one it works out from the position.
    if (listening_) scrollRect->onValueChanged.RemoveAll(this);
    const int tabs = static_cast<int>(iapSlider.size());
    float x = 0;
    // The last tab scrolls right to the end. The test for a value above 0 keeps a strip with a
    // single tab at the start.
    if (value == tabs - 1 && value > 0) {
      x = 1;
    } else if (value > 0 && static_cast<size_t>(value) < sliderEps.size()) {
      // The small offset puts the position inside the section, because SectionAt excludes the
      // boundary itself: a start of 0.3 becomes 0.31.
      x = sliderEps[static_cast<size_t>(value)] + 0.01f;
    }
    scrollRect->SetHorizontalNormalizedPosition(x);
    scrollRect->onValueChanged.Add(this, &InAppSliderController::OnScrolled);
    listening_ = true;
  }
  Highlight(value);
  scrollIndex = value;
}

}  // namespace zt
