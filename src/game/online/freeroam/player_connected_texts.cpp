/*
 * Turns the room's join and leave events into banners that open one after another. Each event
 * raises a shared count and starts a coroutine, which works out its wait from that count, fills
 * the label, toggles the tween open, waits, toggles it shut and lowers the count again. A
 * departure also refreshes the ghosting system. A separate notice class shows one text and hides
 * it after a countdown.
 */
#include "game/online/freeroam/player_connected_texts.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/vehicle/collision_preventer.h"
#include "platform/realtime/realtime_client.h"
#include "platform/tween/ui_tween.h"

namespace zt {

void PlayerConnectedTexts::OnPlayerEnteredRoom(const realtime::Player& player) {
  Queue(twJoined, player.nickname, true);
}

void PlayerConnectedTexts::OnPlayerLeftRoom(const realtime::Player& player) {
  Queue(twLeft, player.nickname, false);
  if (Ref<CollisionPreventionSystem> ghosting = CollisionPreventionSystem::Instance()) ghosting->RefreshVariables();
}

void PlayerConnectedTexts::Queue(Ref<UiTween> tween, const std::string& nick, bool joined) {
  ++countOf;
  StartRoutine(StartPlayingTexts(this, std::move(tween), nick, joined));
}

Routine PlayerConnectedTexts::StartPlayingTexts(Ref<PlayerConnectedTexts> self, Ref<UiTween> tween, std::string nick,
                                                bool joined) {
  // With a tween of 0.5 seconds a banner takes 1.5; the third in the queue finds countOf at 3 and
  // waits 3 seconds.
  const float shown = (tween ? tween->duration : 0) + kShownSeconds;
  // Each banner waits for those started before it.
  co_await Seconds(shown * static_cast<float>(self->countOf - 1));
  // Filled only after the wait: banners of one kind share this label, and an earlier write would
  // rename the one still open.
  if (Ref<Text> label = joined ? self->nickTextJoined : self->nickTextLeft) {
    label->richText = false;
    label->text = std::string();
    label->text = nick;
  }
  Log::Info("Banner: {} {} the game", nick, joined ? "joined" : "left");
  if (tween) tween->Toggle();
  co_await Seconds(shown);
  if (tween) tween->Toggle();
  --self->countOf;
}

void PlayerActivities::ChangePlayerActivityText(const std::string& Name, bool IsJoined) {
  if (!TextField) return;
  TextField->Object().SetActive(true);
  StartRoutine(Countdown(this));
  TextField->richText = false;
  TextField->text = Name + (IsJoined ? " has joined the game" : " has left the game");
}

Routine PlayerActivities::Countdown(Ref<PlayerActivities> self) {
  Log::Info("Countdown started");
  co_await Seconds(kSeconds);
  if (self->TextField) self->TextField->Object().SetActive(false);
}

}  // namespace zt
