#pragma once

namespace zt {

/// The stand-in screen the rewarded-video service shows in place of a video.
void AddRewardedVideoScreen();

}  // namespace zt
