/*
 * Runs two panels: a pager through update notes and a credits roll that moves by itself. In the
 * pager each step passes through SetDataForIndex, which fills the page, moves the marker and then
 * sets the arrows. The roll waits after being enabled, then OnUpdate moves it every frame unless a
 * touch holds it.
 */
#include "game/ui/menu/whats_new.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

void UpdatePathSystem::Next() { SetDataForIndex(++current); }

void UpdatePathSystem::Prev() { SetDataForIndex(--current); }

void UpdatePathSystem::SetDataForIndex(int index) {
  // With no pages at all, every index ends here and the widgets stay untouched.
  if (index < 0 || index >= static_cast<int>(data.size())) return;
  current = index;
  const UpdateNoteData& page = data[index];
  if (bgImage) bgImage->sprite = page.image;
  // The page's texts are in English; each label's translation shows them in the player's language.
  for (const auto& [label, text] : {std::pair{title, &page.title}, std::pair{description, &page.description}}) {
    if (!label) continue;
    label->text = *text;
    if (Ref<LangText> translation = label->Get<LangText>()) translation->Translate();
  }
  for (const Ref<SceneObject>& marker : selecteds) {
    if (marker) marker->SetActive(false);
  }
  // There may be fewer markers than pages; a page beyond them shows no marker.
  if (index < static_cast<int>(selecteds.size()) && selecteds[index]) selecteds[index]->SetActive(true);
  NormalizeButtons();
}

// Goes by `current`, which must be set first. Of three pages, page 0 hides the previous button and
// page 2 the next; a single page hides both.
void UpdatePathSystem::NormalizeButtons() {
  if (prev) prev->Object().SetActive(current != 0);
  if (next) next->Object().SetActive(current != static_cast<int>(data.size()) - 1);
}

// Remembers the starting place, to which OnEnable returns the roll each time.
void creditres::OnWake() { lastPos = RectOf(Object()).AnchoredPosition(); }

void creditres::OnEnable() {
  isDragging = false;
  RectOf(Object()).SetAnchoredPosition(lastPos);
  // Ends a wait left from an earlier enabling, so that two never run side by side.
  StopRoutine("StartAnimate");
  StartRoutine(StartAnimate(), "StartAnimate");
}

Routine creditres::StartAnimate() {
  co_await Seconds(3);
  startAnimate = true;
}

void creditres::OnUpdate() {
  if (!startAnimate || isDragging) return;
  RectTransform& rect = RectOf(Object());
  // The roll slows once it has risen into view.
  const float step = (Object().Position().y < -137 ? speed : speed - 40) * Clock::DeltaTime();
  const Vec2 position = rect.AnchoredPosition();
  const Vec2 goal{target.x, target.y};
  const Vec2 moved = MoveTowards(position, goal, step);
  rect.SetAnchoredPosition(moved);
  // At the goal the target changes sign, from (0, 5500) to (0, -5500) by default, so the roll
  // turns round instead of stopping.
  if (Distance(moved, goal) < 0.001f) target = -target;
}

void creditres::OnPointerDown(PointerEvent&) { isDragging = true; }

void creditres::OnPointerExit(PointerEvent&) { isDragging = false; }

void creditres::OnPointerUp(PointerEvent&) {
  // A second release within the wait starts the two seconds anew, counted from the last one.
  delay_.Stop();
  delay_ = StartRoutine(Delay(), "Delay");
}

Routine creditres::Delay() {
  co_await RealSeconds(2);
  isDragging = false;
}

}  // namespace zt
