#pragma once

#include <array>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Template;

/// Finger drawing: each touch starts a trail at this object, which then follows the finger over a plane through the
/// object that faces the main camera.
class TutorialDrawLine : public Component {
 public:
  Asset<Template> drawPrefab;    ///< A trail.
  Ref<SceneObject> theTrail;     ///< The trail being drawn.
  Ref<SceneObject> trailParent;  ///< Holds the trails; this object when empty.
  Vec3 planeNormal{};            ///< The drawing plane, through `planePoint`.
  Vec3 planePoint{};
  Vec3 startPos{};  ///< Where the latest touch met the plane.

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  void TakePlane();
  /// Where the pointer's ray from the main camera meets the plane.
  std::optional<Vec3> PointerOnPlane() const;
};

/// Keeps its object under the pointer, one metre in front of the main camera: the tip of the drawing finger.
class TutorialDrawCamera : public Component {
 private:
  void OnUpdate() override;
};

/// A box marking a place of the tutorial for whoever lays the scene out; the game never draws it.
class TutorialGizmos : public Component {
 public:
  struct Box {
    Vec3 center{};
    Quat rotation{};
    Vec3 size{1, 1, 1};
  };

  Color gizmoColor = Color(1, 0, 0, 0.5f);
  Vec3 gizmoSize{1, 1, 1};

  /// Both boxes it marks: one square to the world and one turned with the object.
  std::array<Box, 2> Boxes() const;
};

/// Holds a fresh drawing board in front of the camera while the narration shows, so that the player can draw
/// over the street while listening. The strokes stay where they were drawn, under this object, and go with the board
/// when the narration does.
class TutorialDrawingBoard : public Component {
 public:
  Ref<SceneObject> narration;  ///< The narration screen.
  Asset<Template> board;       ///< Carries a `TutorialDrawLine`.
  float distance = 1;          ///< Metres in front of the camera.

 private:
  void OnLateUpdate() override;

  Ref<SceneObject> shown_;
};

}  // namespace zt
