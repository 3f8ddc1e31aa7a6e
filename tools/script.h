#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

/// One line of a script: a command and its arguments, with the quotes of quoted ones removed.
struct ScriptLine {
  int number = 0;  ///< From 1.
  std::string command;
  std::vector<std::string> arguments;

  /// As written, for messages.
  std::string Text() const;
};

struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
  int line;
};

/// Splits a script into lines of words and "quoted texts", in which \" and \\ stand for themselves. Blank lines and
/// those that start with # are skipped. Throws `ScriptError` for an unclosed quote.
std::vector<ScriptLine> ParseScript(std::string_view text);

}  // namespace zt
