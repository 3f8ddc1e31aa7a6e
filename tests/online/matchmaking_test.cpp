// Players queued through the backend are moved into the one realtime room that the backend names, its first player
// as master; a player who gives up his place leaves the other searching on his own.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

std::string NameOf(const OnlineSession::Outcome& outcome) { return outcome.Printed("me "); }

/// What a player's log says of the room he entered: its number and whether he entered it as its master.
struct Entered {
  std::string room;
  bool master = false;
};

std::optional<Entered> EnteredRoom(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  const std::regex joined("Joined the matched room (\\d+) as (master|member)");
  if (!std::regex_search(outcome.log, match, joined)) return std::nullopt;
  return Entered{match[1].str(), match[2].str() == "master"};
}

/// The players that the backend's "INITIATE_GAME" listed for the room, in its order.
std::vector<std::string> Listed(const OnlineSession::Outcome& outcome, const std::string& room) {
  std::smatch match;
  const std::regex line("INITIATE_GAME room " + room + " of \\S+: ([^\\n]*)");
  if (!std::regex_search(outcome.log, match, line)) return {};
  std::vector<std::string> names;
  const std::regex name("[^, ]+");
  const std::string list = match[1].str();
  for (auto it = std::sregex_iterator(list.begin(), list.end(), name); it != std::sregex_iterator(); ++it) {
    names.push_back(it->str());
  }
  return names;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

/// Both players of a pair entered the same room, and its master is the one the backend listed first.
void ExpectOneRoom(const OnlineSession& session, const OnlineSession::Outcome& a, const OnlineSession::Outcome& b) {
  const std::optional<Entered> first = EnteredRoom(a), second = EnteredRoom(b);
  ASSERT_TRUE(first && second) << session.Describe();
  EXPECT_EQ(first->room, second->room);
  EXPECT_NE(first->master, second->master) << "exactly one master";
  const std::vector<std::string> listed = Listed(a, first->room);
  ASSERT_EQ(listed.size(), 2u) << a.log;
  EXPECT_EQ(listed, Listed(b, first->room));
  const std::string master = first->master ? NameOf(a) : NameOf(b);
  EXPECT_EQ(listed.front(), master);
}

TEST(Matchmaking, QueuedPlayersMeetInTheBackendsRoomAndALeaverLeavesTheOtherSearching) {
  OnlineSession session;
  session.AddPlayer("race1", "matched", {"--let", "mode=ParkingRace", "--let", "group=race"});
  session.AddPlayer("race2", "matched", {"--let", "mode=ParkingRace", "--let", "group=race"});
  session.AddPlayer("leaver", "queue_leaver");
  session.AddPlayer("stayer", "queue_stayer");
  session.Finish();
  for (const char* player : {"race1", "race2", "leaver", "stayer"}) {
    ASSERT_EQ(session.Wait(player).status, 0) << player << "\n" << session.Describe();
  }
  ExpectOneRoom(session, session.Wait("race1"), session.Wait("race2"));
  ExpectOneRoom(session, session.Wait("leaver"), session.Wait("stayer"));

  // The room that the leaver left never started: the stayer was matched once, when the leaver came back.
  const OnlineSession::Outcome& stayer = session.Wait("stayer");
  EXPECT_EQ(stayer.Printed("still searching "), "alone");
  EXPECT_EQ(Count(stayer.log, "INITIATE_GAME"), 1u);
  EXPECT_EQ(Count(session.Wait("leaver").log, "INITIATE_GAME"), 1u);
}

}  // namespace
}  // namespace zt
