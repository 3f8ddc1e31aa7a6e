#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "platform/net/pollable.h"
#include "platform/realtime/realtime_value.h"

namespace zt::realtime {

class RealtimeClient;
class NetworkSession;

/// Where a remote call or a stream came from.
struct MessageInfo {
  int sender = 0;  ///< The actor number that the relay stamped.
  int viewId = 0;
  double sentTime = 0;  ///< On the relay's clock.
};

/// The values of one view in one send: written by the owner, read elsewhere in the same order.
class ViewStream {
 public:
  ViewStream() = default;
  explicit ViewStream(ValueArray received) : values_(std::move(received)), writing_(false) {}

  bool IsWriting() const { return writing_; }
  void Send(Value value) { values_.push_back(std::move(value)); }
  /// Null once the values are used up.
  Value Receive() { return at_ < values_.size() ? values_[at_++] : Value(); }
  /// Sends `value` when writing, else reads into it; a missing or mistyped value leaves it alone.
  template <class T>
  void Serialize(T& value) {
    if (writing_) {
      Send(Value(value));
    } else if (const Value next = Receive(); next.Is<T>()) {
      value = next.As<T>();
    }
  }
  const ValueArray& Values() const { return values_; }

 private:
  ValueArray values_;
  size_t at_ = 0;
  bool writing_ = true;
};

/// Implemented by components that a view observes: called to write on the owner and to read elsewhere.
class StreamObserver {
 public:
  virtual void OnStream(ViewStream& stream, const MessageInfo& info) = 0;

 protected:
  ~StreamObserver() = default;
};

/// Implemented by components that take remote calls; true when `method` is one of theirs. Every component of the
/// view's object is asked, also ones added later and on inactive objects.
class RemoteCallReceiver {
 public:
  virtual bool OnRemoteCall(std::string_view method, const ValueArray& arguments, const MessageInfo& info) = 0;

 protected:
  ~RemoteCallReceiver() = default;
};

enum class CallTarget { All, Others, Master, AllBuffered, OthersBuffered, AllViaServer, AllBufferedViaServer };

/// A networked object's identity: the same view id on every client, an owner, observed components and remote calls.
class NetworkView : public Component {
 public:
  int ViewId() const { return viewId_; }
  /// The owner's actor number; a scene view belongs to the room's master.
  int Owner() const;
  /// Who instantiated it; 0 for a scene view.
  int Creator() const { return creator_; }
  bool IsMine() const;
  bool IsSceneView() const { return creator_ == 0; }

  /// A view placed with the scene: the same fixed id (1 to 999) on every client. Set it before the object wakes.
  void SetSceneViewId(int id) { viewId_ = id; }
  void Observe(Component& observed);
  /// Calls `method` on the receivers of this view's object. "All" runs here at once; "via server" comes back later.
  void Call(std::string_view method, CallTarget target, ValueArray arguments = {});
  void CallTo(std::string_view method, int actor, ValueArray arguments = {});
  void TransferOwnership(int actor);
  /// The interest group its stream goes to: 0 reaches everybody, 1 to 20 only that group's members.
  uint8_t Group() const { return group_; }
  void SetGroup(uint8_t group) { group_ = group; }

  void OnWake() override;
  void OnDestroy() override;

 private:
  friend class NetworkSession;
  void Deliver(std::string_view method, const ValueArray& arguments, const MessageInfo& info);
  void Stream(ViewStream& stream, const MessageInfo& info);

  int viewId_ = 0;
  int owner_ = 0;
  int creator_ = 0;
  uint8_t group_ = 0;
  Ref<NetworkSession> session_;
  std::vector<Ref<Component>> observed_;
};

/// Joins a realtime client to the scene's views: instantiation replayed to late joiners, destruction, remote calls,
/// ownership and the observed streams, which go out unreliably `sendRate` times a second.
///
/// The event codes 200 to 210 are its own; the game raises others.
class NetworkSession : public Tracked, public net::Pollable {
 public:
  static constexpr uint8_t kCall = 200, kStream = 201, kInstantiate = 202, kDestroy = 204, kOwner = 210;

  explicit NetworkSession(RealtimeClient& client);
  ~NetworkSession() override;

  /// The session that scene views join; the latest made.
  static NetworkSession* Main();

  RealtimeClient& Client() const { return client_; }
  /// Builds the template at once, with its view's id and owner set before it wakes, and replays it to late joiners.
  /// Null when not in a room or the template is unknown.
  SceneObject* Instantiate(const std::string& templatePath, Vec3 position, Quat rotation, uint8_t group = 0);
  /// Destroys a view's object everywhere, with its buffered calls.
  void Destroy(NetworkView& view);
  /// The master drops the room's buffered objects and calls, as before an in-room map change.
  void ClearRoomBuffer();
  NetworkView* Find(int viewId) const;

  /// The master loads a scene for the whole room (room property "curScn"); with `automaticallySyncScene` on, the
  /// others follow, also when they join later. Outside a room it only loads here.
  void LoadLevel(const std::string& scene);

  int sendRate = 10;  ///< Streams a second.
  bool automaticallySyncScene = false;
  /// How a scene is loaded; the engine's single load when empty.
  std::function<void(const std::string& scene)> sceneLoader;

  void Poll() override;

 private:
  friend class NetworkView;
  void Register(NetworkView& view);
  void Unregister(const NetworkView& view);
  void Received(uint8_t code, const Value& content, int sender);
  void PlayerLeft(int actor);
  void SendCall(NetworkView& view, std::string_view method, CallTarget target, int actor, const ValueArray& arguments);
  SceneObject* Build(const std::string& path, Vec3 position, Quat rotation, int viewId, int creator, uint8_t group);
  void FollowScene();

  RealtimeClient& client_;
  std::map<int, Ref<NetworkView>> views_;
  int nextViewId_ = 1;
  double nextSend_ = 0;
};

}  // namespace zt::realtime
