#pragma once

#include <optional>
#include <string>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/core/serialized_dictionary.h"
#include "game/data/constants.h"
#include "platform/realtime/network_views.h"

namespace zt {

class Button;
class Routine;

/// Each map that the poll offers, and its vote button. A button's first child holds the button's vote ticks.
using WeatherButtonDictionary = VeskaSerializedDictionary<Weather, Ref<Button>>;

/// The room's vote on its city map. Anybody offers a change, which every player answers; one no ends the offer, and
/// once every player said yes the master opens the poll, which shows on every client for 15 seconds. As soon as one
/// map has the votes of more than half of the room's players, the master keeps the map or writes the new one into the
/// room's "Map", and two seconds later the whole room loads that city. An offer that not everybody answers lapses after
/// 15 seconds.
///
/// A vote or an answer counts for the player who sent it, whatever it names; only the master ends an offer, opens the
/// poll from it, keeps the map or moves the room.
class MapChanger : public Component, public realtime::RemoteCallReceiver {
 public:
  /// The scene view that carries the poll's calls, the same on every client.
  static constexpr int kViewId = 21;
  static constexpr float kPollSeconds = 15;     ///< Game time.
  static constexpr float kChangeDelay = 2;      ///< Game time between the decision and the load.
  static constexpr float kMasterLoadDelay = 1;  ///< The master loads this much later than the others.
  static constexpr const char* kVotingKey = "MapVoting";
  static constexpr const char* kOfferKey = "MapChangeOfferVoters";

  Ref<SceneObject> mapProposePanel;
  Ref<SceneObject> mapChangeOfferPanel;  ///< The offer's question, with its yes and no buttons.
  WeatherButtonDictionary weatherButtonDict;
  Ref<SceneObject> tickImg;  ///< An inactive tick that the ticks are copied from.
  /// The votes of this poll, by the voter's room name, in the order of each voter's first vote.
  OrderedMap<std::string, Weather> mapVoters;
  /// The answers to the running offer, by the answering player's room name.
  OrderedMap<std::string, bool> mapChangeOfferVoters;

  /// The map button of the city: offers the room a change of its map, unless an offer or a poll runs.
  void ProposeMapChange();
  /// The offer panel's buttons: this player's answer to the offer.
  void AnswerMapChangeOffer(bool yes);

  /// Opens the poll for the whole room; the master does so once everybody said yes to an offer.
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
  void OnStartMapChangeProposal();
  void OnVoteForApproveChange(const realtime::ValueArray& arguments, const realtime::MessageInfo& info);
  /// The master's decision after every answer: one no ends the offer, everybody's yes opens the poll.
  void CheckForMapChangeOffer();
  /// Every client puts the offer away; the master removes it from the room.
  void EndOffer();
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
  static bool OfferRuns();
  static void WriteVoting(const realtime::Value& value);
  void Call(std::string_view method, realtime::ValueArray arguments = {});

  static Routine EndVoting(Ref<MapChanger> self);
  static Routine OfferLapses(Ref<MapChanger> self);
  static Routine TriggerMapChange(Ref<MapChanger> self, Weather map);
  static Routine GoAfterASecond(Ref<MapChanger> self, Weather map);

  Ref<realtime::NetworkView> _relayView;
};

}  // namespace zt
