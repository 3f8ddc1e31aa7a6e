/*
 * Backs the single-instance templates with the parts that need the scene search or scene objects,
 * so their header includes neither.
 */
#include "game/core/singleton.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"

namespace zt {

std::string BareTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, hence free as the deleter; on failure the raw type name
  // is used instead.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

namespace singleton_internal {

TypeQuery& QueryFor(const std::type_info& type, bool (*matches)(Component*)) { return TypeQuery::For(type, matches); }

Component* FirstEnabled(TypeQuery& query) {
  // Skipping inactive objects still leaves disabled components, so each one's own flag is checked
  // too.
  for (Component* found : query.All(Inactive::Skip)) {
    if (found->Enabled()) return found;
  }
  return nullptr;
}

void DestroyObjectOf(Component& duplicate) { duplicate.Object().Destroy(); }

}  // namespace singleton_internal

}  // namespace zt
