#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"

namespace zt {

namespace gl {
class Program;
}

/// A fragment program for full-screen passes and for batches of the `DrawList`, used through a `Material`.
///
/// Each pass is GLSL ES 3.00 with a `main` that writes `fragColor`. Already declared are `vec2 uv`, `vec4 color` (of
/// the vertex), `sampler2D _MainTex`, `vec2 _TexelSize` (of that texture) and `float _Time` (real seconds). Any further
/// `float`, `vec4` or `sampler2D` uniform is filled from the material's property of the same name.
class ShaderEffect {
 public:
  struct Pass {
    std::string source;
    bool additive = false;  ///< `Graphics::Blit` adds to the destination instead of replacing it.
  };

  ShaderEffect(std::string name, std::vector<Pass> passes);
  ShaderEffect(const ShaderEffect&) = delete;
  ~ShaderEffect();

  /// One of the engine's effects; empty for an unknown name.
  ///  - "Blur": pass 0 across, pass 1 down; "_Size" is the reach in pixels of a 720-line picture.
  ///  - "Bloom": 0 threshold ("_Filter"), 1 down, 2 up, 3 add to "_SourceTex" by "_Intensity", 4 the glow alone.
  ///  - "Quillon/LUTColorGrading": "_LUT" (see `MakeGradingTable`) and "_Contribution".
  ///  - "Hidden/ScreenRainDrop": 0 makes drops, 1 refracts "_SrcTex" through them; "_Params" is (fade, intensity).
  ///  - "Hidden/ScreenRainBlur": 0 shrinks, 1 blurs down, 2 across, by "_DownSampleValue".
  ///  - "Unlit/Window2": rain on glass, with "_Size" cells at time "_T".
  ///  - "Hidden/Antialias": smooths stepped edges.
  ///  - "UI/Shine": a leaning band of light over an interface picture, "_Width" wide, at "_TimeController" 0..1.
  static Asset<ShaderEffect> Find(std::string_view name);

  const std::string& Name() const { return name_; }
  const Pass& PassAt(int index) const { return passes_.at(index); }
  /// For the drawing code.
  gl::Program& Compiled(int pass) const;

 private:
  std::string name_;
  std::vector<Pass> passes_;
  mutable std::vector<std::unique_ptr<gl::Program>> programs_;
};

}  // namespace zt
