#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/customization/car_property.h"

namespace zt {

class CarCustomization;
class Template;
class Material;
class Texture;

/// Draws a car's stored decals whenever its record is applied. Its object is the frame of the stored poses (the car's
/// decal parent); each decal sits in a holder of its own under it and moves with the body.
class CarDecalHandler : public Component {
 public:
  Asset<Material> decalMat;
  Asset<Template> projector;
  /// The chassis that the frame follows outside the menu.
  Ref<SceneObject> parentChasis;
  int numberOfDecals = 0;
  Ref<CarCustomization> carCustomization;
  Asset<Texture> defaultFallOffTexture;
  std::vector<Decal> decals;
  Color decalDefColor = colors::kBlack;

  /// Draws the record of `custom` (or of the car already chosen) again. Decals drawn by an earlier call go first, so
  /// that applying a record twice never doubles them.
  void AwakeDelayed(Ref<CarCustomization> custom);
  /// Logs when there is no car to draw for.
  bool DecalLoad() const;
  /// The decal objects that the last draw made, in list order.
  const std::vector<Ref<SceneObject>>& Drawn() const { return drawn_; }

 private:
  void RemoveDrawn();
  void DrawList();
  void DrawOne(const Decal& decal, int index, float ratio, Color tint);

  std::vector<Ref<SceneObject>> drawn_;
};

}  // namespace zt
