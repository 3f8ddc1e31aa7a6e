#pragma once

#include <string>

#include "engine/base/ref.h"

namespace zt {

class Material;
class Texture;

/// The material of one decal projector: the sticker ("_ShadowTex") faded by depth ("_FalloffTex"), tinted by
/// "_Color" for the tintable family.
namespace decal_material {

inline constexpr const char* kFalloff = "Falloff";
inline constexpr const char* kTexturesFolder = "DecalTextures/";
inline constexpr const char* kSpritesFolder = "DecalSprites/";
/// Stickers of this family are drawn white, to be tinted.
inline constexpr const char* kTintedPrefix = "Siyah";

/// A new material for the sticker `name` ("<category>/<number>"); without a sticker texture when the name is not one
/// of the game's decals.
Asset<Material> Make(const std::string& name);
/// A new material around a sticker texture that is already loaded.
Asset<Material> Make(Asset<Texture> sticker);
/// Whether a decal of this name takes a tint.
bool IsTinted(const std::string& name);

}  // namespace decal_material

}  // namespace zt
