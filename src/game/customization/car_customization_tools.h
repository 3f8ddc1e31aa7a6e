#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class AudioClip;
class CarCustomization;
struct CarProperty;
class Material;
class Routine;
class SceneObject;
class Texture;

/// Part kinds, as the workshop lists and the pass gifts name them.
enum class ToolTypes { Jant = 0, Horn = 1, Spoiler = 2, Roof = 3, Exhaust = 4, BodyKit = 5, Ring = 6, Wrap = 7 };

/// The horn clips of a scene, by horn number.
class SceneHornArray : public SingletonBehaviour<SceneHornArray> {
 public:
  std::vector<Asset<AudioClip>> horns;
};

/// On spoiler 10: the part of it that takes the spoiler's paint.
class SpoilerSpec : public Component {
 public:
  Ref<SceneObject> onuncu;
};

/// The flames of a fitted exhaust: the two emitters placed at the pipes; children 0 and 1 hold their particles.
class ExtFireform : public Component {
 public:
  Ref<SceneObject> transform1;
  Ref<SceneObject> transform2;
};

/// A car's own wheel set, placed in place of its wheels: children 0 to 3 are the wheels front left, front right, rear
/// right and rear left, and the first child of each is its brake caliper.
class SpecialWheels : public Component {
 public:
  Ref<SceneObject> FL, FR, RL, RR;
  Ref<SceneObject> CFL, CFR, CRL, CRR;
};

/// The parts fitted to a car: rims, rings, horn, spoiler, roof part, the van's roof box, the truck's trailer, exhaust,
/// licence plate, wrap, body kit and police lights. On spawn it fits what the car's live record holds; in the workshop
/// it previews each choice, stores an owned part at once and hands an unowned one to the cart with the edit copy.
/// Indices of -1 are the car's stock part (or none); an owned list holds the indices bought.
class CarCustomizationTools : public Component {
 public:
  static constexpr const char* jantPath = "JantMesh/";
  static constexpr const char* wrapPath = "Wrap/";
  static constexpr const char* ringPath = "Rings/";
  static constexpr const char* TFringPath = "TFrings/";
  static constexpr const char* TFlingPath = "TFlings/";
  static constexpr const char* SpoilerPath = "CarSpoiler/";
  static constexpr const char* RoofPath = "CarRoof/";
  static constexpr const char* FirePath = "Exhaust/";
  static constexpr const char* ExtPath = "ExhaustExt/";
  static constexpr int kRimCount = 42;

  Ref<CarCustomization> carCustomization;

  // Rims. Shared rims are made at one size: `sharedRimScale` fits them to this car's wheels.
  int currentCarJant = -1;
  std::vector<int> baseCarJant;
  bool JantisBuyed = false;
  std::string jantNameL, jantNameR;
  float sharedRimScale = 1;
  bool jDurum = false;
  bool jJeepDurum = false;
  bool yirmiD = false;
  Vec3 FLD{1}, FRD{1}, RLD{1}, RRD{1};
  Asset<Material> whiteMat;
  /// The wheel set placed on the cars that have their own ("kseng", "lambo", "cadillac"); null on the others.
  Ref<SceneObject> wT;

  // Rings: right rear, front right, rear left, front left.
  int currentCarRing = -1;
  std::vector<int> baseCarRing;
  bool RingisBuyed = false;
  bool ringOriginal = false;
  Ref<SceneObject> currentR1ingObject, currentR2ingObject, currentL1ingObject, currentL2ingObject;

  // Horn.
  int currentCarHorn = -1;
  std::vector<int> baseCarHorn;
  bool HornisBuyed = false;
  std::string defHorname;

  // Spoiler: placed at `spoilerTransforms[index]` (reference 9 for spoiler 10).
  int currentCarSpoiler = -1;
  std::vector<int> baseCarSpoiler;
  bool SpoilerisBuyed = false;
  Ref<SceneObject> currentSpoilerObject;
  std::vector<Ref<SceneObject>> spoilerTransforms;
  bool SpoilerOriginal = false;
  bool ScaleSpoilerOriginal = false;
  bool ColorSpoOriginal = false;
  int spoInt = 8;
  std::vector<float> originalSpoColor;
  Asset<Material> material0Spoiler;

  // Roof part: slot 0 for roofs 0 to 11, 1 for 12 to 15, 2 for 16; 17 and above sit relative to slot 2.
  int currentCarRoof = -1;
  std::vector<int> baseCarRoof;
  bool RoofisBuyed = false;
  Ref<SceneObject> currentRoofObject;
  std::vector<Ref<SceneObject>> roofTransforms;
  bool RoofOriginal = false;
  bool ScaleRoofOriginal = false;
  bool ColorRoofOriginal = false;
  int roofy = 0;
  float roofrot = 0;
  bool roofrotBool = false;
  float roofYmanual = 0;
  bool roofYmanuelBool = false;
  int carBodyCount = 0;

