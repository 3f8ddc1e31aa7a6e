/*
 * Moves scroll bars to evenly spaced stops, one per child, with the first at 0 and the last at 1.
 * `SwipeMenu` recomputes its stops each frame while it updates, follows the bar during a press and
 * eases to the nearest stop after it. `SwipeUI` computes its stops once on waking, and `Decide`
 * turns a finished touch into a `Step` routine that glides to a page. `ScrollUI` only derives a
 * picture's scale from the scroll position.
 */
#include "game/ui/widgets/swipe_menus.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"

namespace zt {

void SwipeMenu::OnUpdate() {
  const int n = Object().ChildCount();
  if (update && n >= 2 && scrollbar) {
    // Five children give a step of 0.25 and stops at 0, 0.25, 0.5, 0.75 and 1; the test for two
    // children above keeps the division from being by zero.
    const float step = 1.0f / (n - 1);
    pos_.resize(n);
    for (int i = 0; i < n; ++i) pos_[i] = i * step;
    if (Input::PointerHeld()) {
      // Taken only during a press, so after the release the chosen stop stays fixed while the bar
      // itself glides towards it.
      scrollPos_ = scrollbar->Value();
    } else {
      const float half = step / 2;
      for (int i = 0; i < n; ++i) {
        if (scrollPos_ <= pos_[i] - half || scrollPos_ >= pos_[i] + half) continue;
        // Each frame covers a tenth of what is left: from 0 towards 0.5 the bar goes to 0.05, then
        // 0.095. The scales below ease in the same way.
        scrollbar->SetValue(LerpUnclamped(scrollbar->Value(), pos_[i], 0.1f));
        for (int j = 0; j < n; ++j) {
          SceneObject& child = Object().Child(j);
          const float goal = j == i ? 1.0f : 0.8f;
          const Vec3 scale = child.LocalScale();
          child.SetLocalScale({LerpUnclamped(scale.x, goal, 0.1f), LerpUnclamped(scale.y, goal, 0.1f), scale.z});
        }
        currentItem = i + 1;
      }
    }
  }
  const int marker = currentItem - 1;
  // The markers are touched only when the current one is not active yet, not on every frame.
  if (marker >= 0 && marker < static_cast<int>(selecteds.size()) && selecteds[marker] &&
      !selecteds[marker]->ActiveSelf()) {
    for (const Ref<SceneObject>& other : selecteds) {
      if (other) other->SetActive(false);
    }
    selecteds[marker]->SetActive(true);
  }
}

void SwipeMenu::SetSelectedIndex(int index) {
  if (!scrollbar || pos_.size() < 2) return;
  update = false;
  // Counted from 1 like `currentItem`: index 3 of five items gives 2 / 4 = 0.5. The stops exist
  // only after an update has run, hence the size test above.
  scrollbar->SetValue(static_cast<float>(index - 1) / (pos_.size() - 1));
  scrollPos_ = scrollbar->Value();
  update = true;
}

void SwipeMenu::SetEndValues() {
  if (!scrollbar) return;
  update = false;
  scrollbar->SetValue(1);
  scrollPos_ = scrollbar->Value();
  update = true;
}

void SwipeUI::OnWake() {
  const int n = Object().ChildCount();
  maxPage = n;
  // A single page has no gap to its neighbour; 1 avoids dividing by zero.
  valueDistance_ = n > 1 ? 1.0f / (n - 1) : 1;
  pageValues_.clear();
  for (int i = 0; i < n; ++i) pageValues_.push_back(i * valueDistance_);
}

void SwipeUI::SetScrollBarValue(int index) {
  // Also covers content without pages, for which `OnStart` still asks for page 0.
  if (index < 0 || index >= static_cast<int>(pageValues_.size())) return;
  currentPage = index;
  if (scrollBar) scrollBar->SetValue(pageValues_[index]);
}

void SwipeUI::OnUpdate() {
  // Touches are ignored during a glide, so that a second swipe cannot start another `Step` over
  // the running one.
  if (!isSwipeMode && Input::TouchCount() == 1) {
    const Touch& touch = Input::Touches().front();
    if (touch.phase == TouchPhase::Began) {
      startTouchX_ = touch.position.x;
    } else if (touch.phase == TouchPhase::Ended) {
      endTouchX_ = touch.position.x;
      Decide();
    }
  }
  if (!scrollBar) return;
  for (int i = 0; i < static_cast<int>(circleContents.size()); ++i) {
    if (!circleContents[i]) continue;
    // A dot lights within half a page of its stop: with five pages a value of 0.3 is 0.05 from the
    // stop at 0.25, under the limit of 0.125, so the second dot shows.
    const bool shown =
        i < static_cast<int>(pageValues_.size()) && std::abs(scrollBar->Value() - pageValues_[i]) < valueDistance_ / 2;
    circleContents[i]->color = shown ? activeColor : defaultColor;
  }
}

void SwipeUI::Decide() {
  // A movement under `swipeDistance` glides back to the current page. From x 300 to 200 the finger
  // went left by 100, which with the default of 50 turns to the next page; moving right turns
  // back.
  if (std::abs(startTouchX_ - endTouchX_) < swipeDistance) {
    StartRoutine(Step(currentPage), "Step");
  } else if (startTouchX_ < endTouchX_) {
    if (currentPage == 0) return;
    StartRoutine(Step(--currentPage), "Step");
  } else {
    if (currentPage + 1 == maxPage) return;
    StartRoutine(Step(++currentPage), "Step");
  }
}

Routine SwipeUI::Step(int page) {
  if (!scrollBar || page < 0 || page >= static_cast<int>(pageValues_.size())) co_return;
  const float start = scrollBar->Value();
  isSwipeMode = true;
  float elapsed = 0;
  while (true) {
    elapsed += Clock::DeltaTime();
    // Clamped so that the last step lands on the stop itself; with a `swipeTime` of 0.2, 0.1 s
    // gives 0.5, halfway.
    const float t = std::min(1.0f, elapsed / swipeTime);
    scrollBar->SetValue(LerpUnclamped(start, pageValues_[page], t));
    if (t >= 1) break;
    co_await NextFrame();
  }
  isSwipeMode = false;
}

void ScrollUI::OnUpdate() {
  if (!scroll || !carImage) return;
  const float p = scroll->HorizontalNormalizedPosition();
  // The scale is 1.3 at the left end, 0.65 in the middle and 0 at the right end.
  carImage->Object().SetLocalScale(Vec3((1 - p) * 1.3f));
}

}  // namespace zt
