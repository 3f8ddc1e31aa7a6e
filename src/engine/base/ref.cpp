/*
 * Gives each tracked object a counter slot that is reused but never freed, so a handle can tell a
 * dead target by comparing numbers, without touching the target.
 */
#include "engine/base/ref.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zt {
namespace {

struct SlotPool {
  // A deque, because growing at the end leaves the addresses of earlier slots valid.
  std::deque<uint32_t> slots;
  std::vector<uint32_t*> free;
};

/// Never destroyed: handles in static variables test their slots until the process ends.
SlotPool& Pool() {
  static SlotPool& pool = *new SlotPool;
  return pool;
}

}  // namespace

void EmptyRefError::Throw(const char* where) {
  constexpr std::string_view kMark = "T = ";
  std::string_view type = where;
  if (const size_t start = type.find(kMark); start != type.npos) type.remove_prefix(start + kMark.size());
  throw EmptyRefError("followed an empty reference to " + std::string(type.substr(0, type.find_first_of("];"))));
}

Tracked::Tracked() {
  SlotPool& pool = Pool();
  if (pool.free.empty()) {
    slot_ = &pool.slots.emplace_back(1);
  } else {
    slot_ = pool.free.back();
    pool.free.pop_back();
  }
  generation_ = *slot_;
}

Tracked::~Tracked() {
  Expire();
  Pool().free.push_back(slot_);
}

// Assigned, not incremented, so an early call and the destructor's own agree: 1 becomes 2 both
// times, and the next occupant starts at 2.
void Tracked::Expire() { *slot_ = generation_ + 1; }

}  // namespace zt
