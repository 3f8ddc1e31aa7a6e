/*
 * Moves a room's map vote through two stages, an offer and then a poll, by remote calls that
 * OnRemoteCall checks and hands on. While a stage runs, its room property exists: PollRuns and
 * OfferRuns test for it, and OnStart rebuilds the panels and tables of a late joiner from it. Each
 * client fills mapVoters and mapChangeOfferVoters from the calls it receives, but the master alone
 * copies them into the room and judges the result. Timers run as routines on each client, so a
 * stage that is decided early must stop its timer.
 */
#include "game/online/freeroam/map_changer.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/data/database.h"
#include "game/online/net/map_scene.h"
#include "game/online/net/message_sender.h"
#include "game/online/net/relay_client.h"
#include "game/online/net/room_properties.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// These strings cross the network as method names and OnRemoteCall compares against the same
// constants, so clients that share a room must agree on them.
constexpr const char* kProposalCall = "OnStartMapChangeProposal";
constexpr const char* kAnswerCall = "OnVoteForApproveChange";
constexpr const char* kRefusalCall = "ChangeOfferOnRefusal";
constexpr const char* kInitiateCall = "InitiateMapChangePoll";
constexpr const char* kEndVotingCall = "EndVotingByTime";
constexpr const char* kVoteCall = "OnMapVote";
constexpr const char* kKeepCall = "KeepTheMap";
constexpr const char* kChangeCall = "TriggerMapChangeEvent";

/// The voter table as the room property carries it: voter to map number, or voter to answer.
std::string VotersJson(const OrderedMap<std::string, Weather>& voters) {
  Json::Object members;
  // The map goes out as an integer because OnStart accepts nothing else when it reads the table
  // back.
  for (const auto& [voter, map] : voters) members.emplace_back(voter, Json(static_cast<int>(map)));
  return Json(std::move(members)).Dump();
}

// An empty table gives "{}", the same text that opens an offer; OnStart skips any member that is
// not a boolean.
std::string AnswersJson(const OrderedMap<std::string, bool>& answers) {
  Json::Object members;
  for (const auto& [voter, yes] : answers) members.emplace_back(voter, Json(yes));
  return Json(std::move(members)).Dump();
}

/// The members of a room property that carries a table as JSON text; none when it is anything else.
Json::Object TableOf(const realtime::Value* property) {
  // A missing property, one of another type and text that does not parse all end as an empty
  // table, so the caller shows no votes instead of failing.
  if (!property || !property->Is<std::string>()) return {};
  const std::optional<Json> table = Json::TryParse(property->As<std::string>());
  return table && table->IsObject() ? table->Members() : Json::Object{};
}

/// Who sent a call: the relay's word in a room, this player outside one.
std::optional<MessageSender> SenderOf(const realtime::MessageInfo& info) {
  // Outside a room there is no sender number to look up, so the local name stands in for it.
  if (!RelayClient::InRoom()) return MessageSender{.name = RelayClient::PlayerName()};
  return MessageSender::Of(RelayClient::Client(), info.sender);
}

// Read anew at each check, so players who come or go between two votes shift the number needed.
int PlayerCount() { return RelayClient::InRoom() ? static_cast<int>(RelayClient::Client().Players().size()) : 1; }

}  // namespace

// Counts the votes per map, puts the largest group first and accepts it only with a strict
// majority of the room, not merely of those who voted.
std::optional<Weather> MapChanger::Decision(const OrderedMap<std::string, Weather>& voters, int players) {
  // Groups in the order of their map's first vote, so that a stable sort leaves a tie to the map voted first.
  std::vector<std::pair<Weather, int>> groups;
  for (const auto& [voter, map] : voters) {
    auto group = std::ranges::find(groups, map, &std::pair<Weather, int>::first);
    if (group == groups.end()) {
      groups.emplace_back(map, 1);
    } else {
      ++group->second;
    }
  }
  std::ranges::stable_sort(groups, std::greater<>(), &std::pair<Weather, int>::second);
  if (groups.empty()) return std::nullopt;
  // Integer division makes this a strict majority for odd and even rooms alike: 5 players give 5 /
  // 2 = 2 and 4 players also give 2, so both need 3 votes, while one player alone gives 0 and
  // decides with a single vote.
  if (groups.front().second <= players / 2) {
    Log::Info("Count:{} PlayerCount:{}", groups.front().second, players);
    return std::nullopt;
  }
  return groups.front().first;
}

