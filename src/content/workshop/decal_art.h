#pragma once

#include <string>

namespace zt {

/// The stickers: "DecalTextures/<name>" and "DecalSprites/<name>" for every decal of the price list, drawn from
/// families of shapes and patterns, and the depth fade "Falloff" that every decal projector uses.
void AddDecalArt();

/// How many stickers a category holds ("Goriller/", "Siyah/", "Text/").
int DecalCountOf(const std::string& category);

}  // namespace zt
