#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The game's typed front to the device's key/value store. Main thread only.
namespace zt {

class OrvanePrefs {
 public:
  static int GetInt(std::string_view key, int defaultVal = 0);
  static std::string GetString(std::string_view key, std::string_view defaultVal = {});
  static float GetFloat(std::string_view key, float defaultVal = 0);
  static void SetInt(std::string_view key, int val);
  static void SetString(std::string_view key, std::string_view val);
  static void SetFloat(std::string_view key, float val);
  static bool HasKey(std::string_view key);
  /// Commits the whole store. False when it could not be written; the changes then stay pending.
  static bool Save();
  /// Deletes every key but "infosFromServer", "PrivacyPolicy" and "ChooseLang", which come back as the texts they held
  /// (empty when absent). Does not commit.
  static void ClearPrefs();

  /// Copies a stored text that no longer reads as what it should be to a key of its own ("<key>.unreadable"), unless
  /// that copy already holds the same text, so that a later write cannot lose it. Logs where it went.
  static void SetAside(std::string_view key, std::string_view text);
  static std::string AsideKey(std::string_view key);
};

/// An array of numbers or texts kept under one key as one-line JSON ("[\"m1\",\"f488\"]"). An absent key reads as an
/// empty array. Text that is no such array logs a "FromJson Error: " line, is set aside and reads as nothing.
class PlayerPrefsArray {
 public:
  static void SetInt(std::string_view name, const std::vector<int>& array);
  static void SetFloat(std::string_view name, const std::vector<float>& array);
  static void SetString(std::string_view name, const std::vector<std::string>& array);
  static std::optional<std::vector<int>> GetInt(std::string_view name);
  static std::optional<std::vector<float>> GetFloat(std::string_view name);
  static std::optional<std::vector<std::string>> GetString(std::string_view name);
};

}  // namespace zt
