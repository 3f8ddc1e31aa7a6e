/*
 * Looks up built-in effects by name, keeps one shared instance of each, and compiles a pass only
 * when it is first asked for.
 */
#include "engine/render/shader_effect.h"

#include <map>

#include "engine/base/ref.h"
#include "engine/render/internal/effect_sources.h"
#include "engine/render/internal/gl.h"
#include "engine/render/internal/pipeline.h"

namespace zt {

// `programs_` is sized from the member `passes_`, which must therefore stay declared before it.
ShaderEffect::ShaderEffect(std::string name, std::vector<Pass> passes)
    : name_(std::move(name)), passes_(std::move(passes)), programs_(passes_.size()) {}

// Defined here because the header only declares `gl::Program`, which must be complete to be
// deleted.
ShaderEffect::~ShaderEffect() = default;

Asset<ShaderEffect> ShaderEffect::Find(std::string_view name) {
  static std::map<std::string, Asset<ShaderEffect>, std::less<>> effects;
  if (auto found = effects.find(name); found != effects.end()) return found->second;
  std::vector<Pass> passes = render::BuiltInEffect(name);
  if (passes.empty()) return {};
  auto effect = MakeAsset<ShaderEffect>(std::string(name), std::move(passes));
  effects.emplace(std::string(name), effect);
  return effect;
}

gl::Program& ShaderEffect::Compiled(int pass) const {
  const Pass& source = passes_.at(pass);
  auto& program = programs_.at(pass);
  // A program belongs to the context that it was made in, so a new context generation forces a
  // rebuild.
  if (!program || program->generation != gl::ContextGeneration()) {
    program =
        std::make_unique<gl::Program>(render::kFlatVertexSource, std::string(render::kEffectHeader) + source.source,
                                      name_ + " pass " + std::to_string(pass));
  }
  return *program;
}

}  // namespace zt
