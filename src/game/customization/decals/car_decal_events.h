#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/customization/car_property.h"
#include "game/workshop/workshop_decal_price_info.h"

namespace zt {

class Button;
class CarDecalController;
class Image;
class Material;
class SceneObject;
class Texture;

/// One sticker of the decal catalogue. A tap checks the club rule and the decal limit and arms the editor with it.
class CarDecalEvents : public Component {
 public:
  Asset<Material> decalMat;
  static inline bool isSelect = false;
  Ref<Button> button;
  Ref<Button> passButton;
  Asset<Texture> defaultFallOffTexture;
  static inline Asset<Texture> selectedTexture;
  static inline std::string decalName;  ///< Full name of the last pick.
  Ref<CarDecalController> carDecalController;
  Ref<SceneObject> disabledImage;
  Ref<Image> image;
  Ref<SceneObject> imageToAddGrid;
  std::string decalTextureName;   ///< Item name of the last pick.
  std::string decalCategoryName;  ///< "Goriller/", "Siyah/" or "Text/".
  std::string decalDefaultName;   ///< The item's number within its category.
  int decalCount = 0;
  DecalPriceInfo decalPriceInfo;
  int decalPrice = 0;
  bool decalIsGold = false;
  bool decalIsClub = false;
  bool decalIsPass = false;
  bool passClaimed = false;
  static inline bool onDecalPickOpened = false;
  std::vector<Decal> currentDecal;
  int currentDecalCount = 0;

  static std::string CategoryName(int index);
  /// The pick.
  void AssignTextureTo();
  /// The editor saved the decal of this pick at `index`: makes its list row.
  void CreateImageToAddGrid(int index);
  /// False for a club sticker when the player is no member, or when the car already carries the most decals.
  bool CheckLimit();
  /// A pass sticker: its pass button shows until the pass has given it; then its button opens and its cover goes.
  void RefreshPass();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override { onDecalPickOpened = false; }
  void OnDestroy() override;
};

/// Gets the catalogue's season-pass stickers ready when the catalogue starts: finds the items and the pass ones,
/// gives each item the grey cover among its children ("Disabled" in its name), lays the covers on top, shows them on
/// the pass items and locks those items' buttons until the pass has given them.
class DecalEditorChangesScript : public Component {
 public:
  std::vector<Ref<CarDecalEvents>> decals;
  std::vector<Ref<CarDecalEvents>> passDecals;

  void GetDecals();
  void GetPassDecals();
  void SetPassDecalsInterectableFalse();
  void DisabledImageSet();
  void CheckPassHaveDisables();
  void DisableImageActivate();
  void DisableImagesLastChild();

 protected:
  void OnStart() override;
};

}  // namespace zt
