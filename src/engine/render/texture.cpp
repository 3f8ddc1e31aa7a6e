/*
 * Keeps pictures in processor memory and tracks which of their rows wait to go to the card. A
 * picture either arrives as a bitmap or comes from a generator that `Pixels` runs at the first
 * read. `EditRows` turns a generated picture into an edited one by dropping its generator, while
 * `Refill` drops only the kept pixels, so that the generator runs again. Both report their rows to
 * `MarkChanged`.
 */
#include "engine/render/texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/internal/gl.h"
#include "engine/render/painter.h"

namespace zt {

// A negative size becomes zero and leaves `pixels` empty. `this->width` is the clamped member; the
// bare parameter could still be negative and would turn into a huge `size_t`.
Bitmap::Bitmap(int width, int height, Color fill)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(size_t(this->width) * this->height, fill.Packed()) {}

Color Bitmap::Get(int x, int y) const {
  if (pixels.empty()) return colors::kClear;
  // Outside coordinates read the nearest edge pixel: in a 4x4 bitmap, (-3, 1) reads index 1 * 4 +
  // 0 = 4.
  const uint32_t p = pixels[size_t(Clamp(y, 0, height - 1)) * width + Clamp(x, 0, width - 1)];
  return Color::Bytes(p & 255, p >> 8 & 255, p >> 16 & 255, p >> 24);
}

void Bitmap::Set(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[size_t(y) * width + x] = color.Packed();
}

bool Bitmap::SavePng(const std::string& path) const {
  if (width <= 0 || height <= 0) return false;
  std::vector<uint32_t> topFirst(pixels.size());
  for (int y = 0; y < height; ++y) {
    // PNG stores the top row first, so the rows are turned over: of three rows, output row 0 is
    // stored row 2.
    std::copy_n(pixels.begin() + size_t(height - 1 - y) * width, width, topFirst.begin() + size_t(y) * width);
  }
  return stbi_write_png(path.c_str(), width, height, 4, topFirst.data(), width * 4) != 0;
}

Texture::Texture(Bitmap bitmap, TextureOptions options)
    : width_(bitmap.width), height_(bitmap.height), options_(std::move(options)), bitmap_(std::move(bitmap)) {
  changedTo_ = height_;
}

Texture::Texture(int width, int height, std::function<Bitmap()> generate, TextureOptions options)
    : width_(width), height_(height), options_(std::move(options)), generate_(std::move(generate)) {
  changedTo_ = height_;
}

Texture::~Texture() = default;

Asset<Texture> Texture::Painted(int width, int height, std::function<void(Painter&)> paint, TextureOptions options) {
  return MakeAsset<Texture>(
      width, height,
      [width, height, paint = std::move(paint)] {
        Painter painter(width, height);
        paint(painter);
        return painter.ToBitmap();
      },
      std::move(options));
}

Asset<Texture> Texture::Computed(int width, int height, std::function<Color(Vec2 uv)> shade, TextureOptions options) {
  return MakeAsset<Texture>(
      width, height,
      [width, height, shade = std::move(shade)] {
        Bitmap bitmap(width, height);
        for (int y = 0; y < height; ++y) {
          // Half a pixel is added to reach the centre: at a width of 4, u runs from 0.125 to 0.875
          // and never meets 0 or 1.
          for (int x = 0; x < width; ++x) bitmap.Set(x, y, shade({(x + 0.5f) / width, (y + 0.5f) / height}));
        }
        return bitmap;
      },
      std::move(options));
}

Asset<Texture> Texture::White() {
  static const Asset<Texture> white = MakeAsset<Texture>(
      Bitmap(4, 4, colors::kWhite), TextureOptions{.name = "White", .filter = TextureFilter::Nearest});
  return white;
}

Asset<Texture> Texture::SoftDot() {
  static const Asset<Texture> dot = Computed(64, 64,
                                             [](Vec2 uv) {
                                               // The distance is 0 at the centre and 1 from the
                                               // middle of each side outwards, so the corners are
                                               // fully clear. Halfway out, the fade is 0.5 and the
                                               // alpha 0.25.
                                               const float d = Clamp01(Length(uv - Vec2(0.5f)) * 2);
                                               const float fade = 1 - SmoothStep(0, 1, d);
                                               return colors::kWhite.WithAlpha(fade * fade);
                                             },
                                             {.name = "SoftDot", .filter = TextureFilter::Linear});
  return dot;
}

const Bitmap& Texture::Pixels() const {
  // Empty pixels stand for a picture not generated yet.
  if (bitmap_.pixels.empty() && generate_) {
    bitmap_ = generate_();
    if (bitmap_.width != width_ || bitmap_.height != height_) {
      Log::Warning("the texture '{}' was painted at {}x{} instead of {}x{}", options_.name, bitmap_.width,
                   bitmap_.height, width_, height_);
      // A wrong size is cropped or padded from the bottom left, not scaled. `Get` clamps, so a
      // picture 2 wide fitted to 4 takes its columns 0, 1, 1, 1.
      Bitmap fitted(width_, height_);
      for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) fitted.Set(x, y, bitmap_.Get(x, y));
      }
      bitmap_ = std::move(fitted);
    }
  }
  return bitmap_;
}

