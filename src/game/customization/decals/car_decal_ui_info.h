#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/customization/car_property.h"
#include "game/workshop/workshop_decal_price_info.h"

namespace zt {

class Image;
class RawImage;
class SceneObject;
class Text;

/// A row of the placed-decal list: the decal's picture and price, and the button that takes it off the car. A row
/// stands either for a stored decal (bought earlier) or for one placed since the car was shown (a cart line).
class CarDecalUIInfo : public Component {
 public:
  std::string decalCategory;  ///< Empty for rows of stored decals.
  std::string decalName;      ///< Item name for new decals, full name for stored ones.
  int decalCount = 0;         ///< Position of the decal in the car's list.
  Ref<Image> decalImage;
  Ref<Text> decalPriceText;
  Ref<SceneObject> goldIcon;
  Ref<SceneObject> cashIcon;
  Ref<SceneObject> unpaid;  ///< Shown on a cart line's row: its price, as the cart will charge it.
  Ref<SceneObject> paid;    ///< Shown instead on the row of a decal that the car carries already, bought.
  DecalPriceInfo decalPriceInfo;
  bool isZTClub = false;
  bool isGold = false;
  int price = 1000;
  /// Whether the row stands for a stored decal. Removals renumber rows, so the index alone cannot tell.
  bool isStored = false;
  std::vector<Decal> decals;

  /// A stored decal was removed (index, full name): every live row and projector of the workshop hears it.
  static inline Event<int, std::string> decalRemove;

  std::string FullName() const { return decalCategory + decalName; }
  /// Fills the row of a decal just saved in the editor and adds its cart line.
  void DecalUIController(int index, const std::string& category, const std::string& item);
  /// Fills the row of a stored decal.
  void CurrentDecal(int index, const std::string& fullName);
  /// The row's remove button.
  void RemoveDecal();
  void DecalRemove(int index, const std::string& name);

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void ShowPicture(const std::string& fullName);
  void ShowPaid(bool bought);
  void RemoveStored();
};

/// The grid of the placed-decal list.
class CarDecalCategory : public SingletonBehaviour<CarDecalCategory> {
 public:
  void AddDecalToGrid(SceneObject& row);
  void SetImageToGrid(SceneObject& image);
};

/// An image that shows one sticker's picture while it is enabled.
class DecalLoader : public Component {
 public:
  enum class DecalType { Goriller = 0, Text = 1, Siyah = 2 };
  DecalType decalType = DecalType::Goriller;
  std::string decalName;  ///< Item name within the category.
  Ref<Image> img;

  static std::string FolderOf(DecalType type);
  void LoadDecal();

 protected:
  void OnWake() override;
  void OnEnable() override { LoadDecal(); }
  void OnDisable() override;
};

}  // namespace zt
