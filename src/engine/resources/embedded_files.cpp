/*
 * Finds a file built into the program by its exact name, searching the table in order, and throws
 * when there is none.
 */
#include <stdexcept>
#include <utility>

#include "engine/resources/resources.h"

namespace zt {

std::string_view EmbeddedFile(std::string_view name) {
  static const std::vector<std::pair<std::string_view, std::string_view>> kFiles = {
#include "embedded_files.inc"
  };
  for (const auto& [known, text] : kFiles) {
    if (known == name) return text;
  }
  throw std::out_of_range("assets/ has no file named " + std::string(name));
}

}  // namespace zt
