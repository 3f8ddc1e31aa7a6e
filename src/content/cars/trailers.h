#pragma once

namespace zt::cars {

/// Registers the trailers "Trailers/0", "1", "2", "m1" and "m2": a box on one axle with its drawbar 6.1 m ahead.
void AddTrailerTemplates();

}  // namespace zt::cars
