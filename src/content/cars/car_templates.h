#pragma once

namespace zt::cars {

/// Registers the template "Cars/<id>" of every car, its paint "Cars/<id>/Normal renkler/0" and its meshes, and the
/// shared driving assets: the controller settings, the ground table and the engine, tyre and horn sounds.
void AddCarTemplates();

}  // namespace zt::cars
