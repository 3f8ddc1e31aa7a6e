#pragma once

#include <string>

namespace zt {

/// $XDG_DATA_HOME/zentaro, or ~/.local/share/zentaro.
std::string DefaultDataFolder();

/// Holds a data folder for one running game: a second one on the same folder is refused. The lock goes with the
/// process, also when it is killed.
class DataFolderLock {
 public:
  /// Creates the folder if need be. Throws `std::runtime_error`, with one line for the player, when the folder cannot
  /// be made or another instance holds it.
  explicit DataFolderLock(const std::string& folder);
  DataFolderLock(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  int descriptor_ = -1;
};

}  // namespace zt
