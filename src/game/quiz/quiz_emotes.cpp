/*
 * Shows emote pictures in two bubbles and carries the local player's emote over the relay. Both
 * directions go through the info's currentEmoteId: sending and showing read it, and OnEvent writes
 * it for an emote that arrives. The bot stores its id there too and enters through
 * showOppEmoteAct.
 */
#include "game/quiz/quiz_emotes.h"

#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/image.h"
#include "game/core/resource_handler.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/quiz_player_data.h"
#include "game/quiz/state_controller.h"
#include "platform/realtime/realtime_client.h"
#include "platform/tween/ui_tween.h"

namespace zt {

void EmoteNetworkSerializer::OnWake() {
  ListenToEvents(true);
  if (Ref<SceneObject> player = FindObject("UIPlayer")) {
    if (Ref<StateController> controller = player->Get<StateController>()) {
      controller->allAnims.push_back(tweenMyEmote);
      controller->allAnims.push_back(tweenOppEmote);
    }
  }
  showOppEmoteAct.Add(this, &EmoteNetworkSerializer::ShowOpponentsEmote);
}

// The chosen id must already be in currentEmoteId. It is sent only in a room with a human
// opponent, but the own bubble shows either way.
void EmoteNetworkSerializer::ShowMyEmote() {
  if (RelayClient::InRoom() && !QuizPlayerDataSo::isBot) SendEmoteData();
  StartRoutine(ShowEmoteRoutine(imageMyEmote, tweenMyEmote, true));
}

void EmoteNetworkSerializer::ShowOpponentsEmote() { ShowEmote(imageOppEmote, tweenOppEmote); }

void EmoteNetworkSerializer::SendEmoteData() {
  if (!info) return;
  RelayClient::Client().RaiseEvent(static_cast<uint8_t>(EEventType::SendQuizEmote),
                                   realtime::ValueArray{info->currentEmoteId});
}

void EmoteNetworkSerializer::ShowEmote(Ref<Image> image, Ref<UiTween> bubble) {
  StartRoutine(ShowEmoteRoutine(std::move(image), std::move(bubble), false));
}

Routine EmoteNetworkSerializer::ShowEmoteRoutine(Ref<Image> image, Ref<UiTween> bubble, bool own) {
  if (image && info) {
    image->sprite = {};
    image->sprite = ResourceHandler::Get<Sprite>(RT::EmoteSpr, info->currentEmoteId);
  }
  // The two toggles open and close a bubble that starts out closed.
  if (bubble) bubble->Toggle();
  co_await Seconds(kShowSeconds);
  if (bubble) bubble->Toggle();
  // Set once the bubble's time is over, and not for the opponent's emote.
  if (own && info) info->showedEmote = true;
}

void EmoteNetworkSerializer::OnEvent(uint8_t code, const realtime::Value& content, int sender) {
  if (code != static_cast<uint8_t>(EEventType::SendQuizEmote) || !info) return;
  const std::optional<MessageSender> from = MessageSender::Of(RelayClient::Client(), sender);
  // Drops an event whose sender can't be resolved, and one that carries this client's own actor
  // number.
  if (!from || from->actor == RelayClient::Client().ActorNumber()) return;
  // SendEmoteData sends an array with the id string first. Other shapes are dropped here, before
  // `As` reads them.
  if (!content.Is<realtime::ValueArray>()) return;
  const realtime::ValueArray& values = content.As<realtime::ValueArray>();
  if (values.empty() || !values[0].Is<std::string>()) return;
  // Only an emote the game has: the id names a picture.
  const std::string& id = values[0].As<std::string>();
  if (!ResourceHandler::Exists<Sprite>(RT::EmoteSpr, id)) return;
  // Stored first, since ShowOpponentsEmote takes no id and reads it from the info.
  info->currentEmoteId = id;
  ShowOpponentsEmote();
}

}  // namespace zt
