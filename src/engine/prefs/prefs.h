#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"

namespace zt {

/// The persistent key/value store. Keys are case-sensitive, and a value read as another type gives the fallback.
/// Changes stay in memory until `Commit`.
class Prefs {
 public:
  /// Raised with a message for the player when a commit could not be written.
  static inline Event<const std::string&> commitFailed;

  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  enum class Type { Absent, Int, Float, Text };
  /// The type that the stored value has.
  static Type TypeOf(std::string_view key);
  static std::vector<std::string> Keys();
  /// The value of any type as text; empty for an absent key.
  static std::string Describe(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Writes all changes in one transaction. When that fails they stay pending.
  static bool Commit();

  /// Loads the file, creating it if need be. A damaged one, or a folder in its place, is set aside. Throws when no
  /// file can be had.
  /// Without a file the store lives in memory only.
  /// `keptBefore`: progress was kept in this place before, so a missing file was lost rather than never made.
  static void Open(const std::string& path, bool keptBefore = false);
  /// For damage that only the values' owner can see: sets the file aside and begins a fresh one, as
  /// `Open` does for a damaged file, with the same notice. `why` goes to the log. Nothing without a file.
  static void SetAside(std::string_view why);
  /// Forgets everything without committing.
  static void Close();
  /// What the player should be told about the opening; empty when all went well.
  static const std::string& OpeningNotice();
};

}  // namespace zt
