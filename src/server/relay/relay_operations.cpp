#include "server/relay/relay_operations.h"

#include <algorithm>
#include <array>

namespace zt::server {

using realtime::Op;

namespace {

constexpr size_t kKilobyte = 1024;

// The rates leave the game far inside them: a car's stream is ten events a second for each view a client owns, and
// a master owns the room's scene objects too; rooms and lobbies change a few times a minute.
constexpr std::array kOperations = {
    RelayOperation{Op::Hello, "Hello", RelaySender::Anyone, 1, 1, 64 * kKilobyte, 0, true},
    RelayOperation{Op::JoinLobby, "JoinLobby", RelaySender::Admitted, 5, 20, 1 * kKilobyte, 0, true},
    RelayOperation{Op::LeaveLobby, "LeaveLobby", RelaySender::Admitted, 5, 20, 16, 0, false},
    RelayOperation{Op::CreateRoom, "CreateRoom", RelaySender::Admitted, 2, 10, 64 * kKilobyte, 64, true},
    RelayOperation{Op::JoinRoom, "JoinRoom", RelaySender::Admitted, 5, 20, 64 * kKilobyte, 64, true},
    RelayOperation{Op::JoinRandom, "JoinRandom", RelaySender::Admitted, 5, 20, 64 * kKilobyte, 0, true},
    RelayOperation{Op::LeaveRoom, "LeaveRoom", RelaySender::Admitted, 5, 20, 16, 0, false},
    RelayOperation{Op::SetRoomProperties, "SetRoomProperties", RelaySender::InRoom, 30, 100, 64 * kKilobyte, 0, false},
    RelayOperation{Op::SetPlayerProperties, "SetPlayerProperties", RelaySender::InRoom, 30, 100, 64 * kKilobyte, 0,
                   false},
    RelayOperation{Op::SetRoomFlags, "SetRoomFlags", RelaySender::Master, 10, 30, 64, 0, false},
    RelayOperation{Op::RaiseEvent, "RaiseEvent", RelaySender::InRoom, 1000, 2000, 64 * kKilobyte, 1000, false},
    RelayOperation{Op::RemoveBuffered, "RemoveBuffered", RelaySender::InRoom, 100, 500, 32, 0, false},
    RelayOperation{Op::ClearBuffer, "ClearBuffer", RelaySender::Master, 10, 30, 16, 0, false},
    RelayOperation{Op::Kick, "Kick", RelaySender::Master, 10, 30, 32, 0, false},
    RelayOperation{Op::SetInterestGroups, "SetInterestGroups", RelaySender::Admitted, 10, 50, 4 * kKilobyte, 255,
                   false},
    RelayOperation{Op::FindFriends, "FindFriends", RelaySender::Admitted, 2, 10, 64 * kKilobyte, 1000, true},
    // A client asks a few times a second at most, soon after its greeting; more are not answered.
    RelayOperation{Op::Clock, "Clock", RelaySender::Admitted, 10, 10, 32, 0, false},
};

}  // namespace

std::span<const RelayOperation> RelayOperations() { return kOperations; }

const RelayOperation* FindRelayOperation(uint8_t op) {
  const auto found = std::find_if(kOperations.begin(), kOperations.end(),
                                  [op](const RelayOperation& rule) { return static_cast<uint8_t>(rule.op) == op; });
  return found == kOperations.end() ? nullptr : &*found;
}

}  // namespace zt::server
