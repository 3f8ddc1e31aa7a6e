/*
 * Keeps what the renderer holds on the card: programs, textures, render targets, mesh buffers and
 * the fence that paces frames. Handles note the context generation they were made in, so
 * `Uploaded` and `Buffers` can rebuild what a lost context took and the destructors leave stale
 * names alone. Textures and meshes are sent when a draw first asks for them and again after a
 * change. A large unedited mesh then drops its copy in memory; `SetContext(false)` fetches such
 * copies back and must therefore run while the old context still works.
 */
#include "engine/render/internal/gl.h"

#include <cstring>
#include <unordered_set>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/long_step.h"
#include "engine/render/mesh.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"

namespace zt::gl {
namespace {

// Starts at 1, so a handle whose generation is still the default 0 never counts as current.
uint32_t generation = 1;
bool hasContext = false;

/// Meshes whose only copy lies on the card; each reads it back before the context ends.
std::unordered_set<const Mesh*>& OnTheCardOnly() {
  static std::unordered_set<const Mesh*> meshes;
  return meshes;
}

// Returns 0, which is never a shader's name, when the source does not compile. The failed shader
// is already deleted then, so the caller cleans up only the other one.
GLuint Compile(GLenum kind, const std::string& source, const std::string& name) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  // What a scene's first frame builds (shaders, pictures, meshes) gives way to a long step's services as it goes.
  LongStep::Tick();
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[4096];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("the shader '{}' does not compile: {}", name, log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

uint32_t ContextGeneration() { return generation; }
bool HasContext() { return hasContext; }

// The generation rises only after the read-back: raised first, `IsCurrent` would fail for every
// mesh in the set and their data would be given up as lost.
void SetContext(bool present) {
  if (!present) {
    // A copy is walked because `ReadBackFromCard` erases the mesh from the set, which would
    // invalidate the iterator of a loop over the set itself.
    const std::vector<const Mesh*> meshes(OnTheCardOnly().begin(), OnTheCardOnly().end());
    for (const Mesh* mesh : meshes) mesh->ReadBackFromCard();
  }
  hasContext = present;
  ++generation;
}

// In here `generation` is the member, hence the call for the current one. Names from an earlier
// context are dropped without a GL call, since a new context may have given the same numbers to
// other objects.
TextureObject::~TextureObject() {
  if (!hasContext || generation != ContextGeneration()) return;
  if (frameBuffer) glDeleteFramebuffers(1, &frameBuffer);
  if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
  if (id) glDeleteTextures(1, &id);
}

MeshBuffers::~MeshBuffers() {
  if (!hasContext || generation != ContextGeneration()) return;
  if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
  if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
  if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
}

FramePacer::~FramePacer() {
  if (previous_ && hasContext && generation_ == ContextGeneration()) glDeleteSync(previous_);
}

// Frame 1 finds no fence and goes on at once, frame 2 waits for the fence of frame 1, frame 3 for
// that of frame 2. A fence from an earlier context is neither waited for nor deleted, only
// replaced.
void FramePacer::EndFrame() {
  if (!hasContext) return;
  if (previous_ && generation_ == ContextGeneration()) {
    constexpr GLuint64 kSecond = 1'000'000'000;
    // Waits in slices of one second and repeats only on a timeout; a failed wait returns another
    // value and ends the loop.
    while (glClientWaitSync(previous_, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond) == GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(previous_);
  }
  previous_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  generation_ = ContextGeneration();
  glFlush();
}

Program::Program(const std::string& vertexSource, const std::string& fragmentSource, std::string name)
    : generation(ContextGeneration()), name(std::move(name)) {
  if (!hasContext) return;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, this->name);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, this->name);
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return;
  }
  id = glCreateProgram();
  glAttachShader(id, vertex);
  glAttachShader(id, fragment);
  // Attribute locations take effect only at linking, so they are bound before it. The vertex
  // layouts in `Mesh::Buffers` and in the pipeline's `State` use the same numbers and must change
  // together with these.
  glBindAttribLocation(id, 0, "aPosition");
  glBindAttribLocation(id, 1, "aNormal");
  glBindAttribLocation(id, 2, "aUv");
  glBindAttribLocation(id, 3, "aColor");
  for (GLuint column = 0; column < 4; ++column) {
    glBindAttribLocation(id, 4 + column, ("aModel" + std::to_string(column)).c_str());
  }
  glLinkProgram(id);
  LongStep::Tick();
  // Detached, the compiled shaders go at once instead of living on beside the linked program.
  glDetachShader(id, vertex);
  glDetachShader(id, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096];
    glGetProgramInfoLog(id, sizeof log, nullptr, log);
    Log::Error("the shader '{}' does not link: {}", this->name, log);
    glDeleteProgram(id);
    id = 0;
    return;
  }
  GLint count = 0;
  glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char uniform[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id, i, sizeof uniform, nullptr, &size, &type, uniform);
    std::string key = uniform;
    // GL reports an array by its first element: `weights[0]` is kept under `weights`, while its
    // location is asked for with the full name.
    if (auto bracket = key.find('['); bracket != std::string::npos) key.resize(bracket);
    uniforms.push_back({key, type, glGetUniformLocation(id, uniform)});
  }
}

