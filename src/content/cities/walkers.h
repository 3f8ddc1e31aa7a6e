#pragma once

namespace zt {

/// The walkers of the pavements: "Prefabs/AIThings/man_1" to "man_6", "woman_1" to "woman_4", "dog_1" to "dog_7" and
/// "cat_1" to "cat_2", each with the animator flag "IdleStart".
void AddWalkerTemplates();

}  // namespace zt
