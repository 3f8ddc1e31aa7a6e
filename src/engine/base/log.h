#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace zt {

enum class LogLevel {
  Info,
  Warning,
  Error,    ///< Normal flows use it too.
  Failure,  ///< An exception that the engine caught. A normal run has none.
};

/// The process's log. Any thread may write to it.
class Log {
 public:
  /// Runs on the writing thread, and must not write to the log.
  using Listener = std::function<void(LogLevel level, std::string_view message)>;

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Info, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Warning, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Error, format, fmt::make_format_args(args...));
  }
  static void Write(LogLevel level, std::string_view message);

  /// Returns the id that `RemoveListener` takes.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  /// Also writes to this file, which moves to "<path>.old" when it is full. An empty path closes it.
  static void SetFile(const std::string& path);
  /// Also writes to the terminal.
  static void SetVerbose(bool verbose);

 private:
  static void Format(LogLevel level, fmt::string_view format, fmt::format_args args);
};

}  // namespace zt
