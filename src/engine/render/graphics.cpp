/*
 * Passes drawing calls on to the render pipeline, lends out scratch targets and makes textures
 * whose pixels come from a function. Without a window and a GL context, drawing does nothing, a
 * screen capture is plain grey and a portrait stays unpainted.
 */
#include "engine/render/graphics.h"

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/render/internal/gl.h"
#include "engine/render/internal/pipeline.h"
#include "engine/render/internal/portrait.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

namespace zt {
namespace {

std::vector<Asset<RenderTexture>>& Pool() {
  static std::vector<Asset<RenderTexture>> pool;
  return pool;
}

}  // namespace

bool Graphics::IsAvailable() { return Window::Current() && gl::HasContext(); }

void Graphics::DrawFrame() {
  if (!IsAvailable()) return;
  render::Pipeline::Get().DrawFrame();
}

Asset<Texture> Graphics::CaptureScreen() {
  if (!IsAvailable()) return MakeAsset<Texture>(Bitmap(16, 9, colors::kGray), TextureOptions{.name = "Screen"});
  return MakeAsset<Texture>(render::Pipeline::Get().Capture(), TextureOptions{.name = "Screen"});
}

Graphics::Statistics Graphics::LastFrame() {
  return render::Pipeline::Exists() ? render::Pipeline::Get().last : Statistics{};
}

void Graphics::Blit(const Asset<Texture>& source, const Asset<RenderTexture>& destination,
                    const Asset<Material>& material, int pass) {
  if (!IsAvailable() || !source || !destination) return;
  render::Pipeline::Get().Blit(*source, destination.get(), material.get(), pass);
}

Asset<RenderTexture> Graphics::Temporary(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  auto& pool = Pool();
  // Only the pool holds a free one.
  for (const Asset<RenderTexture>& target : pool) {
    // A count of 1 means that the pool alone holds it, so callers must keep the asset for as long
    // as they use it. It still has whatever was last drawn into it.
    if (target.use_count() == 1 && target->Width() == width && target->Height() == height) return target;
  }
  // No free one fits, so the free ones of other sizes go; otherwise each new size would leave its
  // targets behind.
  std::erase_if(pool, [](const Asset<RenderTexture>& target) { return target.use_count() == 1; });
  return pool.emplace_back(MakeAsset<RenderTexture>(width, height, "Temporary"));
}

Asset<Texture> MakeGradingTable(std::function<Color(Color)> grade, std::string name) {
  constexpr int kCells = 32;
  return MakeAsset<Texture>(
      kCells * kCells, kCells,
      [grade = std::move(grade)] {
        Bitmap table(kCells * kCells, kCells);
        for (int g = 0; g < kCells; ++g) {
          for (int b = 0; b < kCells; ++b) {
            for (int r = 0; r < kCells; ++r) {
              // Dividing by 31 makes the first and last cells exactly 0 and 1.
              const Color input{r / float(kCells - 1), g / float(kCells - 1), b / float(kCells - 1), 1};
              Color output = grade ? grade(input) : input;
              output.a = 1;
              // Blue picks the tile, red the column in it and green the row: r 31, g 0, b 1 goes
              // to x 63, y 0.
              table.Set(b * kCells + r, g, output);
            }
          }
        }
        return table;
      },
      TextureOptions{.name = std::move(name), .filter = TextureFilter::Linear});
}

Asset<Texture> MakePortrait(int width, int height, std::function<void(SceneObject&)> build, PortraitView view) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  return MakeAsset<render::PortraitTexture>(
      width, height,
      [width, height, build = std::move(build), view] {
        // Checked whenever the pixels are made, since painting needs the context; without it the
        // bitmap has the right size but no picture.
        if (!Graphics::IsAvailable()) return Bitmap(width, height);
        return render::PaintPortrait(width, height, build, view);
      },
      TextureOptions{.name = "Portrait", .filter = TextureFilter::Linear});
}

}  // namespace zt
