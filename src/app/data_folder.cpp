/*
 * Picks the folder for a player's data and claims it for one process. The claim is an flock on
 * zentaro.lock, tied to the open descriptor from constructor to destructor, so a file left behind
 * by an ended process blocks nobody.
 */
#include "app/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

namespace zt {

std::string DefaultDataFolder() {
  // An empty variable counts as unset. With HOME missing too, the result is relative to the
  // working directory: ./.local/share/zentaro.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/zentaro";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/zentaro";
}

DataFolderLock::DataFolderLock(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw std::runtime_error(fmt::format("cannot create the data folder {}: {}", folder, error.message()));
  // The progress and the secrets are the player's alone.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);

  const std::string path = folder + "/zentaro.lock";
  descriptor_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor_ < 0) throw std::runtime_error(fmt::format("cannot open {}: {}", path, std::strerror(errno)));
  if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    // The cause is kept first because close may overwrite errno. The destructor does not run for a
    // constructor that throws, so the descriptor is closed here.
    const int cause = errno;
    close(descriptor_);
    descriptor_ = -1;
    if (cause != EWOULDBLOCK) throw std::runtime_error(fmt::format("cannot lock {}: {}", path, std::strerror(cause)));
    throw std::runtime_error(fmt::format(
        "another Zentaro is already running with the data folder {}; give this one its own with --data DIR", folder));
  }
  // Written only once the lock is held, so a refused instance leaves the holder's number in place.
  const std::string pid = fmt::format("{}\n", getpid());
  if (ftruncate(descriptor_, 0) == 0 && write(descriptor_, pid.data(), pid.size()) < 0) {
    // The number only helps a person who looks; the lock holds without it.
  }
}

DataFolderLock::~DataFolderLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace zt
