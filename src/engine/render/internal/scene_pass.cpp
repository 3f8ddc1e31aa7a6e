#include "engine/render/internal/scene_pass.h"

#include <malloc.h>

#include <glm/gtc/matrix_transform.hpp>
#include <algorithm>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/failure.h"
#include "engine/base/long_step.h"
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/internal/build_ahead.h"
#include "engine/render/internal/frustum.h"
#include "engine/render/internal/gl.h"
#include "engine/render/internal/pipeline.h"
#include "engine/render/internal/portrait.h"
#include "engine/render/internal/render_state.h"
#include "engine/render/internal/spot_cone.h"
#include "engine/render/internal/surface_shaders.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/occlusion.h"
#include "engine/render/projector.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_effect.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace zt::render {
namespace {

constexpr int kMaxSceneLights = 16;
/// A view is handed to the rasteriser in pieces of this many draws (docs/drawing.md gives what it saves).
constexpr int kDrawsAPiece = 48;
/// Texture units of the surface program.
enum Unit {
  kMainUnit,
  kEmissionUnit,
  kDetailUnit,
  kShadowUnit,
  kPanoramaUnit,
  kPictureUnit,
  kFalloffUnit,
  kPlanarUnit
};

struct SurfaceProgram {
  explicit SurfaceProgram(unsigned features);

  gl::Program program;
  unsigned features;
  int viewStamp = -1;
  const Material* material = nullptr;
  GLint model, normalMatrix, viewProjection, shadowMatrix, mainST, color, tint, eye, sunDirection, sunColor, ambientSky,
      ambientGround, fogColor, fog, shadow, zenith, horizon, ground, reflection, metallic, glossiness, brightness,
      fresnel, fresnelPower, emissionColor, lightPosition, lightColor, lightSpot, lightCount, picture, decalForward, opaque,
      planarRect, planarStrength, sight;
};

std::string Defines(unsigned features) {
  static constexpr std::pair<unsigned, const char*> kNames[]{
      {kUnlit, "UNLIT"},
      {kGlossy, "GLOSSY"},
      {kCarPaint, "CARPAINT"},
      {kEmission, "EMISSION"},
      {kShadows, "SHADOWS"},
      {kFog, "FOG"},
      {kCutout, "CUTOUT"},
      {kInstanced, "INSTANCED"},
      {kDetail, "DETAIL"},
      {kProbe, "PROBE"},
      {kEmissionTinted, "EMISSION_TINTED"},
      {kAdditive, "ADDITIVE"},
      {kDecal, "DECAL"},
      {kPlanar, "PLANAR"},
      {kTextured, "TEXTURED"},
      {kEmissionMap, "EMISSION_MAP"},
      {kSoftShadows, "SOFT_SHADOWS"},
      {kVertexLight, "VERTEX_LIGHT"},
      {kDepthFog, "DEPTH_FOG"},
      {kClearSight, "CLEAR_SIGHT"},
  };
  std::string text = "#version 300 es\n";
  for (const auto& [bit, name] : kNames) {
    if (features & bit) text += std::string("#define ") + name + "\n";
  }
  if (features & kLocalLights) text += "#define LIGHTS " + std::to_string(kLightsPerDraw) + "\n";
  if (features & kLampPair) text += "#define LAMP_PAIR\n";
  return text;
}

SurfaceProgram::SurfaceProgram(unsigned features)
    : program(Defines(features) + kSurfaceVertex, Defines(features) + kSurfaceFragment,
              "surface " + std::to_string(features)),
      features(features) {
  auto at = [&](const char* name) { return program.Uniform(name); };
  model = at("uModel");
  normalMatrix = at("uNormalMatrix");
  viewProjection = at("uViewProjection");
  shadowMatrix = at("uShadowMatrix");
  mainST = at("uMainST");
  color = at("_Color");
  tint = at("_TintColor");
  eye = at("uEye");
  sunDirection = at("uSunDirection");
  sunColor = at("uSunColor");
  ambientSky = at("uAmbientSky");
  ambientGround = at("uAmbientGround");
  fogColor = at("uFogColor");
  fog = at("uFog");
  shadow = at("uShadow");
  zenith = at("uZenith");
  horizon = at("uHorizon");
  ground = at("uGround");
  reflection = at("uReflection");
  metallic = at("_Metallic");
  glossiness = at("_Glossiness");
  brightness = at("_Brightness");
  fresnelPower = at("_FresnelPower");
  fresnel = at("_FresnelColor");
  emissionColor = at("_EmissionColor");
  lightPosition = at("uLightPosition");
  lightColor = at("uLightColor");
  lightSpot = at("uLightSpot");
  lightCount = at("uLightCount");
  picture = at("uPicture");
  decalForward = at("uDecalForward");
  opaque = at("uOpaque");
  planarRect = at("uPlanarRect");
  planarStrength = at("uPlanarStrength");
  sight = at("uSight");
  if (!program.IsValid()) return;
  glUseProgram(program.id);
  glUniform1i(at("_MainTex"), kMainUnit);
  glUniform1i(at("_EmissionMap"), kEmissionUnit);
  glUniform1i(at("_DetailAlbedoMap"), kDetailUnit);
  glUniform1i(at("uShadowMap"), kShadowUnit);
  glUniform1i(at("uPanorama"), kPanoramaUnit);
  glUniform1i(at("_ShadowTex"), kPictureUnit);
  glUniform1i(at("_FalloffTex"), kFalloffUnit);
  glUniform1i(at("uPlanar"), kPlanarUnit);
}

void Uniform(GLint location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
void Uniform3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }
void Uniform(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
void Uniform(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]); }

/// A point or spot light as the programs take it.
struct SceneLight {
  Vec4 position;  ///< xyz, range
  Vec4 color;
  Vec4 spot;  ///< direction, cosine of the half angle; w -2 for a point light
  LayerMask mask;
  Bounds reach;
};

/// A draw at least this long across takes its lamps in a pass of their own, only where their light can fall (see
/// `DrawLampPasses`). The city's chunks and the props drawn as copies span hundreds of metres, a beam some tens; a car
/// or a sign lies mostly in the beam, and drawing it in passes would cost more than it saves.
constexpr float kLampSplitSize = 60;
/// A spot opening wider than this is held by no pointed volume of a sensible size: its draws take the whole view.
constexpr float kWidestVolumeCosine = 0.34f;  // about 70 degrees each side
/// Sides of the pointed volume round a spot's cone.
constexpr int kConeSides = 8;

/// What one camera, mirror or portrait sees from where.
struct View {
  Mat4 view{1};
  Mat4 projection{1};
  Mat4 viewProjection{1};
  Vec3 eye{};
  Quat rotation{};
  float farClip = 1000;
  LayerMask mask = kAllLayers;
  bool fog = true;
  std::optional<CameraFog> ownFog;  ///< In place of the environment's.
  bool shadows = true;
  bool mirrored = false;
  bool perspective = true;
  bool occlusion = false;  ///< Cull by the occluders.
  Vec4 sight{};            ///< The camera's sight target and radius; a radius of 0 for none.
  float nearClip = 0.3f;
  int stamp = 0;
  Rect pixels{};  ///< Where it lands in its target.
  /// What spans fewer pixels across than `smallest` is left out. A box `size` metres across spans
  /// `size * pixelsPerMetre` pixels in an orthographic view, and that divided by its distance in a perspective one.
  float smallest = 0;
  float pixelsPerMetre = 0;
};

/// A floor's mirrored picture for the view being drawn.
struct FloorMirror {
  const Renderer* renderer;
  Asset<RenderTexture> picture;
  float strength;
};

struct DrawItem {
  Renderer* renderer;
  const Mesh* mesh;
  const Material* material;
  Texture* texture;
  Mat4 model;
  Bounds bounds;
  float distance;
  int submesh;
  int layer;
};

/// What one view draws: its surfaces, the lamps that reach them, its shadows and its floors' mirrored pictures. Each
/// view has its own, so that a camera's view is collected and its shadow map drawn before its floors' reflections.
struct ViewItems {
  std::vector<DrawItem> opaque, transparent;
  std::vector<SceneLight> lights;
  std::vector<FloorMirror> mirrors;
  bool shadowReady = false;
  Mat4 shadowMatrix{1};
  Bounds shadowRegion;  ///< Around the surfaces that get shadows.
  float shadowTexel = 0;
};

struct Lighting {
  Vec3 sunDirection{0, 1, 0};  ///< Towards the sun.
  Color sunColor = colors::kBlack;
  float shadowStrength = 1;
  bool sunShadows = false;
  Color ambientSky, ambientGround;
  Color zenith, horizon, ground;
  const Atmosphere* atmosphere = nullptr;
  const Texture* panorama = nullptr;  ///< What glossy surfaces reflect in place of the sky.
  float panoramaIntensity = 1;
};

unsigned Features(const Material& material) {
  unsigned f = 0;
  switch (material.shader) {
    case Shader::Unlit:
    case Shader::Sky:
      f |= kUnlit;
      break;
    case Shader::Glossy:
      f |= kGlossy;
      break;
    case Shader::CarPaint:
      f |= kCarPaint;
      break;
    case Shader::Lit:
      break;
  }
  if (material.values.mainTexture.texture) f |= kTextured;
  if (material.values.emission) f |= kEmission;
  if (material.values.emissionMap.texture) f |= kEmissionMap;
  if (material.values.emissionTinted) f |= kEmissionTinted;
  // A black glow adds nothing, so by day the windows' map is not even read. Car paint reads that map as its wrap.
  const Color glow = material.values.emissionColor;
  if (!(f & kCarPaint) && glow.r == 0 && glow.g == 0 && glow.b == 0) f &= ~(kEmission | kEmissionMap | kEmissionTinted);
  if (material.values.detailMap.texture && !(f & kUnlit)) f |= kDetail;
  if (material.blend == Blend::Cutout) f |= kCutout;
  if (material.blend == Blend::Additive) f |= kAdditive;
  if (material.fog) f |= kFog;
  return f;
}

bool IsOpaque(const Material& material) { return material.blend == Blend::Opaque || material.blend == Blend::Cutout; }

float DistanceToBox(Vec3 p, const Bounds& b) { return Length(glm::max(glm::max(b.min - p, p - b.max), Vec3(0))); }

// A renderer's own code measures and builds what it draws; a failure there leaves only that renderer out.
const Bounds* BoundsOf(Renderer* renderer) {
  const Bounds* bounds = nullptr;
  Guarded(renderer, "measuring what it draws", [&] { bounds = &renderer->WorldBounds(); });
  return bounds;
}

bool DrawsNothing(const gl::MeshBuffers& buffers) {
  return std::ranges::all_of(buffers.submeshes, [](const auto& submesh) { return submesh.count == 0; });
}

const Mesh* MeshOf(Renderer* renderer, const Viewpoint& viewpoint) {
  const Mesh* mesh = nullptr;
  Guarded(renderer, "building what it draws", [&] {
    mesh = renderer->MeshToDraw(viewpoint);
    if (mesh) mesh->Buffers();
  });
  return mesh;
}

}  // namespace

