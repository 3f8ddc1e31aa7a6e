/*
 * Probes for a free name and renames the main file first; if that throws, the companions stay
 * where they are.
 */
#include "engine/base/set_aside.h"

#include <fmt/format.h>

#include <filesystem>

namespace zt {

std::string SetAsideDamaged(const std::string& path) {
  namespace fs = std::filesystem;
  std::string aside = path + ".damaged";
  // `symlink_status` does not follow links, so a dangling link also counts as taken.
  for (int copy = 2; fs::exists(fs::symlink_status(aside)); ++copy) aside = fmt::format("{}.damaged{}", path, copy);
  fs::rename(path, aside);
  for (const char* companion : {"-journal", "-wal", "-shm"}) {
    std::error_code absent;
    fs::rename(path + companion, aside + companion, absent);
  }
  return aside;
}

}  // namespace zt
