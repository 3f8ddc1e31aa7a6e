#pragma once

#include <set>
#include <string>
#include <vector>

namespace zt {

/// The friendships that a backend's store holds, each the two friends' usernames: `location` is the store's SQLite
/// file or its PostgreSQL URL.
std::vector<std::set<std::string>> StoredFriendships(const std::string& location);

}  // namespace zt