struct ScenePass::Impl {
  std::unordered_map<unsigned, std::unique_ptr<SurfaceProgram>> programs;
  gl::Program depth{std::string("#version 300 es\n") + kDepthVertex, std::string("#version 300 es\n") + kDepthFragment,
                    "shadow caster"};
  gl::Program depthInstanced{"#version 300 es\n#define INSTANCED\n" + std::string(kDepthVertex),
                             std::string("#version 300 es\n") + kDepthFragment, "shadow caster, instanced"};
  /// The sky with or without its clouds (first index) and its stars (second).
  gl::Program skies[2][2] = {{SkyProgram(""), SkyProgram("#define STARS\n")},
                             {SkyProgram("#define CLOUDS\n"), SkyProgram("#define CLOUDS\n#define STARS\n")}};
  GLuint instanceBuffer = 0;
  size_t instanceCapacity = 0;
  GLuint skyArray = 0, skyBuffer = 0;
  GLuint shadowTexture = 0, shadowFrameBuffer = 0;
  int shadowSize = 0;
  Asset<RenderTexture> scaled = MakeAsset<RenderTexture>(1, 1, "Scene");
  bool scaledPending = false;  ///< `scaled` holds this frame's cameras, which wait to be scaled into the frame.
  bool scaledSmooth = false;   ///< And smoothed on the way.
  std::vector<DrawItem> casters;
  ViewItems cameraItems, mirrorItems;
  ViewItems* items = &cameraItems;  ///< Of the view being collected or drawn.
  std::vector<Mat4> instances;
  Lighting lighting;
  Graphics::Statistics* statistics = nullptr;
  bool drawingShadows = false;  ///< The draws counted now go into the sun's shadow map.
  bool drawingLampPass = false;  ///< The draws counted now are lamps' work in a pass of their own.
  int drawsInPiece = 0;         ///< Draws of a view made since the rasteriser was last handed its work.
  int viewStamp = 0;
  const Renderer* skipped = nullptr;  ///< Left out of the view being drawn: the floor that it mirrors.
  OcclusionBuffer occlusion;
  bool occluding = false;  ///< While `occlusion` holds the view being collected.
  /// A drawing of a picture that shows the last frame, and the drawn frame from which it shows.
  struct Drawn {
    std::weak_ptr<RenderTexture> picture;
    int showsFrom = 0;
  };
  /// Drawings not shown yet, one at most for each picture.
  std::vector<Drawn> drawnForLater;
  /// A picture drawn over several frames whose share `part` of renderers was drawn in `drawnFrame` from `view`.
  struct Parted {
    std::weak_ptr<RenderTexture> picture;
    int drawnFrame = 0;
    View view;
    int part = 0;
  };
  std::vector<Parted> firstParts;
  /// Which share of the renderers a view draws now, of `parts`, each after the first into the first's picture; -1
  /// for all of them.
  int part = -1;
  int parts = 1;
  Ref<Scene> rehearsed;  ///< The active scene whose views were rehearsed, at the quality `rehearsedQuality`.
  int rehearsedQuality = -1;
  bool rehearsing = false;  ///< While views are drawn only to build the rasteriser's programs.
  RenderTexture rehearsal{64, 36, "Rehearsal"};
  Asset<Mesh> standIn;
  int programsBuilt = 0;  ///< Since the frame began.
  /// While a rehearsal lists its draws for the helpers, which make them in its place.
  BuildAhead* listing = nullptr;
  BuildAhead* builders = nullptr;  ///< Helpers building programs while the rehearsal draws.
  /// Whether the target being drawn into keeps a stencil, which the lamps' own pass needs.
  bool stencilled = false;

