#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class RenderTexture;
class Routine;
class SceneObject;

/// Keeps a render target small at the lower quality levels: 256 x 256 pixels below level 4, 1024 x 1024 from it.
/// It follows the in-game quality choice; the menu's steppers do not raise it.
class RenderTextureQualityManager : public Component {
 public:
  Asset<RenderTexture> renderTexture;

  /// The side of the target at a quality level, in pixels.
  static int SizeFor(int quality) { return quality < 4 ? 256 : 1024; }
  void ChangeQuality();

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// Reminds the player of what a higher graphics level costs. Its first child is the warning; the close button comes
/// two seconds later, so the warning is read first.
class QualityWarningPane : public Component {
 public:
  Ref<SceneObject> closeButton;
  /// The graphics options; the warning opens only while they show.
  Ref<SceneObject> OptionsPanel;

  void Open();

 private:
  Routine ShowCloseButton();
};

/// The developer panel's graphics buttons: log the settings in force and apply them again.
class GraphicsDebug : public Component {
 public:
  void LogTheCurrentGrahpicOptions();
  /// Back to the full drawing scale.
  void SetResolutionScale();
  /// Applies the stored quality level to the engine again.
  void SetQualityLevel();
  /// The car lights' set-up for the quality in force, again.
  void KvdLight();
  void InvokeQualityChanged();
  void SetQualityAlternative();
};

}  // namespace zt
