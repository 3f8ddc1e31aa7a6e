#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "platform/net/pollable.h"
#include "platform/realtime/realtime_protocol.h"
#include "platform/realtime/realtime_value.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace zt::realtime {

struct Player {
  int actor = 0;  ///< From 1, in the order of joining.
  std::string userId;
  std::string nickname;
  ValueTable properties;
};

/// A room as a lobby lists it.
struct RoomInfo {
  std::string name;
  int playerCount = 0;
  int maxPlayers = 0;  ///< 0 for no limit.
  bool open = true;
  ValueTable properties;  ///< Only the listed keys.
  bool hasPassword = false;
};

struct RoomOptions {
  int maxPlayers = 0;  ///< 0 for no limit.
  bool isOpen = true;
  bool isVisible = true;
  ValueTable properties;  ///< A "Password" among them is kept by the relay and never published.
  std::vector<std::string> lobbyProperties;
  bool cleanupCacheOnLeave = true;  ///< Drop a leaver's buffered events.
  std::string lobby;                ///< The lobby that lists the room; "" is the default one.
  int playerTtl = 0;     ///< Milliseconds a dropped player's slot waits for them to come back; 0 frees it at once.
  int emptyRoomTtl = 0;  ///< Milliseconds an empty room stays open; 0 closes it at once.
  /// User ids whose places the room keeps for them, so that nobody else fills it first.
  std::vector<std::string> expectedUsers;
  // User ids are always published to the room.
};

struct EventOptions {
  Target target = Target::Others;
  std::vector<int> actors;  ///< For `Target::Actors`.
  bool reliable = true;
  Buffering buffering = Buffering::None;
  int64_t bufferKey = 0;  ///< Groups buffered events, such as those of one object, for `RemoveBuffered`.
  uint8_t group = 0;      ///< An interest group from 1 to 20 reaches only its members; 0 reaches everybody.
};

/// A client of the realtime relay. Operations answer at once whether they were sent; their outcomes arrive later as
/// notifications, on the main thread, when the client is polled at the start of a frame. Incoming messages keep one
/// order, and pausing the queue, even inside a notification, holds the rest back without losing any.
class RealtimeClient : public Tracked, public net::Pollable {
 public:
  struct Settings {
    std::string host = "127.0.0.1";
    uint16_t port = 1113;
    double timeout = 10;  ///< Seconds to connect.
  };

  explicit RealtimeClient(Settings settings);
  ~RealtimeClient() override;

  /// Each version and region is a world of its own. The relay learns who the player is from `ticket`, the admission
  /// ticket that the backend signed ("RELAY_TICKET"): its username becomes the player's name and user id there. A
  /// ticket that the relay refuses raises `connectionFailed` with "not admitted".
  bool Connect(const std::string& version, const std::string& region, const std::string& ticket);
  /// Where the next `Connect` goes: the relay that holds the world, as the ticket's answer names it. Empty or 0 keeps
  /// the settings' host or port.
  void SetServer(const std::string& host, uint16_t port);
  void Disconnect();
  /// Leaves the relay as `Disconnect` does, without telling the listeners: the game moves to another relay at once.
  void DisconnectQuietly();
  /// The cause that `disconnected` gives when the client had not asked to leave: the relay went silent or closed the
  /// connection. After `Disconnect` the cause is "disconnected": the client is out of its room and connection at once,
  /// whatever the line takes to confirm the leave to the relay, and hears of it at the next poll.
  static constexpr std::string_view kConnectionLost = "connection lost";
  bool JoinLobby(const std::string& name = {});
  bool LeaveLobby();
  bool CreateRoom(const std::string& name, const RoomOptions& options);
  /// `expectedUsers` are kept places in the room, for players on their way to it; the joiner may name himself.
  bool JoinRoom(const std::string& name, const std::string& password = {},
                const std::vector<std::string>& expectedUsers = {});
  bool JoinRandomRoom(const ValueTable& expected = {}, int maxPlayers = 0);
  /// A random open room of a named lobby whose properties pass `filter`, such as "C0 > 1 AND C0 < 5 AND C1 = 2".
  bool JoinRandomRoom(const std::string& lobby, const std::string& filter);
  /// Receiving: leave `leave` (0 leaves all) and join `join`. Sending: events to a disabled group are not sent.
  bool SetInterestGroups(const std::vector<uint8_t>& leave, const std::vector<uint8_t>& join);
  void SetSendingGroup(uint8_t group, bool enabled);
  /// Asks which of these users are online; the answer raises `friendList`.
  bool FindFriends(const std::vector<std::string>& userIds);
  bool LeaveRoom();
  /// Readable at once; null deletes a key. Only the master may change "Password".
  bool SetRoomProperties(const ValueTable& changes);
  /// The local player's; kept and sent on joining when not in a room.
  bool SetPlayerProperties(const ValueTable& changes);
  /// A negative size or time to live keeps the room's as it is.
  bool SetRoomFlags(bool open, bool visible, int maxPlayers, int playerTtl = -1, int emptyRoomTtl = -1);
  bool RaiseEvent(uint8_t code, const Value& content, const EventOptions& options = {});
  bool RemoveBuffered(int64_t key);
  /// The master drops every buffered event of the room, as when its scene changes.
  bool ClearBuffer();
  bool Kick(int actor);