  Impl() {
    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &skyArray);
    glGenBuffers(1, &skyBuffer);
    glBindVertexArray(skyArray);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer);
    const float quad[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0};
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
  }

  ~Impl() {
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &skyArray);
    glDeleteBuffers(1, &skyBuffer);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    if (shadowFrameBuffer) glDeleteFramebuffers(1, &shadowFrameBuffer);
  }

  /// A small square that a rehearsal draws in place of what draws nothing yet, so that its programs are built too.
  const Mesh* StandIn() {
    if (!standIn) {
      MeshBuilder square;
      square.Quad({-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0});
      standIn = square.Build("Rehearsal stand-in");
    }
    return standIn.get();
  }

  SurfaceProgram& Program(unsigned features) {
    auto& slot = programs[features];
    if (!slot) {
      slot = std::make_unique<SurfaceProgram>(features);
      ++programsBuilt;
    }
    return *slot;
  }

  // ---- Light and atmosphere -------------------------------------------------------------------------------

  void GatherLighting(const Atmosphere& atmosphere, const ReflectionProbe* probe) {
    Lighting& l = lighting;
    l.atmosphere = &atmosphere;
    l.panorama = probe && probe->panorama ? probe->panorama.get() : nullptr;
    l.panoramaIntensity = probe ? probe->intensity : 1;
    l.ambientSky = atmosphere.ambientSky * atmosphere.ambientIntensity;
    l.ambientGround = atmosphere.ambientGround * atmosphere.ambientIntensity;
    l.sunColor = colors::kBlack;
    l.sunShadows = false;
    const Light* sun = nullptr;
    for (const Light* light : Light::Active()) {
      if (light->kind != LightKind::Directional || light->intensity <= 0) continue;
      if (!sun || light->intensity > sun->intensity) sun = light;
    }
    for (const Light* light : Light::Active()) {
      if (light->kind != LightKind::Directional || light == sun) continue;
      // Further directional lights only brighten the ambient light.
      const Color extra = light->color * (light->intensity * 0.3f);
      l.ambientSky = l.ambientSky + extra.WithAlpha(0);
      l.ambientGround = l.ambientGround + (extra * 0.5f).WithAlpha(0);
    }
    if (sun) {
      l.sunDirection = -sun->Object().Forward();
      l.sunColor = sun->color * sun->intensity;
      l.sunShadows = sun->shadows && sun->shadowStrength > 0;
      l.shadowStrength = Clamp01(sun->shadowStrength);
    }
    const Material* sky = atmosphere.sky.get();
    if (sky && sky->shader == Shader::Sky) {
      l.zenith = sky->GetColor("_ZenithColor");
      l.horizon = sky->GetColor("_HorizonColor");
      l.ground = sky->GetColor("_GroundColor");
    } else {
      l.zenith = atmosphere.ambientSky;
      l.horizon = atmosphere.fogColor;
      l.ground = atmosphere.ambientGround;
    }
  }

  void GatherLights(const View& view, const Frustum& frustum) {
    struct Candidate {
      SceneLight light;
      float order;
    };
    std::vector<Candidate> found;
    for (const Light* light : Light::Active()) {
      if (light->kind == LightKind::Directional || light->mode == LightMode::Vertex || light->intensity <= 0 ||
          light->range <= 0) {
        continue;
      }
      const Vec3 p = light->Object().Position();
      const Bounds reach = Bounds::Around(p, Vec3(light->range * 2));
      if (!frustum.Sees(reach)) continue;
      SceneLight scene;
      scene.position = Vec4(p, light->range);
      const Color c = light->color * light->intensity;
      scene.color = Vec4(c.r, c.g, c.b, 1);
      scene.spot =
          light->kind == LightKind::Spot
              ? Vec4(light->Object().Forward(), std::cos(Clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * kDegToRad))
              : Vec4(0, 0, 0, -2);
      scene.mask = light->cullingMask;
      scene.reach = reach;
      const float distance = Distance(p, view.eye) - light->range;
      found.push_back({scene, (light->mode == LightMode::Pixel ? -1e9f : 0) + distance});
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    const int allowed = std::min(Quality::Preset().localLights, kMaxSceneLights);
    items->lights.clear();
    for (int i = 0; i < std::min<int>(allowed, static_cast<int>(found.size())); ++i)
      items->lights.push_back(found[i].light);
  }

  // ---- What is seen -------------------------------------------------------------------------------------

  /// Sorts the renderers that this view sees into opaque and see-through items.
  template <class Renderers>
  void Collect(const View& view, const Frustum& frustum, const Renderers& renderers) {
    items->opaque.clear();
    items->transparent.clear();
    const float detail = Quality::Preset().detailScale;
    const Viewpoint viewpoint{view.eye, view.rotation};
    for (Renderer* renderer : renderers) {
      SceneObject& object = renderer->Object();
      if (!(view.mask & (LayerMask{1} << object.Layer())) || renderer == skipped) continue;
      if (const DetailRange* range = renderer->Range()) {
        const float d = Distance(view.eye, range->Object().Position());
        if (d < range->from * detail || d >= range->to * detail) continue;
      }
      const Bounds* measured = BoundsOf(renderer);
      // What draws nothing yet has no size and may first draw anywhere (skid marks, a trail): a rehearsal draws it
      // whatever the view sees, as a metre round its object, since its programs are built by the draw itself.
      Bounds standInBounds;
      const bool empty = rehearsing && measured && measured->IsEmpty();
      if (empty) {
        standInBounds = Bounds::Around(object.Position(), Vec3(1));
        measured = &standInBounds;
      }
      if (!measured || (!empty && !frustum.Sees(*measured))) continue;
      const Bounds& bounds = *measured;
      const float toBox = DistanceToBox(view.eye, bounds);
      if (!empty && (toBox < renderer->minDistance * detail || toBox > renderer->maxDistance * detail)) continue;
      if (view.smallest > 0) {
        const float across = 2 * Length(bounds.Extents()) * view.pixelsPerMetre;
        if (across < view.smallest * (view.perspective ? std::max(toBox, view.nearClip) : 1.0f)) continue;
      }
      if (occluding && occlusion.Hides(bounds)) {
        if (statistics) ++statistics->occluded;
        continue;
      }
      const Mesh* mesh = MeshOf(renderer, viewpoint);
      // What draws nothing now, a dark glare, an effect that gives off nothing yet or skid marks not yet laid, may
      // draw while driving; a draw of no triangles builds no programs.
      if (rehearsing && (!mesh || DrawsNothing(mesh->Buffers()))) mesh = StandIn();
      if (!mesh) continue;
      if (!rehearsing) renderer->MarkVisible();
      const gl::MeshBuffers& buffers = mesh->Buffers();
      const auto& materials = renderer->SharedMaterials();
      const int slots = std::min<int>(static_cast<int>(buffers.submeshes.size()), static_cast<int>(materials.size()));
      const Mat4 model = renderer->InWorldSpace() ? Mat4(1) : object.LocalToWorld();
      // Opaque ones go nearest first by their closest point; see-through ones far to near by their middle.
      const float toCentre = Distance(view.eye, bounds.Center());
      for (int slot = 0; slot < slots; ++slot) {
        const Material* material = materials[slot].get();
        if (!material || buffers.submeshes[slot].count == 0 || material->shader == Shader::Sky) continue;
        const bool solid = IsOpaque(*material);
        const DrawItem item{
            renderer, mesh,          material, renderer->TextureToDraw(), model, bounds, solid ? toBox : toCentre,
            slot,     object.Layer()};
        (solid ? items->opaque : items->transparent).push_back(item);
      }
    }
  }

  // ---- Shadows ------------------------------------------------------------------------------------------

  void EnsureShadowMap(int size) {
    if (shadowSize == size && shadowTexture) return;
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    if (!shadowFrameBuffer) glGenFramebuffers(1, &shadowFrameBuffer);
    shadowTexture = gl::ShadowDepth(shadowFrameBuffer, size);
    shadowSize = size;
  }

  template <class Renderers>
  void DrawShadows(const View& view, float fieldOfView, float aspect, const Renderers& renderers) {
    items->shadowReady = false;
    const QualityPreset& preset = Quality::Preset();
    if (!view.shadows || !lighting.sunShadows || preset.shadowMapSize <= 0 || lighting.sunDirection.y <= 0.02f) return;
    // The sphere around the nearer part of the view that gets shadows.
    const float reach = std::min(preset.shadowDistance, view.farClip);
    const float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad);
    const float slice = reach * 0.5f;
    const Vec3 forward = view.rotation * kForward;
    const float corner = reach * std::sqrt(halfHeight * halfHeight * (1 + aspect * aspect));
    float radius = std::sqrt(slice * slice + corner * corner);
    radius = std::ceil(radius);
    Vec3 centre = view.eye + forward * slice;
    const Quat lightRotation =
        LookRotation(-lighting.sunDirection, std::abs(lighting.sunDirection.y) > 0.99f ? kForward : kUp);
    // Move the box in whole texels, so that shadow edges hold still while the camera moves.
    const float texel = 2 * radius / preset.shadowMapSize;
    Vec3 local = Inverse(lightRotation) * centre;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = lightRotation * local;
    const float depthRange = radius * 2 + 150;
    const Vec3 origin = centre - (lightRotation * kForward) * (radius + 150);
    const Mat4 lightView = glm::inverse(glm::translate(Mat4(1), origin) * glm::mat4_cast(lightRotation));
    const Mat4 lightProjection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, depthRange);
    const Mat4 lightViewProjection = lightProjection * lightView;
    const Frustum frustum(lightViewProjection);
    // The lowest surface that shows shadows sets how far a caster's shadow can fall.
    float floor = kInfinity;
    const Bounds region = Bounds::Around(centre, Vec3(radius * 2));
    for (const DrawItem& item : items->opaque) {
      if (item.renderer->receiveShadows && item.bounds.Overlaps(region)) floor = std::min(floor, item.bounds.min.y);
    }
    if (!std::isfinite(floor)) return;
    floor = std::max(floor, centre.y - radius);

    casters.clear();
    for (Renderer* renderer : renderers) {
      if (!renderer->castShadows) continue;
      SceneObject& object = renderer->Object();
      if (!(view.mask & (LayerMask{1} << object.Layer()))) continue;
      const Bounds* measured = BoundsOf(renderer);
      if (!measured || !frustum.Sees(*measured)) continue;
      const Bounds& bounds = *measured;
      Bounds shade = bounds;
      const float fall = std::max(bounds.max.y - floor, 0.0f) / lighting.sunDirection.y;
      shade.Include({bounds.min - lighting.sunDirection * fall, bounds.max - lighting.sunDirection * fall});
      if (!shade.Overlaps(region)) continue;
      if (const DetailRange* range = renderer->Range()) {
        const float d = Distance(view.eye, range->Object().Position());
        if (d < range->from * preset.detailScale || d >= range->to * preset.detailScale) continue;
      }
      const Mesh* mesh = MeshOf(renderer, {view.eye, view.rotation});
      if (!mesh) continue;
      const gl::MeshBuffers& buffers = mesh->Buffers();
      const auto& materials = renderer->SharedMaterials();
      const int slots = std::min<int>(static_cast<int>(buffers.submeshes.size()), static_cast<int>(materials.size()));
      const Mat4 model = renderer->InWorldSpace() ? Mat4(1) : object.LocalToWorld();
      for (int slot = 0; slot < slots; ++slot) {
        const Material* material = materials[slot].get();
        if (!material || !IsOpaque(*material) || buffers.submeshes[slot].count == 0) continue;
        casters.push_back({renderer, mesh, material, nullptr, model, bounds, 0, slot, object.Layer()});
      }
    }
    EnsureShadowMap(preset.shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Only the faces turned away from the sun go into the map: a closed shape's shadow is the same, and the ground,
    // which faces the sun and covers most of the map, costs nothing. Two-sided surfaces cast from both faces.
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3);
    drawingShadows = true;
    auto key = [](const DrawItem& item) { return std::tuple(item.material->twoSided, item.mesh, item.submesh); };
    std::sort(casters.begin(), casters.end(), [&](const DrawItem& a, const DrawItem& b) { return key(a) < key(b); });
    for (size_t i = 0; i < casters.size();) {
      size_t end = i + 1;
      while (end < casters.size() && key(casters[end]) == key(casters[i])) ++end;
      const DrawItem& first = casters[i];
      if (first.material->twoSided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
      }
      const gl::MeshBuffers& buffers = first.mesh->Buffers();
      const gl::MeshBuffers::Range& range = buffers.submeshes[first.submesh];
      if (end - i >= 3) {
        UseProgram(depthInstanced.id);
        Uniform(depthInstanced.Uniform("uViewProjection"), lightViewProjection);
        instances.clear();
        for (size_t k = i; k < end; ++k) instances.push_back(casters[k].model);
        DrawInstanced(buffers, range);
      } else {
        UseProgram(depth.id);
        Uniform(depth.Uniform("uViewProjection"), lightViewProjection);
        for (size_t k = i; k < end; ++k) {
          Uniform(depth.Uniform("uModel"), casters[k].model);
          glBindVertexArray(buffers.vertexArray);
          if (Listed(false)) continue;
          glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(size_t(range.first) * sizeof(uint32_t)));
          Count(range.count, 1);
        }
      }
      i = end;
    }
    drawingShadows = false;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    const Mat4 bias = glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f));
    items->shadowMatrix = bias * lightViewProjection;
    items->shadowTexel = 1.0f / shadowSize;
    items->shadowRegion = region;
    items->shadowReady = true;
  }

  // ---- Drawing ------------------------------------------------------------------------------------------

  /// Makes a program current, once no helper builds it any more.
  void UseProgram(GLuint id) {
    if (builders) builders->Await(GLint(id));
    glUseProgram(id);
  }

  /// Lists the draw about to be made while a rehearsal lists them, in place of making it.
  bool Listed(bool instanced) {
    if (!listing) return false;
    listing->Record(instanced);
    LongStep::Tick();
    return true;
  }

  void Count(uint32_t indices, size_t copies) {
    // A rehearsal on an empty shader cache spends seconds in its draws: the network is answered between them.
    LongStep::Tick();
    if (!statistics) return;
    if (!drawingShadows && !rehearsing && ++drawsInPiece >= kDrawsAPiece) {
      // The rasteriser begins on a piece of the view only once it is handed over; until then its threads stand idle
      // while this thread works out the vertices of the rest.
      glFlush();
      drawsInPiece = 0;
    }
    const int triangles = static_cast<int>(indices / 3 * copies);
    ++statistics->drawCalls;
    statistics->triangles += triangles;
    if (drawingLampPass) {
      ++statistics->lampDrawCalls;
      statistics->lampTriangles += triangles;
    }
    if (!drawingShadows) return;
    ++statistics->shadowDrawCalls;
    statistics->shadowTriangles += triangles;
  }

  void DrawInstanced(const gl::MeshBuffers& buffers, const gl::MeshBuffers::Range& range) {
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t bytes = instances.size() * sizeof(Mat4);
    if (bytes > instanceCapacity) {
      instanceCapacity = std::max(bytes, instanceCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(4 + column);
      glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                            reinterpret_cast<void*>(size_t(column) * sizeof(Vec4)));
      glVertexAttribDivisor(4 + column, 1);
    }
    const bool listed = Listed(true);
    if (!listed) {
      glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(size_t(range.first) * sizeof(uint32_t)),
                              GLsizei(instances.size()));
    }
    for (GLuint column = 0; column < 4; ++column) {
      glVertexAttribDivisor(4 + column, 0);
      glDisableVertexAttribArray(4 + column);
    }
    if (!listed) Count(range.count, instances.size());
  }

  static void BindTexture(Unit unit, const Texture* texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    (texture ? *texture : *Texture::White()).Uploaded();
  }

  /// A view with its own fog fades its distance even where the environment has no fog.
  bool Fogged(const View& view) const { return view.fog && (lighting.atmosphere->fog || view.ownFog); }

  /// Whether the whole box lies nearer to the eye than the distance at which the view's fog begins.
  bool NearerThanFog(const View& view, const Bounds& bounds) const {
    const float start = view.ownFog ? view.ownFog->start : lighting.atmosphere->fogStart * view.farClip;
    const Vec3 farthest = glm::max(glm::abs(bounds.min - view.eye), glm::abs(bounds.max - view.eye));
    return Length(farthest) < start * 0.99f;
  }

  unsigned ViewFeatures(const View& view, const Material& material, const Bounds& bounds) const {
    unsigned f = Features(material);
    if (!Fogged(view)) f &= ~kFog;
    // Fog changes no pixel nearer than where it starts, and what is unlit and see-through there (smoke round the
    // lens, a car's soft shadow, its plates) often covers much of the picture: it draws without. Only those, so that
    // the rehearsal builds few programs more.
    if (f & kFog && f & kUnlit && !IsOpaque(material) && NearerThanFog(view, bounds)) f &= ~kFog;
    // The depth comes with every pixel of a perspective view, while the distance costs a root and three more values.
    if (f & kFog && view.perspective && !Quality::Preset().pixelFog) f |= kDepthFog;
    if (f & kUnlit) return f;
    // The lowest quality draws solid glossy surfaces matt; car paint keeps its shine.
    if (!Quality::Preset().highlights && IsOpaque(material)) f &= ~kGlossy;
    // Only what lies within the shadowed box looks at the shadow map.
    if (items->shadowReady && material.blend != Blend::Additive && bounds.Overlaps(items->shadowRegion)) {
      f |= kShadows | (Quality::Preset().softShadows ? unsigned(kSoftShadows) : 0u);
    }
    if ((lighting.panorama || material.values.reflectionMap.texture) && (f & (kGlossy | kCarPaint)) &&
        Quality::Preset().probeReflections) {
      f |= kProbe;
    }
    return f;
  }

  /// Whether the item may have to thin out for the view's sight target: only a prop that steps aside, only opaque, and
  /// only one that reaches within the radius of the line of sight.
  static bool InTheWay(const View& view, const DrawItem& item) {
    if (view.sight.w <= 0 || !item.renderer->stepAside || !IsOpaque(*item.material)) return false;
    Bounds line;
    line.Include(view.eye);
    line.Include(Vec3(view.sight));
    line.min -= Vec3(view.sight.w);
    line.max += Vec3(view.sight.w);
    return line.Overlaps(item.bounds);
  }

  /// Makes the program current with this view's values.
  SurfaceProgram& Use(const View& view, unsigned features) {
    SurfaceProgram& p = Program(features);
    UseProgram(p.program.id);
    if (p.viewStamp == view.stamp) return p;
    p.viewStamp = view.stamp;
    p.material = nullptr;
    const Lighting& l = lighting;
    const Atmosphere& a = *l.atmosphere;
    Uniform(p.viewProjection, view.viewProjection);
    Uniform(p.eye, view.eye);
    Uniform(p.sunDirection, l.sunDirection);
    Uniform3(p.sunColor, l.sunColor);
    Uniform3(p.ambientSky, l.ambientSky);
    Uniform3(p.ambientGround, l.ambientGround);
    if (view.ownFog) {
      Uniform3(p.fogColor, view.ownFog->color);
      glUniform2f(p.fog, view.ownFog->start, view.ownFog->end);
    } else {
      Uniform3(p.fogColor, a.fogColor);
      glUniform2f(p.fog, a.fogStart * view.farClip, a.fogEnd * view.farClip);
    }
    Uniform(p.shadowMatrix, items->shadowMatrix);
    glUniform4f(p.shadow, items->shadowTexel, 0.0015f, l.shadowStrength, 0);
    Uniform3(p.zenith, l.zenith);
    Uniform3(p.horizon, l.horizon);
    Uniform3(p.ground, l.ground);
    glUniform1f(p.reflection, a.reflectionIntensity * (p.features & kProbe ? l.panoramaIntensity : 1));
    if (p.features & kClearSight) glUniform4f(p.sight, view.sight.x, view.sight.y, view.sight.z, view.sight.w);
    return p;
  }

  void ApplyMaterial(SurfaceProgram& p, const Material& m, const Texture* override) {
    const MaterialValues& v = m.values;
    const auto& main = v.mainTexture;
    glUniform4f(p.mainST, main.scale.x, main.scale.y, main.offset.x, main.offset.y);
    // The units are shared by all programs, so the pictures are bound for every draw; the values only when the
    // program last drew another material.
    BindTexture(kMainUnit, override ? override : main.texture.get());
    if (p.features & (kEmission | kCarPaint)) BindTexture(kEmissionUnit, v.emissionMap.texture.get());
    if (p.features & kDetail) BindTexture(kDetailUnit, v.detailMap.texture.get());
    if (p.features & kProbe) {
      const Texture* reflected = v.reflectionMap.texture ? v.reflectionMap.texture.get() : lighting.panorama;
      BindTexture(kPanoramaUnit, reflected);
    }
    glActiveTexture(GL_TEXTURE0);
    if (p.material == &m) return;
    p.material = &m;
    Uniform(p.color, v.color);
    Uniform(p.tint, v.tintColor);
    glUniform1f(p.metallic, v.metallic);
    glUniform1f(p.glossiness, v.glossiness);
    glUniform1f(p.brightness, v.brightness);
    Uniform(p.fresnel, v.fresnelColor);
    glUniform1f(p.fresnelPower, v.fresnelPower);
    Uniform(p.emissionColor, v.emissionColor);
    glUniform1f(p.opaque, IsOpaque(m) ? 1.0f : 0.0f);
  }

  /// The lights that reach one draw, nearest first.
  struct DrawLights {
    Vec4 position[kLightsPerDraw], color[kLightsPerDraw], spot[kLightsPerDraw];
    int index[kLightsPerDraw] = {-1, -1, -1, -1};  ///< In the view's `lights`; -1 for a rehearsal's dark lamp.
    int count = 0;
  };

  /// An opaque draw whose lamps light it in a pass of their own (see `DrawLampPasses`).
  struct LampPass {
    DrawItem item;  ///< The draw itself, or the first of a group of copies.
    unsigned unlit;  ///< Its features without lamps.
    DrawLights lights;
    /// Of `lampCopies`, for a group drawn as copies: all of them, and those that a lamp reaches.
    size_t firstCopy = 0, copies = 0, firstLit = 0, litCopies = 0;
  };
  std::vector<LampPass> lampPasses;
  std::vector<Mat4> lampCopies;
  uint32_t lampVolumes = 0;  ///< One bit for each of the view's lights whose volume the passes need.
  bool wholeViewLit = false;  ///< A lamp that no volume holds lights the whole view.
  Asset<Mesh> coneVolume, boxVolume;

  DrawLights SelectLights(const Bounds& bounds, int layer) const {
    DrawLights chosen;
    for (int index = 0; index < static_cast<int>(items->lights.size()); ++index) {
      const SceneLight& light = items->lights[size_t(index)];
      if (chosen.count == kLightsPerDraw) break;
      if (!(light.mask & (LayerMask{1} << layer)) || !light.reach.Overlaps(bounds)) continue;
      if (light.spot.w > -1.5f && !ConeReaches(Vec3(light.position), Vec3(light.spot), light.spot.w, bounds)) continue;
      chosen.position[chosen.count] = light.position;
      chosen.color[chosen.count] = light.color;
      chosen.spot[chosen.count] = light.spot;
      chosen.index[chosen.count] = index;
      ++chosen.count;
    }
    return chosen;
  }

  static unsigned WithLights(unsigned features, const DrawLights& lights) {
    if (features & kUnlit || lights.count == 0) return features;
    return features | kLocalLights | (lights.count <= 2 ? unsigned(kLampPair) : 0u);
  }

  /// Matt surfaces that nothing lights per pixel take their sun and ambient light from the corners, which costs the
  /// software rasteriser far less per pixel. Two-sided ones need the facing of each pixel.
  static unsigned WithVertexLight(unsigned features, const Material& material) {
    constexpr unsigned kPerPixel =
        kUnlit | kGlossy | kCarPaint | kShadows | kPlanar | kDecal | kProbe | kLocalLights;
    return features & kPerPixel || material.twoSided ? features : features | kVertexLight;
  }

  static void ApplyLights(SurfaceProgram& p, const DrawLights& lights) {
    if (!(p.features & kLocalLights)) return;
    if (p.features & kLampPair && lights.count < 2) {
      // The second lamp lies dark beyond its reach of a metre, so that it adds nothing at any pixel.
      DrawLights pair = lights;
      pair.position[1] = Vec4(1e4f, 1e4f, 1e4f, 1);
      pair.color[1] = Vec4(0);
      pair.spot[1] = Vec4(0, 0, 0, -2);
      glUniform4fv(p.lightPosition, 2, &pair.position[0][0]);
      glUniform4fv(p.lightColor, 2, &pair.color[0][0]);
      glUniform4fv(p.lightSpot, 2, &pair.spot[0][0]);
      return;
    }
    glUniform1i(p.lightCount, lights.count);
    glUniform4fv(p.lightPosition, lights.count, &lights.position[0][0]);
    glUniform4fv(p.lightColor, lights.count, &lights.color[0][0]);
    glUniform4fv(p.lightSpot, lights.count, &lights.spot[0][0]);
  }

  static void ApplyRaster(const Material& m, bool mirrored, bool opaquePass) {
    if (m.twoSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    // Our triangles are clockwise seen from the front; a mirrored view turns them round.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    glDepthFunc(m.depthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(opaquePass && m.depthTest ? GL_TRUE : GL_FALSE);
    if (m.depthBias != 0) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.0f * m.depthBias, -2.0f * m.depthBias);
    } else {
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (opaquePass) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
      if (m.blend == Blend::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
  }

  const FloorMirror* MirrorOf(const Renderer* renderer) const {
    for (const FloorMirror& mirror : items->mirrors) {
      if (mirror.renderer == renderer) return &mirror;
    }
    return nullptr;
  }

  /// Draws with the lights that reach the item and, while rehearsing, once more with none or with one dark light, so
  /// that the rasteriser has built both programs before a light comes into reach or leaves it while driving. The
  /// program for three lamps or more is left to the moment they first meet on one draw: built ahead beside the other
  /// two, it held the level's first frame up by seconds on an empty shader cache.
  template <class Draw>
  void ForEachLighting(const DrawLights& lights, const Draw& draw) const {
    draw(lights);
    if (!rehearsing || Quality::Preset().localLights <= 0) return;
    DrawLights other;
    other.count = lights.count > 0 ? 0 : 1;
    draw(other);
  }

  /// What one item or group of copies draws with: its features without lamps, its lamps, and whether its lamps light it
  /// in a pass of their own.
  struct Lit {
    unsigned unlit = 0;
    DrawLights lights;
    bool split = false;
  };

  Lit LightingOf(const View& view, const DrawItem& item, const Bounds& bounds, bool copies) const {
    Lit lit;
    const FloorMirror* mirror = copies || items->mirrors.empty() ? nullptr : MirrorOf(item.renderer);
    lit.unlit = ViewFeatures(view, *item.material, bounds) | (copies ? unsigned(kInstanced) : 0u);
    if (InTheWay(view, item)) lit.unlit |= kClearSight;
    if (mirror && !(lit.unlit & kUnlit)) lit.unlit |= kPlanar;
    if (item.texture) lit.unlit |= kTextured;
    lit.lights = SelectLights(bounds, item.layer);
    lit.split = Splittable(*item.material, lit.unlit, bounds) && (lit.lights.count > 0 || rehearsing);
    if (lit.split && lit.lights.count == 0) lit.lights.count = 1;  // a rehearsal's dark lamp, as `ForEachLighting`
    return lit;
  }

  void DrawOne(const View& view, const DrawItem& item, bool opaquePass) {
    const Lit lit = LightingOf(view, item, item.bounds, false);
    ForEachLighting(lit.lights, [&](const DrawLights& lights) { DrawOneWith(view, item, lit.unlit, lights, opaquePass); });
    // An unlit see-through surface takes the fog or not as it moves past where the fog begins: a rehearsal builds both.
    if (rehearsing && lit.unlit & kUnlit && !IsOpaque(*item.material) && item.material->fog && Fogged(view)) {
      const unsigned fog = kFog | (view.perspective && !Quality::Preset().pixelFog ? unsigned(kDepthFog) : 0u);
      DrawOneWith(view, item, lit.unlit & kFog ? lit.unlit & ~fog : lit.unlit | fog, DrawLights{}, opaquePass);
    }
  }

  void DrawOneWith(const View& view, const DrawItem& item, unsigned unlit, const DrawLights& lights, bool opaquePass) {
    const unsigned features = WithVertexLight(WithLights(unlit, lights), *item.material);
    SurfaceProgram& p = Use(view, features);
    if (!p.program.IsValid()) return;
    if (features & kPlanar) ApplyMirror(view, p, *MirrorOf(item.renderer));
    ApplyRaster(*item.material, view.mirrored, opaquePass);
    ApplyMaterial(p, *item.material, item.texture);
    ApplyLights(p, lights);
    DrawPlaced(p, item);
  }

  void ApplyMirror(const View& view, SurfaceProgram& p, const FloorMirror& mirror) {
    glActiveTexture(GL_TEXTURE0 + kPlanarUnit);
    mirror.picture->Uploaded();
    glActiveTexture(GL_TEXTURE0);
    glUniform4f(p.planarRect, view.pixels.x, view.pixels.y, 1 / std::max(view.pixels.width, 1.0f),
                1 / std::max(view.pixels.height, 1.0f));
    glUniform1f(p.planarStrength, mirror.strength);
  }

  /// One item's submesh where it stands, with the program and its values already set.
  void DrawPlaced(SurfaceProgram& p, const DrawItem& item) {
    Uniform(p.model, item.model);
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &normal[0][0]);
    const gl::MeshBuffers& buffers = item.mesh->Buffers();
    const gl::MeshBuffers::Range& range = buffers.submeshes[item.submesh];
    glBindVertexArray(buffers.vertexArray);
    if (Listed(false)) return;
    glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(range.first) * sizeof(uint32_t)));
    Count(range.count, 1);
  }

  void DrawOpaque(const View& view) {
    // Copies of one mesh with one material go in a single instanced call; everything else goes front to back.
    std::vector<DrawItem>& opaque = items->opaque;
    struct Group {
      size_t first, count;
      float distance;
    };
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (a.submesh != b.submesh) return a.submesh < b.submesh;
      if (a.material != b.material) return a.material < b.material;
      if (a.texture != b.texture) return a.texture < b.texture;
      return a.distance < b.distance;
    });
    std::vector<Group> groups;
    for (size_t i = 0; i < opaque.size();) {
      size_t end = i + 1;
      while (end < opaque.size() && opaque[end].mesh == opaque[i].mesh && opaque[end].submesh == opaque[i].submesh &&
             opaque[end].material == opaque[i].material && opaque[end].texture == opaque[i].texture) {
        ++end;
      }
      if (end - i >= 4) {
        groups.push_back({i, end - i, opaque[i].distance});
      } else {
        for (size_t k = i; k < end; ++k) groups.push_back({k, 1, opaque[k].distance});
      }
      i = end;
    }
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.distance < b.distance; });
    // The draws whose lamps go to the second pass lay down their depth first, so that every other surface behind them
    // is left out early and their own pixels are lit once, each by the program that its lamps ask for.
    std::vector<Lit> lits(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      const Group& group = groups[g];
      const DrawItem& first = opaque[group.first];
      Bounds all;
      for (size_t k = group.first; k < group.first + group.count; ++k) all.Include(opaque[k].bounds);
      lits[g] = LightingOf(view, first, all, group.count > 1);
      if (!lits[g].split) continue;
      LampPass pass{first, lits[g].unlit, lits[g].lights};
      pass.firstCopy = lampCopies.size();
      if (group.count > 1) {
        for (size_t k = group.first; k < group.first + group.count; ++k) lampCopies.push_back(opaque[k].model);
        pass.copies = group.count;
        // Of those, the second pass with the lamps draws only the copies that one of them reaches.
        pass.firstLit = lampCopies.size();
        for (size_t k = group.first; k < group.first + group.count; ++k) {
          if (rehearsing || Reaches(pass.lights, opaque[k].bounds)) lampCopies.push_back(opaque[k].model);
        }
        pass.litCopies = lampCopies.size() - pass.firstLit;
      }
      NeedVolumes(view, pass.lights);
      DrawDepth(view, pass);
      lampPasses.push_back(pass);
    }
    for (size_t g = 0; g < groups.size(); ++g) {
      const Group& group = groups[g];
      const DrawItem& first = opaque[group.first];
      const Lit& lit = lits[g];
      if (lit.split && !rehearsing) continue;
      if (group.count == 1) {
        if (lit.split) {
          DrawOneWith(view, first, lit.unlit, {}, true);
        } else {
          ForEachLighting(lit.lights, [&](const DrawLights& lights) { DrawOneWith(view, first, lit.unlit, lights, true); });
        }
        continue;
      }
      instances.clear();
      for (size_t k = group.first; k < group.first + group.count; ++k) instances.push_back(opaque[k].model);
      const auto draw = [&](const DrawLights& lights) {
        SurfaceProgram& p = Use(view, WithVertexLight(WithLights(lit.unlit, lights), *first.material));
        if (!p.program.IsValid()) return;
        ApplyRaster(*first.material, view.mirrored, true);
        ApplyMaterial(p, *first.material, first.texture);
        ApplyLights(p, lights);
        const gl::MeshBuffers& buffers = first.mesh->Buffers();
        DrawInstanced(buffers, buffers.submeshes[first.submesh]);
      };
      if (lit.split) {
        draw({});
      } else {
        ForEachLighting(lit.lights, draw);
      }
    }
    glBindVertexArray(0);
    DrawLampPasses(view);
  }

  // ---- Lamps lit in a pass of their own ----------------------------------------------------------------------
  //
  // A lamp lights a few tens of metres, but the draws it reaches, the city's chunks and the props drawn as copies, span
  // hundreds, and its lighting at every one of their pixels was most of what the lamps cost. So such a draw first lays
  // down only its depth, before every other opaque surface; the lamps' volumes then mark in the stencil what the view
  // shows within them; and the draw is drawn again twice over its own pixels (the depth equal to its own): where
  // nothing is marked without its lamps, and where something is with them. Beyond a lamp's volume its light is
  // nothing, so each pixel ends as the draw with its lamps would have made it, the shoulder and the fog included.

  /// Whether an opaque draw this large, lit per pixel, takes its lamps in their own pass. A draw that takes its light
  /// from the corners without lamps would show that beyond their volumes instead of the light worked out at each
  /// pixel; one that leaves pixels out (a cut-out, a prop thinning out) would lay down the depth of what it leaves out.
  bool Splittable(const Material& material, unsigned features, const Bounds& bounds) const {
    if (!stencilled || features & (kUnlit | kClearSight) || material.blend != Blend::Opaque || !material.depthTest) {
      return false;
    }
    if (WithVertexLight(features, material) & kVertexLight) return false;
    return Length(bounds.Size()) >= kLampSplitSize;
  }

  /// Whether any of the lamps can light something within the box.
  static bool Reaches(const DrawLights& lights, const Bounds& box) {
    for (int i = 0; i < lights.count; ++i) {
      const Vec3 at(lights.position[i]);
      if (!Bounds::Around(at, Vec3(lights.position[i].w * 2)).Overlaps(box)) continue;
      if (lights.spot[i].w > -1.5f && !ConeReaches(at, Vec3(lights.spot[i]), lights.spot[i].w, box)) continue;
      return true;
    }
    return false;
  }

  /// The volume that holds all a light can reach, in the world: a pointed one round a spot's cone, as long as its
  /// reach along the axis (a point no farther than its reach lies no farther along it), else a box round its sphere.
  /// Empty where none fits within the view's far plane.
  static std::optional<Mat4> VolumeOf(const View& view, const SceneLight& light) {
    const Vec3 at(light.position);
    const float range = light.position.w;
    float extent = range * std::sqrt(3.0f);
    Mat4 model = glm::translate(Mat4(1), at) * glm::scale(Mat4(1), Vec3(range));
    if (Pointed(light)) {
      const Vec3 axis = glm::normalize(Vec3(light.spot));
      const float sine = std::sqrt(std::max(0.0f, 1 - light.spot.w * light.spot.w));
      // The polygon round the circle, so that its sides touch it.
      const float radius = range * sine / light.spot.w / std::cos(kPi / kConeSides);
      extent = std::sqrt(range * range + radius * radius);
      const Vec3 side = glm::normalize(glm::cross(axis, std::abs(axis.y) > 0.9f ? kRight : kUp));
      const Vec3 up = glm::cross(axis, side);  // so that the three turn as the world's axes do, mirroring nothing
      model = Mat4(Vec4(side * radius, 0), Vec4(up * radius, 0), Vec4(axis * range, 0), Vec4(at, 1));
    }
    if (Distance(view.eye, at) + extent >= view.farClip * 0.98f) return std::nullopt;
    return model;
  }

  static bool Pointed(const SceneLight& light) { return light.spot.w > -1.5f && light.spot.w >= kWidestVolumeCosine; }

  void NeedVolumes(const View& view, const DrawLights& lights) {
    for (int i = 0; i < lights.count; ++i) {
      const int index = lights.index[i];
      if (index < 0) continue;
      if (!VolumeOf(view, items->lights[size_t(index)])) wholeViewLit = true;
      lampVolumes |= 1u << index;
    }
  }

  /// A closed volume round the origin: a pyramid of `kConeSides` sides from its apex there to its base at z = 1, whose
  /// sides touch the unit circle, or the box from -1 to 1. Every face turns the same way, outwards, so that where
  /// volumes overlap their counts add up rather than cancel.
  const Mesh& Volume(bool pointed) {
    Asset<Mesh>& made = pointed ? coneVolume : boxVolume;
    if (made) return *made;
    MeshBuilder builder;
    const Vec3 inside = pointed ? Vec3(0, 0, 0.7f) : Vec3(0);
    const auto face = [&](Vec3 a, Vec3 b, Vec3 c) {
      if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
      const uint32_t first = builder.AddVertex(a, kUp);
      builder.AddTriangle(first, builder.AddVertex(b, kUp), builder.AddVertex(c, kUp));
    };
    if (pointed) {
      const float out = 1 / std::cos(kPi / kConeSides);
      for (int i = 0; i < kConeSides; ++i) {
        const float a = 2 * kPi * float(i) / kConeSides, b = 2 * kPi * float(i + 1) / kConeSides;
        const Vec3 here{std::cos(a) * out, std::sin(a) * out, 1}, next{std::cos(b) * out, std::sin(b) * out, 1};
        face({0, 0, 0}, here, next);
        face({0, 0, 1}, here, next);
      }
    } else {
      for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
          Vec3 corner[4];
          for (int k = 0; k < 4; ++k) {
            corner[k][axis] = side;
            corner[k][(axis + 1) % 3] = k == 1 || k == 2 ? 1.0f : -1.0f;
            corner[k][(axis + 2) % 3] = k >= 2 ? 1.0f : -1.0f;
          }
          face(corner[0], corner[1], corner[2]);
          face(corner[0], corner[2], corner[3]);
        }
      }
    }
    made = builder.Build(pointed ? "Spot's volume" : "Lamp's volume");
    return *made;
  }

  /// Lays down the depth of a draw whose lamps go to their own pass.
  void DrawDepth(const View& view, const LampPass& pass) {
    const DrawItem& item = pass.item;
    ApplyRaster(*item.material, view.mirrored, true);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawingLampPass = true;
    const gl::MeshBuffers& buffers = item.mesh->Buffers();
    const gl::MeshBuffers::Range& range = buffers.submeshes[item.submesh];
    if (pass.copies > 0) {
      UseProgram(depthInstanced.id);
      Uniform(depthInstanced.Uniform("uViewProjection"), view.viewProjection);
      instances.assign(lampCopies.begin() + std::ptrdiff_t(pass.firstCopy),
                       lampCopies.begin() + std::ptrdiff_t(pass.firstCopy + pass.copies));
      DrawInstanced(buffers, range);
    } else {
      UseProgram(depth.id);
      Uniform(depth.Uniform("uViewProjection"), view.viewProjection);
      Uniform(depth.Uniform("uModel"), item.model);
      glBindVertexArray(buffers.vertexArray);
      if (!Listed(false)) {
        glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(range.first) * sizeof(uint32_t)));
        Count(range.count, 1);
      }
    }
    drawingLampPass = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }

  void MarkVolumes(const View& view) {
    glStencilMask(0xFF);
    glClearStencil(wholeViewLit ? 1 : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    if (wholeViewLit) return;
    // Each volume counts up where its far side lies behind what the view shows and down where its near side does, so
    // that what lies within one is left marked, whether or not the eye is inside it too.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_DECR_WRAP, GL_KEEP);
    glStencilOpSeparate(GL_BACK, GL_KEEP, GL_INCR_WRAP, GL_KEEP);
    UseProgram(depth.id);
    Uniform(depth.Uniform("uViewProjection"), view.viewProjection);
    drawingLampPass = true;
    const auto drawVolume = [&](const Mesh& mesh, const Mat4& model) {
      Uniform(depth.Uniform("uModel"), model);
      const gl::MeshBuffers& buffers = mesh.Buffers();
      glBindVertexArray(buffers.vertexArray);
      if (Listed(false)) return;
      glDrawElements(GL_TRIANGLES, GLsizei(buffers.submeshes[0].count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(size_t(buffers.submeshes[0].first) * sizeof(uint32_t)));
      Count(buffers.submeshes[0].count, 1);
    };
    for (size_t index = 0; index < items->lights.size(); ++index) {
      if (!(lampVolumes >> index & 1)) continue;
      const SceneLight& light = items->lights[index];
      if (const std::optional<Mat4> model = VolumeOf(view, light)) drawVolume(Volume(Pointed(light)), *model);
    }
    // A rehearsal's dark lamps have no volume, but the code that marks one is built all the same.
    if (rehearsing) drawVolume(Volume(true), glm::translate(Mat4(1), view.eye));
    drawingLampPass = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }

  void DrawLampPasses(const View& view) {
    if (lampPasses.empty()) return;
    MarkVolumes(view);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    for (const bool lamps : {false, true}) {
      glStencilFunc(lamps ? GL_NOTEQUAL : GL_EQUAL, 0, 0xFF);
      drawingLampPass = lamps;
      for (const LampPass& pass : lampPasses) {
        if (lamps && pass.copies > 0 && pass.litCopies == 0) continue;
        const DrawLights lights = lamps ? pass.lights : DrawLights{};
        const DrawItem& item = pass.item;
        const unsigned features = WithVertexLight(WithLights(pass.unlit, lights), *item.material);
        SurfaceProgram& p = Use(view, features);
        if (!p.program.IsValid()) continue;
        if (features & kPlanar) ApplyMirror(view, p, *MirrorOf(item.renderer));
        ApplyRaster(*item.material, view.mirrored, true);
        glDepthFunc(GL_EQUAL);
        glDepthMask(GL_FALSE);
        ApplyMaterial(p, *item.material, item.texture);
        ApplyLights(p, lights);
        if (pass.copies == 0) {
          DrawPlaced(p, item);
          continue;
        }
        const size_t from = lamps ? pass.firstLit : pass.firstCopy, count = lamps ? pass.litCopies : pass.copies;
        instances.assign(lampCopies.begin() + std::ptrdiff_t(from), lampCopies.begin() + std::ptrdiff_t(from + count));
        DrawInstanced(item.mesh->Buffers(), item.mesh->Buffers().submeshes[item.submesh]);
      }
    }
    drawingLampPass = false;
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(0);
    lampPasses.clear();
    lampCopies.clear();
    lampVolumes = 0;
    wholeViewLit = false;
  }

  void DrawTransparent(const View& view) {
    std::vector<DrawItem>& transparent = items->transparent;
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.renderer->sortingOrder != b.renderer->sortingOrder)
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
      return a.distance > b.distance;
    });
    for (const DrawItem& item : transparent) DrawOne(view, item, false);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  static gl::Program SkyProgram(const char* defines) {
    return {std::string("#version 300 es\n") + kSkyVertex, "#version 300 es\n" + std::string(defines) + kSkyFragment,
            "sky"};
  }

  void DrawSky(const View& view) {
    const Material* material = lighting.atmosphere->sky.get();
    if (!material) return;
    // The clouds' noise is the dearest part of the sky, and the stars' the next: a clear sky, the lowest quality or
    // the day goes without them. A rehearsal draws each sky that the weather and the hour may bring at this quality.
    const bool clouds = material->GetFloat("_Clouds") > 0 && Quality::Preset().clouds;
    const bool stars = material->GetFloat("_Stars") > 0;
    DrawSky(view, *material, skies[clouds][stars]);
    if (!rehearsing) return;
    for (bool otherClouds : {false, true}) {
      for (bool otherStars : {false, true}) {
        if ((otherClouds && !Quality::Preset().clouds) || (otherClouds == clouds && otherStars == stars)) continue;
        DrawSky(view, *material, skies[otherClouds][otherStars]);
      }
    }
  }

  void DrawSky(const View& view, const Material& material, gl::Program& sky) {
    if (!sky.IsValid()) return;
    UseProgram(sky.id);
    Uniform(sky.Uniform("uInverseViewProjection"), glm::inverse(view.viewProjection));
    Uniform(sky.Uniform("uEye"), view.eye);
    Uniform(sky.Uniform("uSunDirection"), lighting.sunDirection);
    Uniform3(sky.Uniform("uSunColor"), lighting.sunColor);
    glUniform1f(sky.Uniform("uTime"), Clock::RealTime());
    for (const char* name : {"_ZenithColor", "_HorizonColor", "_GroundColor", "_CloudColor"}) {
      Uniform(sky.Uniform(name), material.GetColor(name));
    }
    for (const char* name : {"_Clouds", "_Stars", "_SunDisc"}) glUniform1f(sky.Uniform(name), material.GetFloat(name));
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyArray);
    const bool listed = Listed(false);
    if (!listed) glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    if (!listed) Count(6, 1);
  }

  void DrawDecals(const View& view) {
    for (const Projector* projector : Projector::Active()) {
      const Material* material = projector->material.get();
      if (!material || !(view.mask & (LayerMask{1} << projector->Object().Layer()))) continue;
      const Mat4 toPicture = projector->WorldToPicture();
      const Mat4 toWorld = glm::inverse(toPicture);
      Bounds box;
      for (int corner = 0; corner < 8; ++corner) {
        const Vec4 p = toWorld * Vec4(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1, 1);
        box.Include(Vec3(p) / p.w);
      }
      const bool additive = material->blend == Blend::Additive;
      unsigned features = kDecal | (additive ? unsigned(kAdditive) : 0u);
      if (Fogged(view)) features |= kFog;
      if (!additive && items->shadowReady) features |= kShadows;
      SurfaceProgram& p = Use(view, features);
      if (!p.program.IsValid()) continue;
      Uniform(p.picture, toPicture);
      Uniform(p.decalForward, projector->Object().Forward());
      Uniform(p.color, material->GetColor("_Color"));
      glUniform1f(p.opaque, 0);
      glUniform4f(p.mainST, 1, 1, 0, 0);
      BindTexture(kMainUnit, nullptr);
      BindTexture(kPictureUnit, material->GetTexture("_ShadowTex").get());
      BindTexture(kFalloffUnit, material->GetTexture("_FalloffTex").get());
      glActiveTexture(GL_TEXTURE0);
      p.material = nullptr;
      glEnable(GL_BLEND);
      if (additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      }
      glDepthMask(GL_FALSE);
      glDepthFunc(GL_LEQUAL);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1, -4);
      glEnable(GL_CULL_FACE);
      glFrontFace(view.mirrored ? GL_CCW : GL_CW);
      for (const DrawItem& item : items->opaque) {
        if (projector->ignoredLayers & (LayerMask{1} << item.layer) || !item.bounds.Overlaps(box)) continue;
        DrawPlaced(p, item);
      }
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

  /// While a view is collected or drawn, pictures that would draw themselves wait for the next frame.
  struct Drawing {
    bool was = DrawingView();
    Drawing() { SetDrawingView(true); }
    ~Drawing() { SetDrawingView(was); }
  };

  static bool HasStencil() {
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type == GL_NONE) return false;
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    return bits >= 8;
  }

  /// Collects what the view sees, within the given pixels of its target, into `into`, and draws its shadow map.
  template <class Renderers>
  void PrepareView(View& view, const Renderers& renderers, float fieldOfView, float aspect, Rect pixels,
                   ViewItems& into) {
    items = &into;
    view.stamp = ++viewStamp;
    view.pixels = pixels;
    const Drawing drawing;
    const Frustum frustum(view.viewProjection);
    GatherLights(view, frustum);
    occluding = view.occlusion && view.perspective && !Occluder::Active().empty() &&
                occlusion.Build(view.viewProjection, view.eye, view.nearClip);
    Collect(view, frustum, renderers);
    occluding = false;
    if (part >= 0) {
      const auto other = [this](const DrawItem& item) { return PartOf(item.renderer, parts) != part; };
      std::erase_if(into.opaque, other);
      std::erase_if(into.transparent, other);
    }
    DrawShadows(view, fieldOfView, aspect, renderers);
  }

  /// Each renderer's share of a picture drawn over `parts` frames: fixed for the renderer, and about even in count.
  static int PartOf(const Renderer* renderer, int parts) {
    const uint64_t mixed = (reinterpret_cast<uintptr_t>(renderer) * 0x9E3779B97F4A7C15ull) >> 32;
    return int((mixed * static_cast<uint64_t>(parts)) >> 32);
  }

  /// Collects and draws one view into the frame buffer, within the given pixels.
  template <class Renderers>
  void DrawView(View& view, const Renderers& renderers, float fieldOfView, float aspect, GLuint frameBuffer,
                Rect pixels, Backdrop backdrop, Color background, ViewItems& into) {
    PrepareView(view, renderers, fieldOfView, aspect, pixels, into);
    DrawPrepared(view, into, frameBuffer, backdrop, background);
  }

  /// Draws a view that `PrepareView` collected into the frame buffer.
  void DrawPrepared(const View& view, ViewItems& prepared, GLuint frameBuffer, Backdrop backdrop, Color background) {
    items = &prepared;
    const Drawing drawing;
    const Rect pixels = view.pixels;
    // These two stay bound for the whole view.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, prepared.shadowReady ? shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0 + kPanoramaUnit);
    if (lighting.panorama) lighting.panorama->Uploaded();
    glActiveTexture(GL_TEXTURE0);

    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    drawsInPiece = 0;  // a new frame buffer hands over what was drawn before
    // A floor's mirrored view moves its near plane onto the floor, which tilts its far plane too.
    stencilled = HasStencil() && !view.mirrored;
    const int x = int(std::round(pixels.x)), y = int(std::round(pixels.y));
    const int w = std::max(int(std::round(pixels.width)), 1), h = std::max(int(std::round(pixels.height)), 1);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    const bool sky = backdrop == Backdrop::Sky && lighting.atmosphere->sky;
    if (part > 0) {
      // A later share draws into the first share's colours and depths.
    } else if (backdrop == Backdrop::Keep) {
      glClear(GL_DEPTH_BUFFER_BIT);
    } else {
      const Color c = sky ? lighting.horizon : background;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    DrawOpaque(view);
    if (sky) DrawSky(view);
    if (!Projector::Active().empty()) DrawDecals(view);
    DrawTransparent(view);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
  }

  static View ViewOf(const Camera& camera) {
    View view;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.eye = camera.Object().Position();
    view.rotation = camera.Object().Rotation();
    view.farClip = camera.farClip;
    view.mask = camera.cullingMask;
    view.fog = !(camera.orthographic && camera.target);
    view.ownFog = camera.ownFog;
    view.shadows = !camera.target && !camera.orthographic;
    view.mirrored = camera.mirrored;
    view.perspective = !camera.orthographic;
    view.occlusion = camera.useOcclusionCulling;
    view.nearClip = camera.nearClip;
    if (camera.sightRadius > 0 && !camera.orthographic) view.sight = Vec4(camera.sightTarget, camera.sightRadius);
    if (camera.smallestPixels > 0) {
      const float rows = camera.PixelRect().height;
      view.smallest = camera.smallestPixels;
      view.pixelsPerMetre = camera.orthographic ? rows / (2 * std::max(camera.orthographicSize, 1e-3f))
                                                : rows / (2 * std::tan(camera.fieldOfView * 0.5f * kDegToRad));
    }
    return view;
  }

  /// Draws what each camera sees all round into a small picture, so that the rasteriser builds the programs for the
  /// scene's surfaces now rather than while driving, where each costs a visible stutter. A view with shadows is drawn
  /// once more without them, as a car's mirrors and a floor's reflection see it. Nothing of it shows.
  /// `anew` first lets go of every program, after a change of quality.
  void Rehearse(const std::vector<Camera*>& cameras, bool anew) {
    // The new quality draws with other programs, and the old ones would only hold the rasteriser's compiled code
    // beside the new; those that both use come back from the shader cache. A change of scene keeps them all, as a
    // level's reload comes back to them.
    if (anew) programs.clear();
    // What the scene or the quality before held is free by now, but the heap keeps its pages for the frames' own
    // memory (see `Window`): given back here, the programs built next fill what they need afresh, and the peak is
    // the new scene's rather than both scenes' together.
    malloc_trim(0);
    const LongStep building;
    Graphics::Statistics* counted = statistics;
    Graphics::Statistics rehearsed;
    statistics = &rehearsed;
    rehearsing = true;
    // On an empty shader cache nearly all of a rehearsal is the rasteriser building code for each draw's state, one
    // after another on this thread: the draws are listed first, helpers build their code side by side, and the
    // rehearsal's own draws follow them, each program as soon as its helper is done with it, and find its code in the
    // shader cache.
    std::optional<BuildAhead> ahead;
    if (BuildAhead::Possible()) {
      ahead.emplace();
      listing = &*ahead;
      DrawRound(cameras);
      listing = nullptr;
      ahead->Start();
      builders = &*ahead;
    }
    DrawRound(cameras);
    if (ahead) {
      builders = nullptr;
      ahead->Finish();
      // The helpers' contexts are gone, and with them their copies of the code, but each thread kept its own heap.
      malloc_trim(0);
      // The helpers drew with uniforms of their own.
      for (auto& [features, program] : programs) {
        program->viewStamp = -1;
        program->material = nullptr;
      }
    }
    rehearsing = false;
    statistics = counted;
    if (counted) counted->rehearsedDrawCalls += rehearsed.drawCalls;
  }

  /// Each rehearsed camera's view all round, with and without shadows, each quarter turn finished before the next.
  void DrawRound(const std::vector<Camera*>& cameras) {
    const GLuint frameBuffer = rehearsal.Uploaded().frameBuffer;
    const Rect pixels{0, 0, float(rehearsal.Width()), float(rehearsal.Height())};
    for (const Camera* camera : cameras) {
      if (!camera->rehearsed) continue;
      for (int turn = 0; turn < 4; ++turn) {
        View view = ViewOf(*camera);
        // What is too small for the camera to draw now will be drawn once it comes nearer, by this camera or
        // another: its pictures and buffers are made now too, rather than in that frame of the drive.
        view.smallest = 0;
        const Quat round = glm::angleAxis(turn * 90 * kDegToRad, kUp);
        view.view = view.view * glm::translate(Mat4(1), view.eye) * glm::mat4_cast(round) *
                    glm::translate(Mat4(1), -view.eye);
        view.rotation = Inverse(round) * view.rotation;
        view.viewProjection = view.projection * view.view;
        DrawCamera(*camera, view, frameBuffer, pixels);
        if (view.shadows) {
          view.shadows = false;
          DrawView(view, Renderer::Active(), camera->fieldOfView, camera->Aspect(), frameBuffer, pixels,
                   camera->backdrop, camera->backgroundColor, cameraItems);
        }
        // The rasteriser keeps every queued draw's vertices until it has drawn them, and a quarter turn of the whole
        // scene is tens of megabytes: drawn at once, the turns' draws together set the process's peak.
        if (!listing) glFinish();
      }
    }
  }

  /// The camera's view is collected and its shadow map drawn first, then its floors' reflections, and only then the
  /// view that reads both: the rasteriser draws the shadow map while the reflections are collected.
  void DrawCamera(const Camera& camera, View view, GLuint frameBuffer, Rect pixels) {
    ViewItems& prepared = cameraItems;
    PrepareView(view, Renderer::Active(), camera.fieldOfView, camera.Aspect(), pixels, prepared);
    prepared.mirrors.clear();
    if (!camera.target) prepared.mirrors = DrawFloorMirrors(camera, view, pixels);
    DrawPrepared(view, prepared, frameBuffer, camera.backdrop, camera.backgroundColor);
    prepared.mirrors.clear();
  }

  /// Each level floor in view gets the scene drawn upside down about its height, below the floor clipped away.
  std::vector<FloorMirror> DrawFloorMirrors(const Camera& camera, const View& view, Rect pixels) {
    const float scale = Quality::Preset().reflectionScale;
    if (scale <= 0 || PlanarReflection::Active().empty()) return {};
    const Frustum frustum(view.viewProjection);
    std::vector<FloorMirror> made;
    for (const PlanarReflection* floor : PlanarReflection::Active()) {
      Renderer* renderer = floor->Object().GetPointer<Renderer>();
      const Bounds* bounds = renderer ? BoundsOf(renderer) : nullptr;
      if (!bounds || !renderer->Enabled() || !frustum.Sees(*bounds)) continue;
      const float height = floor->Object().Position().y;
      if (view.eye.y <= height) continue;
      const int rows = std::max(16, int(floor->m_TextureResolution * scale));
      const int columns = std::max(16, int(rows * pixels.width / std::max(pixels.height, 1.0f)));
      Asset<RenderTexture> picture = Graphics::Temporary(columns, rows);
      const Mat4 flip = glm::translate(Mat4(1), Vec3(0, height, 0)) * glm::scale(Mat4(1), Vec3(1, -1, 1)) *
                        glm::translate(Mat4(1), Vec3(0, -height, 0));
      View mirrored = view;
      mirrored.view = view.view * flip;
      mirrored.eye = Vec3(view.eye.x, 2 * height - view.eye.y, view.eye.z);
      mirrored.mirrored = !view.mirrored;
      mirrored.shadows = false;
      mirrored.occlusion = false;
      mirrored.mask = view.mask & floor->reflectedLayers;
      // Move the near plane onto the floor, so that nothing below it shows.
      const Vec4 plane = glm::transpose(glm::inverse(mirrored.view)) * Vec4(0, 1, 0, -(height + 0.02f));
      Mat4 projection = view.projection;
      const Mat4 inverse = glm::inverse(projection);
      const Vec4 corner = inverse * Vec4(plane.x >= 0 ? 1.0f : -1.0f, plane.y >= 0 ? 1.0f : -1.0f, 1, 1);
      const Vec4 row3(projection[0][3], projection[1][3], projection[2][3], projection[3][3]);
      const Vec4 row2 = plane * (2 * glm::dot(row3, corner) / glm::dot(plane, corner)) - row3;
      for (int column = 0; column < 4; ++column) projection[column][2] = row2[column];
      mirrored.projection = projection;
      mirrored.viewProjection = projection * mirrored.view;
      skipped = renderer;
      DrawView(mirrored, Renderer::Active(), camera.fieldOfView, camera.Aspect(), picture->Uploaded().frameBuffer,
               {0, 0, float(columns), float(rows)}, camera.backdrop, camera.backgroundColor, mirrorItems);
      skipped = nullptr;
      made.push_back({renderer, std::move(picture), Clamp01(floor->strength)});
    }
    return made;
  }
};

