/*
 * Ties networked objects to a room: local actions on a view become client events, and events from
 * other players become actions on the view with the same id. Views join a session when they wake
 * and leave it when destroyed, and the session's map from id to view is how an incoming event
 * finds its object. Views pass calls and ownership changes to the session or its client; the
 * client's callbacks lead back into the session, which checks the sender before changing a view's
 * owner or state. Polling sends the observed values of the local player's views.
 */
#include "platform/realtime/network_views.h"

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "platform/net/network_poller.h"
#include "platform/net/socket_io_client.h"
#include "platform/realtime/realtime_client.h"

namespace zt::realtime {

namespace {

// Returns the pointer by reference, so the constructor and destructor can assign through it.
NetworkSession*& MainSession() {
  static NetworkSession* main = nullptr;
  return main;
}

// Missing and non-numeric values give 0, an id that no view registers under; fractions are cut, so
// 7.9 gives 7.
int IntOf(const Value* value) {
  if (!value) return 0;
  const auto number = value->Number();
  return number ? static_cast<int>(*number) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------

int NetworkView::Owner() const {
  // 0 means no explicit owner, so such a view passes to the new master by itself when the master
  // changes.
  if (owner_ != 0) return owner_;
  return session_ ? session_->Client().MasterActor() : 0;
}

bool NetworkView::IsMine() const {
  // Outside a room every view is the local player's, and so is a plain copy that never got an id, such as the car
  // shown in the menu.
  if (!session_ || !session_->Client().InRoom() || viewId_ == 0) return true;
  return Owner() == session_->Client().ActorNumber();
}

void NetworkView::Observe(Component& observed) { observed_.push_back(Ref<Component>(&observed)); }

void NetworkView::OnWake() {
  // A view built by a session already has it set and keeps it; scene views join the main one,
  // which must exist by now.
  if (!session_) session_ = NetworkSession::Main();
  if (session_ && viewId_ != 0) session_->Register(*this);
}

void NetworkView::OnDestroy() {
  if (session_) session_->Unregister(*this);
}

void NetworkView::Call(std::string_view method, CallTarget target, ValueArray arguments) {
  if (!session_) {
    Log::Warning("[realtime] {} called on a view without a session", std::string(method).substr(0, 64));
    return;
  }
  session_->SendCall(*this, method, target, 0, arguments);
}

void NetworkView::CallTo(std::string_view method, int actor, ValueArray arguments) {
  if (session_) session_->SendCall(*this, method, CallTarget::Others, actor, arguments);
}

void NetworkView::TransferOwnership(int actor) {
  // Only the owner or the master may hand a view on; the others would refuse it anyway.
  if (session_ && session_->Client().InRoom() && !IsMine() && !session_->Client().IsMaster()) {
    Log::Warning("[realtime] view {} is not ours to hand on", viewId_);
    return;
  }
  // The local copy changes first and, outside a room, that is all. The event is buffered under the
  // view id, the key that Destroy clears.
  owner_ = actor;
  if (!session_ || !session_->Client().InRoom()) return;
  session_->Client().RaiseEvent(NetworkSession::kOwner, ValueTable{{"v", viewId_}, {"o", actor}},
                                {.buffering = Buffering::Add, .bufferKey = viewId_});
}

void NetworkView::Deliver(std::string_view method, const ValueArray& arguments, const MessageInfo& info) {
  bool taken = false;
  SceneObject& object = Object();
  for (int i = 0; i < object.ComponentCount(); ++i) {
    if (auto* receiver = dynamic_cast<RemoteCallReceiver*>(&object.ComponentAt(i))) {
      // The call stands left of the or: reversed, a first receiver that takes the method would
      // keep the later ones from being asked.
      taken = receiver->OnRemoteCall(method, arguments, info) || taken;
    }
  }
  if (!taken) Log::Warning("[realtime] no component of view {} takes {}", viewId_, std::string(method).substr(0, 64));
}

// Runs the observers in the order they were added, all sharing one stream. Values carry no names,
// so every client must observe the same components in the same order: if the first writes two
// values, the second starts reading at the third.
void NetworkView::Stream(ViewStream& stream, const MessageInfo& info) {
  for (const Ref<Component>& observed : observed_) {
    if (auto* observer = dynamic_cast<StreamObserver*>(observed.Get())) observer->OnStream(stream, info);
  }
}

// ---------------------------------------------------------------------------------------------------------------------

NetworkSession::NetworkSession(RealtimeClient& client) : client_(client) {
  MainSession() = this;
  net::NetworkPoller::Register(this);
  client_.eventReceived.Add(this, &NetworkSession::Received);
  client_.playerLeft.Add(this, [this](const Player& player) { PlayerLeft(player.actor); });
  // A late joiner may find the scene property already set, so joining checks it as well as later
  // changes.
  client_.joinedRoom.Add(this, [this] { FollowScene(); });
  client_.roomPropertiesChanged.Add(this, [this](const ValueTable& changes, int) {
    for (const auto& [key, value] : changes) {
      if (key == "curScn") FollowScene();
    }
  });
  client_.leftRoom.Add(this, [this] {
    // The room's objects go with it; scene views stay.
    std::vector<Ref<NetworkView>> views;
    // Works on a copy, since a destroyed view unregisters itself and would erase entries from the
    // map being walked. The references in the copy turn null if a view goes along with an earlier
    // one.
    for (auto& [id, view] : views_) views.push_back(view);
    for (const Ref<NetworkView>& view : views) {
      if (view && !view->IsSceneView()) view->Object().Destroy();
    }
  });
}

NetworkSession::~NetworkSession() {
  net::NetworkPoller::Unregister(this);
  // A newer session may have taken the place already, and must keep it when an older one goes.
  if (MainSession() == this) MainSession() = nullptr;
}

NetworkSession* NetworkSession::Main() { return MainSession(); }

NetworkView* NetworkSession::Find(int viewId) const {
  const auto found = views_.find(viewId);
  return found == views_.end() ? nullptr : found->second.Get();
}

void NetworkSession::Register(NetworkView& view) {
  if (const NetworkView* other = Find(view.viewId_); other && other != &view) {
    Log::Error("[realtime] two views share the id {}", view.viewId_);
  }
  // The latest view to register takes the id, even after the error above.
  views_[view.viewId_] = Ref<NetworkView>(&view);
}

void NetworkSession::Unregister(const NetworkView& view) {
  // Looks up by the current id, so a view's id must not change once it is registered. The pointer
  // comparison keeps a replaced view from removing its successor's entry.
  const auto found = views_.find(view.viewId_);
  if (found != views_.end() && found->second.Get() == &view) views_.erase(found);
}

SceneObject* NetworkSession::Build(const std::string& path, Vec3 position, Quat rotation, int viewId, int creator,
                                   uint8_t group) {
  const Asset<Template> made = Resources::Load<Template>(path);
  if (!made) {
    Log::Error("[realtime] no template {} to instantiate", path.substr(0, 128));
    return nullptr;
  }
  // The callback runs before the object wakes, so OnWake finds the session and id in place and
  // registers the view. A template without a view gets one here.
  return &made->Instantiate({.position = position, .rotation = rotation}, [&](SceneObject& root) {
    // Id and owner are known before anything on the object wakes.
    NetworkView& view = root.GetOrAdd<NetworkView>();
    view.viewId_ = viewId;
    view.group_ = group;
    view.owner_ = creator;
    view.creator_ = creator;
    view.session_ = Ref<NetworkSession>(this);
  });
}

SceneObject* NetworkSession::Instantiate(const std::string& templatePath, Vec3 position, Quat rotation, uint8_t group) {
  if (!client_.InRoom()) return nullptr;
  // Each actor has its own block of ids: actor 3 with counter 7 gets 3007, and receivers check
  // that 3007 / 1000 is the sender. The counter runs from 1 to 999 and then returns to 1, so it
  // never spills into the next actor's block.
  const int viewId = client_.ActorNumber() * 1000 + nextViewId_;
  nextViewId_ = nextViewId_ % 999 + 1;
  SceneObject* built = Build(templatePath, position, rotation, viewId, client_.ActorNumber(), group);
  if (!built) return nullptr;
  // Sent only after the local build succeeded. The creator is not in the table, because receivers
  // take the event's sender for it.
  client_.RaiseEvent(kInstantiate,
                     ValueTable{{"p", templatePath}, {"x", position}, {"r", rotation}, {"g", group}, {"v", viewId}},
                     {.buffering = Buffering::Add, .bufferKey = viewId, .group = group});
  return built;
}

void NetworkSession::Destroy(NetworkView& view) {
  const int viewId = view.viewId_;
  if (client_.InRoom() && (view.IsMine() || client_.IsMaster())) {
    // Clears the buffered events first, so later joiners are not given an object that is already
    // gone. Neither this nor the event happens for a client that is neither owner nor master; it
    // destroys just its own copy.
    client_.RemoveBuffered(viewId);
    client_.RaiseEvent(kDestroy, ValueTable{{"v", viewId}});
  }
  view.Object().Destroy();
}

void NetworkSession::LoadLevel(const std::string& scene) {
  if (client_.InRoom()) {
    // In a room the others do nothing here; they load through FollowScene when the property
    // reaches them.
    if (!client_.IsMaster()) return;
    client_.SetRoomProperties({{"curScn", scene}});
  }
  if (sceneLoader) {
    sceneLoader(scene);
  } else {
    Scenes::Load(scene);
  }
}

void NetworkSession::FollowScene() {
  if (!automaticallySyncScene || client_.IsMaster()) return;
  const Value* scene = nullptr;
  for (const auto& [key, value] : client_.RoomProperties()) {
    if (key == "curScn") scene = &value;
  }
  if (!scene || !scene->Is<std::string>()) return;
  const std::string& name = scene->As<std::string>();
  // Avoids reloading the active scene. A custom loader is not covered by this test, so it must
  // cope with being given the same name again.
  if (!sceneLoader && Scenes::Active().Name() == name) return;
  if (sceneLoader) {
    sceneLoader(name);
  } else {
    Scenes::Load(name);
  }
}

void NetworkSession::ClearRoomBuffer() {
  if (client_.IsMaster()) client_.ClearBuffer();
}

// Runs the call here, sends it, or both, depending on the target. AllBuffered, for example,
// delivers here, goes to the others and is buffered under the view id; AllViaServer skips the
// local delivery and runs here when the event comes back. A nonzero actor replaces the target
// chosen by the switch, which is why CallTo passes Others: nothing runs locally and nothing is
// buffered.
void NetworkSession::SendCall(NetworkView& view, std::string_view method, CallTarget target, int actor,
                              const ValueArray& arguments) {
  const MessageInfo here{client_.ActorNumber(), view.viewId_, client_.ServerTime()};
  if (!client_.InRoom()) {
    // Offline, calls meant for everybody still run here.
    if (target != CallTarget::Others && target != CallTarget::OthersBuffered) view.Deliver(method, arguments, here);
    return;
  }
  EventOptions options;
  switch (target) {
    case CallTarget::All:
    case CallTarget::AllBuffered:
      view.Deliver(method, arguments, here);
      options.target = Target::Others;
      break;
    case CallTarget::Others:
    case CallTarget::OthersBuffered:
      options.target = Target::Others;
      break;
    case CallTarget::Master:
      options.target = Target::Master;
      break;
    case CallTarget::AllViaServer:
    case CallTarget::AllBufferedViaServer:
      options.target = Target::All;
      break;
  }
  if (actor != 0) {
    options.target = Target::Actors;
    options.actors = {actor};
  }
  if (target == CallTarget::AllBuffered || target == CallTarget::OthersBuffered ||
      target == CallTarget::AllBufferedViaServer) {
    options.buffering = Buffering::Add;
    options.bufferKey = view.viewId_;
  }
  client_.RaiseEvent(
      kCall, ValueTable{{"v", view.viewId_}, {"m", std::string(method)}, {"a", arguments}, {"t", client_.ServerTime()}},
      options);
}

void NetworkSession::Received(uint8_t code, const Value& content, int sender) {
  // Codes outside 200 to 210 belong to the game; unused ones inside the range end in the default
  // case.
  if (code < kCall || code > kOwner) return;
  const int viewId = IntOf(content.Find("v"));
  switch (code) {
    case kInstantiate: {
      const Value* path = content.Find("p");
      const Value* position = content.Find("x");
      const Value* rotation = content.Find("r");
      if (!path || !path->Is<std::string>() || !position || !position->Is<Vec3>() || !rotation ||
          !rotation->Is<Quat>()) {
        Log::Warning("[realtime] dropped an unreadable instantiation");
        return;
      }
      // Only the sender's own range of ids: nobody creates views in another player's name.
      if (viewId / 1000 != sender || Find(viewId)) return;
      const Value* group = content.Find("g");
      // A group that is missing, of another type or above 20 becomes 0, which reaches everybody.
      Build(path->As<std::string>(), position->As<Vec3>(), rotation->As<Quat>(), viewId, sender,
            group && group->Is<uint8_t>() && group->As<uint8_t>() <= 20 ? group->As<uint8_t>() : 0);
      return;
    }
    case kDestroy:
      if (NetworkView* view = Find(viewId); view && (view->Creator() == sender || sender == client_.MasterActor())) {
        view->Object().Destroy();
      }
      return;
    case kOwner: {
      // Ownership passes only from the owner or the master, and only to a player of the room.
      NetworkView* view = Find(viewId);
      const int owner = IntOf(content.Find("o"));
      if (!view || (sender != view->Owner() && sender != client_.MasterActor())) return;
      if (!client_.FindPlayer(owner)) return;
      view->owner_ = owner;
      return;
    }
    case kCall: {
      NetworkView* view = Find(viewId);
      const Value* method = content.Find("m");
      const Value* arguments = content.Find("a");
      if (!view || !method || !method->Is<std::string>()) {
        Log::Warning("[realtime] dropped a call for a missing view {}", viewId);
        return;
      }
      const ValueArray none;
      // A missing or non-numeric time becomes 0.
      const MessageInfo info{sender, viewId, content.Find("t") ? content.Find("t")->Number().value_or(0) : 0};
      view->Deliver(method->As<std::string>(),
                    arguments && arguments->Is<ValueArray>() ? arguments->As<ValueArray>() : none, info);
      return;
    }
    case kStream: {
      NetworkView* view = Find(viewId);
      const Value* values = content.Find("s");
      // Only the owner's stream moves a view.
      if (!view || !values || !values->Is<ValueArray>() || view->Owner() != sender) return;
      // A stream made from received values is in reading mode, so the observers' Serialize calls
      // fill their variables. After a change of owner, the former owner's late streams no longer
      // get this far.
      ViewStream stream(values->As<ValueArray>());
      view->Stream(stream, {sender, viewId, content.Find("t") ? content.Find("t")->Number().value_or(0) : 0});
      return;
    }
    default:
      return;
  }
}

// Objects leave with their creator, whoever owns them by then; views only owned by the leaver go
// back. If actor 2 created view 2001 and handed it to 5, it returns to 2 when 5 leaves, but is
// destroyed when 2 leaves.
void NetworkSession::PlayerLeft(int actor) {
  std::vector<Ref<NetworkView>> views;
  for (auto& [id, view] : views_) views.push_back(view);
  for (const Ref<NetworkView>& view : views) {
    if (!view) continue;
    if (view->creator_ == actor) {
      view->Object().Destroy();
    } else if (view->owner_ == actor) {
      // For a scene view, 0 hands it to the master.
      view->owner_ = view->IsSceneView() ? 0 : view->creator_;
    }
  }
}

void NetworkSession::Poll() {
  if (!client_.InRoom()) return;
  const double now = net::SteadySeconds();
  if (now < nextSend_) return;
  // Counts from now rather than from the missed time, so a long pause causes no burst of sends. A
  // rate of 10 gives 0.1 seconds; 0 or less is treated as once a second.
  nextSend_ = now + 1.0 / std::max(1, sendRate);
  // Walks the map itself, not a copy, so an observer must not unregister the view being streamed
  // from within OnStream.
  for (auto& [id, view] : views_) {
    if (!view || view->observed_.empty() || !view->IsMine()) continue;
    ViewStream stream;
    view->Stream(stream, {client_.ActorNumber(), id, client_.ServerTime()});
    // Observers that wrote nothing cost no event.
    if (stream.Values().empty()) continue;
    client_.RaiseEvent(kStream, ValueTable{{"v", id}, {"t", client_.ServerTime()}, {"s", stream.Values()}},
                       {.reliable = false, .group = view->group_});
  }
}

}  // namespace zt::realtime
