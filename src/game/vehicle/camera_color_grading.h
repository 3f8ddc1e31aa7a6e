#pragma once

#include "engine/render/camera.h"

namespace zt {

/// Draws its camera's picture through the scene's colour filter (`CameraFilterSystem`), with which it registers.
class CameraColorGrading : public ImageEffect {
 public:
  void OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) override;

 protected:
  void OnStart() override;
};

}  // namespace zt
