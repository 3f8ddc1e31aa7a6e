/*
 * Keeps the fragment code of the built-in picture effects as GLSL text and hands it out by effect
 * name, as a list of passes. The texts use `uv`, `_MainTex`, `_TexelSize`, `fragColor` and in
 * places `_Time` or `color` without declaring them, so those must be declared ahead of a text
 * before it is compiled. Passes share no state but the pictures: what one writes, a later one
 * reads as `_MainTex` or as a second sampler of its own.
 */
#include "engine/render/internal/effect_sources.h"

namespace zt::render {
namespace {

// A nine-tap Gaussian along `direction`, whose reach is given in pixels of a 720-line picture.
constexpr const char* kBlurAcross = R"(
uniform float _Size;
void main() {
  float reach = max(_Size, 0.0) / 720.0 / max(_TexelSize.y, 1e-6) * 0.25;
  vec2 step = vec2(_TexelSize.x * reach, 0.0);
  vec4 sum = texture(_MainTex, uv) * 0.227;
  sum += (texture(_MainTex, uv + step * 1.38) + texture(_MainTex, uv - step * 1.38)) * 0.316;
  sum += (texture(_MainTex, uv + step * 3.23) + texture(_MainTex, uv - step * 3.23)) * 0.070;
  fragColor = sum;
}
)";

// The reach scales with the picture's height, so a blur looks alike at each resolution: a `_Size`
// of 4 gives a reach of 1 texel at 720 lines and 2 at 1440. The taps at 1.38 and 3.23 fall between
// texels, where a filtered read blends two, so five reads do the work of nine. The weights sum to
// 0.999, which keeps the brightness.
constexpr const char* kBlurDown = R"(
uniform float _Size;
void main() {
  float reach = max(_Size, 0.0) / 720.0 / max(_TexelSize.y, 1e-6) * 0.25;
  vec2 step = vec2(0.0, _TexelSize.y * reach);
  vec4 sum = texture(_MainTex, uv) * 0.227;
  sum += (texture(_MainTex, uv + step * 1.38) + texture(_MainTex, uv - step * 1.38)) * 0.316;
  sum += (texture(_MainTex, uv + step * 3.23) + texture(_MainTex, uv - step * 3.23)) * 0.070;
  fragColor = sum;
}
)";

// x is the threshold and y the softness of its knee.
constexpr const char* kBloomFilter = R"(
uniform vec4 _Filter;
void main() {
  vec4 c = texture(_MainTex, uv);
  float brightness = max(c.r, max(c.g, c.b));
  float knee = max(_Filter.y, 1e-4);
  float soft = clamp(brightness - _Filter.x + knee, 0.0, 2.0 * knee);
  soft = soft * soft / (4.0 * knee);
  float weight = max(soft, brightness - _Filter.x) / max(brightness, 1e-4);
  fragColor = vec4(c.rgb * weight, 1.0);
}
)";

// When the target has half the source's size, `uv` lies on the corner where four source texels
// meet, and half a texel each way hits their centres: the result is their plain average.
constexpr const char* kBloomDown = R"(
void main() {
  vec2 d = _TexelSize * 0.5;
  fragColor = (texture(_MainTex, uv + vec2(-d.x, -d.y)) + texture(_MainTex, uv + vec2(d.x, -d.y)) +
               texture(_MainTex, uv + vec2(-d.x, d.y)) + texture(_MainTex, uv + d)) * 0.25;
}
)";

// Neighbours are a whole texel of the picture being read away, so the glow spreads wider the
// smaller that picture is: one texel of a 90-line picture covers eight lines of a 720-line one.
constexpr const char* kBloomUp = R"(
void main() {
  vec2 d = _TexelSize;
  vec4 sum = texture(_MainTex, uv) * 4.0;
  sum += texture(_MainTex, uv + vec2(d.x, 0.0)) + texture(_MainTex, uv - vec2(d.x, 0.0));
  sum += texture(_MainTex, uv + vec2(0.0, d.y)) + texture(_MainTex, uv - vec2(0.0, d.y));
  sum *= 2.0;
  sum += texture(_MainTex, uv + d) + texture(_MainTex, uv - d);
  sum += texture(_MainTex, uv + vec2(d.x, -d.y)) + texture(_MainTex, uv + vec2(-d.x, d.y));
  fragColor = vec4(sum.rgb / 16.0, 1.0);
}
)";

// Here `_MainTex` is the glow and `_SourceTex` the picture it is added to. The picture's own alpha
// is kept, and an `_Intensity` of 0 gives it back unchanged.
constexpr const char* kBloomCombine = R"(
uniform sampler2D _SourceTex;
uniform float _Intensity;
void main() {
  vec4 base = texture(_SourceTex, uv);
  fragColor = vec4(base.rgb + texture(_MainTex, uv).rgb * _Intensity, base.a);
}
)";

