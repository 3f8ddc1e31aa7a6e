#pragma once

#include <optional>
#include <string>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/serialized_dictionary.h"
#include "game/data/constants.h"
#include "platform/realtime/network_views.h"

namespace zt {

class Button;

/// Each map that the poll offers, and its vote button. A button's first child holds the button's vote ticks.
using WeatherButtonDictionary = VeskaSerializedDictionary<Weather, Ref<Button>>;

/// The room's vote on its city map. Anybody opens the poll, which shows on every client for 15 seconds; as soon as one
/// map has the votes of more than half of the room's players, the master keeps the map or writes the new one into the
/// room's "Map", and two seconds later the whole room loads that city.
///
/// A vote counts for the player who sent it, whatever it names; only the master keeps the map or moves the room.
class MapChanger : public Component, public realtime::RemoteCallReceiver {
 public:
  /// The scene view that carries the poll's calls, the same on every client.
  static constexpr int kViewId = 21;
  static constexpr float kPollSeconds = 15;      ///< Game time.
  static constexpr float kChangeDelay = 2;       ///< Game time between the decision and the load.
  static constexpr float kMasterLoadDelay = 1;   ///< The master loads this much later than the others.
  static constexpr const char* kVotingKey = "MapVoting";

  Ref<SceneObject> mapProposePanel;
  WeatherButtonDictionary weatherButtonDict;
  Ref<SceneObject> tickImg;  ///< An inactive tick that the ticks are copied from.
  /// The votes of this poll, by the voter's room name, in the order of each voter's first vote.
  OrderedMap<std::string, Weather> mapVoters;

  /// The map button of the city: opens the poll for the whole room.
  void OnMapProposal();
  /// A vote button: votes for `map`, unless that is this player's vote already.
  void VoteForThisMap(Weather map);
  /// Brings every button to one tick per vote for its map.
  void UpdateUI();

  /// The map that more than half of `players` voted for; a tie goes to the map voted first. Nothing before then.
  static std::optional<Weather> Decision(const OrderedMap<std::string, Weather>& voters, int players);

  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 protected:
  void OnStart() override;

 private:
  void EndVotingByTime();
  void OnMapVote(const realtime::ValueArray& arguments, const realtime::MessageInfo& info);
  void KeepTheMap();
  void TriggerMapChangeEvent(Weather map);
  /// The master's decision after every vote.
  void CheckForMapChange();
  void BindButtons();
  void ShowPoll(bool shown);
  /// The map of a call's argument, when it is one that the poll offers.
  std::optional<Weather> OfferedMap(const realtime::Value& value) const;
  static bool FromMaster(const realtime::MessageInfo& info);
  static bool PollRuns();
  static void WriteVoting(const realtime::Value& value);
  void Call(std::string_view method, realtime::ValueArray arguments = {});

  static Routine EndVoting(Ref<MapChanger> self);
  static Routine TriggerMapChange(Ref<MapChanger> self, Weather map);
  static Routine GoAfterASecond(Ref<MapChanger> self, Weather map);

  Ref<realtime::NetworkView> _relayView;
};

}  // namespace zt
