#include "game/customization/decals/decal_material.h"

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "game/workshop/workshop_decal_price_info.h"

namespace zt::decal_material {

Asset<Material> Make(Asset<Texture> sticker) {
  Asset<Material> material = MakeAsset<Material>(Shader::Lit, "Projector/Tattoo");
  material->blend = Blend::Alpha;
  material->SetTexture("_FalloffTex", Resources::Load<Texture>(kFalloff));
  if (sticker) material->SetTexture("_ShadowTex", sticker);
  return material;
}

Asset<Material> Make(const std::string& name) {
  // The name may come from storage or from another player: only catalogue names become resource paths.
  Asset<Texture> sticker;
  if (WorkShopDecalPriceInfo::Has(name)) sticker = Resources::Load<Texture>(kTexturesFolder + name);
  return Make(sticker);
}

bool IsTinted(const std::string& name) { return name.starts_with(kTintedPrefix); }

}  // namespace zt::decal_material
