#pragma once

namespace zt {

/// Registers every resource, template and scene of the game. Nothing is built until it is asked for.
void RegisterContent();

}  // namespace zt
