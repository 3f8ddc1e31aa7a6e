#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class MeshRenderer;
class Routine;
class SceneObject;
class Texture;
class TrafficSystem;

/// The traffic light of one junction approach: it cycles its phases, shows the lamp of the current one, and blocks or
/// frees the traffic system's points that lead into the junction.
class TSTrafficLight : public Component {
 public:
  enum class LightType : int32_t { Green = 0, Red = 1, Yellow = 2, NoLights = 3 };

  /// One phase.
  struct TSLight {
    LightType lightType = LightType::Green;
    float lightTime = 20;  ///< Seconds.
    /// True: the phase shows by switching `lightMeshRenderer` on and off; false: by its texture.
    bool enableDisableRenderer = true;
    Ref<MeshRenderer> lightMeshRenderer;
    Asset<Texture> lightTexture;
    std::string shaderTexturePropertyName = "_MainTex";
    Ref<SceneObject> lightGameObject;  ///< Active only during the phase.
  };

  /// A point of the traffic system; `connector` -1 is a point of the lane itself.
  struct TSPointReference {
    int lane = 0;
    int connector = -1;
    int point = 0;
  };

  /// In cycle order; an entry without a value is skipped.
  std::vector<std::optional<TSLight>> lights;
  std::vector<TSPointReference> pointsNormalLight;
  Ref<TrafficSystem> manager;
  bool yellowLightsStopTraffic = true;
  int trafficLightID = 0;
  bool weHaveManager = false;
  int lightToPlay = 0;
  float remainingTime = -1;  ///< Seconds left in the current phase.
  bool isFirst = false;
  float getTimerToMasterClient = 10;

  /// (0, -1) frees the point; (`trafficLightID`, `trafficLightID`) blocks it.
  void ChangeReservation(const TSPointReference& point, int ID, int lID);
  /// Joins another client's cycle: `timer` seconds were left in phase `index` at network time `masterRelay`.
  void GetLightInfoToMasterClient(int index, float timer, float masterRelay, float currentRelay);
  /// The phase the rules read; green while there are no phases.
  LightType CurrentType() const;

 protected:
  void OnStart() override;

 private:
  void ShowPhase(TSLight& phase, bool shown);
  bool MayCycle() const;
  /// Whether this client runs the lights: always offline; in a room, see the rule in the source.
  static bool CyclesHere();
  static Routine Cycle(Ref<TSTrafficLight> self);

  bool cycling_ = false;
};

}  // namespace zt
