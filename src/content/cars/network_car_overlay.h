#pragma once

namespace zt::cars {

/// Registers the template "Serializer", which every networked car of a city room carries as "Serializer(Clone)":
/// the name plate, the map markers and nickname, the emote and chat bubbles and the own car's event listeners; and
/// the pictures, events and shared values that it uses.
void AddNetworkCarOverlay();

}  // namespace zt::cars