void MapChanger::OnStart() {
  _relayView = Object().Get<realtime::NetworkView>();
  if (!RelayClient::InRoom()) return;
  // A player who comes during a poll or an offer sees it, and its votes or answers so far; its timer runs on the
  // others.
  const realtime::ValueTable& room = RelayClient::Client().RoomProperties();
  if (const realtime::Value* voting = room_properties::Find(room, kVotingKey); voting && voting->Is<std::string>()) {
    mapVoters.clear();
    for (const auto& [voter, map] : TableOf(voting)) {
      // A number that is no integer becomes a null value, which OfferedMap turns down, so stored
      // votes pass the same test as votes that arrive by call.
      if (const std::optional<Weather> offered = OfferedMap(map.IsInteger() ? realtime::Value(map.AsInt()) : nullptr)) {
        mapVoters[voter] = *offered;
      }
    }
    // This client missed the call that binds the buttons when a poll opens, so it binds them here.
    BindButtons();
    ShowPoll(true);
  } else if (const realtime::Value* offer = room_properties::Find(room, kOfferKey); offer && offer->Is<std::string>()) {
    mapChangeOfferVoters.clear();
    for (const auto& [voter, answer] : TableOf(offer)) {
      if (answer.IsBool()) mapChangeOfferVoters[voter] = answer.AsBool();
    }
    if (mapChangeOfferPanel) mapChangeOfferPanel->SetActive(true);
  }
  UpdateUI();
}

// The caller's own client is among the targets: senders here change no vote or answer themselves
// but wait for the call to reach their own OnRemoteCall.
void MapChanger::Call(std::string_view method, realtime::ValueArray arguments) {
  if (_relayView) _relayView->Call(method, realtime::CallTarget::All, std::move(arguments));
}

// A sender who cannot be resolved counts as not being the master. Outside a room the player
// decides alone.
bool MapChanger::FromMaster(const realtime::MessageInfo& info) {
  if (!RelayClient::InRoom()) return true;
  const std::optional<MessageSender> sender = MessageSender::Of(RelayClient::Client(), info.sender);
  return sender && sender->isMaster;
}

// The key's presence is the whole test; what the value holds does not matter.
bool MapChanger::PollRuns() {
  return RelayClient::InRoom() && room_properties::Find(RelayClient::Client().RoomProperties(), kVotingKey);
}

bool MapChanger::OfferRuns() {
  return RelayClient::InRoom() && room_properties::Find(RelayClient::Client().RoomProperties(), kOfferKey);
}

// The flush pushes the property out ahead of the calls that callers make next. A null value takes
// the key away, which ends the poll for PollRuns.
void MapChanger::WriteVoting(const realtime::Value& value) {
  if (!RelayClient::InRoom()) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  client.SetRoomProperties({{kVotingKey, value}});
  client.FlushNow();
}

// The gate for map numbers that come from the network: the value must be an int32 and a key of
// weatherButtonDict, otherwise the result is empty and callers drop it.
std::optional<Weather> MapChanger::OfferedMap(const realtime::Value& value) const {
  if (!value.Is<int32_t>()) return std::nullopt;
  const auto map = static_cast<Weather>(value.As<int32_t>());
  if (!weatherButtonDict.contains(map)) return std::nullopt;
  return map;
}

void MapChanger::BindButtons() {
  for (const auto& [map, button] : weatherButtonDict) {
    if (!button) continue;
    // Binding happens more than once on the master when a poll opens; without the clearing, one
    // click would send several votes.
    button->onClick.Clear();
    button->onClick.Add(this, &MapChanger::VoteForThisMap, map);
  }
}

void MapChanger::ShowPoll(bool shown) {
  if (mapProposePanel) mapProposePanel->SetActive(shown);
}

