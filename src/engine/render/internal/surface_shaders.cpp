/*
 * Holds the GLSL text of three programs: one shades surfaces, one leaves only depth, and one
 * paints the sky at the far end of the depth range. Blocks of the text are switched by `#ifdef`,
 * and the text neither defines those names nor states a GLSL version, so both have to go ahead of
 * it when a program is built. The two stages of a program meet through their `out` and `in` names:
 * `DECAL` and `VERTEX_LIGHT` change that set, so both stages need the same switches. Uniforms are
 * looked up by their spelling here, so renaming one also means changing the code that sets it.
 */
#include "engine/render/internal/surface_shaders.h"

namespace zt::render {

// With `INSTANCED` the model matrix arrives as four columns per instance and also turns the
// normals, which keeps their direction right only for rotation and even scale; other draws bring
// their own `uNormalMatrix`. `vShadow` is passed on without a division by w, so `uShadowMatrix`
// must leave w at 1, as a parallel light's does, whereas `vPicture` is divided and may come from a
// perspective projector. `uMainST` scales by xy and then shifts by zw: a coordinate of 0.5 with
// scale 2 and shift 0.25 becomes 1.25. An upward normal takes the sky's ambient colour, a level
// one half of each, a downward one the ground's.
const char* const kSurfaceVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
#ifdef INSTANCED
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uMainST;
#ifdef DECAL
uniform mat4 uPicture;
out vec3 vPicture;
#endif
#ifdef VERTEX_LIGHT
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vLight;
#else
out vec3 vNormal;
#endif
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
void main() {
#ifdef INSTANCED
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  mat3 normalMatrix = mat3(model);
#else
  mat4 model = uModel;
  mat3 normalMatrix = uNormalMatrix;
#endif
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
#ifdef VERTEX_LIGHT
  // The city's faces are flat, so the corners' light is what every pixel between them would get.
  vec3 n = normalize(normalMatrix * aNormal);
  vLight = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, uSunDirection), 0.0);
#else
  vNormal = normalMatrix * aNormal;
#endif
  vUv = aUv * uMainST.xy + uMainST.zw;
  vColor = aColor;
  vShadow = (uShadowMatrix * world).xyz;
#ifdef DECAL
  vec4 picture = uPicture * world;
  vPicture = picture.xyz / picture.w;
#endif
  gl_Position = uViewProjection * world;
}
)";

// The order of steps matters. Glow joins after the lighting, so shade does not dim it, but before
// the shoulder, which turns 1.0 into 0.85 + 0.15 * 0.15 / 0.30 = 0.925. Fog comes last, so that
// full fog shows `uFogColor` exactly; additive surfaces fade to black instead, as adding the fog's
// colour would brighten what lies behind. `DECAL` needs `vNormal`, and unless additive also
// `diffuse` and `specular`, which rules out `VERTEX_LIGHT`, and `UNLIT` without `ADDITIVE`.
// `LAMP_PAIR` reads lamps 0 and 1, so `LIGHTS` must be at least 2. A spot's w of -1.5 or less,
// which no cosine reaches, means no cone.
const char* const kSurfaceFragment = R"(
precision highp float;
precision mediump sampler2DShadow;
in vec3 vWorld;
#ifdef VERTEX_LIGHT
in vec3 vLight;
#else
in vec3 vNormal;
#endif
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
out vec4 fragColor;

uniform vec4 _Color;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadow;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform sampler2D uPanorama;
uniform float uReflection;
uniform float _Metallic;
uniform float _Glossiness;
uniform float _Brightness;
uniform float _FresnelPower;
uniform vec4 _FresnelColor;
uniform vec4 _EmissionColor;
uniform sampler2D _EmissionMap;
uniform sampler2D _DetailAlbedoMap;
#ifdef LIGHTS
uniform vec4 uLightPosition[LIGHTS];
uniform vec4 uLightColor[LIGHTS];
uniform vec4 uLightSpot[LIGHTS];
uniform int uLightCount;
#endif
uniform float uOpaque;
#ifdef PLANAR
uniform sampler2D uPlanar;
uniform vec4 uPlanarRect;
uniform float uPlanarStrength;
#endif
#ifdef DECAL
in vec3 vPicture;
uniform sampler2D _ShadowTex;
uniform sampler2D _FalloffTex;
uniform vec3 uDecalForward;
#endif

float Shadow(vec3 n) {
#ifdef SHADOWS
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - clamp(dot(n, uSunDirection), 0.0, 1.0);
  float depth = p.z - uShadow.y * (1.0 + 3.0 * slope);
#ifdef SOFT_SHADOWS
  // Four filtered looks on a turned grid soften the edge without showing the texels.
  float t = uShadow.x;
  float lit = texture(uShadowMap, vec3(p.xy + vec2(-1.5, -0.5) * t, depth));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -1.5) * t, depth));
  lit += texture(uShadowMap, vec3(p.xy + vec2(1.5, 0.5) * t, depth));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 1.5) * t, depth));
  lit *= 0.25;
