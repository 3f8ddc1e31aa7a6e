#include "engine/render/internal/build_ahead.h"

#include <SDL.h>
#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/long_step.h"
#include "engine/render/window.h"

namespace zt::render {
namespace {

constexpr int kWidth = 64, kHeight = 36;
/// More helpers than this build little sooner, as the kinds of one program go to one helper, and each holds the
/// memory of a compile while it builds: six made the first frame at Ultra no sooner than four (2.18 against 2.20 s)
/// and raised the process's peak from 301 to 316 MB.
constexpr int kMostHelpers = 4;

int FreeCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int count = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
  return std::max(count - 1, 0);
}

GLint Get(GLenum what) {
  GLint value = 0;
  glGetIntegerv(what, &value);
  return value;
}

BuildAhead::Target TargetOf(GLint frameBuffer) {
  BuildAhead::Target target;
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type != GL_NONE) target.color = 1;
  type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                        &type);
  if (type != GL_NONE) {
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &target.depth);
    target.depthIsTexture = type == GL_TEXTURE;
  }
  type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type != GL_NONE) {
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &target.stencil);
  }
  (void)frameBuffer;
  return target;
}

/// One helper's context and what it draws with: a picture for each kind of target, and buffers shaped as each draw's.
struct Helper {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

/// The pictures a helper draws into, made as the game's own targets are made, so that the code built is the same.
struct HelperTargets {
  std::map<std::tuple<GLint, GLint, GLint, GLint>, GLuint> frameBuffers;
  std::vector<GLuint> textures, renderBuffers;