void MapChanger::ProposeMapChange() {
  // Only a first check on the proposer's side. Two players who press before the property arrives
  // both get through, and OnStartMapChangeProposal then treats the later proposal as a fresh
  // offer.
  if (PollRuns() || OfferRuns()) {
    Log::Info("There's already a proposal running!");
    return;
  }
  Call(kProposalCall);
}

void MapChanger::OnStartMapChangeProposal() {
  if (PollRuns()) return;
  // A decided change goes on: only an earlier offer's timer stops.
  StopRoutine("OfferLapses");
  // An old "no" left in the table would refuse the new offer at its first answer.
  mapChangeOfferVoters.clear();
  if (mapChangeOfferPanel) mapChangeOfferPanel->SetActive(true);
  StartRoutine(OfferLapses(this), "OfferLapses");
  if (RelayClient::InRoom() && RelayClient::IsMasterClient()) {
    // The empty table marks the offer as running. Without the key, OnVoteForApproveChange on the
    // master would record answers but never judge them.
    RelayClient::Client().SetRoomProperties({{kOfferKey, std::string("{}")}});
    RelayClient::Client().FlushNow();
  }
}

// The answer is not recorded here but in OnVoteForApproveChange, once the call arrives, so this
// client and the others take the same path.
void MapChanger::AnswerMapChangeOffer(bool yes) {
  if (mapChangeOfferPanel) mapChangeOfferPanel->SetActive(false);
  Call(kAnswerCall, {realtime::ValueTable{{"Answer", yes}, {"idnumber", Database::Instance().IdNumber()}}});
}

void MapChanger::OnVoteForApproveChange(const realtime::ValueArray& arguments, const realtime::MessageInfo& info) {
  // The answer is the sender's, whoever its "idnumber" names.
  const std::optional<MessageSender> sender = SenderOf(info);
  if (!sender || sender->name.empty()) return;
  // A missing argument, a wrong type or an absent "Answer" leaves a null pointer, and the call is
  // dropped below.
  const realtime::Value* answer =
      !arguments.empty() && arguments.front().Is<realtime::ValueTable>() ? arguments.front().Find("Answer") : nullptr;
  if (!answer || !answer->Is<bool>()) return;
  // Keyed by name, so a player who answers twice replaces the first answer and does not raise the
  // count.
  mapChangeOfferVoters[sender->name] = answer->As<bool>();
  Log::Info("{} answers the map change offer: {}", sender->name, answer->As<bool>() ? "yes" : "no");
  // Only the master keeps the room's table, and only while its offer runs.
  if (!RelayClient::IsMasterClient() || !OfferRuns()) return;
  RelayClient::Client().SetRoomProperties({{kOfferKey, AnswersJson(mapChangeOfferVoters)}});
  RelayClient::Client().FlushNow();
  CheckForMapChangeOffer();
}

void MapChanger::CheckForMapChangeOffer() {
  // One "no" settles it without waiting for the rest. In a room of three, two "yes" answers change
  // nothing (2 < 3) and the third starts the poll. The size test is >= because somebody who
  // answered may have left, giving 3 answers for 2 players.
  if (std::ranges::any_of(mapChangeOfferVoters | std::views::values, [](bool yes) { return !yes; })) {
    Log::Info("Birisi hayır verdi. Harita değiştirme işlemi iptal.");
    Call(kRefusalCall);
  } else if (static_cast<int>(mapChangeOfferVoters.size()) >= PlayerCount()) {
    Call(kInitiateCall);
  }
}

// The common end of a refused, an accepted and a lapsed offer. The timer has to stop, or it would
// later close an offer made in the meantime.
void MapChanger::EndOffer() {
  StopRoutine("OfferLapses");
  mapChangeOfferVoters.clear();
  if (mapChangeOfferPanel) mapChangeOfferPanel->SetActive(false);
  if (RelayClient::InRoom() && RelayClient::IsMasterClient()) {
    RelayClient::Client().SetRoomProperties({{kOfferKey, nullptr}});
    RelayClient::Client().FlushNow();
  }
}

