/*
 * Turns script text into a flat list of commands that remember the file and row they came from.
 * Loading runs a recursive splice: it reads a file, splits each row into words, and puts an
 * included file's lines where the include line stood, so callers of LoadScript get no include
 * lines. One chain of open files is shared by the whole recursion and stops cycles.
 */
#include "tools/script.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/base/text.h"

namespace zt {
namespace {

// Rows are cut at the newline only, so a CRLF file leaves \r at the row's end, where it must not
// join the last word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A quote or # is special only where a word starts: a#b stays one word, while "" gives an empty
// one.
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

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

/// `chain` holds the files being read, the outermost first; `file` is the name that the lines of this one carry.
void Splice(const std::filesystem::path& path, const std::string& file, std::vector<std::filesystem::path>& chain,
            std::vector<ScriptLine>& lines) {
  // The canonical form makes two spellings of one path, such as a.txt and x/../a.txt, compare
  // equal in the cycle check.
  chain.push_back(std::filesystem::weakly_canonical(path));
  for (ScriptLine& line : ParseScript(ReadFile(path.string()))) {
    line.file = file;
    if (line.command != "include") {
      lines.push_back(std::move(line));
      continue;
    }
    if (line.arguments.size() != 1) throw ScriptError(line.number, "include takes \"FILE\"", file);
    const std::filesystem::path included = path.parent_path() / line.arguments.front();
    if (std::ranges::find(chain, std::filesystem::weakly_canonical(included)) != chain.end()) {
      throw ScriptError(line.number, fmt::format("{} includes itself", line.arguments.front()), file);
    }
    Splice(included, included.string(), chain, lines);
  }
  // Only files still open count as a cycle, so a script may include the same file twice in a row.
  chain.pop_back();
}

}  // namespace

std::string ScriptLine::Text() const {
  std::string text = command;
  for (const std::string& argument : arguments) {
    const bool plain = !argument.empty() && argument.find_first_of(" \t\"#") == std::string::npos;
    // Backslashes are doubled first; the other way round, those added before quotes would be
    // doubled too.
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

std::vector<ScriptLine> LoadScript(const std::string& path) {
  std::vector<ScriptLine> lines;
  std::vector<std::filesystem::path> chain;
  Splice(path, "", chain, lines);
  return lines;
}

}  // namespace zt
