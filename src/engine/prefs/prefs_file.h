#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;

namespace zt {

/// The SQLite file behind `Prefs`.
class PrefsFile {
 public:
  using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

  struct Error : std::runtime_error {
    Error(const char* message, bool isDamage) : std::runtime_error(message), isDamage(isDamage) {}
    bool isDamage;  ///< The file's content is at fault, rather than the disk or the access rights.
  };

  explicit PrefsFile(const std::string& path);

  Values Read();
  /// Writes the changed keys in one transaction; those that `values` lacks are deleted.
  void Write(const Values& values, const std::set<std::string>& changed);

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace zt
