/*
 * Marks the stored language's button at start, then takes a new choice in two steps. A click
 * leads, after a short wait, to a confirmation panel filled with flag and name; OnClick_Yes then
 * stores the choice and reloads the menu.
 */
#include "game/ui/settings/options_language_controller.h"

#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"

namespace zt {
namespace {

// Linear search: the first entry with the key wins, and null means none. The result points into
// the table, so it must not outlive a change to it.
template <class Value>
const Value* Lookup(const std::vector<std::pair<int, Value>>& table, int key) {
  for (const auto& [k, value] : table) {
    if (k == key) return &value;
  }
  return nullptr;
}

}  // namespace

void OptionsLanguageController::OnStart() {
  const Ref<SceneObject>* button = Lookup(langsDict, Database::Instance().Lang());
  if (button && *button && (*button)->ChildCount() > 0) (*button)->Child(0).SetActive(true);
}

void OptionsLanguageController::OnClick_LanguageButton(int lang) { StartRoutine(Wit(lang), "Wit"); }

Routine OptionsLanguageController::Wit(int lang) {
  co_await Seconds(0.1);
  // Looked up after the wait, so no pointer into the tables is held across it.
  const Ref<SceneObject>* button = Lookup(langsDict, lang);
  const Asset<Sprite>* flag = Lookup(sps, lang);
  // A missing flag is accepted only when IsAmerica or IsBrazil supplies the picture, so *flag
  // below is never read through null. Leaving here keeps the earlier selectedLang.
  if (!button || !*button || (!flag && !IsAmerica && !IsBrazil)) co_return;
  if (img) img->sprite = IsAmerica ? America : IsBrazil ? Brazil : *flag;
  selectedLang = lang;
  if (Ref<Text> name = (*button)->GetInChildren<Text>(Inactive::Include); name && langText) langText->text = name->text;
  if (panel) panel->SetActive(true);
}

void OptionsLanguageController::OnClick_Yes() {
  Database& database = Database::Instance();
  // Must precede the reload, since OnStart reads the stored language.
  database.SetLang(selectedLang);
  database.Save(true);
  PlayerManager::SaveUserData();
  SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU");
}

}  // namespace zt
