#pragma once

#include <stack>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace zt {
class Image;
class Routine;
class SceneObject;
struct Sprite;
class Texture;

/// A panel's background object and the blurred picture shown under it.
struct BlurInfos {
  Ref<SceneObject> transform;
  Asset<Sprite> sprite;
};

/// The one blur renderer: it captures the screen, blurs it in two passes and shows it on one full-screen image, which
/// moves under whichever blurred panel is on top.
class BlurShader : public Component {
 public:
  Ref<Image> image;
  Ref<SceneObject> blurHolder;  ///< Where the image waits while no panel shows it.
  Asset<Texture> screenshot;
  Asset<Sprite> spriteImage;
  Asset<Material> postprocess;
  Asset<Texture> final_texture;

  /// Captures and blurs at the end of the frame, then calls `done` with the image's object and the new picture.
  void BlurBg(std::function<void(BlurInfos)> done);
  void RemoveOnDestroy();
  void CoChangeParent(Ref<SceneObject> background, Asset<Sprite> sprite);

 protected:
  void OnWake() override;

 private:
  Routine TakeScreenshot(std::function<void(BlurInfos)> done);
};

/// On a panel that shows the screen behind it blurred. Panels open over each other as a stack; closing the top one
/// gives the image back to the one below.
class BlurBackground : public Component {
 public:
  static constexpr const char* blur = "BlurShader";  ///< The renderer's key in the object registry.
  static constexpr const char* bgChild = "bg";
  static inline int currentlyOpenedPanelCount = 0;
  static std::stack<BlurInfos>& cachedOpenedPanelTranses();

  bool isOnEnable = true;
  BlurInfos blurInfos;

  void BlurShaderNow();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
