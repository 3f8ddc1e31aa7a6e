/*
 * Redirects descriptor 2 itself, which also hides what libraries write without stdio. A saved_ of
 * -1 means there is nothing to put back.
 */
#include "app/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zt {

QuietStderr::QuietStderr(bool enabled) {
  if (!enabled) return;
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  // Text buffered earlier still goes to the real target.
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  if (saved_ >= 0) dup2(nowhere, STDERR_FILENO);
  close(nowhere);
}

QuietStderr::~QuietStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace zt
