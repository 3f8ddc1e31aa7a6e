// Three games in one free-roam city room, each a process of its own: they arrive, see each other's cars drive with
// their plates and map markers, lose a killed game's car, and keep the room when its master leaves.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

struct City {
  const char* host;   ///< The role of the player who makes the room.
  const char* scene;  ///< The city scene that every player loads.
};

void PrintTo(const City& city, std::ostream* out) { *out << city.scene; }

/// The username that a player's script printed as its own.
std::string NameOf(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  const std::regex me("me (\\S+)");
  return std::regex_search(outcome.output, match, me) ? match[1].str() : std::string();
}

struct Plate {
  std::string text;
  std::string number;  ///< The room colour's name.
  std::string marker;  ///< The colour that the main-map marker shows, by name.
};

/// What a player's log says that the car of `name` wore when it arrived.
std::optional<Plate> PlateIn(const std::string& log, const std::string& name) {
  const std::regex line("Plate of " + name + ": \"([^\"]*)\" number (\\S*); main-map marker (\\S+)");
  std::smatch match;
  if (!std::regex_search(log, match, line)) return std::nullopt;
  return Plate{match[1].str(), match[2].str(), match[3].str()};
}

class CityRoom : public testing::TestWithParam<City> {};

TEST_P(CityRoom, ThreeGamesMeetDriveLoseAKilledCarAndOutliveTheirMaster) {
  // A killed game's car goes once the relay has heard nothing from it for two seconds.
  OnlineSession session({"--peer-timeout", "2"});
  session.AddPlayer("host", GetParam().host);
  session.AddPlayer("second", "city_second");
  session.AddPlayer("third", "city_third");
  session.Finish();
  const std::map<std::string, const OnlineSession::Outcome*> outcomes = {
      {"host", &session.Wait("host")}, {"second", &session.Wait("second")}, {"third", &session.Wait("third")}};
  for (const auto& [role, outcome] : outcomes) ASSERT_EQ(outcome->status, 0) << role << "\n" << session.Describe();

  std::map<std::string, std::string> names;
  for (const auto& [role, outcome] : outcomes) {
    names[role] = NameOf(*outcome);
    ASSERT_FALSE(names[role].empty()) << role << "\n" << session.Describe();
    EXPECT_TRUE(outcome->Logged(std::string("Loading Next Scene :") + GetParam().scene)) << role;
  }

  // The late joiners were given their place and the room's ghosting table by the cars already there.
  for (const char* joiner : {"second", "third"}) {
    const OnlineSession::Outcome& outcome = *outcomes.at(joiner);
    EXPECT_TRUE(outcome.Logged("The room gave the own car its place")) << joiner;
    EXPECT_TRUE(outcome.Logged("The room's ghosting table arrived")) << joiner;
  }

  // Every game shows each car with its owner's name and room colour, on the plate and on the main map alike, and the
  // three colours differ.
  std::set<std::string> colours;
  for (const auto& [owner, name] : names) {
    const std::optional<Plate> own = PlateIn(outcomes.at(owner)->log, name);
    ASSERT_TRUE(own) << owner;
    EXPECT_EQ(own->marker, own->number) << owner;
    colours.insert(own->number);
    for (const auto& [viewer, outcome] : outcomes) {
      if (viewer == owner) continue;
      const std::optional<Plate> seen = PlateIn(outcome->log, name);
      ASSERT_TRUE(seen) << viewer << " never saw " << owner << "'s car";
      EXPECT_EQ(seen->text, name) << viewer << " on " << owner;
      EXPECT_EQ(seen->number, own->number) << viewer << " on " << owner;
      EXPECT_EQ(seen->marker, own->number) << viewer << " on " << owner;
      EXPECT_TRUE(outcome->Logged(name + "'s car drives in the room")) << viewer << " on " << owner;
    }
  }
  EXPECT_EQ(colours.size(), 3u);

  // The killed game's car went from both others; the host's went from the second when the host left.
  for (const char* viewer : {"host", "second"}) {
    EXPECT_TRUE(outcomes.at(viewer)->Logged(names["third"] + "'s car left the room")) << viewer;
  }
  EXPECT_TRUE(outcomes.at("second")->Logged(names["host"] + "'s car left the room"));
  EXPECT_TRUE(outcomes.at("second")->Logged(names["second"] + " is the room's master"));
}

INSTANTIATE_TEST_SUITE_P(Cities, CityRoom,
                         testing::Values(City{"city_host_big", "BigCityMeshCombine"},
                                         City{"city_host_ocean", "ocean_city_dusk"}),
                         [](const testing::TestParamInfo<City>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace zt
