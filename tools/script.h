#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt {

/// One line of a script: a command and its arguments, with the quotes of quoted ones removed.
struct ScriptLine {
  int number = 0;  ///< From 1, in its file.
  std::string command;
  std::vector<std::string> arguments;
  std::string file;  ///< The included file that holds it; empty for the script itself.

  /// As written, for messages.
  std::string Text() const;
};

struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& message, std::string file = {})
      : std::runtime_error(message), line(line), file(std::move(file)) {}
  int line;
  std::string file;  ///< The included file of the line; empty for the script itself.
};

/// Splits a script into lines of words and "quoted texts", in which \" and \\ stand for themselves. Blank lines and
/// those that start with # are skipped. Throws `ScriptError` for an unclosed quote.
std::vector<ScriptLine> ParseScript(std::string_view text);

/// Reads a script file and splices in, for each line `include "FILE"`, the lines of that file (a path from the
/// including file's folder), which may include others in turn. Throws `ScriptError` for a file that includes itself
/// and `std::runtime_error` for one that cannot be read.
std::vector<ScriptLine> LoadScript(const std::string& path);

}  // namespace zt
