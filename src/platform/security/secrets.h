#pragma once

#include <string>

namespace zt {

/// The machine's own secrets, generated at first run into "secrets.json" of a data folder, readable by the owner
/// only, and never logged.
struct Secrets {
  std::string backendSecret;  ///< 16 decimal digits that sign the backend's handshake.
  std::string shortIdSalt;    ///< The salt of the short ids that the game and the backend share.
  std::string storeKey;       ///< 32 bytes that encrypt the protected store.

  /// Reads the folder's secrets, creating those that are missing. The environment variables ZENTARO_BACKEND_SECRET
  /// and ZENTARO_SHORT_ID_SALT, when set, replace the backend secret and the salt (they are not stored). Throws `std::runtime_error` when the file can be
  /// neither read nor written; a damaged file is set aside.
  static Secrets Load(const std::string& folder);
  /// Fresh secrets that are kept nowhere.
  static Secrets Generate();
  /// Writes secrets to a file that only the owner may read, atomically.
  static void WriteOwnerOnly(const std::string& path, const std::string& contents);
};

}  // namespace zt
