#pragma once

#include <string>

namespace zt {

class JsonFields;

/// A photo-mode colour filter as saved per map.
struct FilterInfo {
  std::string filterName;  ///< Also the name of its look-up texture; "No Filter" or empty means none.
  float intensity = 0;     ///< 0..1: how much of the filtered picture shows over the plain one.

  void Fields(JsonFields& f);
};

}  // namespace zt