#else
  float lit = texture(uShadowMap, vec3(p.xy, depth));
#endif
  // Fade out towards the far edge of the shadowed box.
  float edge = max(abs(p.x - 0.5), abs(p.y - 0.5)) * 2.0;
  lit = mix(lit, 1.0, smoothstep(0.8, 1.0, edge));
  return mix(1.0, lit, uShadow.z);
#else
  return 1.0;
#endif
}

// What a surface reflects along r. A rough one (0 a mirror, 1 fully rough) sees it blurred: the panorama's smaller
// copies average ever wider cones, and the sun spreads into a broad, dim sheen.
vec3 Environment(vec3 r, float rough) {
#ifdef PROBE
  float u = atan(r.x, r.z) / 6.2831853 + 0.5;
  float v = asin(clamp(r.y, -1.0, 1.0)) / 3.1415927 + 0.5;
  // An explicit level also keeps the seam where u wraps from picking the smallest copy.
  float levels = log2(float(textureSize(uPanorama, 0).x));
  return textureLod(uPanorama, vec2(u, v), rough * levels * 0.85).rgb;
#else
  float h = r.y;
  vec3 sky = mix(uHorizon, uZenith, sqrt(clamp(h, 0.0, 1.0)));
  vec3 ground = mix(uHorizon, uGround, clamp(-h * 3.0, 0.0, 1.0));
  vec3 c = h >= 0.0 ? sky : ground;
  float s = max(dot(r, uSunDirection), 0.0);
  // A mirror's sun is a pinpoint (400), a matt coat's a wide glow (8); a few products, no exponential.
  float smooth2 = (1.0 - rough) * (1.0 - rough);
  float spread = 392.0 * smooth2 * smooth2 + 8.0;
  return c + uSunColor * (pow(s, spread) * 4.0 * (spread + 2.0) / 402.0 + pow(s, 12.0) * 0.15);
#endif
}

#ifdef CLEAR_SIGHT
uniform vec4 uSight;  // xyz the point to keep in sight, w the radius around the line to it

// Whether this pixel of a prop in the way is left out. The prop keeps a screen door of a sixth of its pixels near the
// line, and more towards the radius, so that it reads as a ghost, not as a hole.
bool OutOfSight() {
  vec3 line = uSight.xyz - uEye;
  float t = dot(vWorld - uEye, line) / max(dot(line, line), 1e-4);
  if (t <= 0.0 || t >= 1.0 || vWorld.y < uSight.y - 0.45) return false;
  // Narrower towards the lens, so that only what covers the point's surroundings on the screen thins.
  float radius = uSight.w * mix(0.35, 1.0, t);
  float off = length(vWorld - (uEye + line * t));
  if (off >= radius) return false;
  const float kOrder[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
  ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
  float keep = mix(0.17, 1.0, smoothstep(radius * 0.6, radius, off));
  return (kOrder[cell.y * 4 + cell.x] + 0.5) / 16.0 > keep;
}
#endif

void main() {
#ifdef CLEAR_SIGHT
  if (OutOfSight()) discard;
#endif
#ifdef TEXTURED
  vec4 albedo = _Color * vColor * texture(_MainTex, vUv);
#else
  vec4 albedo = _Color * vColor;
#endif
#ifdef DETAIL
  albedo.rgb *= texture(_DetailAlbedoMap, vUv).rgb * 2.0;
#endif
#ifdef CUTOUT
  if (albedo.a < 0.5) discard;
#endif
  vec3 toEye = uEye - vWorld;
  float distance = length(toEye);
  vec3 v = toEye / max(distance, 1e-5);
#ifdef UNLIT
  vec3 color = albedo.rgb * _TintColor.rgb;
  float alpha = albedo.a * _TintColor.a;
#elif defined(VERTEX_LIGHT)
  vec3 color = albedo.rgb * vLight;
  float alpha = albedo.a;
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
#ifdef CARPAINT
  albedo.rgb *= _Brightness;
#ifdef EMISSION
  vec4 wrap = texture(_EmissionMap, vUv);
  albedo.rgb = mix(albedo.rgb, wrap.rgb, wrap.a);
#endif
  float edge = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), _FresnelPower);
  albedo.rgb = mix(albedo.rgb, _FresnelColor.rgb, edge * _FresnelColor.a * step(0.001, dot(_FresnelColor.rgb, vec3(1.0))));
#endif
  float sunLight = max(dot(n, uSunDirection), 0.0) * Shadow(n);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 diffuse = ambient + uSunColor * sunLight;
  vec3 specular = vec3(0.0);
