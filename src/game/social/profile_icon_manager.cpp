/*
 * Lists the icon sprites as shop entries, previews the pressed one, and buys or selects it. Load
 * sorts the sprites and starts a routine that makes one entry at a time; an entry's position
 * becomes its name and icon id. Pressing an entry runs ShowIcon, which stores the selection that
 * AreUSure, BuyButton and SelectButton then act on, so a preview has to come first. Ownership and
 * the current icon live in Database, and the pictures and buttons are redrawn from it after a
 * purchase or selection.
 */
#include "game/social/profile_icon_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/asset_loader.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/data/player_manager.h"
#include "game/progression/game_mission_manager.h"
#include "game/social/friend_panel.h"
#include "game/social/profile_view.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

namespace {

std::string PriceText(float price) { return FormatPrice(static_cast<long long>(price)); }

int IndexOfIcon(const std::string& id) { return GameConfigs::GetIconID(id); }

// An index outside the table reads as price 0, the same as a free icon. With a table of 26 prices,
// -1 and 26 both give 0.
int PriceAt(const GameConfigs::Ints& prices, int index) {
  return index >= 0 && index < static_cast<int>(prices.size()) ? prices[static_cast<size_t>(index)] : 0;
}

Ref<Image> ImageNamed(SceneObject& entry, std::string_view name) {
  Ref<SceneObject> found = entry.FindDescendant(name);
  return found ? found->Get<Image>() : Ref<Image>();
}

}  // namespace

// ---- ProfilleDialogBox

void ProfilleDialogBox::ShowDialogBox(const std::string& iconNumber, bool isGold, float price) {
  if (priceIcon) priceIcon->sprite = isGold ? goldIcon : cashIcon;
  if (priceText) priceText->text = PriceText(price);
  if (profileIcon) profileIcon->sprite = ProfileIcon(iconNumber);
  Object().MoveToLastSibling();  // over the shop, which may have come to the front since
  Object().SetActive(true);
}

// ---- ProfileIconManager

int ProfileIconManager::ShownPrice(int index) {
  // Cash comes first: a cash price of 500 is shown as 500 without the gold table being read, and a
  // cash price of 0 falls through to it.
  const int cash = PriceAt(GameConfigs::ProfilePrices, index);
  return cash != 0 ? cash : PriceAt(GameConfigs::ProfilePearlsPrices, index);
}

bool ProfileIconManager::IsGoldIcon(int index) { return PriceAt(GameConfigs::ProfilePearlsPrices, index) != 0; }

// Reads the icon back from Database, so a caller that changes it must call SetCurrentIcon first. A
// picture that is not set is skipped.
void ProfileIconManager::CurrentIconControl() {
  const Asset<Sprite> current = ProfileIcon(Database::Instance().CurrentIcon());
  for (const Ref<Image>& image : {topPanelIconImage, myProfileIconImage}) {
    if (image) image->sprite = current;
  }
}

void ProfileIconManager::Load() {
  // Runs before the current icon is read below, so a club icon whose player has no subscription
  // has already been replaced by "0" when the panel is drawn.
  ZTClubIconControl(Database::Instance().Subscription());
  const Database& profile = Database::Instance();
  if (topPanelText) {
    topPanelText->richText = false;
    topPanelText->text = profile.Username();
  }
  if (topPanelIcon) topPanelIcon->sprite = ProfileIcon(profile.CurrentIcon());
  std::vector<std::string> names = Resources::List<Sprite>(iconPath);
  // The number after the last slash is the sort key, since sorted as text "10" would come before
  // "2". A name without a slash is parsed whole, because npos + 1 wraps to 0, and one that is not
  // a number counts as 0.
  const auto number = [](const std::string& path) { return ParseInt(path.substr(path.rfind('/') + 1)).value_or(0); };
  std::ranges::sort(names, [&](const std::string& a, const std::string& b) { return number(a) < number(b); });
  icons.clear();
  for (const std::string& name : names) icons.push_back(Resources::Load<Sprite>(name));
  const bool built = (iconParentUI && iconParentUI->ChildCount() > 0) ||
                     (DefaultIconsParentUI && DefaultIconsParentUI->ChildCount() > 0);
  if (built) {
    if (changeProfilePanel) changeProfilePanel->SetActive(true);
    return;
  }
  if (waitingPanel) waitingPanel->SetActive(true);
  // A build that has not made its first entry yet is stopped here, so that two routines do not
  // fill the same lists.
  StopRoutine("Building");
  StartRoutine(Building(), "Building");
}

// The pause after each entry spreads the work over time, with the waiting panel up until the last
// one is done.
Routine ProfileIconManager::Building() {
  currentIcon = Database::Instance().CurrentIcon();
  iconUIObject.clear();
  for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
    // An entry that throws is logged and the loop goes on, so one bad icon does not cost the rest.
    try {
      MakeEntry(i);
    } catch (const std::exception& error) {
      Log::Error("Profile icon {} was not listed: {}", i, error.what());
    }
    co_await Seconds(0.01);
  }
  if (waitingPanel) waitingPanel->SetActive(false);
  if (changeProfilePanel) changeProfilePanel->SetActive(true);
}

