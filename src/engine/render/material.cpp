/*
 * Finds a material's values by property name and builds the ready-made kinds of material. A name
 * is first matched against the fixed fields of `values`; other names go to the lists
 * `otherNumbers`, `otherTextures` and `otherKeywords`, which setters may grow and getters leave
 * alone. Colours, floats and vectors without a fixed field share one list of `Vec4`, so a value
 * set as one type can be read as another. The factories return a new material at each call, except
 * the one for vertex colours, which is shared.
 */
#include "engine/render/material.h"

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/shader_effect.h"
#include "engine/render/texture.h"

namespace zt {
namespace {

// Searches from the front and returns a pointer into the list, or null when the name is absent.
// The pointer holds only until the list next grows.
template <class T>
const T* FindNamed(const MaterialValues::Named<T>& list, std::string_view name) {
  for (const auto& [key, value] : list) {
    if (key == name) return &value;
  }
  return nullptr;
}

// Adds the entry at the back when the name is new, so the list holds one entry a name. Adding may
// move the others, so use the returned reference before the next call.
template <class T>
T& FindOrAdd(MaterialValues::Named<T>& list, std::string_view name, T fresh = {}) {
  for (auto& [key, value] : list) {
    if (key == name) return value;
  }
  return list.emplace_back(std::string(name), std::move(fresh)).second;
}

// Getters and setters both go through this table, so they agree on which names have a fixed field.
// Null sends the caller on to `otherNumbers`.
Color* KnownColor(MaterialValues& values, std::string_view property) {
  if (property == "_Color") return &values.color;
  if (property == "_TintColor") return &values.tintColor;
  if (property == "_EmissionColor") return &values.emissionColor;
  if (property == "_FresnelColor") return &values.fresnelColor;
  return nullptr;
}

// No name is in both this table and `KnownColor`, so callers may try the two in either order.
float* KnownFloat(MaterialValues& values, std::string_view property) {
  if (property == "_Metallic") return &values.metallic;
  if (property == "_Glossiness") return &values.glossiness;
  if (property == "_Brightness") return &values.brightness;
  if (property == "_FresnelPower") return &values.fresnelPower;
  return nullptr;
}

// These two keywords live as flags, and `SetKeyword` keeps them out of `otherKeywords`.
bool* KnownKeyword(MaterialValues& values, std::string_view keyword) {
  if (keyword == "_EMISSION") return &values.emission;
  if (keyword == "_EMISSION_TINTED") return &values.emissionTinted;
  return nullptr;
}

// Red goes to x and alpha to w, and `ToColor` reverses it, so a colour survives being stored among
// the vectors.
Vec4 ToVector(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vec4 v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace

Material::Material(Shader shader, std::string name) : name(std::move(name)), shader(shader) {}

// `name` is declared before `effect` in the class and so is initialised first, while the parameter
// still holds the effect that the last initialiser moves away. A null effect gives an empty name.
Material::Material(Asset<ShaderEffect> effect)
    : name(effect ? effect->Name() : std::string()), shader(Shader::Unlit), effect(std::move(effect)) {}

Asset<Material> Material::Lit(Color color, Asset<Texture> texture) {
  auto material = MakeAsset<Material>(Shader::Lit, "Lit");
  material->values.color = color;
  material->values.mainTexture.texture = std::move(texture);
  return material;
}

Asset<Material> Material::Emissive(Color color, Color glow, Asset<Texture> glowMap) {
  auto material = Lit(color);
  material->name = "Emissive";
  // The shader adds the glow only with this keyword on; the colour and map alone would not show.
  material->values.emission = true;
  material->values.emissionColor = glow;
  material->values.emissionMap.texture = std::move(glowMap);
  return material;
}

Asset<Material> Material::Glossy(Color color, float metallic, float glossiness) {
  auto material = MakeAsset<Material>(Shader::Glossy, "Glossy");
  material->values.color = color;
  material->values.metallic = metallic;
  material->values.glossiness = glossiness;
  // An alpha of 0.4 blends, while 1 stays opaque.
  if (color.a < 1) material->blend = Blend::Alpha;
  return material;
}

// Starting from `Glossy` also brings its choice of blending, so paint with an alpha below 1 is
// see-through.
Asset<Material> Material::CarPaint(Color color, float metallic, float glossiness) {
  auto material = Glossy(color, metallic, glossiness);
  material->shader = Shader::CarPaint;
  material->name = "CarPaint";
  return material;
}

Asset<Material> Material::Unlit(Color color, Asset<Texture> texture, Blend blend) {
  auto material = MakeAsset<Material>(Shader::Unlit, "Unlit");
  material->values.color = color;
  material->values.mainTexture.texture = std::move(texture);
  material->blend = blend;
  return material;
}

Asset<Material> Material::Transparent(Color color, Asset<Texture> texture) {
  auto material = Unlit(color, std::move(texture), Blend::Alpha);
  material->name = "Transparent";
  material->twoSided = true;
  return material;
}

Asset<Material> Material::Glow(Color tint, Asset<Texture> texture) {
  // The base colour stays white because the shader multiplies it by the tint; setting both to the
  // tint would apply it twice.
  auto material = Unlit(colors::kWhite, std::move(texture), Blend::Additive);
  material->name = "Glow";
  material->values.tintColor = tint;
  material->twoSided = true;
  return material;
}

Asset<Material> Material::Sky(Color zenith, Color horizon, Color ground) {
  // None of these names has a fixed field, so they all land in `otherNumbers`. "_Clouds" and
  // "_Stars" are not set here and read as 0 through `GetFloat`.
  auto material = MakeAsset<Material>(Shader::Sky, "Sky");
  material->SetColor("_ZenithColor", zenith);
  material->SetColor("_HorizonColor", horizon);
  material->SetColor("_GroundColor", ground);
  material->SetColor("_CloudColor", colors::kWhite);
  material->SetFloat("_SunDisc", 1);
  material->fog = false;
  return material;
}

Asset<Material> Material::VertexColored() {
  // Made at the first call and kept for the whole run. A change to it shows on everything that
  // uses it, so `Clone` it before changing anything.
  static const Asset<Material> material = [] {
    auto made = Lit();
    made->name = "VertexColored";
    return made;
  }();
  return material;
}

void Material::CopyPropertiesFrom(const Material& other) {
  if (&other == this) return;
  // The assignment below overwrites every member, the name included, so the name is put aside
  // first and put back afterwards.
  std::string kept = std::move(name);
  *this = other;
  name = std::move(kept);
}

// Blends the fixed colours and numbers, then the named numbers that `from` has. Textures,
// keywords, shader and blending stay as they are in this material.
void Material::Lerp(const Material& from, const Material& to, float t) {
  // A copy, because `from` may be this material, whose values are overwritten below. `to` can stay
  // a reference: each of its fields is read before the same field is written.
  const MaterialValues a = from.values;
  const MaterialValues& b = to.values;
  t = Clamp01(t);
  values.color = zt::Lerp(a.color, b.color, t);
  values.tintColor = zt::Lerp(a.tintColor, b.tintColor, t);
  values.emissionColor = zt::Lerp(a.emissionColor, b.emissionColor, t);
  values.fresnelColor = zt::Lerp(a.fresnelColor, b.fresnelColor, t);
  values.metallic = zt::Lerp(a.metallic, b.metallic, t);
  values.glossiness = zt::Lerp(a.glossiness, b.glossiness, t);
  values.brightness = zt::Lerp(a.brightness, b.brightness, t);
  values.fresnelPower = zt::Lerp(a.fresnelPower, b.fresnelPower, t);
  for (const auto& [key, value] : a.otherNumbers) {
    const Vec4* other = FindNamed(b.otherNumbers, key);
    // A number that `to` lacks keeps the value from `from`. With 2 in `from`, 6 in `to` and t =
    // 0.25 the result is 2 + (6 - 2) * 0.25 = 3.
    FindOrAdd(values.otherNumbers, key) = other ? value + (*other - value) * t : value;
  }
}

Color Material::GetColor(std::string_view property) const {
  // The cast only lets the getter share the setter's table; nothing is written through it.
  if (const Color* known = KnownColor(const_cast<MaterialValues&>(values), property)) return *known;
  const Vec4* found = FindNamed(values.otherNumbers, property);
  return found ? ToColor(*found) : Color{0, 0, 0, 0};
}

void Material::SetColor(std::string_view property, Color color) {
  if (Color* known = KnownColor(values, property)) {
    *known = color;
  } else {
    FindOrAdd(values.otherNumbers, property) = ToVector(color);
  }
}

float Material::GetFloat(std::string_view property) const {
  if (const float* known = KnownFloat(const_cast<MaterialValues&>(values), property)) return *known;
  const Vec4* found = FindNamed(values.otherNumbers, property);
  return found ? found->x : 0;
}

void Material::SetFloat(std::string_view property, float value) {
  if (float* known = KnownFloat(values, property)) {
    *known = value;
  } else {
    // Replaces the whole vector, so y, z and w of an earlier `SetVector` under this name become 0.
    FindOrAdd(values.otherNumbers, property) = Vec4(value, 0, 0, 0);
  }
}

Vec4 Material::GetVector(std::string_view property) const {
  if (const Color* known = KnownColor(const_cast<MaterialValues&>(values), property)) return ToVector(*known);
  if (const float* known = KnownFloat(const_cast<MaterialValues&>(values), property)) return Vec4(*known, 0, 0, 0);
  const Vec4* found = FindNamed(values.otherNumbers, property);
  return found ? *found : Vec4(0);
}

// A fixed float takes only x and drops the rest, which matches `GetVector` giving it back as (x,
// 0, 0, 0).
void Material::SetVector(std::string_view property, Vec4 value) {
  if (Color* known = KnownColor(values, property)) {
    *known = ToColor(value);
  } else if (float* known = KnownFloat(values, property)) {
    *known = value.x;
  } else {
    FindOrAdd(values.otherNumbers, property) = value;
  }
}

const MaterialValues::TextureSlot& Material::Slot(std::string_view property) const {
  // Stands in for a slot that was never set: no texture, scale 1 and offset 0.
  static const MaterialValues::TextureSlot kEmpty;
  if (property == "_MainTex") return values.mainTexture;
  if (property == "_EmissionMap") return values.emissionMap;
  if (property == "_DetailAlbedoMap") return values.detailMap;
  if (property == "_Cube") return values.reflectionMap;
  const auto* found = FindNamed(values.otherTextures, property);
  return found ? *found : kEmpty;
}

// Unlike the const overload it adds a missing slot, so setting only the offset of a new name
// creates an entry with no texture and scale 1.
MaterialValues::TextureSlot& Material::Slot(std::string_view property) {
  if (property == "_MainTex") return values.mainTexture;
  if (property == "_EmissionMap") return values.emissionMap;
  if (property == "_DetailAlbedoMap") return values.detailMap;
  if (property == "_Cube") return values.reflectionMap;
  return FindOrAdd(values.otherTextures, property);
}

Asset<Texture> Material::GetTexture(std::string_view property) const { return Slot(property).texture; }
void Material::SetTexture(std::string_view property, Asset<Texture> texture) {
  Slot(property).texture = std::move(texture);
}
Vec2 Material::GetTextureScale(std::string_view property) const { return Slot(property).scale; }
void Material::SetTextureScale(std::string_view property, Vec2 scale) { Slot(property).scale = scale; }
Vec2 Material::GetTextureOffset(std::string_view property) const { return Slot(property).offset; }
void Material::SetTextureOffset(std::string_view property, Vec2 offset) { Slot(property).offset = offset; }

bool Material::HasKeyword(std::string_view keyword) const {
  if (const bool* known = KnownKeyword(const_cast<MaterialValues&>(values), keyword)) return *known;
  return std::find(values.otherKeywords.begin(), values.otherKeywords.end(), keyword) != values.otherKeywords.end();
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
  if (bool* known = KnownKeyword(values, keyword)) {
    *known = enabled;
    return;
  }
  auto found = std::find(values.otherKeywords.begin(), values.otherKeywords.end(), keyword);
  // Added only when absent, so that a single erase is enough to switch the keyword off.
  if (enabled && found == values.otherKeywords.end()) values.otherKeywords.emplace_back(keyword);
  if (!enabled && found != values.otherKeywords.end()) values.otherKeywords.erase(found);
}

}  // namespace zt
