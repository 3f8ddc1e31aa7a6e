/*
 * Turns pages on a timer or by swipe, in two ways: the first carousel passes sprites between two
 * slots, the second moves one content rectangle that holds the pages side by side. In both, a page
 * change moves `currentIndex`, recolours the dots and starts a slide routine that reads the new
 * index. A drag holds the countdown, and its end starts it afresh.
 */
#include "game/ui/widgets/carousels.h"

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/routine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

namespace zt {
namespace {

constexpr float kTransition = 0.3f;  ///< Seconds.
constexpr Color kDotOn = colors::kWhite;
constexpr Color kDotOff{0.5f, 0.5f, 0.5f, 1};

// Dots pair with pages by position; null entries are skipped, and dots beyond the last page stay
// grey.
void ColourDots(const std::vector<Ref<Image>>& dots, int current) {
  for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
    if (dots[i]) dots[i]->color = i == current ? kDotOn : kDotOff;
  }
}

}  // namespace

float CarouselController::Width() const { return static_cast<float>(Screen::Width()); }

void CarouselController::OnStart() {
  UpdateSlider();
  slideTimer = autoSlideTime;
}

void CarouselController::OnUpdate() {
  if (isDragging || Count() == 0) return;
  slideTimer -= Clock::DeltaTime();
  if (slideTimer > 0) return;
  NextImage();
  slideTimer = autoSlideTime;
}

void CarouselController::NextImage() {
  if (Count() == 0) return;
  const int from = currentIndex;
  // The remainder wraps the end: of 4 pictures, index 3 gives 4 % 4 = 0.
  currentIndex = (currentIndex + 1) % Count();
  UpdateDots();
  StartRoutine(SmoothTransition(from), "SmoothTransition");
}

void CarouselController::PreviousImage() {
  if (Count() == 0) return;
  const int from = currentIndex;
  // Adding `Count()` before taking 1 keeps the sum from going negative: of 4 pictures, index 0
  // gives 3 % 4 = 3.
  currentIndex = (currentIndex + Count() - 1) % Count();
  UpdateDots();
  StartRoutine(SmoothTransition(from), "SmoothTransition");
}

void CarouselController::UpdateSlider() {
  if (Count() == 0) return;
  // With the same index as start and goal, both slots get the same sprite, and the second begins
  // in place at 0 instead of off to the side.
  StartRoutine(SmoothTransition(currentIndex), "SmoothTransition");
  UpdateDots();
}

void CarouselController::UpdateDots() { ColourDots(dots, currentIndex); }

// `currentIndex` already names the new page when this starts, hence `from` for the old one. Both
// must lie inside `images`, since `at` throws otherwise.
Routine CarouselController::SmoothTransition(int from) {
  if (!currentImage || !nextImage || Count() == 0) co_return;
  // The shown picture slides out and the chosen one slides in, so that what rests in view is the dot's page.
  currentImage->sprite = images.at(from);
  nextImage->sprite = images.at(currentIndex);
  RectTransform& out = currentImage->Rectangle();
  RectTransform& in = nextImage->Rectangle();
  const Vec2 outStart = out.AnchoredPosition();
  const Vec2 inStart = from == currentIndex ? Vec2(0, 0) : Vec2(Width(), 0);
  const Vec2 outEnd{-Width(), 0};
  const Vec2 inEnd{0, 0};
  for (float elapsed = 0; elapsed < kTransition;) {
    elapsed += Clock::DeltaTime();
    // The clamp lands the last step on the end position: frames of 0.125 s give about 0.42, 0.83
    // and then 1, not 1.25.
    const float t = Clamp01(elapsed / kTransition);
    out.SetAnchoredPosition(outStart + (outEnd - outStart) * t);
    in.SetAnchoredPosition(inStart + (inEnd - inStart) * t);
    co_await NextFrame();
  }
  // At rest the in-view slot is `currentImage` again, ready for the next change.
  currentImage->sprite = images.at(currentIndex);
  // Both slots hold the same sprite by now, so swapping their places shows no change.
  out.SetAnchoredPosition(inEnd);
  in.SetAnchoredPosition({Width(), 0});
}

