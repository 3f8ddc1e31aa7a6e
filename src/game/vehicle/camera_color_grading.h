#pragma once

#include "engine/base/ref.h"
#include "engine/render/camera.h"

namespace zt {
class RenderTexture;

class Material;
class Texture;

/// Draws its camera's picture through the scene's colour filter (`CameraFilterSystem`), with which it registers. Its
/// camera is the scene's main one, which it tells the car registry through a `CameraReferenceGiver`. Given a lookup
/// texture of its own, it grades its camera by that instead.
class CameraColorGrading : public ImageEffect {
 public:
  void OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) override;
  /// A grading table (see `MakeGradingTable`) for this camera alone; null goes back to the scene's filter.
  void SetLookupTexture(Asset<Texture> table);
  const Asset<Texture>& LookupTexture() const { return lookupTexture_; }

 private:
  Asset<Texture> lookupTexture_;
  Asset<Material> ownGrading_;

 protected:
  void OnWake() override;
  void OnStart() override;
};

}  // namespace zt
