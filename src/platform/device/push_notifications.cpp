/*
 * Holds notifications in one list in memory, at most one per id, until they are cancelled or due.
 * Nothing here keeps time: a due notification goes out when `Deliver` is next called.
 */
#include "platform/device/push_notifications.h"

#include <algorithm>

namespace zt {

namespace {

std::vector<PushNotifications::Notification>& Scheduled() {
  static std::vector<PushNotifications::Notification> scheduled;
  return scheduled;
}

}  // namespace

void PushNotifications::Schedule(const Notification& notification) {
  Cancel(notification.id);
  Scheduled().push_back(notification);
}

void PushNotifications::Cancel(int id) {
  std::erase_if(Scheduled(), [id](const Notification& n) { return n.id == id; });
}

void PushNotifications::CancelAll() { Scheduled().clear(); }
const std::vector<PushNotifications::Notification>& PushNotifications::Pending() { return Scheduled(); }

void PushNotifications::Deliver(DateTime now) {
  std::vector<Notification> due;
  std::erase_if(Scheduled(), [&](const Notification& n) {
    if (n.at > now) return false;
    due.push_back(n);
    return true;
  });
  // Raised only once the due ones have left the list, so a handler may schedule or cancel without
  // disturbing the removal above.
  for (const Notification& notification : due) received.Raise(notification);
}

}  // namespace zt