// Each client times the offer for itself, so no call is needed to put the panel away. The Ref
// parameter lives in the coroutine's frame across the wait.
Routine MapChanger::OfferLapses(Ref<MapChanger> self) {
  co_await Seconds(kPollSeconds);
  Log::Info("The map change offer lapsed unanswered");
  self->EndOffer();
}

void MapChanger::OnMapProposal() {
  StopAllRoutines();
  BindButtons();
  ShowPoll(true);
  // Written before the call goes out, since OnMapVote ignores votes as long as PollRuns is false.
  WriteVoting(std::string("{}"));
  // Despite its name, this call begins the poll's time: each receiver clears the old votes, shows
  // the panel and starts its own countdown.
  Call(kEndVotingCall);
  UpdateUI();
}

void MapChanger::EndVotingByTime() {
  // Every client shows the poll, with no votes of an earlier one, and gives it its full time.
  mapVoters.clear();
  BindButtons();
  ShowPoll(true);
  UpdateUI();
  // A countdown left from an earlier poll would close this one too soon.
  StopRoutine("EndVoting");
  StartRoutine(EndVoting(this), "EndVoting");
}

// Reached only when no map won in time: the poll closes and the room's map stays as it is.
// KeepTheMap and TriggerMapChangeEvent stop this routine when a decision comes first.
Routine MapChanger::EndVoting(Ref<MapChanger> self) {
  co_await Seconds(kPollSeconds);
  WriteVoting(nullptr);
  self->ShowPoll(false);
}

void MapChanger::VoteForThisMap(Weather map) {
  const std::string voter = RelayClient::PlayerName();
  // Pressing the same button again sends nothing; another map's button moves the vote.
  if (const auto earlier = mapVoters.find(voter); earlier != mapVoters.end() && earlier->second == map) return;
  Call(kVoteCall,
       {realtime::ValueTable{{"Map", static_cast<int32_t>(map)}, {"idnumber", Database::Instance().IdNumber()}}});
}

void MapChanger::OnMapVote(const realtime::ValueArray& arguments, const realtime::MessageInfo& info) {
  // The vote is the sender's, whoever its "idnumber" names.
  const std::optional<MessageSender> sender = SenderOf(info);
  if (!sender || sender->name.empty()) return;
  if (arguments.empty() || !arguments.front().Is<realtime::ValueTable>()) return;
  const realtime::Value* chosen = arguments.front().Find("Map");
  const std::optional<Weather> map = chosen ? OfferedMap(*chosen) : std::nullopt;
  if (!map) {
    Log::Warning("{} voted for a map that the poll does not offer; ignored", sender->name);
    return;
  }
  // A vote after the poll ended would open it again with no timer.
  if (!PollRuns()) {
    Log::Info("{} voted after the poll ended; ignored", sender->name);
    return;
  }
  Log::Info("{} votes for the map {}", sender->name, static_cast<int>(*map));
  // A changed vote overwrites the old one, so each name counts once, and the voter keeps the
  // earlier place in the order that settles ties.
  mapVoters[sender->name] = *map;
  if (RelayClient::IsMasterClient()) {
    // The table must be written before the check. CheckForMapChange removes the key when a map
    // wins, and writing afterwards would reopen the poll.
    WriteVoting(VotersJson(mapVoters));
    CheckForMapChange();
  }
  UpdateUI();
}

void MapChanger::CheckForMapChange() {
  const std::optional<Weather> winner = Decision(mapVoters, PlayerCount());
  if (!winner) return;
  realtime::RealtimeClient& client = RelayClient::Client();
  // A majority for the map that the room already has ends the poll at once, with no reload and no
  // delay.
  if (room_properties::MapOf(client.RoomProperties()) == winner) {
    client.SetRoomProperties({{kVotingKey, nullptr}});
    Call(kKeepCall);
  } else {
    // Both keys go in one update, so that the new map and the end of the poll reach the others
    // together.
    client.SetRoomProperties({{kVotingKey, nullptr}, {room_keys::Map, static_cast<int32_t>(*winner)}});
    StartRoutine(TriggerMapChange(this, *winner), "TriggerMapChange");
  }
  client.FlushNow();
}

