#pragma once

namespace zt {

/// "WorkshopBench": a developer's scene with one car on a floor, a tuning bench, a coating tool and the sticker
/// placer and distance probe, reached from the developer scene list.
void AddWorkshopBench();

}  // namespace zt
