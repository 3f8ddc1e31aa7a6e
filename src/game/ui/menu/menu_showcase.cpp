/*
 * Puts a motionless car on a stand and fills the top bar's balances, name and level.
 * MenuCarShowcase::Show clears the stand, builds the new car through InstantiateStillCar and may
 * report it to the garage. TopBarView redraws everything in Refresh whenever cash, gold or
 * experience changes.
 */
#include "game/ui/menu/menu_showcase.h"

#include "engine/base/text.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/player_level.h"
#include "game/garage/garage_manager.h"

namespace zt {
namespace {

// The formatter takes a double, which holds whole numbers exactly up to 2^53, so amounts below
// that keep every digit.
std::string Thousands(long long amount) { return FormatGrouped(static_cast<double>(amount)); }

}  // namespace

void MenuCarShowcase::OnStart() {
  if (showCurrentOnStart) Show(Database::Instance().CurrentCar());
}

Ref<SceneObject> InstantiateStillCar(const std::string& carId, SceneObject& parent) {
  const std::string path = "Cars/" + carId;
  if (carId.empty() || !Resources::Exists<Template>(path)) return {};
  const Asset<Template> car = Resources::Load<Template>(path);
  SceneObject& shown = car->Instantiate({.parent = parent}, [](SceneObject& root) {
    // Inactive children are included, so a part that is switched on later does not start to fall
    // either.
    for (const Ref<Rigidbody>& body : root.GetAllInChildren<Rigidbody>(Inactive::Include)) body->SetKinematic(true);
  });
  return Ref<SceneObject>(&shown);
}

void MenuCarShowcase::Show(const std::string& carId) {
  // The old car goes before the new id is checked, so an unknown id leaves the stand empty but for
  // the placeholder.
  DestroyIfAny(shownCar);
  shownCar = nullptr;
  // The same test that InstantiateStillCar makes; past the guard below, the new car can therefore
  // be used without a null check.
  const bool known = !carId.empty() && Resources::Exists<Template>("Cars/" + carId);
  if (placeholder) placeholder->SetActive(!known);
  if (!known || !stand) return;
  shownCar = InstantiateStillCar(carId, *stand);
  // Named by its id, as the garage's store and offers look it up.
  shownCar->SetName(carId);
  shownCar->SetLocalPosition({});
  shownCar->SetLocalRotation({});
  // The stand that the garage looks at now tells it which car it shows.
  Ref<GarageManager> garage = GarageManager::Instance();
  if (garage && (!garage->ActiveShowcase() || garage->ActiveShowcase().Get() == this)) garage->currentCar = shownCar;
}

void TopBarView::OnEnable() {
  Database::CashChanged.Add(this, &TopBarView::Refresh);
  Database::GoldChanged.Add(this, &TopBarView::Refresh);
  Database::XpChanged.Add(this, &TopBarView::Refresh);
  // Changes made while the view was disabled reached no handler, so the texts are read afresh
  // here.
  Refresh();
}

void TopBarView::OnDisable() {
  Database::CashChanged.RemoveAll(this);
  Database::GoldChanged.RemoveAll(this);
  Database::XpChanged.RemoveAll(this);
}

void TopBarView::Refresh() {
  Database& database = Database::Instance();
  if (cash) cash->text = Thousands(database.Cash());
  if (gold) gold->text = Thousands(database.Gold());
  if (const Ref<PlayerLevel> levels = PlayerLevel::Instance()) levels->DoStuff();
  if (username) username->text = database.Username();
}

}  // namespace zt
