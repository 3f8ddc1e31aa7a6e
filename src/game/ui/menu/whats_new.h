#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class Button;
class Image;
class Routine;
class SceneObject;
class Text;
struct Sprite;

/// One page of what is new in the game.
struct UpdateNoteData {
  int row = 0;
  std::string title;
  std::string description;
  Asset<Sprite> image;
};

/// Shows one update note at a time, with previous and next buttons and a marker per page.
class UpdatePathSystem : public Component {
 public:
  int current = 0;
  Ref<Image> bgImage;
  Ref<Text> title;
  Ref<Text> description;  ///< Optional: the page's text.
  Ref<Button> prev;
  Ref<Button> next;
  std::vector<UpdateNoteData> data;
  std::vector<Ref<SceneObject>> selecteds;

  void Next();
  void Prev();
  void SetDataForIndex(int index);
  void NormalizeButtons();

 protected:
  void OnStart() override { SetDataForIndex(0); }
};

/// The credits roll: it scrolls by itself toward `target`, stops while touched and goes on 2 s after release.
class creditres : public Component, public PointerDownHandler, public PointerUpHandler, public PointerExitHandler {
 public:
  bool isDragging = false;
  Vec2 lastPos{};
  float speed = 1;  ///< Canvas units a second.
  Vec3 target{0, 5500, 0};
  bool startAnimate = false;

  void IsDragging(bool drag) { isDragging = drag; }
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;

 protected:
  void OnWake() override;
  void OnEnable() override;

 private:
  void OnUpdate() override;
  Routine StartAnimate();
  Routine Delay();

  RoutineHandle delay_;
};

}  // namespace zt
