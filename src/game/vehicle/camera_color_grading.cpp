#include "game/vehicle/camera_color_grading.h"

#include "engine/render/graphics.h"
#include "game/ui/photo/camera_filter_system.h"
#include "game/vehicle/billboards.h"

namespace zt {

void CameraColorGrading::OnWake() { Object().GetOrAdd<CameraReferenceGiver>(); }

void CameraColorGrading::OnStart() {
  if (Ref<CameraFilterSystem> filters = CameraFilterSystem::Instance()) filters->AddToCameras(Object());
}

void CameraColorGrading::OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) {
  Ref<CameraFilterSystem> filters = CameraFilterSystem::Instance();
  Graphics::Blit(source, destination, filters ? filters->colorGradingMaterial : Asset<Material>());
}

}  // namespace zt
