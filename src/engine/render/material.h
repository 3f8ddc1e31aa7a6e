#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {

class ShaderEffect;
class Texture;

/// How a surface is coloured. All start from "_Color" x vertex colour x "_MainTex" (with its tiling and offset).
enum class Shader {
  /// Matt, and the cheapest. With the keyword "_EMISSION" it adds "_EmissionColor" x "_EmissionMap", times the vertex
  /// colour with the keyword "_EMISSION_TINTED". "_DetailAlbedoMap" multiplies the colour, neutral at mid-grey.
  Lit,
  /// Lit, with highlights and reflections by "_Metallic" and "_Glossiness": glass, chrome, rims, water, wet roads.
  Glossy,
  /// Glossy, with the colour times "_Brightness" and tinted "_FresnelColor" at the edges ("_FresnelPower"). With "_EMISSION",
  /// "_EmissionMap" is a wrap: it covers the paint by its alpha, and does not glow.
  CarPaint,
  /// Ignores light. Also multiplied by "_TintColor".
  Unlit,
  /// For `Environment::sky`: "_ZenithColor", "_HorizonColor", "_GroundColor", "_CloudColor", and 0..1 "_Clouds",
  /// "_Stars" and "_SunDisc".
  Sky,
};

enum class Blend {
  Opaque,
  Cutout,  ///< Opaque, with holes where alpha is below a half.
  Alpha,
  Additive,
};

/// A material's named values. Reading one that was never set gives its default.
struct MaterialValues {
  struct TextureSlot {
    Asset<Texture> texture;
    Vec2 scale{1};
    Vec2 offset{0};
  };
  template <class T>
  using Named = std::vector<std::pair<std::string, T>>;

  Color color = colors::kWhite;
  Color tintColor = colors::kWhite;
  Color emissionColor = colors::kBlack;
  Color fresnelColor = colors::kBlack;
  float metallic = 0;
  float glossiness = 0.5f;
  float brightness = 1;
  float fresnelPower = 3;  ///< "_FresnelPower": how far in from the edges the fresnel tint reaches; lower is wider.
  bool emission = false;
  bool emissionTinted = false;
  TextureSlot mainTexture;
  TextureSlot emissionMap;
  TextureSlot detailMap;
  /// "_Cube": what this glossy surface reflects, in place of the scene's probe or sky; laid out as a probe's panorama.
  TextureSlot reflectionMap;
  Named<Vec4> otherNumbers;
  Named<TextureSlot> otherTextures;
  std::vector<std::string> otherKeywords;
};

/// A shader with its settings and named properties. Held as `Asset<Material>`.
class Material {
 public:
  explicit Material(Shader shader = Shader::Lit, std::string name = {});
  /// For full-screen passes and interface effects.
  explicit Material(Asset<ShaderEffect> effect);

  static Asset<Material> Lit(Color color = colors::kWhite, Asset<Texture> texture = {});
  /// Lit, and glowing in `glow`.
  static Asset<Material> Emissive(Color color, Color glow, Asset<Texture> glowMap = {});
  /// See-through when the colour's alpha is below 1.
  static Asset<Material> Glossy(Color color, float metallic, float glossiness);
  static Asset<Material> CarPaint(Color color, float metallic, float glossiness);
  static Asset<Material> Unlit(Color color = colors::kWhite, Asset<Texture> texture = {}, Blend blend = Blend::Opaque);
  /// Unlit, see-through and two-sided.
  static Asset<Material> Transparent(Color color = colors::kWhite, Asset<Texture> texture = {});
  /// Unlit, additive and two-sided; the colour is its "_TintColor".
  static Asset<Material> Glow(Color tint = colors::kWhite, Asset<Texture> texture = {});
  static Asset<Material> Sky(Color zenith, Color horizon, Color ground);
  /// One shared white `Lit` material, for meshes that are coloured by their vertices.
  static Asset<Material> VertexColored();

  Asset<Material> Clone() const { return MakeAsset<Material>(*this); }
  /// Takes everything but the name.
  void CopyPropertiesFrom(const Material& other);
  /// Sets the colours and numbers between those of two materials, either of which may be this one.
  void Lerp(const Material& from, const Material& to, float t);

  Color GetColor(std::string_view property = "_Color") const;
  void SetColor(std::string_view property, Color color);
  void SetColor(Color color) { values.color = color; }
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  Vec4 GetVector(std::string_view property) const;
  void SetVector(std::string_view property, Vec4 value);
  Asset<Texture> GetTexture(std::string_view property = "_MainTex") const;
  void SetTexture(std::string_view property, Asset<Texture> texture);
  /// The tiling of "_MainTex" also moves "_EmissionMap".
  Vec2 GetTextureScale(std::string_view property = "_MainTex") const;
  void SetTextureScale(std::string_view property, Vec2 scale);
  Vec2 GetTextureOffset(std::string_view property = "_MainTex") const;
  void SetTextureOffset(std::string_view property, Vec2 offset);
  bool HasKeyword(std::string_view keyword) const;
  void SetKeyword(std::string_view keyword, bool enabled);

  std::string name;
  Shader shader = Shader::Lit;
  Asset<ShaderEffect> effect;
  Blend blend = Blend::Opaque;
  bool twoSided = false;
  bool fog = true;
  bool depthTest = true;  ///< Off shows it through everything.
  int depthBias = 0;      ///< 1 or 2 lifts markings over the surface that they lie on.
  MaterialValues values;

 private:
  const MaterialValues::TextureSlot& Slot(std::string_view property) const;
  MaterialValues::TextureSlot& Slot(std::string_view property);
};

}  // namespace zt