void ProfileIconManager::MakeEntry(int index) {
  const int shown = ShownPrice(index);
  const Ref<SceneObject>& parent = shown != 0 ? iconParentUI : DefaultIconsParentUI;
  if (!iconPrefab || !parent) return;
  SceneObject& entry = iconPrefab->Instantiate(*parent);
  entry.SetLocalScale({1, 1, 1});
  const std::string id = std::to_string(index);
  entry.SetName(id);
  const Ref<SceneObject> made(&entry);
  iconUIObject.push_back(made);
  const bool current = id == currentIcon;
  Highlight(made, current);
  if (current) {
    selectIconObject = made;
    CurrentIconControl();
  }
  if (Ref<Image> picture = ImageNamed(entry, "icon")) {
    picture->sprite = icons.at(static_cast<size_t>(index));
    if (const auto offset = possIcons.find(index); offset != possIcons.end()) {
      picture->Object().SetLocalPosition({offset->second.x, offset->second.y, 0});
    }
  }
  if (Ref<SceneObject> badge = entry.FindDescendant("cashGoldIcon")) {
    if (Ref<AssetLoader> loader = badge->Get<AssetLoader>()) {
      const bool cash = PriceAt(GameConfigs::ProfilePrices, index) != 0;
      loader->assetInfo = std::make_shared<AssetInfo>(cash ? cashSPname : goldSPname);
      loader->LoadAsset();
    }
    if (Ref<Text> amount = badge->GetInChildren<Text>(Inactive::Include))
      amount->text = PriceText(static_cast<float>(shown));
  }
  if (current) {
    CurrentIconControl();
    SwitchButtons(selectedButton);
  }
  const Database& profile = Database::Instance();
  DrawOwned(entry, profile.CheckIcon(id));
  // Has to follow DrawOwned, which sets the same tint: a subscriber sees a club icon he does not
  // own in the owned colour, though its lock and badge stay.
  if (profile.Subscription() && GameConfigs::CheckZtClubIcon(id)) {
    if (Ref<Image> root = entry.Get<Image>()) root->color = ownedColor;
  }
  if (Ref<Button> press = entry.Get<Button>()) {
    // The handler keeps a reference to the entry and tests it, and reads the icon id from the
    // entry's name at the time of the press.
    press->onClick.Add(this, [this, made] {
      if (made) ShowIcon(made->Name(), made);
    });
  }
}

void ProfileIconManager::DrawOwned(SceneObject& entry, bool owned) {
  if (Ref<Image> root = entry.Get<Image>()) root->color = owned ? ownedColor : notOwnedColor;
  // Lock and badge are only hidden here, not brought back; an entry drawn as not owned keeps them
  // as they stand.
  if (!owned) return;
  if (Ref<Image> lock = ImageNamed(entry, "closed")) lock->SetEnabled(false);
  if (Ref<SceneObject> badge = entry.FindDescendant("cashGoldIcon")) badge->SetActive(false);
}

void ProfileIconManager::Highlight(const Ref<SceneObject>& entry, bool on) {
  if (!entry) return;
  if (selectIconIndex >= 0 && selectIconIndex < entry->ChildCount()) entry->Child(selectIconIndex).SetActive(on);
  if (Ref<Image> frame = ImageNamed(*entry, "cerceve")) frame->SetEnabled(on);
}

void ProfileIconManager::ShowIcon(const std::string& iconName, Ref<SceneObject> iconObject) {
  // The old entry is cleared before the new one is marked, so pressing the same entry twice leaves
  // it marked. On the first preview there may be no old entry, which Highlight ignores.
  Highlight(selectIconObject, false);
  Highlight(iconObject, true);
  if (topPanelIcon) topPanelIcon->sprite = ProfileIcon(iconName);
  const Database& profile = Database::Instance();
  selectedIcon = iconName;
  selectIconObject = iconObject;
  iconBuyed = profile.CheckIcon(iconName);
  ztClubIcon = GameConfigs::CheckZtClubIcon(iconName);
  const bool isCurrent = iconName == profile.CurrentIcon();
  Ref<SceneObject> chosen = !iconBuyed ? buyButton : isCurrent ? selectedButton : selectButton;
  // For a club icon the subscription decides instead of ownership: without one the club button
  // shows even for an owned icon, and with one the select button, or the selected button when the
  // icon is current.
  if (ztClubIcon) chosen = !profile.Subscription() ? ztClubButton : isCurrent ? selectedButton : selectButton;
  SwitchButtons(chosen);
  // isGold and price change only when the buy button is due; previewing an owned icon leaves the
  // previous values in them.
  if (chosen && chosen == buyButton) {
    const int index = IndexOfIcon(iconName);
    isGold = IsGoldIcon(index);
    price = static_cast<float>(isGold ? PriceAt(GameConfigs::ProfilePearlsPrices, index)
                                      : PriceAt(GameConfigs::ProfilePrices, index));
    if (priceText) {
      priceText->color = isGold ? goldColor : cashColor;
      priceText->text = PriceText(price);
    }
    if (goldImage) goldImage->SetActive(isGold);
    if (cashImage) cashImage->SetActive(!isGold);
  }
}

