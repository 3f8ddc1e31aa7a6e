#pragma once

namespace zt {

/// From now on SIGINT and SIGTERM only ask the frame loop to stop, so that the game ends as if its window was closed.
/// A second one ends the process at once.
void CatchStopSignals();
bool StopSignalled();

}  // namespace zt
