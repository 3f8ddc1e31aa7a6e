#pragma once

#include <cstdint>

namespace zt {

/// Counts changes to which widget components exist where, so that rectangles can keep what they have looked up. Every
/// widget component carries one; creating or copying a component counts as a change.
class StructureMark {
 public:
  StructureMark() { Touch(); }
  StructureMark(const StructureMark&) { Touch(); }
  StructureMark& operator=(const StructureMark&) { return *this; }

  static uint32_t Generation() { return generation_; }
  static void Touch() { ++generation_; }

 private:
  static inline uint32_t generation_ = 1;
};

}  // namespace zt