  // The van's roof box: -1 shown, anything else hidden.
  int curExtOff = -1;

  // Trailer (the truck), chosen on the trailer screen. `tB`: a purchase or an owned choice, not a preview.
  int currentCarTrailer = -1;
  std::vector<int> baseCarTrailer;
  bool TrailerisBuyed = false;
  bool tB = false;
  Ref<SceneObject> currentTrailerObject;

  // Exhaust: flames at the pipes, a backfire sound and a quicker gear change.
  int currentCarExhaust = -1;
  std::vector<int> baseCarExhaust;
  bool ExhaustisBuyed = false;
  bool ExhaustOriginal = false;
  /// Where the driving camera's front view puts its lens: with `fCman` `fC` + 0.5 metres ahead of the rig, else one
  /// of the set places that `fC` names (1, 2, 3 or 13; any other keeps the nearest).
  int fC = 0;
  bool fCman = false;
  Ref<SceneObject> currentExhaustObject;
  Ref<SceneObject> currentExhaustSound;
  bool traRec = false, traRec2 = false, traRec3 = false;
  float holdTimer = 0, holdTimer2 = 0, holdTimer3 = 0;  ///< s.

  // Licence plate. Types 0..4; the base fields are the stored plate that a revert goes back to.
  std::string basePlateNameText, basePlateMaterialName;
  int basePlateType = 0;
  std::string plateText, plateMaterial;
  int plateType = 0;
  Asset<Texture> plateTexture;
  Asset<Texture> plateTexture2;
  Vec3 pFF{1};
  bool pPF = false;
  Ref<SceneObject> plateflagObj1, plateflagObj2;
  int curPlateOff = -1;
  bool isCamera = false, isPlate = false;

  // Wrap, body kit (its mesh is the last entry of the car's body list) and police lights.
  int currentCarWrap = -1, baseCarWrap = -1;
  bool WrapisBuyed = false;
  Asset<Texture> wrapTex;
  bool haveBodyKit = false;
  int currentCarBodyKit = -1, baseCarBodyKit = -1;
  bool bkisBuyed = false;
  bool setBodyKit = false;
  int currentPoliceLight = -1, basePoliceLight = -1;
  bool isBuyed = false;

  /// Fits every stored part, in order: plate, police lights, body kit, rims and rings, horn, spoiler, roof, plate on
  /// or off, the van's box, trailer, exhaust, wrap.
  void LoadInfoTools();

  // Rims.
  void ChangedCarJant(int index);
  void DefaultCarJant();
  void UpdateCarJant(bool isUpdate);
  void CarJantBuyed() { JantisBuyed = true; }
  /// The left and right mesh names of a rim on this car; an index without a rim keeps the last names.
  std::pair<std::string, std::string> RimMeshNames(int index) const;

  // Rings.
  void ChangedCarRing(int index);
  void DefaultCarRing();
  void UpdateCarRing(bool isUpdate);
  void CarRingBuyed() { RingisBuyed = true; }

  // Horn.
  void LoadCarHorn();
  void ChangedCarHorn(int index);
  void DefaultCarHorn();
  void UpdateCarHorn(bool isUpdate);
  void CarHornBuyed() { HornisBuyed = true; }

  // Spoiler.
  void LoadCarSpoiler();
  void ChangedCarSpoiler(int index);
  void DefaultCarSpoiler();
  void UpdateCarSpoiler(bool isUpdate);
  void CarSpoilerBuyed() { SpoilerisBuyed = true; }
  void UpdateOriginalSpos();
  /// Shows the factory spoiler or roof part of a car on the stand that is not the current car.
  void defLoadSpo();
  void defLoadRoof();

  // Roof part.
  void LoadCarRoof();
  void ChangedCarRoof(int index);
  void DefaultCarRoof();
  void UpdateCarRoof(bool isUpdate);
  void CarRoofBuyed() { RoofisBuyed = true; }
  /// The reference slot of a roof part: 0, 1 or 2, or 3 for the placement relative to slot 2.
  static int RoofSlot(int index);

  // The van's roof box.
  void LoadExtOff();
  void UpdateExtOff(int state);
  void ChangedExtOff(int state) { UpdateExtOff(state); }

  // Trailer.
  void LoadCarTruckTrailer();
  void ChangedCarTruckTrailer(int index);
  void BuyengedCarTruckTrailer(int index);
  void DefaultCarTruckTrailer();
  void UpdateCarTruckTrailer(bool isUpdate);
  void CarTruckTrailer() { TrailerisBuyed = true; }