  GLuint For(const BuildAhead::Target& target) {
    const auto key = std::tuple(target.color, target.depth, target.depthIsTexture, target.stencil);
    if (auto found = frameBuffers.find(key); found != frameBuffers.end()) return found->second;
    GLuint frameBuffer = 0;
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    if (target.color) {
      GLuint texture = 0;
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
      textures.push_back(texture);
    } else {
      const GLenum none = GL_NONE;
      glDrawBuffers(1, &none);
      glReadBuffer(GL_NONE);
    }
    if (target.depth > 0 && target.depthIsTexture) {
      GLuint texture = 0;
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      const bool wide = target.depth > 16;
      glTexImage2D(GL_TEXTURE_2D, 0, wide ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, kWidth, kHeight, 0,
                   GL_DEPTH_COMPONENT, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
      textures.push_back(texture);
    } else if (target.depth > 0) {
      GLuint buffer = 0;
      glGenRenderbuffers(1, &buffer);
      glBindRenderbuffer(GL_RENDERBUFFER, buffer);
      const GLenum format = target.stencil > 0   ? GL_DEPTH24_STENCIL8
                            : target.depth > 16 ? GL_DEPTH_COMPONENT24
                                                : GL_DEPTH_COMPONENT16;
      glRenderbufferStorage(GL_RENDERBUFFER, format, kWidth, kHeight);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, target.stencil > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                GL_RENDERBUFFER, buffer);
      renderBuffers.push_back(buffer);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    frameBuffers[key] = frameBuffer;
    return frameBuffer;
  }

  ~HelperTargets() {
    for (const auto& [key, frameBuffer] : frameBuffers) glDeleteFramebuffers(1, &frameBuffer);
    if (!textures.empty()) glDeleteTextures(GLsizei(textures.size()), textures.data());
    if (!renderBuffers.empty()) glDeleteRenderbuffers(GLsizei(renderBuffers.size()), renderBuffers.data());
  }
};

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

/// Draws one kind: a triangle over the whole picture, read through attributes laid out as the game's draw reads its
/// own, with the same program, pictures and blending.
void DrawKind(const BuildAhead::Kind& kind, HelperTargets& targets, GLuint elements) {
  glBindFramebuffer(GL_FRAMEBUFFER, targets.For(kind.target));
  glViewport(0, 0, kWidth, kHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (kind.target.color ? GL_COLOR_BUFFER_BIT : 0));
  glUseProgram(GLuint(kind.program));
  for (const char* name : {"uModel", "uViewProjection"}) {
    const GLint location = glGetUniformLocation(GLuint(kind.program), name);
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, kIdentity);
  }
  for (int unit = 0; unit < 8; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, GLuint(kind.textures[unit]));
  }
  glActiveTexture(GL_TEXTURE0);
  if (kind.blend) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(kind.sourceRgb, kind.destinationRgb, kind.sourceAlpha, kind.destinationAlpha);
    glBlendEquationSeparate(kind.equationRgb, kind.equationAlpha);
  } else {
    glDisable(GL_BLEND);
  }
  if (kind.depthTest) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthFunc(kind.depthFunction);
  glDepthMask(GLboolean(kind.depthWrite));
  glColorMask(GLboolean(kind.colorMask[0]), GLboolean(kind.colorMask[1]), GLboolean(kind.colorMask[2]),
              GLboolean(kind.colorMask[3]));
  if (kind.stencilTest) {
    glEnable(GL_STENCIL_TEST);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
  for (const auto& [face, side] : {std::pair{GL_FRONT, kind.front}, std::pair{GL_BACK, kind.back}}) {
    glStencilFuncSeparate(face, side.function, side.reference, GLuint(side.valueMask));
    glStencilMaskSeparate(face, GLuint(side.writeMask));
    glStencilOpSeparate(face, side.fail, side.depthFail, side.pass);
  }
  if (kind.polygonOffset) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kind.offsetFactor, kind.offsetUnits);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // Three vertices in each of the draw's buffers: the position of attribute 0 spans the picture, the columns of a
  // model matrix read once an instance make it the identity, and everything else is zero.
  GLint buffers = 0;
  for (const BuildAhead::Attribute& a : kind.attributes) {
    if (a.enabled) buffers = std::max(buffers, a.buffer + 1);
  }
  std::vector<std::vector<unsigned char>> data(size_t(buffers), std::vector<unsigned char>(4096, 0));
  const float corners[3][3] = {{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}};
  for (int index = 0; index < 8; ++index) {
    const BuildAhead::Attribute& a = kind.attributes[index];
    if (!a.enabled || a.type != GL_FLOAT || a.offset < 0 || a.offset > 1024) continue;
    const int stride = a.stride > 0 ? a.stride : a.size * 4;
    for (int vertex = 0; vertex < 3 && stride <= 1024; ++vertex) {
      float values[4] = {0, 0, 0, 1};
      if (index == 0) std::memcpy(values, corners[vertex], sizeof corners[vertex]);
      if (index >= 4 && a.divisor > 0) std::memcpy(values, kIdentity + (index - 4) * 4, sizeof(float) * 4);
      std::memcpy(data[size_t(a.buffer)].data() + a.offset + size_t(vertex) * size_t(stride), values,
                  sizeof(float) * size_t(std::min(a.size, 4)));
    }
  }
  GLuint vertexArray = 0;
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  std::vector<GLuint> names(static_cast<size_t>(buffers));
  if (buffers > 0) glGenBuffers(buffers, names.data());
  for (GLint b = 0; b < buffers; ++b) {
    glBindBuffer(GL_ARRAY_BUFFER, names[size_t(b)]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data[size_t(b)].size()), data[size_t(b)].data(), GL_STATIC_DRAW);
  }
  for (GLuint index = 0; index < 8; ++index) {
    const BuildAhead::Attribute& a = kind.attributes[index];
    if (!a.enabled) continue;
    glBindBuffer(GL_ARRAY_BUFFER, names[size_t(a.buffer)]);
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, a.size, GLenum(a.type), GLboolean(a.normalized), a.stride,
                          reinterpret_cast<void*>(size_t(a.offset)));
    glVertexAttribDivisor(index, GLuint(a.divisor));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
  if (kind.instanced) {
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
  } else {
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glDeleteVertexArrays(1, &vertexArray);
  if (buffers > 0) glDeleteBuffers(buffers, names.data());
}

}  // namespace

bool BuildAhead::Possible() {
  if (!Window::Current() || FreeCores() < 2) return false;
  // Without a shader cache what the helpers build would stay in their own contexts.
  const char* disabled = std::getenv("MESA_SHADER_CACHE_DISABLE");
  return !(disabled && (std::strcmp(disabled, "1") == 0 || std::strcmp(disabled, "true") == 0));
}