void ProfileIconManager::SwitchButtons(const Ref<SceneObject>& chosen) {
  for (const Ref<SceneObject>& button : buttons) {
    if (button) button->SetActive(chosen && button == chosen);
  }
}

void ProfileIconManager::AreUSure() {
  const int index = IndexOfIcon(selectedIcon);
  isGold = IsGoldIcon(index);
  price = static_cast<float>(isGold ? PriceAt(GameConfigs::ProfilePearlsPrices, index)
                                    : PriceAt(GameConfigs::ProfilePrices, index));
  if (DialogBox) DialogBox->ShowDialogBox(selectedIcon, isGold, price);
}

void ProfileIconManager::BuyButton() {
  Database& profile = Database::Instance();
  const int index = IndexOfIcon(selectedIcon);
  // An id outside the table, or one already owned, is nothing to buy.
  if (index < 0 || profile.CheckIcon(selectedIcon)) return;
  isGold = IsGoldIcon(index);
  price = static_cast<float>(isGold ? PriceAt(GameConfigs::ProfilePearlsPrices, index)
                                    : PriceAt(GameConfigs::ProfilePrices, index));
  const int cost = static_cast<int>(price);
  const int64_t balance = isGold ? profile.Gold() : profile.Cash();
  // A balance equal to the cost is enough: 100 against 100 goes through and leaves 0. When short,
  // the confirmation is closed and nothing is charged or added.
  if (balance < cost) {
    if (DialogBox) DialogBox->Object().SetActive(false);
    if (notEnoughMoneyPanel) {
      notEnoughMoneyPanel->MoveToLastSibling();
      notEnoughMoneyPanel->SetActive(true);
    }
    return;
  }
  if (isGold) {
    profile.SetGold(profile.Gold() - cost);
  } else {
    profile.SetCash(profile.Cash() - cost);
  }
  // Payment, ownership and the new current icon are all set before the save, so it holds them
  // together.
  profile.AddIcon(selectedIcon);
  profile.SetCurrentIcon(selectedIcon);
  profile.Save(true);
  PlayerManager::SaveUserData();
  if (selectIconObject) DrawOwned(*selectIconObject, true);
  CurrentIconControl();
  SwitchButtons(selectedButton);
  if (DialogBox) DialogBox->Object().SetActive(false);
  if (const Ref<GameMissionManager> missions = GameMissionManager::Instance()) {
    missions->ChangeMissionCurrentValue(GameMissionKeyList::Buy1Profile, 1, false);
    missions->SaveMission(false);
  }
  RedrawProfile();
  iconBought.Raise();
}

void ProfileIconManager::SelectButton() {
  Database& profile = Database::Instance();
  if (!profile.CheckIcon(selectedIcon)) return;
  profile.SetCurrentIcon(selectedIcon);
  SwitchButtons(selectedButton);
  CurrentIconControl();
  RedrawProfile();
  profile.Save(true);
  // Friends read the icon from the backend's copy, in their lists and in the profile they open: it goes up at once.
  PlayerManager::SaveUserData();
}

// Only screens showing the player himself are touched, inactive ones included; an open friend's
// profile keeps its own icon.
void ProfileIconManager::RedrawProfile() {
  for (const Ref<ProfileView>& view : FindComponents<ProfileView>(Inactive::Include)) {
    if (!view || !view->infos.self) continue;
    view->infos.icon = Database::Instance().CurrentIcon();
    view->UpdateProfile();
  }
}

// Retints the entries already listed from the present ownership and subscription, without
// rebuilding them. Locks and badges are left alone, and entries that are gone are skipped.
void ProfileIconManager::IconControl() {
  const Database& profile = Database::Instance();
  for (const Ref<SceneObject>& entry : iconUIObject) {
    if (!entry) continue;
    if (entry->Name() == profile.CurrentIcon()) CurrentIconControl();
    Color tint = profile.CheckIcon(entry->Name()) ? ownedColor : notOwnedColor;
    if (profile.Subscription() && GameConfigs::CheckZtClubIcon(entry->Name())) tint = ownedColor;
    if (Ref<Image> root = entry->Get<Image>()) root->color = tint;
  }
}

void ProfileIconManager::ZTClubIconControl(bool isZtClub) {
  Database& profile = Database::Instance();
  if (isZtClub || !GameConfigs::CheckZtClubIcon(profile.CurrentIcon())) return;
  if (topPanelIconImage) topPanelIconImage->sprite = ProfileIcon("0");
  profile.SetCurrentIcon("0");
}

void ProfileIconManager::DestroyProfileIcon() {
  // Stopped first, or the routine would go on adding entries to the emptied parents.
  StopRoutine("Building");
  for (const Ref<SceneObject>& parent : {iconParentUI, DefaultIconsParentUI}) {
    if (!parent) continue;
    for (int i = 0; i < parent->ChildCount(); ++i) parent->Child(i).Destroy();
  }
  iconUIObject.clear();
  selectIconObject = {};
}

}  // namespace zt
