#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/customization/car_property.h"

namespace zt {

class CarCustomizationMaterial;
class CarCustomizationPerformance;
class CarCustomizationTools;
class CarDecalHandler;
class Renderer;
class SceneObject;
class WorldText;

/// Body finishes, in the order the record stores them as the fifth element of a body colour.
enum class Spesifications { Normal = 0, Mat = 1, Crome = 2, Candy = 3, Carbon = 4 };
inline constexpr int kFinishCount = 5;

/// Makes a record safe to show: colour arrays shorter than four elements or with a value that is not a number count as
/// unset, a finish outside the known ones is `Normal`, and upgrade levels beyond their tables count as stock. Records
/// come from storage that may be damaged and from other players.
void SanitizeForDisplay(CarProperty& record);
/// Another player's record: also tuning outside what the workshop's sliders give is unset, and decals past the
/// workshop's limit are dropped.
void SanitizeFromPeer(CarProperty& record);

/// The hub on every drivable car: holds the record being shown and applies it (paint, then upgrades), then tells the
/// game that the car is ready. A car without a stored record keeps its factory look, its brightness clamped.
class CarCustomization : public Component {
 public:
  /// The main body renderer: its first material is the paint.
  Ref<Renderer> carBodyColor;
  /// Further body renderers painted like the body (the far model).
  std::vector<Ref<Renderer>> carBody;
  Ref<CarCustomizationMaterial> carMaterial;
  Ref<CarCustomizationPerformance> carPerformance;
  Ref<CarCustomizationTools> carTools;

  /// The wheels' rim renderers, whose meshes the rims swap: front left, front right, rear left, rear right.
  Ref<SceneObject> FL, FR, RL, RR;
  /// The front-left rim object, and the other three (front right, rear right, rear left).
  Ref<SceneObject> carJantObject;
  std::vector<Ref<SceneObject>> carJantObjects;
  /// The rim mesh names: the stock rim, then the car's own ten (0 to 9). Each names a template under "JantMesh/".
  std::string JantDefL, JantDefR;
  std::vector<std::string> JantL = std::vector<std::string>(10), JantR = std::vector<std::string>(10);
  /// The front-left brake caliper, and the other three (front right, rear right, rear left).
  Ref<SceneObject> carCaliberObject;
  std::vector<Ref<SceneObject>> carCaliberObjects;
  /// The body renderer whose `windowSlot` material is the glass, and the further renderers that share the tint.
  Ref<Renderer> carWindow;
  std::vector<Ref<Renderer>> windows;
  int windowSlot = 0;
  /// The head lamp whose light is the headlight beam, and the lamps lit with it.
  Ref<SceneObject> carLightObject;
  /// Which ring placement ("TFrings/<n>", "TFlings/<n>") suits this car's wheels.
  int RingType = 0;
  std::vector<Ref<SceneObject>> defRingObjects;
  /// Neon under the car: the group that is shown or hidden, and its glowing parts.
  Ref<SceneObject> neon;
  Ref<SceneObject> carNeonObject;
  std::vector<Ref<SceneObject>> carNeonObjects;
  /// Rear-light renderers, and the lamps whose presence lets rear lights be changed.
  Ref<SceneObject> carRearLightObject;
  std::vector<Ref<SceneObject>> carRearLightObjects;
  std::vector<Ref<SceneObject>> carLightObjects;
  /// The main plate (materials: frame, face, overlay) and its letters; further plates index for index.
  Ref<Renderer> carPlate;
  Ref<WorldText> carPlateText;
  std::vector<Ref<Renderer>> carPlateObject;
  std::vector<Ref<WorldText>> carPlateTextObjects;
  /// The van's roof box, the real police light of a police car, the light bar any car may fit, the body kit.
  Ref<SceneObject> extObject;
  Ref<SceneObject> realCakar;
  Ref<SceneObject> cakar;
  Ref<SceneObject> bodyKit;
  bool isCarBodyKitActive = false;
  bool isCakarActive = true;
  /// How far the body kit moves the wheel models and the wheel colliders outwards, metres.
  float FrontTBK = 0, RearTBK = 0, FrontTTBK = 0, RearTTBK = 0;
  std::string currentCarName;
  CarProperty currentCarProperty;
  bool isLoad = false;
  /// HSV value of the factory paint and of the factory rims before the clamp.
  float tempBodyV = 0;
  float tempJantV = 0;
  /// Whether applying raises `KVD_SceneManager::carSpawned`. Shown cars (the menu's stand) set it off.
  bool announce = true;
  /// The frame of the stored decal poses, and what draws the decals in it.
  Ref<SceneObject> carDecalParent;
  Ref<CarDecalHandler> carDecalHandler;
  /// How far a fitted body kit pushes the wheel models out, front and rear (car data).
  float FrontBK = 1;
  float RearBK = 1;

  /// Applies the stored record of this car, or the factory look when there is none, and announces the car.
  void CarSpawned();
  /// Applies `currentCarProperty`.
  void LoadInfo();
  /// The tuning values' reverts.
  void RemoveFrontSuspension();
  void RemoveRearSuspension();
  void RemoveCamber();
  void RemoveCarJantSize();
  /// Applies a record received from another player; it never touches the stored records.
  void LoadOnline(const CarProperty& record);
  /// Offline every car is the player's own; in a room its network view tells.
  bool IsMyCar() const;
  /// Set for a car shown with another player's record: it never writes the local player's store.
  bool isRemote = false;
  /// The factory look: body paint brought down to HSV value 0.5.
  void ColorSet5();

 protected:
  void OnWake() override;
  void OnStart() override;
};

/// Reads upgrade levels from the stored records; each call parses them afresh.
class CarCustomizationManager {
 public:
  static int GetPowerLevel(const std::string& carId);
  static int GetBrakeLevel(const std::string& carId);
  static int GetGripLevel(const std::string& carId);
  static int GetNitroLevel(const std::string& carId);
};

}  // namespace zt
