#include "game/vehicle/kvd_settings.h"
#include "engine/resources/resources.h"

namespace zt {

Asset<KVD_Settings> KVD_Settings::Instance() {
  static Asset<KVD_Settings> instance;
  if (!instance) instance = Resources::Load<KVD_Settings>("KVD Assets/KVD_Settings");
  return instance;
}

Asset<KVD_GroundMaterials> KVD_GroundMaterials::Instance() {
  // Shared while any wheel holds it; its rows name ground materials by identity, so it is never kept apart from them.
  return Resources::Load<KVD_GroundMaterials>("KVD Assets/KVD_GroundMaterials");
}

}  // namespace zt
