// Two games in one city room on a poor link each, every host of its own on the test network: their drag race leaves
// the line at once on both, and while the game's driver takes each car through the city, each game shows the other's
// car close to where its owner has it, and never jumping. Both games log where every car is, by the machine's clock,
// which all hosts of the test network share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/online/online_session.h"

namespace zt {
namespace {

/// Seconds since midnight of a log line's stamp "HH:MM:SS.mmm".
double Stamp(const std::string& line) {
  return std::stoi(line.substr(0, 2)) * 3600.0 + std::stoi(line.substr(3, 2)) * 60.0 + std::stod(line.substr(6, 6));
}

/// When the game logged the first line that holds `text`, by its stamp.
std::optional<double> WhenLogged(const std::string& log, const std::string& text) {
  const size_t at = log.find(text);
  if (at == std::string::npos) return std::nullopt;
  const size_t start = log.rfind('\n', at);
  return Stamp(log.substr(start == std::string::npos ? 0 : start + 1, 12));
}

struct Place {
  double when = 0;  ///< By the machine's clock, seconds since midnight.
  double x = 0, z = 0;
  double speed = 0;  ///< km/h
};

/// A game's places of the car of one view: its own, or the copy it shows of another's.
std::map<int, std::vector<Place>> Track(const std::string& log, const std::string& kind) {
  std::map<int, std::vector<Place>> track;
  const std::regex line("(\\d\\d:\\d\\d:\\d\\d\\.\\d+) info: \\[track\\] view (\\d+) " + kind +
                        " at network time \\S+: (\\S+) \\S+ (\\S+) at (\\S+) km/h");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    const std::smatch& match = *it;
    track[std::stoi(match[2].str())].push_back(
        {Stamp(match[1].str()), std::stod(match[3].str()), std::stod(match[4].str()), std::stod(match[5].str())});
  }
  return track;
}

/// Where the owner had his car at `when`, between the two places he logged around it; none when he logged none
/// within a fifth of a second on either side.
std::optional<Place> At(const std::vector<Place>& owner, double when) {
  const auto after = std::lower_bound(owner.begin(), owner.end(), when,
                                      [](const Place& place, double time) { return place.when < time; });
  if (after == owner.begin() || after == owner.end()) return std::nullopt;
  const Place& before = *(after - 1);
  if (after->when - before.when > 0.2) return std::nullopt;
  const double share = (when - before.when) / std::max(after->when - before.when, 1e-6);
  return Place{when, before.x + (after->x - before.x) * share, before.z + (after->z - before.z) * share,
               before.speed + (after->speed - before.speed) * share};
}

struct Followed {
  std::vector<double> errors;  ///< Metres between the copy and the owner's car, at town speed.
  double largestJump = 0;      ///< Metres that the copy moved between two places beyond what the owner's car moved.
  double jumpedAt = 0;         ///< When, by the machine's clock.
};

/// When the owner's car was set down elsewhere (to the drag race's line, to the start of a drive): a copy follows
/// such a move up to a second later, by the link's delay.
std::vector<double> SetDown(const std::vector<Place>& owner) {
  std::vector<double> times;
  for (size_t i = 1; i < owner.size(); ++i) {
    if (std::hypot(owner[i].x - owner[i - 1].x, owner[i].z - owner[i - 1].z) > 10) times.push_back(owner[i].when);
  }
  return times;
}

/// How one game showed the cars that the other drove.
Followed Compare(const std::string& ownerLog, const std::string& viewerLog) {
  Followed followed;
  const auto owned = Track(ownerLog, "own");
  for (const auto& [view, copy] : Track(viewerLog, "copy")) {
    const auto owner = owned.find(view);
    if (owner == owned.end()) continue;
    const std::vector<double> setDown = SetDown(owner->second);
    const auto afterSetDown = [&](double when) {
      return std::any_of(setDown.begin(), setDown.end(), [&](double at) { return when >= at && when - at < 1.5; });
    };
    // A copy is made where its owner's car was made, which a game that comes into the room later learns from the
    // car's making, and stands there until the owner's first state reaches it: the owner may have driven on by then.
    const Place& made = owner->second.front();
    bool reached = false;  ///< Whether the copy has taken a state of its owner's.
    Place lastShown, lastOwner;
    bool last = false;  ///< Whether the two above are of the place before this one.
    for (const Place& shown : copy) {
      if (!reached && std::hypot(shown.x - made.x, shown.z - made.z) < 1) continue;
      reached = true;
      const std::optional<Place> truth = At(owner->second, shown.when);
      if (!truth) {
        last = false;
        continue;
      }
      if (truth->speed > 40 && truth->speed < 60) {
        followed.errors.push_back(std::hypot(shown.x - truth->x, shown.z - truth->z));
      }
      if (last && shown.when - lastShown.when < 0.3 && !afterSetDown(shown.when)) {
        const double moved = std::hypot(shown.x - lastShown.x, shown.z - lastShown.z);
        const double ownerMoved = std::hypot(truth->x - lastOwner.x, truth->z - lastOwner.z);
        if (moved - ownerMoved > followed.largestJump) {
          followed.largestJump = moved - ownerMoved;
          followed.jumpedAt = shown.when;
        }
      }
      lastShown = shown;
      lastOwner = *truth;
      last = true;
    }
  }
  return followed;
}

double Median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

TEST(NetworkCity, OnPoorLinksTheDragRaceLeavesTheLineTogetherAndEachCarIsShownWhereItsOwnerHasIt) {
  if (const std::string missing = TestNetwork::Unavailable(); !missing.empty()) GTEST_SKIP() << missing;
  TestNetwork network;
  OnlineSession session({}, network, kPoorLink);
  for (const char* role : {"host", "guest"}) {
    session.AddPlayer(role, std::string("cruise_") + role, {"--let", "cruise=40", "--track-cars", "0.1"});
  }
  session.Finish();
  const OnlineSession::Outcome& host = session.Wait("host");
  const OnlineSession::Outcome& guest = session.Wait("guest");
  const std::string lines =
      LinesOf("host", host.log, ".*[Dd]rag race.*") + LinesOf("guest", guest.log, ".*[Dd]rag race.*");
  ASSERT_EQ(host.status, 0) << session.Describe() << lines;
  ASSERT_EQ(guest.status, 0) << session.Describe() << lines;

  // One result on both sides, and a start on network time that came at once for both.
  const std::regex result("Drag race result: [^\\n]*");
  std::smatch byHost, byGuest;
  ASSERT_TRUE(std::regex_search(host.log, byHost, result) && std::regex_search(guest.log, byGuest, result)) << lines;
  EXPECT_EQ(byHost.str(), byGuest.str());
  const std::optional<double> hostStart = WhenLogged(host.log, "The drag race started");
  const std::optional<double> guestStart = WhenLogged(guest.log, "The drag race started");
  ASSERT_TRUE(hostStart && guestStart) << lines;
  const double apart = std::abs(*hostStart - *guestStart);
  std::printf("measured: the drag race's cars left the line %.0f ms apart\n", apart * 1000);
  EXPECT_LT(apart, 0.1) << lines;

  // Each game against the other's own log of the same instants.
  for (const auto& [owner, viewer] : {std::pair{&host, &guest}, std::pair{&guest, &host}}) {
    const Followed followed = Compare(owner->log, viewer->log);
    const double median = Median(followed.errors);
    std::printf(
        "measured: %s shows %s's car %.2f m from where it is at the median of %zu places at 40 to 60 km/h, "
        "and jumps at most %.2f m (at %02d:%02d:%06.3f)\n",
        viewer->Printed("me ").c_str(), owner->Printed("me ").c_str(), median, followed.errors.size(),
        followed.largestJump, static_cast<int>(followed.jumpedAt / 3600),
        static_cast<int>(std::fmod(followed.jumpedAt, 3600) / 60), std::fmod(followed.jumpedAt, 60));
    ASSERT_GE(followed.errors.size(), 20u) << "too few places at town speed to judge";
    EXPECT_LT(median, 2.0);
    EXPECT_LT(followed.largestJump, 5.0) << LinesOf("the owner", owner->log, ".*\\[track\\].*own.*")
                                         << LinesOf("the viewer", viewer->log, ".*\\[track\\].*copy.*");
  }
}

}  // namespace
}  // namespace zt