ScenePass::ScenePass() : impl_(std::make_unique<Impl>()) {}
ScenePass::~ScenePass() = default;

void ScenePass::DrawCameras(const Asset<RenderTexture>& shown, Graphics::Statistics& statistics, bool still) {
  const RenderTexture& frame = *shown;
  Impl& s = *impl_;
  s.statistics = &statistics;
  s.programsBuilt = 0;
  std::erase_if(s.drawnForLater, [&](const Impl::Drawn& drawn) {
    const std::shared_ptr<RenderTexture> picture = drawn.picture.lock();
    if (picture && DrawnFrame() < drawn.showsFrom) return false;
    if (picture) picture->ShowDrawn();
    statistics.picturesShown += picture != nullptr;
    return true;
  });
  s.GatherLighting(Environment::Current(), ReflectionProbe::Current());
  std::vector<Camera*> cameras = Camera::Active();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (bool(a->target) != bool(b->target)) return bool(a->target);
    return a->depth < b->depth;
  });
  // A scene's first drawn frame, which opens from black, first builds the programs that its surfaces need; so does the
  // first after a change of quality, which changes most of them.
  if (const Ref<Scene> active = Scenes::Active(); active != s.rehearsed || Quality::Level() != s.rehearsedQuality) {
    const bool qualityChanged = s.rehearsedQuality >= 0 && Quality::Level() != s.rehearsedQuality;
    s.rehearsed = active;
    s.rehearsedQuality = Quality::Level();
    s.Rehearse(cameras, qualityChanged);
  }
  const float scale = Quality::RenderScale();
  const bool smooth = Quality::Preset().antialiasing;
  const bool direct = scale >= 0.999f && !smooth;
  // Drawn into by the cameras only when they draw at the screen's size; otherwise it takes a scaled or smoothed
  // copy, which needs no depth.
  shown->depth = direct;
  const Asset<RenderTexture>& picture = direct ? shown : s.scaled;
  RenderTexture& scene = *picture;
  if (!direct) {
    s.scaled->Resize(std::max(1, int(frame.Width() * scale)), std::max(1, int(frame.Height() * scale)));
  } else if (s.scaled->Width() > 1) {
    s.scaled->Resize(1, 1);  // unused at this quality: its picture would only hold memory
  }
  // The picture is cleared only once the cameras with targets have drawn: the rasteriser then takes this clear and
  // the first screen camera's own as one, where a clear before them would be a full pass of its own.
  bool cleared = false;
  const auto clearScene = [&] {
    if (cleared) return;
    cleared = true;
    glBindFramebuffer(GL_FRAMEBUFFER, scene.Uploaded().frameBuffer);
    glViewport(0, 0, scene.Width(), scene.Height());
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };

  // Only for a picture that something shows, and only every so many frames.
  const auto drawTarget = [&](Camera& camera) {
    if (camera.target.use_count() <= 1) return;
    const bool later = camera.target->showsLastFrame && !still;
    RenderTexture& target = *camera.target;
    const auto isTarget = [&](const auto& drawn) { return drawn.picture.lock().get() == &target; };
    // A picture shown a frame late that refreshes every n frames draws a share of its renderers in each of them, the
    // first share in a frame that the interval divides and one more in each frame after it, from the same viewpoint
    // into the same picture, so that its cost falls evenly on every frame rather than on one in n; the shares show
    // together once all are drawn. A later share draws only right after the one before, else the whole picture draws.
    // A picture refreshed more seldom than that draws whole in one frame of its interval.
    constexpr int kMostShares = 8;
    const int parts = later && camera.frameInterval <= kMostShares ? std::max(camera.frameInterval, 1) : 1;
    int part = -1;
    std::optional<View> first;
    if (parts > 1) {
      for (const Impl::Parted& parted : s.firstParts) {
        if (isTarget(parted) && parted.drawnFrame == DrawnFrame() - 1 && parted.part + 1 < parts) {
          first = parted.view;
          part = parted.part + 1;
        }
      }
      std::erase_if(s.firstParts,
                    [&](const Impl::Parted& parted) { return isTarget(parted) || parted.picture.expired(); });
      if (!first && Clock::FrameCount() % parts == 0) part = 0;
    } else if (!still && camera.frameInterval > 1 && Clock::FrameCount() % camera.frameInterval != 0) {
      return;
    }
    // A whole drawing takes the place of one not shown yet; a still one shows at once. The first share of a drawing
    // goes into another picture than the last drawing, which may still wait to show.
    if (part < 0) std::erase_if(s.drawnForLater, isTarget);
    const View view = first ? *first : s.ViewOf(camera);
    s.part = part;
    s.parts = parts;
    ++statistics.picturesDrawn;
    const GLuint into = (later ? target.DrawnInto() : target.Uploaded()).frameBuffer;
    target.SetViewOfDrawing(view.viewProjection, !later);
    s.DrawCamera(camera, view, into, camera.PixelRect());
    s.part = -1;
    s.parts = 1;
    if (part >= 0 && part + 1 < parts) {
      s.firstParts.push_back({camera.target, DrawnFrame(), view, part});
      return;
    }
    // Shown from the frame of the camera's next drawing on, not sooner: the rasteriser keeps a picture that it drew in
    // mind for a few passes more, and an interface that read it before then would wait for all the work in flight. At
    // Very Low, where the minimap draws every few frames, that would make those frames about twice as long. A picture
    // drawn in shares shows a frame later still, two frames after its last share, since its interface waited for the
    // whole frame in flight in one of three frames when it showed from the frame after; the next drawing's first
    // share goes meanwhile into a third picture.
    const int next = part > 0 ? 2 : std::max(camera.frameInterval, 1);
    if (!later) return;
    target.SetDrawnAside();
    std::erase_if(s.drawnForLater, isTarget);
    s.drawnForLater.push_back({camera.target, DrawnFrame() + next});
  };
  // A picture that shows the last frame is drawn after the screen's cameras: the game's thread works on it while the
  // rasteriser draws the world, which the frame reads next; it is read itself only in the next frame.
  for (Camera* camera : cameras) {
    if (camera->target && !camera->target->showsLastFrame) drawTarget(*camera);
  }
  for (Camera* camera : cameras) {
    if (camera->target) continue;
    clearScene();
    std::vector<ImageEffect*> effects;
    for (const Ref<ImageEffect>& effect : camera->Object().GetAll<ImageEffect>()) {
      if (effect && effect->Enabled() && !effect->IsIdle()) effects.push_back(effect.Get());
    }
    const Rect full = camera->PixelRect();
    const Rect rect{full.x * scale, full.y * scale, full.width * scale, full.height * scale};
    if (effects.empty()) {
      s.DrawCamera(*camera, s.ViewOf(*camera), scene.Uploaded().frameBuffer, rect);
      continue;
    }
    // Through the camera's passes: each fills the next picture from the last. The last fills the scene's picture
    // itself where the camera covers it whole, which spares a copy of the screen and a wait for it.
    const int w = std::max(1, int(rect.width)), h = std::max(1, int(rect.height));
    const bool whole = rect.x == 0 && rect.y == 0 && w == scene.Width() && h == scene.Height();
    Asset<RenderTexture> source = Graphics::Temporary(w, h);
    s.DrawCamera(*camera, s.ViewOf(*camera), source->Uploaded().frameBuffer, {0, 0, float(w), float(h)});
    for (size_t i = 0; i < effects.size(); ++i) {
      Asset<RenderTexture> destination = whole && i + 1 == effects.size() ? picture : Graphics::Temporary(w, h);
      Guarded(effects[i], "a full-screen pass", [&] { effects[i]->OnRenderImage(source, destination); });
      source = destination;
    }
    if (source != picture) Pipeline::Get().BlitInto(*source, scene, rect);
  }
  clearScene();
  for (Camera* camera : cameras) {
    if (camera->target && camera->target->showsLastFrame) drawTarget(*camera);
  }
  s.scaledPending = !direct;
  s.scaledSmooth = smooth;
  statistics.programsBuilt = s.programsBuilt;
  s.statistics = nullptr;
}