#if defined(GLOSSY) || defined(CARPAINT)
  float gloss = clamp(_Glossiness, 0.0, 1.0);
  float power = exp2(gloss * 10.0 + 1.0);
  vec3 h = normalize(uSunDirection + v);
  specular += uSunColor * pow(max(dot(n, h), 0.0), power) * sunLight * (power + 8.0) / 25.0 * gloss;
#endif
#ifdef LIGHTS
#ifdef LAMP_PAIR
  // Both written out, each lamp's values read at a fixed place; a dark second lamp adds nothing.
  for (int i = 0; i < 2; ++i) {
#else
  for (int i = 0; i < uLightCount; ++i) {
#endif
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float d2 = dot(toLight, toLight);
    float range = uLightPosition[i].w;
    float fall = clamp(1.0 - d2 / (range * range), 0.0, 1.0);
    fall *= fall;
    vec3 l = toLight * inversesqrt(max(d2, 1e-6));
    if (uLightSpot[i].w > -1.5) {
      float cosine = dot(-l, uLightSpot[i].xyz);
      fall *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.25), cosine);
    }
    float lambert = max(dot(n, l), 0.0);
    diffuse += uLightColor[i].rgb * lambert * fall;
#if defined(GLOSSY) || defined(CARPAINT)
    vec3 hl = normalize(l + v);
    specular += uLightColor[i].rgb * pow(max(dot(n, hl), 0.0), power) * lambert * fall * gloss;
#endif
  }
#endif
  vec3 color = albedo.rgb * diffuse;
  float alpha = albedo.a;
#if defined(GLOSSY) || defined(CARPAINT)
  float metal = clamp(_Metallic, 0.0, 1.0);
  float facing = 1.0 - clamp(dot(n, v), 0.0, 1.0);
#ifdef CARPAINT
  vec3 f0 = mix(vec3(0.08), albedo.rgb, metal);
  // A rough coat scatters what it reflects into the diffuse look: matt paint shows no room in it at all.
  float coat = gloss * gloss;
#else
  vec3 f0 = mix(vec3(0.04), albedo.rgb, metal);
  float coat = 0.25 + 0.75 * gloss;
#endif
  vec3 fresnel = f0 + (max(vec3(gloss), f0) - f0) * pow(facing, 5.0);
  vec3 reflected = Environment(reflect(-v, n), 1.0 - gloss) * uReflection;
  color = color * (1.0 - metal * 0.85) + reflected * fresnel * coat + specular;
#ifdef CARPAINT
  // The clear lacquer over the paint mirrors the room untinted, strongest at grazing angles; it needs a smooth coat.
  // Under it the colour looks deeper, so that glossy paint reads as contrast and matt paint as an even, chalky tone.
  float lacquer = coat * coat;
  color = color * (1.0 - 0.25 * lacquer) + reflected * lacquer * (0.2 + 0.5 * pow(facing, 5.0));
#endif
  // Glass grows opaque at grazing angles, as reflections take over.
  alpha = mix(alpha, 1.0, pow(facing, 5.0) * gloss * step(alpha, 0.999));
#endif
#ifdef PLANAR
  // The mirrored view lines up with this one on the floor, so the picture is read at this very pixel.
  vec3 mirrored = texture(uPlanar, (gl_FragCoord.xy - uPlanarRect.xy) * uPlanarRect.zw).rgb;
  float sheen = uPlanarStrength * (0.6 + 0.4 * pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 2.0));
  color = mix(color, mirrored, clamp(sheen, 0.0, 1.0));
#endif
#endif
#if defined(EMISSION) && !defined(CARPAINT) && !defined(UNLIT)
#ifdef EMISSION_MAP
  vec3 glow = _EmissionColor.rgb * texture(_EmissionMap, vUv).rgb;
#else
  vec3 glow = _EmissionColor.rgb;
#endif
#ifdef EMISSION_TINTED
  glow *= vColor.rgb;
#endif
  color += glow;
#endif
#ifndef UNLIT
  // A soft shoulder: what lies below 0.85 stays as it is, and brighter light rolls off instead of clipping flat.
  vec3 over = max(color - 0.85, 0.0);
  color = min(color, 0.85) + 0.15 * over / (0.15 + over);
#endif
#ifdef DECAL
  if (any(greaterThan(abs(vPicture), vec3(1.0))) || dot(normalize(vNormal), uDecalForward) > 0.0) discard;
  vec2 at = vPicture.xy * 0.5 + 0.5;
  vec4 picture = texture(_ShadowTex, at) * _Color;
  float falloff = texture(_FalloffTex, vec2(vPicture.z * 0.5 + 0.5, 0.5)).a;
  alpha = picture.a * falloff;
#ifdef ADDITIVE
  color = picture.rgb * alpha;
#else
  color = picture.rgb * diffuse + specular * 0.3;
