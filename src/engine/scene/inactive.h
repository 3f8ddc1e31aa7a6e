#pragma once

namespace zt {

/// Whether a search also looks at inactive objects.
enum class Inactive { Skip, Include };

}  // namespace zt
