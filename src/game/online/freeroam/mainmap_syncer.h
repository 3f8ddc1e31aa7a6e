#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/core/serialized_dictionary.h"
#include "game/online/net/relay_callbacks.h"

namespace zt {

class Camera;
class SpriteRenderer;
class WorldText;

/// A networked car's marker on the main map, tinted with its player's room colour and scaled for the map's zoom.
class MainmapSyncer : public RelayCallbacks {
 public:
  /// The last one started.
  static Ref<MainmapSyncer> Instance() { return instance_; }

  Ref<SpriteRenderer> icon;  ///< Serializer(Clone)/MainMapIcon
  Ref<Camera> miniCam;       ///< The camera of "MainMapCamera"; the own car's only.
  bool startCamera = false;
  float currentYVal = 0;          ///< Metres; 300 once started.
  float cameraDefaultYValue = 0;  ///< 360 on the own car.
  Vec3 scaleMinVal{13};           ///< The marker's scale on the zoomed-in map.
  Vec3 scaleMaxVal{25};           ///< On the normal map.
  bool isClickedToMap = false;
  Event<bool> minimapZoom;

  /// Tints every registered car's marker with the colour of its player in the room.
  void SetAllPlayersColors();
  /// Tints the own marker with the local player's colour, then all the others.
  void SetMainMap();
  /// Tints all markers and sizes the named player's for the map's zoom.
  void SetMainmapForInLocal(const std::string& playerName);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnPlayerEnteredRoom(const realtime::Player& player) override;

 private:
  static inline Ref<MainmapSyncer> instance_;
};

/// Where the main map's nickname label sits in one scene.
struct MainmapHolderSize {
  Vec3 scale{205.5f, 142.6f, 88.68587f};
  Vec3 position{249.8f, -35.51251f, -2.017864f};
  Vec2 nameSize{13, 3};
  Vec3 nameScale{0.2f};
  Vec3 namePos{-0.16f, 0, 0.06f};  ///< Kept with the table, never applied.
};
/// The nickname label's placement by scene name.
using MaimapHolderMapSizeDict = VeskaSerializedDictionary<std::string, MainmapHolderSize>;

/// Places a car's main-map nickname for the scene when it starts; a scene without an entry keeps the template's.
/// The label's holder then turns with the scene's "MainMapCamera", so that the name faces it and reads upright on
/// the map whichever way the car heads.
class OnlineMainmapNameSyncer : public Component {
 public:
  Ref<SceneObject> mainmapObj;  ///< The label's holder.
  Ref<WorldText> name;
  MaimapHolderMapSizeDict maps;
  Ref<SceneObject> mapCamera;  ///< Found by name when the component starts.

 protected:
  void OnStart() override;

 private:
  void OnLateUpdate() override;
};

}  // namespace zt
