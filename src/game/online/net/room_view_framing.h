#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class MenuCamera;
class RealtimeLobbyHandler;
class SceneObject;

/// While a room waits in the menu's garage, turns the menu's orbit camera to the room's places, from the orbit's
/// starting yaw that the places are laid out for and from a height, and widens its view until every place, with the
/// car that stands there and the name plate or invite card over it, stands whole in the part of the view left of the
/// room's panel and under the top bar, at whatever shape the screen has. The garage's wall keeps the camera from
/// backing off instead. The menu's view comes back when it is disabled.
class RoomViewFraming : public Component {
 public:
  Ref<RealtimeLobbyHandler> handler;  ///< Its places and its camera.
  Ref<MenuCamera> orbit;
  Ref<SceneObject> panel;  ///< The room's panel, at the right of the view.
  float pitch = 28;        ///< Degrees down.
  float distance = 12;     ///< Metres from the orbit's centre, inside the garage's wall.
  float across = 1.6f;     ///< Metres to each side of a place that its car and plate take, as the view sees it.
  float along = 2.3f;      ///< Metres before and behind a place that its car takes, as the view sees it.
  float height = 3.7f;     ///< Metres over a place up to the top of the card or plate over it.
  float topShare = 0.88f;  ///< Of the view's height, under the top bar.

  /// The narrowest vertical field of view, in degrees, that frames the places now.
  float FramingView() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  /// Places the camera as the orbit would, with the room's yaw, pitch and distance.
  void PlaceCamera() const;
  bool Frames(float field) const;

  Vec3 menuView_{};  ///< The orbit's yaw axis, pitch and distance before the room.
  float menuField_ = 0;  ///< The camera's field of view before the room, in degrees.
  Vec3 framedFor_{};  ///< The view's size in pixels and the panel's left edge when it was last framed.
};

}  // namespace zt
