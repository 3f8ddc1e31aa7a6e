#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {

class Painter;
namespace gl {
class TextureObject;
}

/// Pixels in memory: `Color::Packed()` values with straight alpha, the bottom row first.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Bitmap() = default;
  Bitmap(int width, int height, Color fill = colors::kClear);

  /// Reading clamps to the edges; writing beyond them does nothing.
  Color Get(int x, int y) const;
  void Set(int x, int y, Color color);
  /// False when the file could not be written.
  bool SavePng(const std::string& path) const;
};

enum class TextureWrap { Clamp, Repeat };
enum class TextureFilter {
  Nearest,
  Linear,
  Mipmapped,  ///< For whatever is seen much smaller than it is.
};

struct TextureOptions {
  std::string name{};
  TextureWrap wrap = TextureWrap::Clamp;
  TextureFilter filter = TextureFilter::Mipmapped;
};

/// A picture. A generated one costs nothing until it is first drawn or read.
class Texture {
 public:
  explicit Texture(Bitmap bitmap, TextureOptions options = {.filter = TextureFilter::Linear});
  /// `generate` returns a bitmap of this size, and may be called more than once.
  Texture(int width, int height, std::function<Bitmap()> generate, TextureOptions options = {});
  Texture(const Texture&) = delete;
  virtual ~Texture();

  /// Painted on first use, so capture by value.
  static Asset<Texture> Painted(int width, int height, std::function<void(Painter&)> paint,
                                TextureOptions options = {});
  /// Computed on first use from the 0..1 coordinates of each pixel's centre.
  static Asset<Texture> Computed(int width, int height, std::function<Color(Vec2 uv)> shade,
                                 TextureOptions options = {});
  /// White, with one byte of alpha a pixel read from `coverage` (`width` bytes a row, the bottom row first), which
  /// `Refill` says has changed. The card keeps one byte a pixel too, and nothing keeps a full-colour copy.
  static Asset<Texture> Coverage(int width, int height, std::shared_ptr<const std::vector<uint8_t>> coverage,
                                 TextureOptions options = {});
  static Asset<Texture> White();
  /// A white disc that fades towards its edge: smoke, glows and blob shadows.
  static Asset<Texture> SoftDot();

  int Width() const { return width_; }
  int Height() const { return height_; }
  Vec2 Size() const { return {width_, height_}; }
  const std::string& Name() const { return options_.name; }
  void SetName(std::string name) { options_.name = std::move(name); }
  const TextureOptions& Options() const { return options_; }

  virtual const Bitmap& Pixels() const;
  /// For textures that change: call it anew for every change, and do not keep the reference.
  Bitmap& Edit();
  /// The same, for a change that stays within these rows.
  Bitmap& EditRows(int firstRow, int rowCount);
  /// For a `Coverage` texture: these rows of its source have changed and go to the card at the next use.
  void Refill(int firstRow, int rowCount);

  /// For the drawing code.
  virtual gl::TextureObject& Uploaded() const;

 protected:
  int width_ = 0;
  int height_ = 0;
  TextureOptions options_;
  mutable Bitmap bitmap_;
  mutable std::unique_ptr<gl::TextureObject> object_;

 private:
  void MarkChanged(int firstRow, int rowCount);

  std::function<Bitmap()> generate_;
  std::shared_ptr<const std::vector<uint8_t>> coverage_;  ///< Of a `Coverage` texture.
  mutable int changedFrom_ = 0;  ///< The rows that wait to be uploaded.
  mutable int changedTo_ = 0;
};

/// A texture that a camera or a pass draws into.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, std::string name = {});
  ~RenderTexture() override;

  /// Drops the picture; the next use makes it anew.
  void Resize(int width, int height);
  /// Reads the picture back; black without a window.
  const Bitmap& Pixels() const override;
  gl::TextureObject& Uploaded() const override;

  /// For the drawing code: the picture that a camera fills now, which is the shown one unless `showsLastFrame`.
  gl::TextureObject& DrawnInto();
  /// Sets a finished drawing aside until `ShowDrawn`; the next drawing goes into another picture.
  void SetDrawnAside();
  /// Shows the drawing set aside last.
  void ShowDrawn();
  /// For the drawing code: the view and projection of a camera's drawing just begun, into the picture that
  /// `DrawnInto` gave, or with `straight` into the shown one.
  void SetViewOfDrawing(const Mat4& viewProjection, bool straight);
  /// The view and projection of the camera's drawing that shows now, so that whatever shows it can move it by what the
  /// camera moved since; empty until a camera has drawn it.
  const std::optional<Mat4>& ShownView() const { return shownView_; }

  /// Drawn into while the picture of the frame before is shown, so that whatever shows it never waits for the drawing
  /// of its own frame: for mirrors and maps, whose lag of a frame cannot be seen.
  bool showsLastFrame = false;
  /// Whether it has a depth buffer, which only a picture that cameras draw into needs. A change drops the picture.
  bool depth = true;

 private:
  mutable std::unique_ptr<gl::TextureObject> drawn_;
  bool drawing_ = false;  ///< Whether `drawn_` is being drawn into, rather than the shown picture.
  std::unique_ptr<gl::TextureObject> aside_;  ///< A finished drawing, or a spare picture.
  bool asidePending_ = false;                 ///< Whether `aside_` holds a drawing not shown yet.
  std::optional<Mat4> drawnView_, asideView_, shownView_;  ///< Of the drawings in `drawn_`, `aside_` and shown.
};

}  // namespace zt