  // Exhaust.
  void LoadCarExhaust();
  void ChangedCarExhaust(int index);
  void DefaultCarExhaust();
  void UpdateCarExhaust(bool isUpdate);
  void CarExhaustBuyed() { ExhaustisBuyed = true; }
  /// A flame burst at the pipes.
  void BurnExh(int index);
  /// A backfire sound: "ExhaustExt/" 5, 6, 7 for exhausts 0, 1, 2, and 8 for a factory exhaust.
  void BurnFire(int index);
  void defLoadExhaust();
  /// The car's gear change: a backfire, with flames, unless one is still sounding.
  void GearChanged(bool isGear);

  // Licence plate.
  void LoadPlate();
  void LoadPlateOff();
  void PlateNameTextChanged(const std::string& text);
  void PlateTypeChanged(int type);
  void PlateMaterialChanged(const std::string& name);
  void ChangedPlateOff(int value) { UpdatePlateOff(value); }
  void DefaultPlate();
  void UpdatePlateName(int isUpdate);
  void UpdatePlateType(int isUpdate);
  void UpdatePlateMaterial(int isUpdate);
  void UpdatePlateFlagScale();
  void UpdatePlateOff(int value);
  /// Whether a plate face or flag name is one the game has; any other name from a record is refused.
  static bool KnownPlateName(const std::string& name);
  /// The flags a plate of types 1 to 4 can carry; the first means none.
  static const std::vector<std::string>& PlateFlagNames();

  // Wrap.
  void LoadCarWrap();
  void ChangedCarWrap(int wrap);
  void UpdateCarWrap(int WrapisUpdate);
  void ApplyWrap();
  void WrapKitControl();
  void ApplyWrapPass();
  void DefaultCarWrap();
  void CarWrapBuyed() { WrapisBuyed = true; }

  // Body kit.
  void LoadCarBodyKit();
  void ChangedCarBodyKit(int value);
  void CarBodyKitBuyed();
  void DefaultCarBodyKit();
  void UpdateCarBodyKit(int isUpdate);

  // Police lights.
  void LoadPoliceLights();
  void ChangedPoliceLight(int value);
  void PoliceLightsBuyed();
  void DefaultCakar();
  void UpdatePoliceLight(int isUpdate);

  /// Makes a part the pass gave the player owned, so that choosing it needs no cart line.
  void AddToBoughtsForPassGifts(int itemId, ToolTypes toolType);
  /// Sets the base neon state of the shown car's paint (-1 not owned, 0 off, 1 on).
  void NeonBuyOff(int index);

  /// Whether this car may write the local player's store: it is the player's own and stored.
  bool OwnsStore() const;

 protected:
  void OnWake() override;
  void OnUpdate() override;

 public:
  /// What a part kind keeps where: see car_customization_tools_kinds.h.
  struct Kind;
  /// Answers whether the season pass gave the player a part (kind, number as text). Set by the gift store.
  static inline std::function<bool(ToolTypes, const std::string&)> passGiftCheck;

 private:
  void Commit(const Kind& kind, int index, bool isUpdate);
  /// Makes `required` owned and current in the store when the component's owned list lacks it; `stored` is the owned
  /// list as stored so far, returned with `required` added.
  std::vector<int> RepairOwned(const Kind& kind, int required, std::vector<int> stored);
  /// Takes a kind's choice and owned list from the live record, with the store's repairs, and its bought flag.
  void LoadKind(const Kind& kind, bool CarCustomizationTools::*bought, int factoryIndex);
  /// Puts the stock part back and gives the edit copy the owned list the car had.
  void RevertKind(const Kind& kind, ToolTypes type, void (CarCustomizationTools::*update)(bool));
  /// Places the car's own wheel set for the current rim and points the car and its wheels at it.
  void PlaceSpecialWheels();
  void PlaceRimMeshes();
  void ApplyWheelScales();
  void PlaceRings();
  void PlaceSpoiler();
  void PlaceRoof();
  void SetUpFlames(SceneObject& flames);
  void LayOutPlates();
  void MoveWheelsForBodyKit(float sign);
  std::vector<Ref<class Renderer>> BodyRenderers() const;
  Routine LoadRims();
  Routine LoadRingsRoutine();
  Routine LoadPlateRoutine();
  Routine LoadPlateOffRoutine();
};

/// The cars that wear a wheel set of their own.
bool HasSpecialWheels(const std::string& carId);

/// Whether the workshop is open: the main menu scene with its cart.
bool InWorkshopScene();

}  // namespace zt
