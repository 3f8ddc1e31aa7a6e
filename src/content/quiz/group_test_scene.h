#pragma once

namespace zt {

/// The group test: its scene, "GroupTest", with the junction that its animation plays over, and its entry on the
/// online screen, which queues the player for a room of the test.
void AddGroupTest();

}  // namespace zt
