/*
 * Keeps the player's gifted workshop items in the profile database as lists of names, one list per
 * item type, and tells whether an item is on them. A cart entry name or a tool is first turned
 * into an item type, and both kinds of lookup then end in CheckIfExists. The class holds no state
 * of its own, and GiftItem is the one method that writes the lists back.
 */
#include "game/progression/gifts/workshop_item_gifter.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "game/data/database.h"
#include "game/workshop/workshop_item_type.h"

namespace zt {

std::optional<WorkshopItemType> WorkshopItemGifter::StringWorkshopItemType(std::string_view cartType) {
  // Names may share a type: "CarRearSuspension" and "CarFrontSuspension" both give CarSuspension,
  // so a suspension gifted once is found through either entry.
  static const std::pair<std::string_view, WorkshopItemType> kTable[] = {
      {"CarHorn", WorkshopItemType::Horn},
      {"CarJant", WorkshopItemType::Jant},
      {"CarSpoiler", WorkshopItemType::Spoiler},
      {"CarRoof", WorkshopItemType::Roof},
      {"CarPoliceLights", WorkshopItemType::Siren},
      {"CarRearSuspension", WorkshopItemType::CarSuspension},
      {"CarFrontSuspension", WorkshopItemType::CarSuspension},
      {"CarCamber", WorkshopItemType::Camber},
      {"CarJantColor", WorkshopItemType::JantColor},
      {"CarWindowColor", WorkshopItemType::WindowColor},
      {"CarNeon", WorkshopItemType::Neon},
      {"CarJantSize", WorkshopItemType::JantSize},
      {"CarCaliberColor", WorkshopItemType::CaliperColor},
      {"CarBodyColor", WorkshopItemType::CarColor},
      {"CarLightColor", WorkshopItemType::LightColor},
      {"CarDecal", WorkshopItemType::Decal},
      {"CarWrap", WorkshopItemType::Wrap},
      {"CarBodyKit", WorkshopItemType::CarBodyKit},
  };
  for (const auto& [name, type] : kTable) {
    if (name == cartType) return type;
  }
  return std::nullopt;
}

// A tool without a case falls through to nullopt, which CheckIfExistsJantButton turns into false.
std::optional<WorkshopItemType> WorkshopItemGifter::ToolWorkshopItemType(ToolTypes toolType) {
  switch (toolType) {
    case ToolTypes::Horn:
      return WorkshopItemType::Horn;
    case ToolTypes::Jant:
      return WorkshopItemType::Jant;
    case ToolTypes::Roof:
      return WorkshopItemType::Roof;
    case ToolTypes::Spoiler:
      return WorkshopItemType::Spoiler;
    case ToolTypes::Exhaust:
      return WorkshopItemType::Exhaust;
    case ToolTypes::BodyKit:
      return WorkshopItemType::CarBodyKit;
    case ToolTypes::Wrap:
      return WorkshopItemType::Wrap;
    case ToolTypes::Ring:
      return WorkshopItemType::Ring;
  }
  return std::nullopt;
}

void WorkshopItemGifter::GiftItem(WorkshopItemType workshopItemType, const std::string& specificName) {
  Database& db = Database::Instance();
  // This is a local copy, so an edit reaches the profile only through SetWorkshopGiftedItems at
  // the end.
  auto items = db.WorkshopGiftedItems();
  auto found = items.find(workshopItemType);
  if (found == items.end()) {
    items[workshopItemType] = {specificName};
  } else if (std::ranges::find(found->second, specificName) == found->second.end()) {
    found.value().push_back(specificName);
    Log::Info("Adding giftWorkshopItem: {} with type of {}", specificName,
              kWorkshopItemTypeNames.at(static_cast<size_t>(workshopItemType)));
  } else {
    // A name already listed leaves before the write, so the stored lists keep one entry per name
    // and type.
    return;
  }
  db.SetWorkshopGiftedItems(items);
}

bool WorkshopItemGifter::CheckIfExists(WorkshopItemType workshopItemType, std::string_view specificName) {
  const auto items = Database::Instance().WorkshopGiftedItems();
  const auto found = items.find(workshopItemType);
  return found != items.end() && std::ranges::find(found->second, specificName) != found->second.end();
}

bool WorkshopItemGifter::CheckIfExistsCart(std::string_view cartType, std::string_view specificName) {
  const auto type = StringWorkshopItemType(cartType);
  // The test of type comes first because an unknown cart name yields an empty optional, which must
  // not be dereferenced.
  return type && CheckIfExists(*type, specificName);
}

bool WorkshopItemGifter::CheckIfExistsJantButton(ToolTypes toolType, std::string_view specificName) {
  const auto type = ToolWorkshopItemType(toolType);
  return type && CheckIfExists(*type, specificName);
}

}  // namespace zt