Program::~Program() {
  if (id && hasContext && generation == ContextGeneration()) glDeleteProgram(id);
}

// Locations stay fixed once a program is linked, so GL is asked once for each name. A miss is kept
// as -1, which the `glUniform` calls ignore, so callers need not check.
GLint Program::Uniform(const char* uniform) {
  auto found = locations_.find(uniform);
  if (found != locations_.end()) return found->second;
  const GLint location = id ? glGetUniformLocation(id, uniform) : -1;
  locations_.emplace(uniform, location);
  return location;
}

}  // namespace zt::gl

namespace zt {
namespace {

// Works on the texture bound to the active unit, which must be `object`. It remembers the settings
// last applied, including the filter as lowered by the quality preset, so a repeated call returns
// before touching GL.
void ApplySampling(gl::TextureObject& object, const TextureOptions& options, bool mipmaps) {
  const int filter = options.filter == TextureFilter::Mipmapped && !Quality::Preset().smoothTextures
                         ? static_cast<int>(TextureFilter::Linear)
                         : static_cast<int>(options.filter);
  const int wrap = static_cast<int>(options.wrap);
  if (object.filter == filter && object.wrap == wrap) return;
  object.filter = filter;
  object.wrap = wrap;
  const GLint mode = options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
  const bool nearest = options.filter == TextureFilter::Nearest;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  GLint minify = nearest ? GL_NEAREST : GL_LINEAR;
  // The smooth preset blends between two mipmap levels; without it the nearest level is taken and
  // filtered only within itself.
  if (mipmaps && options.filter == TextureFilter::Mipmapped) {
    minify = filter == static_cast<int>(TextureFilter::Mipmapped) ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
}

/// A one-channel texture reads as white with its value as alpha; a full-colour one as it stands.
void ReadAsCoverage(gl::TextureObject& object, bool coverage) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, coverage ? GL_ONE : GL_RED);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, coverage ? GL_ONE : GL_GREEN);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, coverage ? GL_ONE : GL_BLUE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, coverage ? GL_RED : GL_ALPHA);
  object.coverage = coverage;
}

}  // namespace

