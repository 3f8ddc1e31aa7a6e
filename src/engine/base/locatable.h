#pragma once

#include <string>

namespace zt {

/// Something that can say where it is in a failure report.
class Locatable {
 public:
  virtual std::string Location() const = 0;

 protected:
  ~Locatable() = default;
};

}  // namespace zt