void BuildAhead::Record(bool instanced) {
  Kind kind;
  std::memset(static_cast<void*>(&kind), 0, sizeof kind);  // compared byte by byte, padding and all
  kind.program = Get(GL_CURRENT_PROGRAM);
  if (kind.program == 0) return;
  const GLint frameBuffer = Get(GL_DRAW_FRAMEBUFFER_BINDING);
  if (frameBuffer == 0) return;  // the window's own picture, which the helpers cannot match
  auto target = std::find_if(targets_.begin(), targets_.end(), [&](const auto& t) { return t.first == frameBuffer; });
  if (target == targets_.end()) {
    targets_.emplace_back(frameBuffer, TargetOf(frameBuffer));
    target = targets_.end() - 1;
  }
  kind.target = target->second;
  const GLint unit = Get(GL_ACTIVE_TEXTURE);
  for (int i = 0; i < 8; ++i) {
    glActiveTexture(GL_TEXTURE0 + i);
    kind.textures[i] = Get(GL_TEXTURE_BINDING_2D);
  }
  glActiveTexture(GLenum(unit));
  kind.blend = glIsEnabled(GL_BLEND);
  kind.sourceRgb = Get(GL_BLEND_SRC_RGB);
  kind.destinationRgb = Get(GL_BLEND_DST_RGB);
  kind.sourceAlpha = Get(GL_BLEND_SRC_ALPHA);
  kind.destinationAlpha = Get(GL_BLEND_DST_ALPHA);
  kind.equationRgb = Get(GL_BLEND_EQUATION_RGB);
  kind.equationAlpha = Get(GL_BLEND_EQUATION_ALPHA);
  kind.depthTest = glIsEnabled(GL_DEPTH_TEST);
  kind.depthFunction = Get(GL_DEPTH_FUNC);
  kind.depthWrite = Get(GL_DEPTH_WRITEMASK);
  GLboolean mask[4] = {};
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  for (int i = 0; i < 4; ++i) kind.colorMask[i] = mask[i];
  kind.stencilTest = glIsEnabled(GL_STENCIL_TEST);
  const auto side = [](GLenum function, GLenum reference, GLenum valueMask, GLenum writeMask, GLenum fail,
                       GLenum depthFail, GLenum pass) {
    return StencilSide{Get(function), Get(reference), Get(valueMask), Get(writeMask), Get(fail), Get(depthFail),
                       Get(pass)};
  };
  kind.front = side(GL_STENCIL_FUNC, GL_STENCIL_REF, GL_STENCIL_VALUE_MASK, GL_STENCIL_WRITEMASK, GL_STENCIL_FAIL,
                    GL_STENCIL_PASS_DEPTH_FAIL, GL_STENCIL_PASS_DEPTH_PASS);
  kind.back = side(GL_STENCIL_BACK_FUNC, GL_STENCIL_BACK_REF, GL_STENCIL_BACK_VALUE_MASK, GL_STENCIL_BACK_WRITEMASK,
                   GL_STENCIL_BACK_FAIL, GL_STENCIL_BACK_PASS_DEPTH_FAIL, GL_STENCIL_BACK_PASS_DEPTH_PASS);
  kind.polygonOffset = glIsEnabled(GL_POLYGON_OFFSET_FILL);
  if (kind.polygonOffset) {
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &kind.offsetFactor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &kind.offsetUnits);
  }
  GLint buffers[8] = {};
  int distinct = 0;
  for (GLuint index = 0; index < 8; ++index) {
    Attribute& a = kind.attributes[index];
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
    if (!a.enabled) continue;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &a.normalized);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &a.divisor);
    void* pointer = nullptr;
    glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    a.offset = GLint64(reinterpret_cast<intptr_t>(pointer));
    GLint buffer = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    int slot = 0;
    while (slot < distinct && buffers[slot] != buffer) ++slot;
    if (slot == distinct) buffers[distinct++] = buffer;
    a.buffer = slot;
  }
  kind.instanced = instanced;
  const bool known = std::any_of(kinds_.begin(), kinds_.end(),
                                 [&](const Kind& k) { return std::memcmp(&k, &kind, sizeof kind) == 0; });
  if (!known) kinds_.push_back(kind);
}

