#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/event.h"

namespace zt {

/// Local notifications, shown by the game itself when they fall due while it runs.
class PushNotifications {
 public:
  struct Notification {
    int id = 0;
    std::string title;
    std::string body;
    DateTime at;
  };

  /// Replaces a notification of the same id.
  static void Schedule(const Notification& notification);
  static void Cancel(int id);
  static void CancelAll();
  static const std::vector<Notification>& Pending();
  /// Raises `received` for every notification due by `now`, and forgets it.
  static void Deliver(DateTime now);
  static inline Event<const Notification&> received;
};

}  // namespace zt
