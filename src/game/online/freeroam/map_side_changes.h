#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Button;
class Camera;
class Slider;
class SpriteRenderer;

/// The main map's switch between the two halves of a map that has halves: the big side and the small side, each with
/// its camera place and size and its picture place. A scene without halves hides the switch and changes nothing.
class MapSideChanges : public Component {
 public:
  Ref<SpriteRenderer> mainMapSp;
  Ref<SpriteRenderer> miniMapSp;
  Ref<Camera> mainMapCamera;
  Vec3 bigSidePos{}, smallSidePos{};  ///< The camera's local place on each side.
  float bigCameraSize = 0, smallCameraSize = 0;
  Vec3 mainMapSPBig{}, mainMapSPSmall{};  ///< The pictures' places in the world.
  Ref<SceneObject> mapChangesObj;
  Ref<Slider> slider;  ///< 0 is the big side.
  Ref<Button> recovery;
  bool wantedScene = false;  ///< Whether this scene's map has two halves.

  /// The slider moved: away from 0 the small side, at 0 the big one.
  void changeSide();
  /// A side trigger of the map, or the recovery button with side 1: 1 is the big side, any other the small one.
  void changeSideOnCollide(int side);

 protected:
  void OnStart() override;

 private:
  void Show(bool big, bool moveMiniMap);
};

}  // namespace zt
