#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"

namespace zt::realtime {
struct Player;
}

namespace zt {

class Image;
class Routine;
class SceneObject;
class Text;

/// One player of a meeting room as the meeting screens show it, read from the player properties that every lobby
/// publishes before it joins a room. The screen that built it owns it and builds it anew when the player registers
/// again.
struct ParkMeetingPData {
  std::string pname;
  std::string icon;       ///< Profile icon id.
  std::string xp;         ///< Experience as decimal text, shown as it came.
  std::string car;        ///< The car's catalogue index as decimal text.
  bool vardclub = false;  ///< Club member.
  int carMat = 0;
  bool Ready = false;  ///< Set only by the second constructor.

  ParkMeetingPData() = default;
  ParkMeetingPData(std::string pname, std::string icon, std::string xp, std::string car, bool vardclub, int carMat);
  ParkMeetingPData(std::string pname, std::string icon, std::string xp, std::string car, bool vardclub, int carMat,
                   bool isReady);

  /// The record of a room player. A property that is missing or of another type reads as a new player's: icon "0",
  /// experience "0", car "0", no club, material 0.
  static ParkMeetingPData Of(const realtime::Player& player, bool isReady = false);
};

/// A meeting card: the player's name, profile icon, experience and club badge.
class ParkMeetingPlayerPanel : public Component {
 public:
  Ref<Text> myNameText;
  Ref<Text> xptext;
  Ref<Image> playerIcon;
  Ref<Image> vardclubimg;
  Ref<SceneObject> vardclub;  ///< The badge's frame.
  /// The card shows a registered player; the traffic-driving screen keeps it, the parking screen leaves it false.
  bool Ready = false;

  /// Shows the record; leaves `Ready` as it is.
  void ParseUI(const ParkMeetingPData& data);
  /// An empty card: no name, `experience` as the experience text, no badge.
  void Clear(std::string_view experience);
};

/// A player's emote bubble on a meeting screen: the picture grows out of the bubble's place and hides after 4
/// seconds; a new emote restarts both.
class ParkMeetingEmoteAnimation : public Component {
 public:
  static constexpr float kShowSeconds = 4;  ///< Game seconds.

  Ref<Image> emoteImage;  ///< Inactive while no emote shows.
  RoutineHandle emoteRoutine;
  Vec3 scaleVal{0.6f, 0.6f, 0.6f};  ///< The scale the picture grows to.

  /// Shows the `EmoteSpr` picture named `id`.
  void Play(const std::string& id);
  bool Showing() const;

 private:
  static Routine DelayForEmote(Ref<ParkMeetingEmoteAnimation> self);
};

}  // namespace zt
