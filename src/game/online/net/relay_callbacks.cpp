/*
 * Connects a component's virtual handlers to the realtime client's events while the component is
 * enabled. OnEnable subscribes one lambda per event, each forwarding to the matching virtual
 * method, and OnDisable takes them all off again. A derived class that overrides either method has
 * to call the base one, or its handlers are not connected or not released.
 */
#include "game/online/net/relay_callbacks.h"

#include "game/online/net/relay_client.h"

namespace zt {

void RelayCallbacks::OnEnable() {
  realtime::RealtimeClient& client = RelayClient::Client();
  // The flag keeps a repeated enable from adding the handlers twice, which would deliver each
  // notification twice.
  if (!subscribed_) Subscribe(client);
}

void RelayCallbacks::OnDisable() {
  if (!subscribed_ || !RelayClient::Exists()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  // This list must name the same events as Subscribe. One left out would keep its lambda, with its
  // captured `this`, after the component is disabled.
  for (EventBase* event : std::initializer_list<EventBase*>{
           &client.connectedToMaster, &client.lobbyJoined, &client.roomListUpdated, &client.disconnected,
           &client.connectionFailed, &client.createdRoom, &client.joinedRoom, &client.leftRoom,
           &client.createRoomFailed, &client.joinRoomFailed, &client.joinRandomFailed, &client.playerEntered,
           &client.playerLeft, &client.masterSwitched, &client.roomPropertiesChanged, &client.playerPropertiesChanged,
           &client.friendList, &client.eventReceived}) {
    event->RemoveAll(Ref<const Tracked>(this));
  }
  subscribed_ = false;
}

// Only sets a flag, which is independent of the subscription and survives a disable and enable.
void RelayCallbacks::ListenToEvents(bool listen) { listening_ = listen; }

void RelayCallbacks::Subscribe(realtime::RealtimeClient& client) {
  subscribed_ = true;
  client.connectedToMaster.Add(this, [this] { OnConnectedToMaster(); });
  client.lobbyJoined.Add(this, [this] { OnJoinedLobby(); });
  client.roomListUpdated.Add(this, [this] { OnRoomListUpdate(); });
  client.disconnected.Add(this, [this](const std::string& cause) { OnDisconnected(cause); });
  client.connectionFailed.Add(this, [this](const std::string& cause) { OnConnectionFailed(cause); });
  client.createdRoom.Add(this, [this] { OnCreatedRoom(); });
  client.joinedRoom.Add(this, [this] { OnJoinedRoom(); });
  client.leftRoom.Add(this, [this] { OnLeftRoom(); });
  client.createRoomFailed.Add(this, [this](int code, const std::string& text) { OnCreateRoomFailed(code, text); });
  client.joinRoomFailed.Add(this, [this](int code, const std::string& text) { OnJoinRoomFailed(code, text); });
  client.joinRandomFailed.Add(this, [this](int code, const std::string& text) { OnJoinRandomFailed(code, text); });
  client.playerEntered.Add(this, [this](const realtime::Player& player) { OnPlayerEnteredRoom(player); });
  client.playerLeft.Add(this, [this](const realtime::Player& player) { OnPlayerLeftRoom(player); });
  client.masterSwitched.Add(this, [this](int actor) { OnMasterClientSwitched(actor); });
  client.roomPropertiesChanged.Add(
      this, [this](const realtime::ValueTable& changes, int) { OnRoomPropertiesUpdate(changes); });
  client.playerPropertiesChanged.Add(this, [this](const realtime::Player& player, const realtime::ValueTable& changes) {
    OnPlayerPropertiesUpdate(player, changes);
  });
  client.friendList.Add(
      this, [this](const std::vector<realtime::RealtimeClient::FriendInfo>& friends) { OnFriendListUpdate(friends); });
  client.eventReceived.Add(this, [this](uint8_t code, const realtime::Value& content, int sender) {
    // The flag is read at delivery, so ListenToEvents takes effect at once, without subscribing
    // again. It starts off false.
    if (listening_) OnEvent(code, content, sender);
  });
}

}  // namespace zt