  bool IsConnected() const { return connected_; }
  /// Between an accepted `Connect` and its outcome.
  bool IsConnecting() const { return connecting_; }
  /// Connected and free to join: in no room and not joining one.
  bool IsReady() const { return connected_ && !inRoom_ && !joining_; }
  bool InLobby() const { return inLobby_; }
  bool InRoom() const { return inRoom_; }
  bool IsMaster() const { return inRoom_ && master_ == actor_; }
  int ActorNumber() const { return actor_; }
  int MasterActor() const { return master_; }
  const std::string& RoomName() const { return roomName_; }
  /// The room's player limit as it was on joining, or as this master last set it; 0 for none.
  int RoomMaxPlayers() const { return roomMaxPlayers_; }
  const ValueTable& RoomProperties() const { return roomProperties_; }
  const ValueTable& LocalProperties() const { return localProperties_; }
  /// In actor order.
  const std::vector<Player>& Players() const { return players_; }
  const Player* FindPlayer(int actor) const;
  /// The last list of the lobby, also inside a room.
  const std::vector<RoomInfo>& RoomList() const { return roomList_; }
  int ServicePlayerCount() const { return servicePlayers_; }
  /// Seconds on the relay's clock, which starts near zero.
  double ServerTime() const;
  /// Asks the relay whether it still holds this connection, again every little while until it answers; answers the
  /// moment to give `HeardSince`. A client whose link or game was silent for longer than the relay waits has lost
  /// its place, though it cannot tell until its own time-out: what it then makes of the room is not the room's.
  double AskWhetherHeld();
  /// Whether the relay answered a question of this client asked at `since` (steady seconds) or later: it held the
  /// connection then, and what it sent before has had its round trip to arrive.
  bool HeardSince(double since) const { return connected_ && lastAnswered_ >= since; }
  std::string ServerAddress() const;

  void SetQueuePaused(bool paused) { paused_ = paused; }
  bool IsQueuePaused() const { return paused_; }
  /// Sends what is queued now.
  void FlushNow();
  /// The socket that the relay's messages arrive on, or -1 before `Connect`: a program that holds many clients waits
  /// on all their sockets at once and polls only those that received something.
  int Descriptor() const;
  /// How long the relay may stay silent, such as while the game sleeps in the background, before the connection is
  /// given up. Seconds.
  void SetDisconnectTimeout(double seconds);
  double DisconnectTimeout() const { return disconnectTimeout_; }

  Event<> connectedToMaster;
  Event<const std::string&> connectionFailed;
  Event<const std::string&> disconnected;
  Event<> lobbyJoined;
  Event<> roomListUpdated;
  Event<> createdRoom;  ///< Before `joinedRoom`.
  Event<> joinedRoom;
  Event<> leftRoom;
  Event<int, const std::string&> createRoomFailed;
  Event<int, const std::string&> joinRoomFailed;
  Event<int, const std::string&> joinRandomFailed;
  Event<const Player&> playerEntered;
  Event<const Player&> playerLeft;
  Event<int> masterSwitched;
  Event<const ValueTable&, int> roomPropertiesChanged;
  Event<const Player&, const ValueTable&> playerPropertiesChanged;
  /// Code, content and the sender's actor number, as the relay stamped it.
  Event<uint8_t, const Value&, int> eventReceived;
  struct FriendInfo {
    std::string userId;
    bool online = false;
    std::string room;
  };
  Event<const std::vector<FriendInfo>&> friendList;

  void Poll() override;
  void KeepAlive() override;

 private:
  /// Takes what the socket holds into the inbox; the transport answers and acknowledges meanwhile.
  void Receive();
  struct Incoming {
    enum class Kind { Connected, Disconnected, Packet, Left } kind;
    std::string packet;
  };
  bool Send(const std::string& packet, bool reliable = true);
  void Deliver(const Incoming& incoming);
  void Handle(std::string_view packet);
  void ResetRoom();

  Settings settings_;
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  std::deque<Incoming> inbox_;
  bool paused_ = false;
  bool connecting_ = false, connected_ = false, inLobby_ = false, inRoom_ = false, joining_ = false;
  double connectDeadline_ = 0;
  std::string version_, region_, ticket_;
  ValueTable localProperties_;
  std::string roomName_;
  ValueTable roomProperties_;
  std::vector<Player> players_;
  int actor_ = 0, master_ = 0;
  int roomMaxPlayers_ = 0;
  std::vector<RoomInfo> roomList_;
  int servicePlayers_ = 0;
  double timeOffset_ = 0;  ///< Relay time less the steady clock, in seconds.
  /// The relay's time is learnt from questions whose answers came back soonest: half their round trip is the time
  /// the answer took.
  struct ClockSample {
    double roundTrip = 0, offset = 0;
  };
  std::deque<ClockSample> clockSamples_;
  double nextClockQuestion_ = 0;  ///< Steady seconds; 0 asks none.
  int clockQuestions_ = 0;        ///< Asked since the greeting.
  double lastAnswered_ = -1;      ///< Steady seconds at which the last question that the relay answered was asked.
  double held_ = -1;              ///< Since when `AskWhetherHeld` waits for an answer.
  void AskTheClock();
  void TakeClockAnswer(ValueReader& in);
  std::vector<uint8_t> sendingDisabled_;
  double disconnectTimeout_ = 30;
};

}  // namespace zt::realtime