void BuildAhead::Start() {
  if (kinds_.empty() || !threads_.empty()) return;
  Window* window = Window::Current();
  if (!window) return;
  // The kinds of one program go to one helper, in turn: a program's code is kept with it, shared by the contexts. The
  // programs are handed out in the order the frame first draws with them, so that its own draws can follow the
  // helpers closely.
  {
    std::map<GLint, size_t> byProgram;
    for (const Kind& kind : kinds_) {
      auto [at, added] = byProgram.try_emplace(kind.program, groups_.size());
      if (added) groups_.emplace_back();
      groups_[at->second].push_back(&kind);
    }
    for (const auto& [program, group] : byProgram) groupOf_.emplace_back(program, group);
  }
  const int count = std::min({FreeCores(), kMostHelpers, int(groups_.size())});
  if (count <= 0) return;

  SDL_Window* own = window->Handle();
  SDL_GLContext ownContext = SDL_GL_GetCurrentContext();
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  for (int i = 0; i < count; ++i) {
    Helper helper;
    helper.window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (helper.window) helper.context = SDL_GL_CreateContext(helper.window);
    SDL_GL_MakeCurrent(own, ownContext);
    if (!helper.context) {
      if (helper.window) SDL_DestroyWindow(helper.window);
      Log::Warning("the rasteriser's programs are built on one thread: no shared context ({})", SDL_GetError());
      break;
    }
    // Each context's calls go out on its own thread; the helper makes it current there.
    SDL_GL_MakeCurrent(helper.window, nullptr);
    SDL_GL_MakeCurrent(own, ownContext);
    helpers_.push_back({helper.window, helper.context});
  }
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  if (helpers_.empty()) return;
  // The window's context must have handed every program and picture over before another context reads them.
  glFinish();

  done_ = std::make_unique<std::atomic<bool>[]>(groups_.size());
  for (size_t group = 0; group < groups_.size(); ++group) done_[group] = false;
  for (const auto& [helperWindow, helperContext] : helpers_) {
    SDL_Window* const helperWindowHandle = static_cast<SDL_Window*>(helperWindow);
    const SDL_GLContext context = helperContext;
    threads_.emplace_back([this, helperWindowHandle, context] {
      if (SDL_GL_MakeCurrent(helperWindowHandle, context) == 0) {
        GLuint elements = 0;
        glGenBuffers(1, &elements);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
        const GLuint triangle[3] = {0, 1, 2};
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
        {
          HelperTargets targets;
          for (size_t group = next_++; group < groups_.size(); group = next_++) {
            for (const Kind* kind : groups_[group]) DrawKind(*kind, targets, elements);
            // Built once drawn: the program is the game's again.
            glFinish();
            done_[group] = true;
            // What the compile freed stays in this thread's own heap unless given back, and the game's thread
            // draws with the same programs meanwhile: together they would set the process's peak.
            malloc_trim(0);
          }
          glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        glDeleteBuffers(1, &elements);
        glFinish();
        SDL_GL_MakeCurrent(helperWindowHandle, nullptr);
      }
      ++finished_;
    });
  }
}

void BuildAhead::Await(GLint program) {
  if (threads_.empty() || program == 0) return;
  const auto found = std::lower_bound(groupOf_.begin(), groupOf_.end(), std::pair(program, size_t(0)),
                                      [](const auto& a, const auto& b) { return a.first < b.first; });
  if (found == groupOf_.end() || found->first != program) return;
  // A helper that could not make its context current leaves its share to the others; should none of them run, the
  // game's thread must not wait for programs that nobody builds.
  while (!done_[found->second] && finished_ < int(threads_.size())) {
    LongStep::Tick();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

void BuildAhead::Finish() {
  if (threads_.empty()) return;
  while (finished_ < int(threads_.size())) {
    LongStep::Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  SDL_Window* own = Window::Current() ? Window::Current()->Handle() : nullptr;
  SDL_GLContext ownContext = SDL_GL_GetCurrentContext();
  for (const auto& [helperWindow, helperContext] : helpers_) {
    SDL_GL_DeleteContext(helperContext);
    SDL_DestroyWindow(static_cast<SDL_Window*>(helperWindow));
  }
  helpers_.clear();
  if (own) SDL_GL_MakeCurrent(own, ownContext);
}

BuildAhead::~BuildAhead() { Finish(); }

}  // namespace zt::render
