#pragma once

#include "engine/application.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "tests/support/engine_test.h"

namespace zt {

class SceneObject;

/// A screen of a given size with one overlay canvas, and a finger to tap with.
class WidgetTest : public EngineTest {
 protected:
  explicit WidgetTest(int width = 1920, int height = 1080) {
    Screen::SetSize(width, height);
    canvas = &AddScreenCanvas("Canvas");
  }

  /// A child of `parent` with a plain image, placed by its centre in canvas units from the bottom left.
  SceneObject& AddPanel(SceneObject& parent, std::string name, Rect area) {
    SceneObject& object = AddRectChild(parent, std::move(name), area.Size(), {0, 0});
    RectOf(object).SetPivot({0, 0});
    RectOf(object).SetAnchoredPosition(area.Min());
    object.Add<Image>();
    return object;
  }

  /// Presses and lifts finger 0 at a screen point, one frame apart.
  void Tap(Vec2 point, int finger = 0) {
    Input::FeedFingerDown(finger, point);
    RunFrames();
    Input::FeedFingerUp(finger, point);
    RunFrames();
  }

  void Drag(Vec2 from, Vec2 to, int steps = 8, int finger = 0) {
    Input::FeedFingerDown(finger, from);
    RunFrames();
    for (int i = 1; i <= steps; ++i) {
      Input::FeedFingerMove(finger, Lerp(from, to, static_cast<float>(i) / steps));
      RunFrames();
    }
    Input::FeedFingerUp(finger, to);
    RunFrames();
  }

  SceneObject* canvas = nullptr;
};

}  // namespace zt
