#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace zt {

/// AddressSanitizer holds freed memory back for a while before it reuses it, and the resident size counts that too.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kResidentSizeCountsOnlyWhatIsHeld = false;
#else
inline constexpr bool kResidentSizeCountsOnlyWhatIsHeld = true;
#endif

/// Kilobytes of memory that this process, or the one given, holds.
inline int64_t ResidentKilobytes(const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
  }
  return 0;
}

}  // namespace zt
