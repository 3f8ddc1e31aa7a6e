#pragma once

#include <string>

#include "game/online/net/relay_callbacks.h"

namespace zt {

class Routine;
class Text;
class UiTween;

/// The join and leave banners of the online city: each player who comes or goes gets a banner with his name, and the
/// banners queue, one after another, in one line for both kinds.
class PlayerConnectedTexts : public RelayCallbacks {
 public:
  static constexpr float kShownSeconds = 1;  ///< How long a banner stays open, after its opening move.

  Ref<Text> nickTextJoined;
  Ref<Text> nickTextLeft;
  Ref<UiTween> twJoined;
  Ref<UiTween> twLeft;
  int countOf = 0;  ///< Banners started and not yet closed.

  void OnPlayerEnteredRoom(const realtime::Player& player) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;

 private:
  void Queue(Ref<UiTween> tween, const std::string& nick, bool joined);
  static Routine StartPlayingTexts(Ref<PlayerConnectedTexts> self, Ref<UiTween> tween, std::string nick, bool joined);
};

/// A notice text that a player has joined or left the game, which hides itself five seconds later. Nothing in the
/// game calls it: the city tells of arrivals and departures with the banners above.
class PlayerActivities : public Component {
 public:
  static constexpr float kSeconds = 5;  ///< Of game time.

  Ref<Text> TextField;

  /// Shows the notice. An earlier notice's countdown still runs and may hide this one early.
  void ChangePlayerActivityText(const std::string& Name, bool IsJoined);

 private:
  static Routine Countdown(Ref<PlayerActivities> self);
};

}  // namespace zt
