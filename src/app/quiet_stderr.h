#pragma once

namespace zt {

/// Sends the process's standard error to nowhere while it lives, to keep system libraries from chattering on the
/// terminal while they look for displays and sound cards. Disabled, it changes nothing.
class QuietStderr {
 public:
  explicit QuietStderr(bool enabled);
  QuietStderr(const QuietStderr&) = delete;
  ~QuietStderr();

 private:
  int saved_ = -1;
};

}  // namespace zt
