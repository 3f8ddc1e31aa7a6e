#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "game/customization/car_property.h"
#include "game/customization/decals/car_decal_behaviours.h"

namespace zt {

class Button;
class CarCustomization;
class CarDecalConfig;
class CarDecalEvents;
class CarDecalUI;
class DecalColorPickManager;
class Material;
class MeshCollider;
class Template;
class Text;

/// The decal editor of the workshop. A pick in the catalogue arms it; the first tap on the body after that spawns a
/// decal projector facing into the surface; the player drags, pinches and turns it; saving writes it into the edit
/// copy of the car's record, makes its list row and puts it in the cart. A car carries at most `kMaxDecals` named
/// decals.
class CarDecalController : public Component {
 public:
  static constexpr int kMaxDecals = 6;

  Ref<DecalColorPickManager> decalColorManager;
  Asset<Template> projector;
  float decalSize = 0.3f;   ///< Orthographic size of a new decal, metres (half its height).
  float decalDepth = 0.6f;  ///< Far clip of a decal spawned here, metres into the body.
  std::vector<Decal> decalList;
  int count = 0;  ///< Taps accepted since the last pick; only the first one places.
  int sumDecalCount = 0;
  int buyedDecalCount = 0;
  CarDecalBehaviours carDecalBehaviours = CarDecalBehaviours::None;
  Asset<Material> decalMat;
  Ref<MeshCollider> meshColliderOnCarBody;
  Ref<CarDecalEvents> currentDecalUI;
  Ref<Button> saveDecalButton;
  Ref<CarDecalConfig> carDecalConfigManager;
  Ref<Text> currentDecalCountText;
  bool isDragPanelActive = false;
  Ref<SceneObject> dragPanel;
  std::vector<Decal> prevDecal;
  Ref<CarDecalUI> decalUI;
  Color decalDefColor = colors::kWhite;
  Ref<SceneObject> decal;
  Decal _finalDecal;
  std::vector<Decal> currentDecalList;
  int currentDecalCount = 0;
  Ref<SceneObject> chooseLeftRightPanel;
  Ref<SceneObject> addDecalPanel;
  Ref<SceneObject> backButton;
  Ref<SceneObject> backgarageButton;

  /// Raised with each spawned decal object.
  static inline Event<Ref<SceneObject>> onSpawnDecal;

  static Ref<CarDecalController> Instance();

  bool IsEntry() const { return isEntry_; }
  void SetEntry(bool entry) { isEntry_ = entry; }
  /// The shown car's body, found on first use.
  Ref<SceneObject> CarBody();

  /// A tap on the view hit something.
  void ShootHitscan(const RaycastHit& hit, Vec3 point);
  void LeaveDecal(Vec3 position, Quat rotation, const RaycastHit& hit, bool entry);
  void OnDecalSave();
  /// Leaves the placing without saving: the decal being placed goes, and the catalogue comes back.
  void CancelPlacement();
  void DecalFlipping();
  void DecalResetRot();
  void ChangeDecalColor(Color color);
  void CurrentDecalText(int value);
  int DecalCountController();
  /// Starts over for the car now shown.
  void CarDecalReset();
  void ClearUnsavedList() { decalList.clear(); }
  void OnDecalEditingEnd();
  void ChooseDecalPanel();
  void ChooseDecalUIReset();
  void OnPointerDown() { isDragPanelActive = true; }
  void OnPointerUp() { isDragPanelActive = false; }
  /// A stored decal at `index` left the record: the working lists and counts close up behind it.
  void StoredDecalRemoved(int index);

  void ChangeColliderSize(float size);
  void ChangeDecalPos(Vec3 position);

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  CarCustomization* ShownCar() const;
  void SpawnProjector(Vec3 point, const RaycastHit& hit, const std::string& name, std::optional<Color> tint);
  void ParentDecal(SceneObject& object, const RaycastHit& hit);
  void BodyColliderOn();
  void BodyColliderOff();

  bool isEntry_ = true;
  Ref<SceneObject> _carBody;
};

}  // namespace zt
