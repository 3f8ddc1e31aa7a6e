#include "tools/script.h"

#include <fmt/format.h>

#include "engine/base/text.h"

namespace zt {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string> SplitWords(std::string_view line, int number) {
  std::vector<std::string> words;
  size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size() || line[at] == '#') return words;
    std::string word;
    if (line[at] == '"') {
      for (++at;; ++at) {
        if (at == line.size()) throw ScriptError(number, "the quoted text is not closed");
        if (line[at] == '"') break;
        if (line[at] == '\\' && at + 1 < line.size()) ++at;
        word += line[at];
      }
      ++at;
    } else {
      while (at < line.size() && !IsBlank(line[at])) word += line[at++];
    }
    words.push_back(std::move(word));
  }
}

}  // namespace

std::string ScriptLine::Text() const {
  std::string text = command;
  for (const std::string& argument : arguments) {
    const bool plain = !argument.empty() && argument.find_first_of(" \t\"#") == std::string::npos;
    text +=
        plain ? " " + argument : fmt::format(" \"{}\"", ReplaceAll(ReplaceAll(argument, "\\", "\\\\"), "\"", "\\\""));
  }
  return text;
}

std::vector<ScriptLine> ParseScript(std::string_view text) {
  std::vector<ScriptLine> lines;
  const std::vector<std::string> rows = Split(text, '\n');
  for (size_t i = 0; i < rows.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::vector<std::string> words = SplitWords(rows[i], number);
    if (words.empty()) continue;
    ScriptLine& line = lines.emplace_back();
    line.number = number;
    line.command = std::move(words.front());
    line.arguments.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
  }
  return lines;
}

}  // namespace zt
