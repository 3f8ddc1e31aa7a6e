#pragma once

#include <string_view>
#include <vector>

namespace zt::profile {

/// The profile's members whose stored values do not read as their kind (a list that does not parse, a number stored
/// as text) or break its bounds (a negative balance): damage that the store's own check cannot see, and that would
/// otherwise read as a default. In the order of the profile JSON.
std::vector<std::string_view> DamagedValues();

}  // namespace zt::profile
