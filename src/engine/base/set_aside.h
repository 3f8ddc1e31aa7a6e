#pragma once

#include <string>

namespace zt {

/// Renames a damaged file (or folder) to the first free "<path>.damaged", "<path>.damaged2", … so that no earlier
/// copy is ever overwritten, and moves SQLite's companions ("-journal", "-wal", "-shm") along with it. Returns the
/// new name. Throws `std::filesystem::filesystem_error` when the rename fails.
std::string SetAsideDamaged(const std::string& path);

}  // namespace zt
