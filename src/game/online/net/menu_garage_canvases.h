#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;

/// A member's name plate over his car in the menu's garage while a room waits there: his avatar in the image
/// "avatar", his name in the child "current" and, for the room's master, the kick button "kick".
class MenuGaragePlayerCanvas : public Component {
 public:
  static constexpr const char* kKick = "kick";
  static constexpr const char* kCurrent = "current";
  static constexpr const char* kAvatar = "avatar";

  void Initialize(const std::string& playerName);
  /// The master's kick: the relay sends the named player out of the room.
  static void OnClick_Kick(const std::string& kickName);

 protected:
  void OnWake() override;
  /// Slides the plate sideways, from its place over the car, until it stands whole on the screen; it hides while
  /// its car's place is out of view.
  void OnLateUpdate() override;

 private:
  Vec3 home_{};  ///< Its place over the car, in the car's space.
  Ref<SceneObject> plate_;
};

/// The invite button that stands over the garage's next free place while a room waits there, with the room's count
/// in the texts "current" and "max" of its child "Image"; outside a room it reads 1 of 6.
class MenuGarageInviteCanvas : public Component {
 public:
  static constexpr const char* kImage = "Image";
  Ref<SceneObject> image;
  /// The screen's panel that the garage's view lies beside. A card that this panel would cover in part, or that
  /// stands partly out of view, is not drawn, so that no cut card shows; the panel's own invite button serves then.
  Ref<SceneObject> coveredBy;

  void Initialize(float x, float y, float z);
  /// Moves the button to the place and refreshes its count.
  void UpdateButton(float x, float y, float z);
  void UpdateButton(Vec3 place) { UpdateButton(place.x, place.y, place.z); }
  void UpdateButtonTexts();

 protected:
  void OnWake() override;
  void OnLateUpdate() override;

 private:
  Vec3 home_{};  ///< Over the free place, before any slide into view.
};

/// Points the billboard of `object` at the room lobby's camera and lets that camera send touches to every world
/// canvas under it.
void FaceLobbyCamera(SceneObject& object);

}  // namespace zt
