#pragma once

#include <memory>

namespace zt {

/// The device's on-screen keyboard, opened for one edit. Where the device has one (a phone, a tablet) it shows while
/// the handle is open; elsewhere the physical keyboard types and the handle follows the edit all the same, so that one
/// code path serves both. The keyboard's done key is Return, its cancel key Escape; either closes it. Only one keyboard
/// is open at a time: opening another closes the earlier one as cancelled.
class TouchKeyboard {
 public:
  enum class Status { Visible, Done, Canceled };

  static std::shared_ptr<TouchKeyboard> Open();
  /// The handle that is open now, if any.
  static std::shared_ptr<TouchKeyboard> Current();
  /// Whether the device's on-screen keyboard is asked for: a handle is open and still visible.
  static bool Wanted();

  Status status() const { return status_; }
  bool active() const { return status_ == Status::Visible; }
  /// Closes it as cancelled; a closed keyboard stays as it ended.
  void Close();

  // For the frame loop: the done and cancel keys of this frame.
  static void BeginFrame();

 private:
  Status status_ = Status::Visible;
};

}  // namespace zt
