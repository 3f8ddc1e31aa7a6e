#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/customization/car_customization_tools.h"
#include "game/workshop/workshop_item_type.h"

namespace zt {

/// Workshop items the player received as gifts, by item type and name. The workshop treats a gifted item as owned:
/// it costs nothing in the cart and shows as available. Every call reads the profile afresh.
class WorkshopItemGifter : public Component {
 public:
  /// Records an item; one that is recorded already changes nothing. Commits nothing.
  static void GiftItem(WorkshopItemType workshopItemType, const std::string& specificName);
  /// Exact, case-sensitive.
  static bool CheckIfExists(WorkshopItemType workshopItemType, std::string_view specificName);
  /// The type named by a workshop cart entry ("CarJant"); false for an entry outside the table.
  static bool CheckIfExistsCart(std::string_view cartType, std::string_view specificName);
  /// The type named by a workshop tool; false for a tool without one.
  static bool CheckIfExistsJantButton(ToolTypes toolType, std::string_view specificName);

  /// The cart entry names' item types.
  static std::optional<WorkshopItemType> StringWorkshopItemType(std::string_view cartType);
  /// The tools' item types. Wraps and rings are recorded under their own types, so those tools name them too.
  static std::optional<WorkshopItemType> ToolWorkshopItemType(ToolTypes toolType);
};

}  // namespace zt
