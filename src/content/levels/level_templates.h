#pragma once

#include <string>
#include <vector>

namespace zt {

class SceneObject;

/// Registers the level templates "Prefabs/LevelPrefabs/<id>" of the five families, laid out on the big city's roads.
void AddLevelTemplates();

/// The levels of the older families, each an inactive child of `parent` named by its id, on the ocean city's roads.
void AddOlderLevels(SceneObject& parent);
/// Their ids, in the order they are placed.
const std::vector<std::string>& OlderLevelTemplateIds();

/// Every id that has a template, in menu order.
const std::vector<std::string>& LevelTemplateIds();

}  // namespace zt
