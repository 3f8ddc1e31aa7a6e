#pragma once

#include "engine/render/camera.h"

namespace zt {

/// Draws its camera's picture through the scene's colour filter (`CameraFilterSystem`), with which it registers. Its
/// camera is the scene's main one, which it tells the car registry through a `CameraReferenceGiver`.
class CameraColorGrading : public ImageEffect {
 public:
  void OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) override;

 protected:
  void OnWake() override;
  void OnStart() override;
};

}  // namespace zt