// The glow without the picture, scaled as in the combining pass, so both show it equally strong.
constexpr const char* kBloomAlone = R"(
uniform float _Intensity;
void main() { fragColor = vec4(texture(_MainTex, uv).rgb * _Intensity, 1.0); }
)";

// The table is 32 cells of 32x32 side by side: red across a cell, green up, blue from cell to cell.
constexpr const char* kGrading = R"(
uniform sampler2D _LUT;
uniform float _Contribution;
vec3 Look(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  float cell = c.b * 31.0;
  float low = floor(cell);
  float high = min(low + 1.0, 31.0);
  float v = (c.g * 31.0 + 0.5) / 32.0;
  vec3 a = texture(_LUT, vec2((low * 32.0 + c.r * 31.0 + 0.5) / 1024.0, v)).rgb;
  vec3 b = texture(_LUT, vec2((high * 32.0 + c.r * 31.0 + 0.5) / 1024.0, v)).rgb;
  return mix(a, b, cell - low);
}
void main() {
  vec4 c = texture(_MainTex, uv);
  fragColor = vec4(mix(c.rgb, Look(c.rgb), clamp(_Contribution, 0.0, 1.0)), c.a);
}
)";

// Drops on a grid of cells: each cell holds one that slides down and leaves a short trail.
constexpr const char* kRainDrops = R"(
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec2 aspect = vec2(_TexelSize.y / max(_TexelSize.x, 1e-6), 1.0);
  vec2 p = uv * aspect * 9.0;
  vec2 cell = floor(p);
  vec2 inner = fract(p) - 0.5;
  float seed = Hash(cell);
  float fall = fract(_Time * (0.05 + seed * 0.1) + seed);
  vec2 centre = vec2((seed - 0.5) * 0.6, 0.45 - fall * 0.9);
  vec2 d = inner - centre;
  float drop = smoothstep(0.12, 0.05, length(d * vec2(1.0, 0.8)));
  float trail = smoothstep(0.05, 0.0, abs(d.x)) * smoothstep(0.0, 0.3, d.y) * smoothstep(0.6, 0.0, d.y) * 0.4;
  float mask = clamp(drop + trail, 0.0, 1.0) * step(0.35, seed);
  fragColor = vec4(d * 0.5 + 0.5, 0.0, mask);
}
)";

// x fades the drops in, y scales how far they bend the picture behind them.
constexpr const char* kRainRefract = R"(
uniform sampler2D _SrcTex;
uniform vec4 _Params;
void main() {
  vec4 drops = texture(_MainTex, uv);
  vec2 bend = (drops.rg * 2.0 - 1.0) * drops.a * _Params.y * 0.05 * clamp(_Params.x, 0.0, 1.0);
  vec4 c = texture(_SrcTex, uv - bend);
  fragColor = vec4(c.rgb * (1.0 - drops.a * 0.15 * _Params.x), c.a);
}
)";

// A plain copy: any change of size comes from the target it is drawn into.
constexpr const char* kRainShrink = R"(
void main() { fragColor = texture(_MainTex, uv); }
)";

// The weights 0.4 + 0.3 + 0.3 make 1, so brightness is kept. `_DownSampleValue` is the distance of
// the taps in texels; below 1 it counts as 1, so an unset value still blurs.
constexpr const char* kRainBlurDown = R"(
uniform float _DownSampleValue;
void main() {
  vec2 step = vec2(0.0, _TexelSize.y * max(_DownSampleValue, 1.0));
  fragColor = texture(_MainTex, uv) * 0.4 + (texture(_MainTex, uv + step) + texture(_MainTex, uv - step)) * 0.3;
}
)";

// Run after the pass down, this completes a grid of nine taps: 0.16 in the middle, 0.12 at the
// sides and 0.09 at the corners.
constexpr const char* kRainBlurAcross = R"(
uniform float _DownSampleValue;
void main() {
  vec2 step = vec2(_TexelSize.x * max(_DownSampleValue, 1.0), 0.0);
  fragColor = texture(_MainTex, uv) * 0.4 + (texture(_MainTex, uv + step) + texture(_MainTex, uv - step)) * 0.3;
}
)";

// A `_Size` of 10 makes 20 columns by 10 rows. Each cell's drop slides from 0.4 above its middle
// to 0.4 below in 20 units of `_T`, then starts again; the seed staggers them. With a radius of
// 0.1 a drop just stays inside its cell, which matters because a pixel looks only at its own
// cell's drop.
constexpr const char* kWindowRain = R"(
uniform float _Size;
uniform float _T;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(27.619, 57.583))) * 43758.5453); }
void main() {
  float cells = max(_Size, 1.0);
  vec2 p = uv * vec2(cells * 2.0, cells);
  vec2 cell = floor(p);
  vec2 inner = fract(p) - 0.5;
  float seed = Hash(cell);
  float y = 0.4 - fract(_T * 0.05 + seed) * 0.8;
  vec2 d = (inner - vec2((seed - 0.5) * 0.5, y)) * vec2(2.0, 1.0);
  float drop = smoothstep(0.1, 0.04, length(d));
  vec4 c = texture(_MainTex, uv + d * drop * 0.05);
  fragColor = c * color;
}
)";

