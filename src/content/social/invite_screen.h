#pragma once

namespace zt {

/// Registers the invite screen of the online screen (the own code to share, a friend's code to enter, the reward
/// tiers) with its tier template, and the vote reward of the info box's rate page.
void AddInviteScreen();

}  // namespace zt