Bitmap& Texture::Edit() { return EditRows(0, height_); }

Bitmap& Texture::EditRows(int firstRow, int rowCount) {
  // This must run before the generator is dropped, or an edit before the first read would lose the
  // generated picture.
  Pixels();
  generate_ = {};
  coverage_ = {};
  if (bitmap_.pixels.empty()) bitmap_ = Bitmap(width_, height_);
  MarkChanged(firstRow, rowCount);
  return bitmap_;
}

void Texture::Refill(int firstRow, int rowCount) {
  // After an edit `coverage_` is null, so a later refill leaves the edited pixels alone.
  if (!coverage_) return;
  bitmap_ = {};
  MarkChanged(firstRow, rowCount);
}

void Texture::MarkChanged(int firstRow, int rowCount) {
  const int from = Clamp(firstRow, 0, height_), to = Clamp(firstRow + rowCount, 0, height_);
  // An empty range means that no rows wait, so the new one replaces it. Otherwise the two merge,
  // with the rows between them: 2 to 4 and 10 to 12 become 2 to 12.
  if (changedFrom_ >= changedTo_) {
    changedFrom_ = from;
    changedTo_ = to;
  } else {
    changedFrom_ = std::min(changedFrom_, from);
    changedTo_ = std::max(changedTo_, to);
  }
}

Asset<Texture> Texture::Coverage(int width, int height, std::shared_ptr<const std::vector<uint8_t>> coverage,
                                 TextureOptions options) {
  // Reading it on the processor gives the full-colour picture, made for the reader alone.
  auto texture = MakeAsset<Texture>(
      width, height,
      [width, height, coverage] {
        Bitmap bitmap(width, height);
        // A coverage of 128 gives 0x80ffffff. The vector must hold at least width * height bytes.
        for (size_t i = 0; i < bitmap.pixels.size(); ++i) bitmap.pixels[i] = 0x00ffffffu | uint32_t{(*coverage)[i]} << 24;
        return bitmap;
      },
      std::move(options));
  texture->coverage_ = std::move(coverage);
  return texture;
}

RenderTexture::RenderTexture(int width, int height, std::string name)
    : Texture(std::max(width, 1), std::max(height, 1), std::function<Bitmap()>{},
              {.name = std::move(name), .filter = TextureFilter::Linear}) {}

void RenderTexture::Resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // The pictures have the old size, so they go together with the flags and views that describe
  // them. A call with an unchanged size returns earlier and keeps them.
  object_.reset();
  drawn_.reset();
  aside_.reset();
  drawing_ = asidePending_ = false;
  drawnView_ = asideView_ = shownView_ = std::nullopt;
  bitmap_ = {};
}

}  // namespace zt
