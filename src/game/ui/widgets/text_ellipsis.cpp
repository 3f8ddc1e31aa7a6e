/*
 * Shortens a label late in the frame, when its words or its rectangle have changed. Text that
 * differs from `written_` is taken as new and kept in `whole_`, so that a later, larger rectangle
 * can bring back words cut before. The cut is found by halving the range of letter counts.
 */
#include "game/ui/widgets/text_ellipsis.h"

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/text.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

namespace zt {

void TextEllipsis::OnLateUpdate() {
  Ref<Text> label = Get<Text>();
  if (!label) return;
  const Vec2 size = RectOf(Object()).Size();
  if (label->text != written_) {
    whole_ = label->text;
  } else if (size == fitted_) {
    return;
  }
  // Returns before `fitted_` is set, so the fitting is tried again next frame.
  if (size.x <= 0 || size.y <= 0) return;  // not laid out yet
  fitted_ = size;
  const float height = size.y;
  const std::string& whole = whole_;
  // Measuring writes the candidate into the label, so the chosen text must be written again after
  // the search.
  const auto fits = [&](const std::string& candidate) {
    label->text = candidate;
    return label->TextSize().y <= height + 0.5f;
  };
  if (fits(whole)) {
    written_ = whole;
    return;
  }
  // The longest beginning that fits with the ellipsis after it, without the spaces before the ellipsis.
  const auto shortened = [&](int letters) { return std::string(Trim(Utf8Prefix(whole, letters))) + kEllipsis; };
  int low = 0, high = Utf8Length(whole);
  while (low < high) {
    // Rounds up so that the range shrinks each time: with low 3 and high 4 it tries 4, whereas 3
    // would fit and leave low at 3 forever.
    const int middle = (low + high + 1) / 2;
    if (fits(shortened(middle))) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  written_ = shortened(low);
  label->text = written_;
}

}  // namespace zt
