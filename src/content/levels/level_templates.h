#pragma once

#include <string>
#include <vector>

namespace zt {

/// Registers the level templates "Prefabs/LevelPrefabs/<id>" of the five families, laid out on the big city's roads.
void AddLevelTemplates();

/// Every id that has a template, in menu order.
const std::vector<std::string>& LevelTemplateIds();

}  // namespace zt
