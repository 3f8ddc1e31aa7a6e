#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

/// The base of every component that reacts to the realtime client: while it is active and enabled, each of the
/// client's notifications reaches it, in the client's one order, and a failure in one component ends only its own
/// call. Raised events reach it only while `ListenToEvents` is on, as a handler registers and unregisters for them.
class RelayCallbacks : public Component {
 public:
  virtual void OnConnectedToMaster() {}
  virtual void OnJoinedLobby() {}
  virtual void OnRoomListUpdate() {}
  virtual void OnDisconnected(const std::string& /*cause*/) {}
  virtual void OnConnectionFailed(const std::string& /*cause*/) {}
  virtual void OnCreatedRoom() {}
  virtual void OnJoinedRoom() {}
  virtual void OnLeftRoom() {}
  virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnPlayerEnteredRoom(const realtime::Player& /*player*/) {}
  virtual void OnPlayerLeftRoom(const realtime::Player& /*player*/) {}
  virtual void OnMasterClientSwitched(int /*actor*/) {}
  virtual void OnRoomPropertiesUpdate(const realtime::ValueTable& /*changes*/) {}
  virtual void OnPlayerPropertiesUpdate(const realtime::Player& /*player*/, const realtime::ValueTable& /*changes*/) {}
  virtual void OnFriendListUpdate(const std::vector<realtime::RealtimeClient::FriendInfo>& /*friends*/) {}
  /// A raised event, with the actor number that the relay stamped on it.
  virtual void OnEvent(uint8_t /*code*/, const realtime::Value& /*content*/, int /*sender*/) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Starts or stops the delivery of raised events to `OnEvent`.
  void ListenToEvents(bool listen);
  bool ListensToEvents() const { return listening_; }

 private:
  void Subscribe(realtime::RealtimeClient& client);
  bool listening_ = false;
  bool subscribed_ = false;
};

}  // namespace zt
