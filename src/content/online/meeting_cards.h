#pragma once

#include <string>

#include "engine/base/ref.h"

namespace zt {

class ParkMeetingEmoteAnimation;
class ParkMeetingPlayerPanel;
class SceneObject;

/// The emote bubble of the meeting screens, by its resource path.
inline constexpr const char* kMeetingEmoteCanvas = "MeetingEmoteCanvas";

/// Registers the bubble template.
void RegisterMeetingEmoteCanvas();

/// A player's card of a meeting screen: profile icon, name, experience and club badge; `own` marks the local
/// player's card with the accent.
ParkMeetingPlayerPanel& AddMeetingCard(SceneObject& parent, std::string name, bool own);

/// The bubble over a card, made from the bubble template.
Ref<ParkMeetingEmoteAnimation> AddMeetingBubble(SceneObject& card);

}  // namespace zt
