#pragma once

#include "engine/scene/component.h"

namespace zt {

class GameEvent;
class Material;
class Sprite;
class Template;
class GarageWallpaperItem;

/// The look of one wallpaper by the backend's theme switch "multi_menu_system_type": 2 Halloween, 1 the
/// anniversary, anything else the normal one. Decided once, when it wakes.
class GarageWallpaperHalloweenSpecial : public Component {
 public:
  Ref<GarageWallpaperItem> wallpaperItem;
  Asset<Material> normalMat;
  Asset<Material> halloweenMat;
  Asset<Material> hunderedyearsMat;
  Asset<Sprite> normalSp;
  Asset<Sprite> halloweenSp;
  Asset<Sprite> hunderedyearsSp;

 protected:
  void OnWake() override;

 private:
  void Apply(const Asset<Material>& material, const Asset<Sprite>& sprite);
};

/// Halloween props, while the backend's "HalloweenStatus" is exactly "1": in the garage, in the workshop and on the
/// night map of an online city room. Without the switch the component removes its own object.
class HalloweenObjects : public Component {
 public:
  Asset<GameEvent> closeBridgeObjectsEvent;
  Asset<Template> halloweenProps;
  Asset<Template> workshopHalloweenProps;
  Asset<Template> garageHalloweenProps;

  /// For the workshop's scene event: spawns the workshop's props in place.
  void WorkshopOnEnable();
  /// Whether the backend switched the props on.
  static bool IsOn();

 protected:
  void OnStart() override;
  void OnDestroy() override;
};

}  // namespace zt
