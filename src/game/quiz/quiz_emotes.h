#pragma once

#include "engine/base/event.h"
#include "game/online/net/relay_callbacks.h"

namespace zt {

class CurrentGameInfo;
class Image;
class Routine;
class UiTween;

/// The quiz screen's emotes: shows the local player's in the own bubble and sends it to the opponent, and shows the
/// opponent's, or the bot's, in the other bubble.
class EmoteNetworkSerializer : public RelayCallbacks {
 public:
  static constexpr float kShowSeconds = 4;

  Asset<CurrentGameInfo> info;
  Ref<UiTween> tweenMyEmote, tweenOppEmote;
  Ref<Image> imageMyEmote, imageOppEmote;
  /// Every live instance's `ShowOpponentsEmote`.
  static inline Event<> showOppEmoteAct;

  void ShowMyEmote();
  void ShowOpponentsEmote();
  void SendEmoteData();
  void ShowEmote(Ref<Image> image, Ref<UiTween> bubble);
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;

 protected:
  void OnWake() override;

 private:
  Routine ShowEmoteRoutine(Ref<Image> image, Ref<UiTween> bubble, bool own);
};

}  // namespace zt