void CarouselController::ResetPositions() {
  if (currentImage) currentImage->Rectangle().SetAnchoredPosition({0, 0});
  if (nextImage) nextImage->Rectangle().SetAnchoredPosition({Width(), 0});
}

void CarouselController::OnBeginDrag(PointerEvent& event) {
  isDragging = true;
  startDragPosition = event.position;
  slideTimer = autoSlideTime;
}

void CarouselController::OnEndDrag(PointerEvent& event) {
  isDragging = false;
  const float dx = event.position.x - startDragPosition.x;
  // The threshold itself is no swipe: at 50, a move of 50 pixels snaps back, 51 to the right goes
  // to the previous picture and 51 to the left to the next.
  if (std::abs(dx) <= threshold) {
    ResetPositions();
  } else if (dx > 0) {
    PreviousImage();
  } else {
    NextImage();
  }
  slideTimer = autoSlideTime;
}

void CustomCarouselController::OnWake() {
  // The first page's width stands for all pages, so they need to be equally wide.
  if (!childs.empty() && childs[0]) childWidth = childs[0]->Size().x;
}

void CustomCarouselController::OnStart() {
  UpdateSlider();
  slideTimer = autoSlideTime;
}

void CustomCarouselController::OnUpdate() {
  if (isDragging || Count() == 0) return;
  slideTimer -= Clock::DeltaTime();
  if (slideTimer > 0) return;
  NextImage();
  slideTimer = autoSlideTime;
}

void CustomCarouselController::NextImage() {
  if (Count() == 0) return;
  currentIndex = (currentIndex + 1) % Count();
  UpdateSlider();
}

void CustomCarouselController::PreviousImage() {
  if (Count() == 0) return;
  currentIndex = (currentIndex + Count() - 1) % Count();
  UpdateSlider();
}

void CustomCarouselController::UpdateSlider() {
  if (Count() == 0) return;
  UpdateDots();
  StartRoutine(SmoothTransition(), "SmoothTransition");
}

void CustomCarouselController::UpdateDots() { ColourDots(dots, currentIndex); }

// Slides from wherever the content stands now. With pages 800 wide, index 2 rests at x = -1600,
// and wrapping from the last page to the first runs back over all of them in the same 0.3 seconds.
Routine CustomCarouselController::SmoothTransition() {
  if (!content || Count() == 0) co_return;
  maxWidth = content->Size().x - childWidth;
  const Vec2 start = content->AnchoredPosition();
  // Each page rests at minus its index times the page width, whichever way the change went.
  const Vec2 end{-currentIndex * childWidth, 0};
  for (float elapsed = 0; elapsed < kTransition;) {
    elapsed += Clock::DeltaTime();
    content->SetAnchoredPosition(start + (end - start) * Clamp01(elapsed / kTransition));
    co_await NextFrame();
  }
  content->SetAnchoredPosition(end);
}

void CustomCarouselController::ResetPositions() {
  if (content) content->SetAnchoredPosition(resetPos);
}

void CustomCarouselController::RestartCarousel() {
  if (Count() == 0 || !childs[0]) return;
  currentIndex = 0;
  // The first page may be a new one, so its width is taken again before the slide that depends on
  // it.
  childWidth = childs[0]->Size().x;
  slideTimer = autoSlideTime;
  UpdateSlider();
}

void CustomCarouselController::OnBeginDrag(PointerEvent& event) {
  // A swipe too short to turn the page puts the content back here.
  if (content) resetPos = content->AnchoredPosition();
  isDragging = true;
  startDragPosition = event.position;
  slideTimer = autoSlideTime;
}

void CustomCarouselController::OnEndDrag(PointerEvent& event) {
  isDragging = false;
  const float dx = event.position.x - startDragPosition.x;
  Log::Error("Mathf.Abs(deltaX)): {}  and  threshold: {}", std::abs(dx), threshold);
  if (std::abs(dx) <= threshold) {
    ResetPositions();
  } else if (dx > 0) {
    PreviousImage();
  } else {
    NextImage();
  }
  slideTimer = autoSlideTime;
}

}  // namespace zt