void ScenePass::FinishCameras(RenderTexture& frame) {
  Impl& s = *impl_;
  if (!s.scaledPending) return;
  s.scaledPending = false;
  static const Asset<Material> antialias = MakeAsset<Material>(ShaderEffect::Find("Hidden/Antialias"));
  Pipeline::Get().BlitInto(*s.scaled, frame, {0, 0, float(frame.Width()), float(frame.Height())},
                           s.scaledSmooth ? antialias.get() : nullptr);
}

Bitmap ScenePass::Portrait(int width, int height, const std::function<void(SceneObject&)>& build,
                           const PortraitView& look) {
  Impl& s = *impl_;
  SceneObject& root = SceneObject::Create("Portrait", [&](SceneObject& model) {
    // An inactive root keeps the model from waking and from every camera.
    model.SetActive(false);
    if (build) build(model);
  });
  std::vector<Renderer*> renderers;
  Bounds bounds;
  for (const Ref<Renderer>& renderer : root.GetAllInChildren<Renderer>(Inactive::Include)) {
    renderers.push_back(renderer.Get());
    if (const Bounds* measured = BoundsOf(renderer.Get())) bounds.Include(*measured);
  }
  Bitmap picture(width, height);
  if (!bounds.IsEmpty()) {
    const Quat rotation = Euler(look.pitch, look.yaw, 0);
    const float aspect = float(width) / float(height);
    const float margin = Clamp(look.margin, 0.0f, 0.45f);
    const float halfVertical = look.fieldOfView * 0.5f * kDegToRad;
    const float halfNarrowest = std::min(halfVertical, std::atan(std::tan(halfVertical) * aspect));
    const float radius = Length(bounds.Extents());
    const float distance = radius / std::sin(halfNarrowest * (1 - 2 * margin));
    View view;
    view.eye = bounds.Center() - rotation * kForward * distance;
    view.rotation = rotation;
    view.view = glm::inverse(glm::translate(Mat4(1), view.eye) * glm::mat4_cast(rotation));
    view.farClip = distance + radius * 2;
    view.projection = glm::perspectiveLH_NO(look.fieldOfView * kDegToRad, aspect,
                                            std::max(distance - radius * 1.5f, 0.01f), view.farClip);
    view.viewProjection = view.projection * view.view;
    view.fog = false;
    view.shadows = false;
    // A studio: a warm key light from the front left, a cool fill from above, and the studio's reflections.
    Atmosphere studio;
    studio.ambientSky = Color{0.62f, 0.65f, 0.72f};
    studio.ambientGround = Color{0.30f, 0.29f, 0.29f};
    s.GatherLighting(studio, nullptr);
    const Asset<Texture> panorama = ReflectionProbe::StudioPanorama();
    s.lighting.panorama = panorama.get();
    s.lighting.panoramaIntensity = 1;
    s.lighting.sunDirection = Normalized(rotation * Vec3(-0.6f, 0.8f, -0.7f));
    s.lighting.sunColor = Color{1.0f, 0.96f, 0.9f};
    s.lighting.sunShadows = false;
    RenderTexture target(width, height, "Portrait");
    s.DrawView(view, renderers, look.fieldOfView, aspect, target.Uploaded().frameBuffer,
               {0, 0, float(width), float(height)}, Backdrop::Color, colors::kClear, s.cameraItems);
    picture = target.Pixels();
  }
  root.DestroyNow();
  return picture;
}

Bitmap PaintPortrait(int width, int height, const std::function<void(SceneObject&)>& build, const PortraitView& view) {
  return Pipeline::Get().Scene().Portrait(width, height, build, view);
}

namespace {

bool drawingView = false;
std::vector<std::weak_ptr<const Texture>> queuedPortraits;

Texture& Placeholder() {
  static const Asset<Texture> clear =
      MakeAsset<Texture>(Bitmap(1, 1, colors::kClear), TextureOptions{.name = "Placeholder"});
  return *clear;
}

}  // namespace

bool DrawingView() { return drawingView; }
void SetDrawingView(bool drawing) { drawingView = drawing; }

gl::TextureObject& PortraitTexture::Uploaded() const {
  if (drawingView && (!object_ || !object_->IsCurrent())) {
    queuedPortraits.push_back(std::static_pointer_cast<const Texture>(shared_from_this()));
    return Placeholder().Uploaded();
  }
  return Texture::Uploaded();
}

void PaintQueuedPortraits() {
  auto queued = std::move(queuedPortraits);
  queuedPortraits.clear();
  for (const auto& weak : queued) {
    if (const auto texture = weak.lock()) texture->Uploaded();
  }
}

}  // namespace zt::render
