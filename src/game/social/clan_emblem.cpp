/*
 * Fills a grid with emblem buttons, previews the one clicked in the picked colour and buys it with
 * gold. Enabling the editor loads the sprites, and Listing turns them into buttons. A click
 * reaches ShowIcon, which sets selectedIndex, the number that SaveAndExit sends together with the
 * picker's colour. ClearChangesExit puts the clan's present emblem back into the preview instead.
 */
#include "game/social/clan_emblem.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_manager.h"
#include "game/social/clan_color_picker.h"
#include "game/social/clan_forms.h"
#include "game/social/clan_profile.h"
#include "game/social/clan_system_controller.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

// ---- ClanEmblemItem

void ClanEmblemItem::Initialize(Asset<Sprite> iconSprite, int iconIndex) {
  index = iconIndex;
  if (clanIcon) clanIcon->sprite = std::move(iconSprite);
  CloseSelected();
}

void ClanEmblemItem::OpenSelected() {
  if (selected) selected->SetActive(true);
}

void ClanEmblemItem::CloseSelected() {
  if (selected) selected->SetActive(false);
}

// ---- ClanEmblemManager

void ClanEmblemManager::OpenClanEmblemChange() {
  if (Ref<ClanProfile> profile = ClanProfile::Instance()) selectedIndex = profile->curretClanIcon;
  std::vector<std::string> names = Resources::List<Sprite>(iconPath);
  // Sorted by the number after the last slash, because as plain text "10" would come before "2".
  // The place in icons then serves as the emblem number, which needs sprites numbered from 0
  // without gaps. A name that is no number counts as 0.
  std::ranges::sort(names, [](const std::string& a, const std::string& b) {
    const auto number = [](const std::string& path) {
      return ParseInt(path.substr(path.rfind('/') + 1)).value_or(0);
    };
    return number(a) < number(b);
  });
  icons.clear();
  for (const std::string& name : names) icons.push_back(Resources::Load<Sprite>(name));
  // The buttons are built once: a later opening finds the list filled and keeps them.
  if (iconUIObject.empty()) {
    StopRoutine("Listing");
    StartRoutine(Listing(), "Listing");
  }
}

Routine ClanEmblemManager::Listing() {
  // Emblem 0 is a clan's before one is chosen: the editor offers the others.
  for (size_t i = 1; i < icons.size(); ++i) {
    if (!iconPrefab || !parent) co_return;
    SceneObject& button = iconPrefab->Instantiate(*parent);
    button.SetLocalScale({1, 1, 1});
    // The object's name carries the emblem number, and ShowIcon parses it back on a click.
    button.SetName(std::to_string(i));
    if (Ref<ClanEmblemItem> item = button.Get<ClanEmblemItem>()) item->Initialize(icons[i], static_cast<int>(i));
    iconUIObject.push_back(Ref<SceneObject>(&button));
    if (Ref<Button> press = button.Get<Button>()) {
      const Ref<SceneObject> pressed(&button);
      press->onClick.Add(this, [this, pressed] {
        if (pressed) ShowIcon(pressed->Name(), pressed);
      });
    }
    // The pause spreads the building over time, so the grid fills up button by button.
    co_await Seconds(0.01);
  }
}

void ClanEmblemManager::OnUpdate() {
  if (clanIcon) clanIcon->color = ClanColorPickMain::tempColor;
}

void ClanEmblemManager::Unhighlight() {
  if (!selectIconObject) return;
  if (Ref<ClanEmblemItem> item = selectIconObject->Get<ClanEmblemItem>()) item->CloseSelected();
}

void ClanEmblemManager::ShowIcon(const std::string& iconname, Ref<SceneObject> icon) {
  // A name that does not parse leaves the earlier choice in place.
  selectedIndex = ParseInt(iconname).value_or(selectedIndex);
  // Has to come before selectIconObject changes, since it takes the highlight off the button
  // stored there.
  Unhighlight();
  selectIconObject = icon;
  if (icon) {
    if (Ref<ClanEmblemItem> item = icon->Get<ClanEmblemItem>()) item->OpenSelected();
  }
  if (clanIcon && selectedIndex >= 0 && selectedIndex < static_cast<int>(icons.size())) {
    clanIcon->sprite = icons.at(static_cast<size_t>(selectedIndex));
  }
}

void ClanEmblemManager::SaveAndExit() {
  if (Database::Instance().Gold() < clan_prices::kEmblem) {
    if (result) {
      result->text = "You have not enough money";
      if (Ref<LangText> lang = result->Object().Get<LangText>()) lang->Test();
    }
    if (clanNameValidationPopup) clanNameValidationPopup->SetActive(true);
    return;
  }
  const Color picked = ClanColorPickMain::tempColor;
  ChangeClanProfileIcon request;
  request.clanId = ExternalDatabase::Instance().clanId();
  request.clanIcon = selectedIndex;
  request.color = {picked.r, picked.g, picked.b};
  // The number and colour are copied for the answer, which may come after the editor is hidden and
  // its selection has changed.
  const int number = selectedIndex;
  const std::vector<float> color = request.color;
  PlayerManager::UploadBeforePurchase();
  API::EmitChangeClanIcon(request)
      .Then([number, color](const Response& answer) {
        // Gold and mirror change only after an accepted request; a refusal leaves both as they
        // were.
        if (!answer.Success()) return;
        Database& profile = Database::Instance();
        profile.SetGold(profile.Gold() - clan_prices::kEmblem);
        ExternalDatabase& mirror = ExternalDatabase::Instance();
        mirror.SetClanIcon(std::to_string(number));
        mirror.SetClanColor(color);
      })
      .Catch([](const std::exception& error) { Log::Info("The emblem was not changed: {}", error.what()); });
  Unhighlight();
  Object().SetActive(false);
}

// Leaves selectedIndex alone: the next opening reads it from the profile again.
void ClanEmblemManager::ClearChangesExit() {
  if (Ref<ClanProfile> profile = ClanProfile::Instance()) {
    ShowClanEmblem(clanIcon, profile->curretClanIcon, profile->oldColor);
  }
  Unhighlight();
  Object().SetActive(false);
}

}  // namespace zt