// The rows from `changedFrom_` up to but not including `changedTo_` wait to be sent; equal values
// mean that the card is up to date. The texture is left bound to the active unit, which the
// drawing code relies on.
gl::TextureObject& Texture::Uploaded() const {
  if (!object_ || !object_->IsCurrent()) {
    object_ = std::make_unique<gl::TextureObject>();
    changedFrom_ = 0;
    changedTo_ = height_;
  }
  // Storage is made anew when the size or the kind of pixel differs. Of 64 rows, a change of 10 to
  // 20 updates ten in place, while 0 to 64 sends the whole picture.
  const bool whole = object_->width != width_ || object_->height != height_ ||
                     object_->coverage != static_cast<bool>(coverage_) || (changedFrom_ == 0 && changedTo_ == height_);
  if (changedFrom_ < changedTo_ && bitmap_.pixels.empty() && generate_ && !coverage_) {
    // Making the picture may draw, so it comes before this texture is bound.
    GLint unit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    Pixels();
    glActiveTexture(unit);
  }
  gl::TextureObject& object = *object_;
  const bool mipmaps = options_.filter == TextureFilter::Mipmapped;
  if (object.id == 0) {
    glGenTextures(1, &object.id);
    object.generation = gl::ContextGeneration();
  }
  glBindTexture(GL_TEXTURE_2D, object.id);
  if (changedFrom_ < changedTo_ && coverage_) {
    // Straight from the source, and only the changed rows unless the card has none yet.
    const uint8_t* bytes = coverage_->data();
    // Rows of one byte a pixel need not be a multiple of four long: at an alignment of 4, a row 5
    // wide would be read as 8 bytes and the picture would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (whole) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, bytes);
      ReadAsCoverage(object, true);
      object.width = width_;
      object.height = height_;
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changedFrom_, width_, changedTo_ - changedFrom_, GL_RED, GL_UNSIGNED_BYTE,
                      bytes + size_t(changedFrom_) * width_);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    changedFrom_ = changedTo_ = 0;
  } else if (changedFrom_ < changedTo_) {
    const Bitmap& pixels = Pixels();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (whole) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   pixels.pixels.empty() ? nullptr : pixels.pixels.data());
      // A new texture already reads its channels as they stand, so the swizzle is undone only
      // where the object held coverage before.
      if (object.coverage) ReadAsCoverage(object, false);
      object.width = width_;
      object.height = height_;
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changedFrom_, width_, changedTo_ - changedFrom_, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels.pixels.data() + size_t(changedFrom_) * width_);
    }
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    changedFrom_ = changedTo_ = 0;
    // A generated picture can be made again, so only the card keeps it.
    if (generate_) bitmap_ = {};
    LongStep::Tick();
  }
  // Runs without an upload too, so that changed options or quality reach a texture whose pixels
  // stayed the same.
  ApplySampling(object, options_, mipmaps);
  return object;
}

namespace {

/// A picture to draw into, with a depth buffer if asked, cleared to black.
std::unique_ptr<gl::TextureObject> MakeTarget(int width, int height, bool depth) {
  auto made = std::make_unique<gl::TextureObject>();
  gl::TextureObject& object = *made;
  object.generation = gl::ContextGeneration();
  object.width = width;
  object.height = height;
  glGenTextures(1, &object.id);
  glBindTexture(GL_TEXTURE_2D, object.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  object.wrap = static_cast<int>(TextureWrap::Clamp);
  object.filter = static_cast<int>(TextureFilter::Linear);
  if (depth) {
    glGenRenderbuffers(1, &object.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, object.depthBuffer);
    // The stencil marks where lamps may light (see the scene's lamp passes).
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  }
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &object.frameBuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, object.frameBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, object.id, 0);
  if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, object.depthBuffer);
  // `glClear` obeys the scissor test, so a clip left on by the caller would leave part of the new
  // picture undefined.
  const GLboolean clipped = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(depth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
  if (clipped) glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
  return made;
}

bool Fits(const std::unique_ptr<gl::TextureObject>& object, int width, int height, bool depth) {
  return object && object->IsCurrent() && object->width == width && object->height == height &&
         (object->depthBuffer != 0) == depth;
}

}  // namespace

RenderTexture::~RenderTexture() = default;

gl::TextureObject& RenderTexture::Uploaded() const {
  if (!Fits(object_, width_, height_, depth)) object_ = MakeTarget(width_, height_, depth);
  // Like any texture, it is left bound to the active unit.
  glBindTexture(GL_TEXTURE_2D, object_->id);
  return *object_;
}

