#pragma once

#include <memory>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/backend/request.h"
#include "game/core/game_event.h"

namespace zt {

namespace net {
class SocketIoClient;
}

struct OnlineFriendsSocketResponse;
struct ReplyFreScktResponse;
struct RmoveFreScktResponse;
struct FreeRoomReplyScktResponse;

/// Owns the socket.io connection to the backend: connects when enabled, reconnects by itself (to the world's next
/// machine, where it has several), closes when destroyed. A quit waits for the answers the backend owes, such as to the
/// last upload, for `NetworkPoller::kQuitSettleSeconds` at most, and then closes where it is.
class MainSocketIOComponent : public Component {
 public:
  std::string logAttribute = "[SOCKET.IO] ";
  std::string address;  ///< Empty: the backend of `BackendAddress::Current()`.

  net::SocketIoClient* GetSocketManager() const { return manager_.get(); }
  void OnConnectButton();
  void OnCloseButton();

  void OnEnable() override { OnConnectButton(); }
  void OnDestroy() override;

 private:
  /// The connection to the machine in use was lost or could not be made: the next attempt goes to the next one.
  void MoveToNextServer();

  std::unique_ptr<net::SocketIoClient> manager_;
};

/// Keeps the game's one backend connection for the whole run: answers the backend's signed challenge, keeps the
/// player's presence alive and uploads the profile every five minutes.
class OVSocketManager : public Component {
 public:
  static Ref<OVSocketManager> Instance() { return instance_; }

  /// Raised when the connection is verified, and when a keep-alive answer asks for a reload.
  Asset<GameEvent> onConnectedToSocketServer;
  /// Also raised with `onConnectedToSocketServer`, for code.
  static inline Event<> connectedToSocketServer;

  /// The player's data has been loaded over this connection.
  static inline bool alreadyConnected = false;
  /// The backend accepted the handshake.
  static inline bool verified = false;
  /// The backend has challenged this connection, so it takes events.
  static inline bool challenged = false;

  static bool Connected();
  static void Login(const TestEmitResponse& challenge);
  /// Answers a challenge; the answer arrives later.
  static bool Verify(const TestEmitResponse& challenge);
  /// Signs a challenge's claims back with "success": nothing when the token or its claims do not do.
  static std::optional<std::string> Answer(const std::string& jwt, const std::string& secret, std::string& failure);

  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  static void RaiseConnected();
  // The friends' pushes, handed on to whichever screens listen.
  void OnOnlineFriends(const OnlineFriendsSocketResponse& push);
  void OnReplyFre(const ReplyFreScktResponse& push);
  void OnRemoveFre(const RmoveFreScktResponse& push);
  void OnFreeRoomReply(const FreeRoomReplyScktResponse& push);

  DateTime expireTimer_;
  DateTime setUserExpireTimer_;
  static inline Ref<OVSocketManager> instance_;
};

}  // namespace zt
