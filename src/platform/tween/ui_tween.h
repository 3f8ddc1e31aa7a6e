#pragma once

#include "engine/base/curve.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

/// Where one property of a widget goes when it opens and closes, and the timing of each move.
struct UiTweenTrack {
  bool enabled = false;
  Vec2 closed{};  ///< Anchored position, or scale in x and y.
  Vec2 opened{};
  Curve enterCurve = Curve::EaseInOut();  ///< Progress 0..1 over the opening time.
  Curve exitCurve = Curve::EaseInOut();
};

/// Opens and closes a widget with one call: it slides between two anchored positions, scales and fades, each
/// following its curve. Closing retraces the opening. `Toggle` does whichever is due.
class UiTween : public Component {
 public:
  UiTweenTrack position;
  UiTweenTrack scale;
  bool fade = false;       ///< Fades the object's canvas group in and out as well.
  float fadeFrom = 0;      ///< Group alpha when closed.
  float fadeTo = 1;        ///< Group alpha when open.
  float duration = 0.35f;  ///< Seconds, on real time.
  float delay = 0;
  bool openOnEnable = false;
  /// Deactivates the object once it has closed.
  bool disableWhenClosed = false;

  Event<> opened;
  Event<> closed;

  void Open();
  void Close();
  void Toggle() { IsOpen() ? Close() : Open(); }
  /// Whether it is open or opening.
  bool IsOpen() const { return wantOpen_; }
  /// Jumps to the end of a move without animating.
  void SetOpenNow(bool open);

 protected:
  void OnEnable() override;

 private:
  void Start(bool open);
  void Apply(float t, bool opening);

  bool wantOpen_ = false;
  int serial_ = 0;
};

}  // namespace zt