// Three pictures change roles by swapping: `object_` is shown, `drawn_` is drawn into, `aside_`
// waits. The order is `DrawnInto`, `SetDrawnAside`, `ShowDrawn`. Frame 1 draws straight into A;
// frame 2 draws into a new B, which `ShowDrawn` swaps with A; frame 3 finds A in `aside_` and
// draws into it, so two pictures serve in turn.
gl::TextureObject& RenderTexture::DrawnInto() {
  // Until there is a picture to show (the first frame, a new context, a new size), the drawing goes straight into the
  // shown one: otherwise that frame would show black where the picture belongs.
  drawing_ = showsLastFrame && Fits(object_, width_, height_, depth);
  if (!drawing_) return Uploaded();
  if (!Fits(drawn_, width_, height_, depth)) {
    // The picture shown before the last `ShowDrawn` is free again; a third is made only while a drawing waits aside.
    if (!asidePending_ && Fits(aside_, width_, height_, depth)) {
      std::swap(drawn_, aside_);
    } else {
      drawn_ = MakeTarget(width_, height_, depth);
    }
  }
  return *drawn_;
}

void RenderTexture::SetDrawnAside() {
  if (!drawing_) return;  // drawn straight into the shown picture
  drawing_ = false;
  std::swap(drawn_, aside_);
  std::swap(drawnView_, asideView_);
  asidePending_ = true;
}

void RenderTexture::ShowDrawn() {
  if (!showsLastFrame || !asidePending_) return;
  asidePending_ = false;
  // A picture that no longer fits, after a resize or a new context, is passed over, and the shown
  // one stays. The flag is already cleared, so it is not tried again.
  if (!Fits(aside_, width_, height_, depth)) return;
  std::swap(object_, aside_);
  std::swap(shownView_, asideView_);
}

// Files the matrix with the picture the drawing lands in, so that it follows that picture through
// the swaps. Call it before `SetDrawnAside`, which clears `drawing_`; `straight` picks the shown
// picture regardless.
void RenderTexture::SetViewOfDrawing(const Mat4& viewProjection, bool straight) {
  (straight || !drawing_ ? shownView_ : drawnView_) = viewProjection;
}

// Reads the shown picture, not one in progress or waiting; without a current one the result is
// black. Each call refills `bitmap_`, so a reference from an earlier call sees the new contents.
const Bitmap& RenderTexture::Pixels() const {
  bitmap_ = Bitmap(width_, height_, colors::kBlack);
  if (!gl::HasContext() || !object_ || !object_->IsCurrent()) return bitmap_;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, object_->frameBuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bitmap_.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
  return bitmap_;
}

