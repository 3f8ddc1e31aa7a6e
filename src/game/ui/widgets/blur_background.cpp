/*
 * Puts a blurred picture of the screen behind open panels, using one image that moves from panel
 * to panel. BlurShaderNow asks BlurShader for the picture, and the callback hangs the image under
 * the panel and pushes an entry on a stack. Closing a panel pops an entry, then hands the image to
 * the panel now on top or returns it to its holder. The stack and the open-panel count are shared
 * by all backgrounds, so panels have to close in the reverse of their opening order.
 */
#include "game/ui/widgets/blur_background.h"

#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/shader_effect.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "game/ui/widgets/script_manager.h"

namespace zt {
namespace {

/// Leaving the main menu clears the stack; the backgrounds go with the scene.
void WatchMenuUnload() {
  // The function runs on each enable, but the handler must be bound just once.
  static bool watching = false;
  if (watching) return;
  watching = true;
  Scenes::unloaded.Bind([](const std::string& name) {
    if (name != "0-ASIL MENU") return;
    BlurBackground::cachedOpenedPanelTranses() = {};
    BlurBackground::currentlyOpenedPanelCount = 0;
  });
}

}  // namespace

void BlurShader::OnWake() {
  if (!postprocess) {
    postprocess = MakeAsset<Material>(ShaderEffect::Find("Blur"));
    postprocess->SetFloat("_Size", 6);
  }
}

void BlurShader::BlurBg(std::function<void(BlurInfos)> done) { StartRoutine(TakeScreenshot(std::move(done))); }

Routine BlurShader::TakeScreenshot(std::function<void(BlurInfos)> done) {
  co_await EndOfFrame();
  // The capture is kept until RemoveOnDestroy drops it, so a panel opened over another blurs the
  // same picture, not one that already shows the first panel.
  if (!screenshot) screenshot = Graphics::CaptureScreen();
  // Keeps the targets at a valid size when the screen reports zero.
  const int width = std::max(1, Screen::Width());
  const int height = std::max(1, Screen::Height());
  Asset<RenderTexture> first = Graphics::Temporary(width, height);
  Asset<RenderTexture> second = Graphics::Temporary(width, height);
  Graphics::Blit(screenshot, first, postprocess, 0);
  Graphics::Blit(first, second, postprocess, 1);
  // A picture of its own, so that the pooled target can go back.
  final_texture = MakeAsset<Texture>(second->Pixels());
  spriteImage = Sprite::Of(final_texture);
  if (image) {
    image->sprite = spriteImage;
    RectOf(image->Object()).Stretch();
  }
  if (done) done({image ? Ref<SceneObject>(image->Object()) : Ref<SceneObject>(), spriteImage});
}

void BlurShader::RemoveOnDestroy() {
  if (!blurHolder || !image) return;
  // Moved out of the panel, so that the image no longer depends on the panel's object.
  image->Object().SetParent(blurHolder, Keep::Local);
  image->Object().SetActive(false);
  image->sprite = nullptr;
  final_texture = nullptr;
  screenshot = nullptr;
}

void BlurShader::CoChangeParent(Ref<SceneObject> background, Asset<Sprite> sprite) {
  if (!background || !image) return;
  Log::Info("<BBBBBBB>{}<CCCCCCC>{}", background->Name(), background->Parent() ? background->Parent()->Name() : "");
  image->Object().SetParent(background, Keep::Local);
  // The first sibling is drawn behind the panel's other children.
  image->Object().MoveToFirstSibling();
  image->sprite = std::move(sprite);
}

std::stack<BlurInfos>& BlurBackground::cachedOpenedPanelTranses() {
  static std::stack<BlurInfos> stack;
  return stack;
}

void BlurBackground::OnWake() { blurInfos.transform = Object().Find(bgChild); }

void BlurBackground::OnEnable() {
  WatchMenuUnload();
  blurInfos.transform = Object().Find(bgChild);
  blurInfos.sprite = nullptr;
  if (isOnEnable) ++currentlyOpenedPanelCount;
}

void BlurBackground::BlurShaderNow() {
  BlurShader* renderer = ScriptManager::GetObject<BlurShader>(blur);
  if (!renderer) return;
  renderer->BlurBg([this, self = Ref<BlurBackground>(this)](BlurInfos result) {
    // The callback runs at the end of a frame, by when the panel may be gone.
    if (!self) return;
    if (!result.transform) {
      Log::Info("x null");
      return;
    }
    result.transform->SetParent(blurInfos.transform, Keep::Local);
    result.transform->SetActive(true);
    result.transform->MoveToFirstSibling();
    blurInfos.sprite = result.sprite;
    cachedOpenedPanelTranses().push({blurInfos.transform, result.sprite});
  });
}

void BlurBackground::OnDisable() {
  Log::Info("Disable oncesi {}", currentlyOpenedPanelCount);
  --currentlyOpenedPanelCount;
  auto& stack = cachedOpenedPanelTranses();
  if (!stack.empty()) stack.pop();
  Log::Info("Disable sonraıs {}", currentlyOpenedPanelCount);
  BlurShader* renderer = ScriptManager::GetObject<BlurShader>(blur);
  // With two panels counted, closing one leaves 1 and the image goes to the top of the stack;
  // closing the other gives 0 and the image returns to its holder. The reset to 0 matters because
  // a panel without `isOnEnable` is not counted in OnEnable but still lowers the count here.
  if (currentlyOpenedPanelCount < 1) {
    currentlyOpenedPanelCount = 0;
    if (renderer) renderer->RemoveOnDestroy();
  } else {
    Log::Info("On Disable + {}", currentlyOpenedPanelCount);
    if (!stack.empty() && renderer) renderer->CoChangeParent(stack.top().transform, stack.top().sprite);
  }
}

}  // namespace zt
