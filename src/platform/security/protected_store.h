#pragma once

#include <string>
#include <string_view>

namespace zt {

/// Credentials kept apart from the preferences, which the game wipes: encrypted at rest in "protected.bin" of the
/// data folder, readable by the owner only. Values are never logged.
class ProtectedStore {
 public:
  static constexpr const char* kSignInLost =
      "The sign-in kept on this device was damaged, so this device signs in as a new player. The progress on this "
      "device is kept.";

  /// Reads the store of the folder, with the key from its secrets. A file that cannot be decrypted is set aside.
  static void Open(const std::string& folder);
  /// What the player should be told about the opening: the store, and with it the sign-in, was lost. Empty when all
  /// went well.
  static const std::string& OpeningNotice();
  /// Forgets the open store; values set afterwards live in memory only.
  static void Close();

  /// Empty when absent.
  static std::string Get(std::string_view key);
  /// Written at once. An empty value deletes the key.
  static void Set(std::string_view key, std::string_view value);
  static void Delete(std::string_view key) { Set(key, {}); }
};

}  // namespace zt