#endif
#endif
#ifdef FOG
#ifdef DEPTH_FOG
  float fog = clamp((1.0 / gl_FragCoord.w - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
#else
  float fog = clamp((distance - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
#endif
#ifdef ADDITIVE
  color *= 1.0 - fog;
#else
  color = mix(color, uFogColor, fog);
#endif
#endif
  fragColor = vec4(color, max(alpha, uOpaque));
}
)";

// Needs only positions, so a mesh can be drawn into depth without its normals, colours or texture
// coordinates being bound. The viewpoint is whatever `uViewProjection` holds. The brackets make
// the model matrix act on the point first: two products of a matrix and a vector take 32
// multiplications, while joining the matrices first would take 64 + 16 = 80 at every vertex.
// `INSTANCED` has to match the draw, since it decides whether the matrix comes from the four
// columns or from `uModel`. A fourth column of (10, 0, 0, 1) with no rotation moves the point (1,
// 2, 3) to (11, 2, 3).
const char* const kDepthVertex = R"(
in vec3 aPosition;
#ifdef INSTANCED
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
#else
uniform mat4 uModel;
#endif
uniform mat4 uViewProjection;
void main() {
#ifdef INSTANCED
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
#else
  mat4 model = uModel;
#endif
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// The depth that counts is the one the rasteriser works out for each pixel: nothing here writes
// `gl_FragDepth` or discards, so the depth test can run before this stage. That also means a
// triangle leaves depth over its whole area, whatever holes its texture has. The colour is a
// constant that matters only where a colour target is bound and written, so medium precision is
// enough.
const char* const kDepthFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Takes xy as clip coordinates, so the mesh must cover -1 to 1 both ways; its z is ignored. Each
// corner is carried back to the far plane, and the division by w is needed because the inverse of
// a perspective matrix leaves w other than 1. `uEye` must be the eye that the matrix was built
// for, or the directions lean. The direction stays unnormalised: points on a flat plane blend
// linearly between corners, unit vectors do not. With z equal to w the sky lands at depth 1, so
// against a buffer cleared to 1 it needs a less-or-equal test.
const char* const kSkyVertex = R"(
in vec3 aPosition;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vDirection;
void main() {
  vec4 far = uInverseViewProjection * vec4(aPosition.xy, 1.0, 1.0);
  vDirection = far.xyz / far.w - uEye;
  gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
)";

// `h` is the sine of the height above the horizon; the branch on it keeps `pow` from a negative
// base. The ground colour is full from h = -1/6, about 10 degrees down. The sun's disc is solid
// within about 1.4 degrees of `uSunDirection`, which must be a unit vector, and gone by 2. About
// one star cell in 200 passes the 0.995 step. Clouds come last, so they cover sun and stars by up
// to 0.9. Their noise weights add up to 1, so `n` compares directly with `_Clouds`: at 0.5, cover
// starts at 0.5 and is full at 0.85. Adding 0.12 avoids dividing by zero at the horizon.
const char* const kSkyFragment = R"(
precision highp float;
in vec3 vDirection;
out vec4 fragColor;
uniform vec4 _ZenithColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform vec4 _CloudColor;
uniform float _Clouds;
uniform float _Stars;
uniform float _SunDisc;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uTime;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), f.x), f.y);
}

void main() {
  vec3 d = normalize(vDirection);
  float h = d.y;
  vec3 color;
  if (h >= 0.0) {
    color = mix(_HorizonColor.rgb, _ZenithColor.rgb, pow(h, 0.45));
  } else {
    color = mix(_HorizonColor.rgb, _GroundColor.rgb, clamp(-h * 6.0, 0.0, 1.0));
  }
  float s = max(dot(d, uSunDirection), 0.0);
  vec3 sun = uSunColor * (smoothstep(0.9994, 0.9997, s) * 3.0 + pow(s, 64.0) * 0.35 + pow(s, 6.0) * 0.12);
  color += sun * _SunDisc * smoothstep(-0.05, 0.02, h);
#ifdef STARS
  if (h > 0.0) {
    vec2 cell = floor(vec2(atan(d.x, d.z) * 180.0, h * 300.0));
    float star = step(0.995, Hash(cell)) * Hash(cell + 7.0);
    color += vec3(star * _Stars * smoothstep(0.0, 0.2, h));
  }
#endif
#ifdef CLOUDS
  if (_Clouds > 0.0 && h > 0.0) {
    vec2 p = d.xz / (h + 0.12) * 1.6 + vec2(uTime * 0.004, 0.0);
    float n = Noise(p) * 0.55 + Noise(p * 2.3) * 0.3 + Noise(p * 5.1) * 0.15;
    float cover = smoothstep(1.0 - _Clouds, 1.0 - _Clouds + 0.35, n) * smoothstep(0.0, 0.12, h);
    color = mix(color, _CloudColor.rgb, cover * 0.9);
  }
#endif
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace zt::render
