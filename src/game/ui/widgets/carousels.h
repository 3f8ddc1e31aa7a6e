#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {
class Image;
class RectTransform;
class Routine;
struct Sprite;

/// Shows one of several pictures, slides to the next every few seconds, follows swipes and marks the page with dots.
class CarouselController : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  std::vector<Asset<Sprite>> images;
  Ref<Image> currentImage;  ///< The slot in view at rest.
  Ref<Image> nextImage;     ///< The slot that slides in.
  std::vector<Ref<Image>> dots;
  int currentIndex = 0;
  bool isDragging = false;
  Vec2 startDragPosition{};
  float threshold = 50;     ///< Screen pixels a swipe must exceed.
  float autoSlideTime = 5;  ///< Seconds between automatic changes.
  float slideTimer = 0;

  void NextImage();
  void PreviousImage();
  void UpdateSlider();
  void UpdateDots();
  void ResetPositions();
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent&) override {}
  void OnEndDrag(PointerEvent& event) override;

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  Routine SmoothTransition(int from);
  int Count() const { return static_cast<int>(images.size()); }
  float Width() const;
};

/// Slides the pages of one wide content rectangle sideways, one page width per change.
class CustomCarouselController : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  Ref<RectTransform> content;
  std::vector<Ref<RectTransform>> childs;
  std::vector<Ref<Image>> dots;
  int currentIndex = 0;
  bool isDragging = false;
  Vec2 startDragPosition{};
  float threshold = 50;
  float autoSlideTime = 5;
  float slideTimer = 0;
  float childWidth = 0;
  float maxWidth = 0;
  Vec2 resetPos{};

  void NextImage();
  void PreviousImage();
  void UpdateSlider();
  void UpdateDots();
  void ResetPositions();
  /// For owners that add or remove pages.
  void RestartCarousel();
  static bool AreApproximatelyEqual(float a, float b, float tolerance) {
    return std::abs(std::abs(a) - std::abs(b)) <= tolerance;
  }
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent&) override {}
  void OnEndDrag(PointerEvent& event) override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnUpdate() override;
  Routine SmoothTransition();
  int Count() const { return static_cast<int>(childs.size()); }
};

}  // namespace zt