// Names and layout are made once for a context, contents whenever `revision_` differs. New buffers
// start at revision ~0u, so even a mesh at revision 0 is filled on first use.
gl::MeshBuffers& Mesh::Buffers() const {
  if (!buffers_ || !buffers_->IsCurrent()) {
    buffers_ = std::make_unique<gl::MeshBuffers>();
    gl::MeshBuffers& b = *buffers_;
    b.generation = gl::ContextGeneration();
    glGenVertexArrays(1, &b.vertexArray);
    glGenBuffers(1, &b.vertexBuffer);
    glGenBuffers(1, &b.indexBuffer);
    glBindVertexArray(b.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
  }
  gl::MeshBuffers& b = *buffers_;
  if (b.revision != revision_) {
    const MeshData& data = Data();
    std::vector<uint32_t> indices;
    b.submeshes.clear();
    const auto count = static_cast<uint32_t>(data.vertices.size());
    // The lists share one index buffer, each noted as a range: 6 and 7 indices give {0, 6} and {6,
    // 6}, the spare index being dropped. A refused list keeps an empty range, so that later
    // submeshes keep their numbers.
    for (const auto& list : data.submeshes) {
      // An index past the vertices would make the card read beyond the buffer: such a list draws nothing.
      const bool sound = std::all_of(list.begin(), list.end(), [count](uint32_t index) { return index < count; });
      if (!sound) Log::Error("the mesh '{}' has indices beyond its {} vertices", name, count);
      const auto usable = sound ? static_cast<uint32_t>(list.size() / 3 * 3) : 0u;
      b.submeshes.push_back({static_cast<uint32_t>(indices.size()), usable});
      indices.insert(indices.end(), list.begin(), list.begin() + usable);
    }
    // The index buffer binding is part of the bound vertex array; with none bound, the binding
    // below cannot replace another mesh's.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    const size_t vertexBytes = data.vertices.size() * sizeof(Vertex);
    // At revision 0 the storage is exactly as large as the data, and `ReadBackFromCard` counts the
    // vertices by it. An edited mesh reuses its storage while it fits: 80 vertices after 100 leave
    // the capacity at 100.
    if (vertexBytes > b.vertexCapacity || revision_ == 0) {
      glBufferData(GL_ARRAY_BUFFER, vertexBytes, data.vertices.data(),
                   revision_ == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
      b.vertexCapacity = vertexBytes;
    } else {
      glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, data.vertices.data());
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    const size_t indexBytes = indices.size() * sizeof(uint32_t);
    if (indexBytes > b.indexCapacity || revision_ == 0) {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indices.data(),
                   revision_ == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
      b.indexCapacity = indexBytes;
    } else {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices.data());
    }
    b.revision = revision_;
    LongStep::Tick();
    // Comes after both uploads, since it may empty `data_`.
    LetGoAfterUpload();
  }
  return b;
}

// Not built and without a recipe is how `LetGoAfterUpload` leaves a mesh that lives on the card
// only. Were it to stay in the set, `SetContext` would call a destroyed mesh.
Mesh::~Mesh() {
  if (!built_ && !recipe_) gl::OnTheCardOnly().erase(this);
}

void Mesh::LetGoAfterUpload() const {
  // A lazy mesh keeps no copy in memory: reading it builds it anew.
  if (recipe_) {
    data_ = {};
    built_ = false;
    return;
  }
  // A small mesh keeps its copy: reading it back would cost more than it frees. One that was edited is likely to be
  // edited again.
  constexpr size_t kLetGoFromVertices = 256;
  // A mesh of 255 vertices keeps its data, one of 256 may let it go.
  if (keepsData_ || revision_ != 0 || data_.vertices.size() < kLetGoFromVertices) return;
  LocalBounds();  // culling reads them every frame
  data_ = {};
  built_ = false;
  gl::OnTheCardOnly().insert(this);
}

// Marks the mesh as built whatever the outcome. If its buffers went with an earlier context, it
// ends up with no vertices and one empty submesh.
void Mesh::ReadBackFromCard() const {
  gl::OnTheCardOnly().erase(this);
  data_ = {};
  built_ = true;
  if (!buffers_ || !buffers_->IsCurrent()) {
    Log::Error("the mesh '{}' lost its data with the context", name);
    data_.submeshes.emplace_back();
    return;
  }
  const gl::MeshBuffers& b = *buffers_;
  const auto read = [](GLenum target, GLuint buffer, size_t bytes, void* into) {
    // GL refuses to map an empty range.
    if (bytes == 0) return;
    glBindBuffer(target, buffer);
    const void* mapped = glMapBufferRange(target, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
    if (mapped) std::memcpy(into, mapped, bytes);
    glUnmapBuffer(target);
  };
  glBindVertexArray(0);
  data_.vertices.resize(b.vertexCapacity / sizeof(Vertex));
  read(GL_ARRAY_BUFFER, b.vertexBuffer, data_.vertices.size() * sizeof(Vertex), data_.vertices.data());
  // The last range ends where the contents end: {0, 6} and {6, 3} make 9 indices.
  std::vector<uint32_t> indices(b.submeshes.empty() ? 0 : b.submeshes.back().first + b.submeshes.back().count);
  read(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer, indices.size() * sizeof(uint32_t), indices.data());
  for (const gl::MeshBuffers::Range& range : b.submeshes) {
    data_.submeshes.emplace_back(indices.begin() + range.first, indices.begin() + range.first + range.count);
  }
  if (data_.submeshes.empty()) data_.submeshes.emplace_back();
}

}  // namespace zt

namespace zt::gl {

GLuint ShadowDepth(GLuint frameBuffer, int size) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Sixteen bits keep a few millimetres over the sun's whole depth range, at half the memory of 24 and half the
  // rasteriser's traffic while it fills the map.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A read passes in a depth and gets 1 where that is at most the stored one, 0 where it lies
  // behind. With linear filtering the card can blend the results of neighbouring texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum none = GL_NONE;
  // Only depth is attached, so colour output is switched off; the setting stays with this frame
  // buffer.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  return texture;
}

}  // namespace zt::gl
