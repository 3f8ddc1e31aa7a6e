/*
 * Copies the camera's picture to its destination through a grading material: its own while a
 * lookup table is set, otherwise the one held by CameraFilterSystem. The filter system is looked
 * up again on each such draw, so none of its state is kept here.
 */
#include "game/vehicle/camera_color_grading.h"

#include "engine/base/ref.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/shader_effect.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "game/ui/photo/camera_filter_system.h"
#include "game/vehicle/billboards.h"

namespace zt {

void CameraColorGrading::OnWake() { Object().GetOrAdd<CameraReferenceGiver>(); }

void CameraColorGrading::OnStart() {
  if (Ref<CameraFilterSystem> filters = CameraFilterSystem::Instance()) filters->AddToCameras(Object());
}

void CameraColorGrading::SetLookupTexture(Asset<Texture> table) {
  lookupTexture_ = std::move(table);
  if (!lookupTexture_) {
    ownGrading_ = nullptr;
    return;
  }
  // One material serves successive tables, each replacing the last. Clearing the table drops it,
  // and OnRenderImage goes by its presence.
  if (!ownGrading_) ownGrading_ = MakeAsset<Material>(ShaderEffect::Find("Quillon/LUTColorGrading"));
  ownGrading_->SetTexture("_LUT", lookupTexture_);
  ownGrading_->SetFloat("_Contribution", 1);
}

void CameraColorGrading::OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) {
  if (ownGrading_) {
    Graphics::Blit(source, destination, ownGrading_);
    return;
  }
  Ref<CameraFilterSystem> filters = CameraFilterSystem::Instance();
  Graphics::Blit(source, destination, filters ? filters->colorGradingMaterial : Asset<Material>());
}

}  // namespace zt