// A band of light across an interface picture: "_TimeController" 0..1 carries it from the left edge to the right,
// "_Width" is its width in texture coordinates (0 draws no band). The band leans like a reflection on glass and is
// drawn within the picture's own shape, so a clear picture laid over a button shows the light alone.
constexpr const char* kShine = R"(
uniform float _Width;
uniform float _TimeController;
void main() {
  vec4 picture = texture(_MainTex, uv);
  vec4 c = picture * color;
  float w = max(_Width, 0.0);
  float across = uv.x + (1.0 - uv.y) * 0.35;
  float centre = mix(-w, 1.35 + w, clamp(_TimeController, 0.0, 1.0));
  float light = w > 0.0 ? (1.0 - smoothstep(0.0, w * 0.5, abs(across - centre))) * 0.55 : 0.0;
  fragColor = vec4(mix(c.rgb, vec3(1.0), light), max(c.a, light * picture.a));
}
)";

// Smooths stepped edges: finds where the brightness changes sharply and blends along the edge, not across it.
constexpr const char* kAntialias = R"(
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// The neighbours only find the edge, so they are read as whole texels: unfiltered reads cost a software rasteriser
// a quarter of filtered ones.
float LumaAt(ivec2 texel, ivec2 last) { return Luma(texelFetch(_MainTex, clamp(texel, ivec2(0), last), 0).rgb); }
void main() {
  vec2 t = _TexelSize;
  vec4 centre = texture(_MainTex, uv);
  float m = Luma(centre.rgb);
  ivec2 last = textureSize(_MainTex, 0) - 1;
  ivec2 at = ivec2(uv / t);
  float nw = LumaAt(at + ivec2(-1, 1), last);
  float ne = LumaAt(at + ivec2(1, 1), last);
  float sw = LumaAt(at + ivec2(-1, -1), last);
  float se = LumaAt(at + ivec2(1, -1), last);
  float low = min(m, min(min(nw, ne), min(sw, se)));
  float high = max(m, max(max(nw, ne), max(sw, se)));
  if (high - low < max(0.0312, high * 0.125)) {
    fragColor = centre;
    return;
  }
  vec2 along = vec2(-((nw + ne) - (sw + se)), (ne + se) - (nw + sw));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -8.0, 8.0) * t;
  vec3 near = 0.5 * (texture(_MainTex, uv - along / 6.0).rgb + texture(_MainTex, uv + along / 6.0).rgb);
  vec3 wide = near * 0.5 + 0.25 * (texture(_MainTex, uv - along * 0.5).rgb + texture(_MainTex, uv + along * 0.5).rgb);
  float l = Luma(wide);
  fragColor = vec4(l < low || l > high ? near : wide, centre.a);
}
)";

}  // namespace

// The name must match exactly, case included. A pass is known by its place in the list, so
// reordering entries changes what a pass number draws.
std::vector<ShaderEffect::Pass> BuiltInEffect(std::string_view name) {
  if (name == "Blur") return {{kBlurAcross}, {kBlurDown}};
  // Combine (3) and alone (4) are two ways to end the same chain.
  if (name == "Bloom") return {{kBloomFilter}, {kBloomDown}, {kBloomUp, true}, {kBloomCombine}, {kBloomAlone}};
  // Blue 0.5 falls at cell 15.5, so cells 15 and 16 are mixed half and half. The half-texel
  // offsets keep filtering from bleeding into the next cell.
  if (name == "Quillon/LUTColorGrading") return {{kGrading}};
  // The first pass stores the offset from a drop's centre as `d * 0.5 + 0.5`, and the second
  // undoes it with `* 2.0 - 1.0`: change both together. The drop's mask travels in alpha, so the
  // target between them needs an alpha channel.
  if (name == "Hidden/ScreenRainDrop") return {{kRainDrops}, {kRainRefract}};
  if (name == "Hidden/ScreenRainBlur") return {{kRainShrink}, {kRainBlurDown}, {kRainBlurAcross}};
  if (name == "Unlit/Window2") return {{kWindowRain}};
  // A pixel stays as it is where contrast is under an eighth of the brightest sample, such as 0.1
  // for 0.8, or under 0.0312. The wider blend is dropped when its brightness leaves the
  // neighbours' range, as it then reached past the edge.
  if (name == "Hidden/Antialias") return {{kAntialias}};
  // The slant makes `across` run from 0 to 1.35, so a band of width 0.2 travels from -0.2 to 1.55
  // and is out of sight at both ends.
  if (name == "UI/Shine") return {{kShine}};
  // An unknown name gives an empty list, so check for that before picking a pass.
  return {};
}

}  // namespace zt::render