// Started on the master alone. The map is sent as int32 because OfferedMap on the receiving side
// accepts no other type.
Routine MapChanger::TriggerMapChange(Ref<MapChanger> self, Weather map) {
  co_await Seconds(kChangeDelay);
  // The room's cars are made anew in the new city: late joiners must not be sent the old ones.
  if (RelayClient::InRoom()) RelayClient::Session().ClearRoomBuffer();
  self->Call(kChangeCall, {static_cast<int32_t>(map)});
}

void MapChanger::KeepTheMap() {
  mapVoters.clear();
  ShowPoll(false);
  StopRoutine("EndVoting");
}

void MapChanger::TriggerMapChangeEvent(Weather map) {
  Log::Info("The room moves to the map {}", static_cast<int>(map));
  ShowPoll(false);
  StopRoutine("EndVoting");
  // With the delays of 2 and 1 seconds, the others load about 2 seconds after the decision and the
  // master about 3.
  if (RelayClient::IsMasterClient()) {
    StartRoutine(GoAfterASecond(this, map), "GoAfterASecond");
  } else {
    LoadMapScene(map);
  }
}

Routine MapChanger::GoAfterASecond(Ref<MapChanger>, Weather map) {
  co_await Seconds(kMasterLoadDelay);
  LoadMapScene(map);
}

void MapChanger::UpdateUI() {
  for (const auto& [map, button] : weatherButtonDict) {
    if (!button || button->Object().ChildCount() == 0) continue;
    // The count is signed, like the casts below, so comparisons and the downward loop work without
    // unsigned wraparound.
    const auto votes = std::ranges::count(mapVoters | std::views::values, map);
    SceneObject& holder = button->Object().Child(0);
    std::vector<Ref<SceneObject>> ticks = holder.Children();
    // Ticks already marked for destruction may still be listed as children; counting them would
    // leave the button short of a tick.
    std::erase_if(ticks, [](const Ref<SceneObject>& tick) { return !tick || tick->IsDoomed(); });
    // With 3 ticks and 1 vote this destroys index 2 and then 1. With 1 tick and 3 votes it does
    // nothing, and the next loop adds two copies.
    for (auto surplus = static_cast<std::ptrdiff_t>(ticks.size()); surplus > votes; --surplus) {
      ticks[surplus - 1]->Destroy();
    }
    for (auto tick = static_cast<std::ptrdiff_t>(ticks.size()); tick < votes && tickImg; ++tick) {
      tickImg->Copy(Ref<SceneObject>(&holder)).SetActive(true);
    }
  }
}

// Returns true for each name it knows, even when the call is ignored, and false only for names
// that are not its own.
bool MapChanger::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                              const realtime::MessageInfo& info) {
  if (method == kProposalCall) {
    OnStartMapChangeProposal();
  } else if (method == kAnswerCall) {
    OnVoteForApproveChange(arguments, info);
  } else if (method == kRefusalCall || method == kInitiateCall) {
    if (!FromMaster(info)) {
      Log::Warning("Player {} is not the master and may not end the offer; {} ignored", info.sender, method);
      return true;
    }
    // The offer is cleared on each client before the master opens the poll, so its key is gone
    // when the voting key appears.
    EndOffer();
    if (method == kInitiateCall && RelayClient::IsMasterClient()) OnMapProposal();
  } else if (method == kEndVotingCall) {
    EndVotingByTime();
  } else if (method == kVoteCall) {
    OnMapVote(arguments, info);
  } else if (method == kKeepCall || method == kChangeCall) {
    if (!FromMaster(info)) {
      Log::Warning("Player {} is not the master and may not decide the map; {} ignored", info.sender, method);
      return true;
    }
    if (method == kKeepCall) {
      KeepTheMap();
      return true;
    }
    // A map number that the poll does not offer ends here, before a scene is loaded for it.
    const std::optional<Weather> map = arguments.empty() ? std::nullopt : OfferedMap(arguments.front());
    if (map) TriggerMapChangeEvent(*map);
  } else {
    return false;
  }
  return true;
}

}  // namespace zt
