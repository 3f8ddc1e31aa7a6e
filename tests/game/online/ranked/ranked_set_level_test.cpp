// The ranked search's map comes with the room opener's "SetLevel": believed only from the room's master, and only
// when it names a ranked map.
#include "engine/scene/scene_object.h"
#include "game/online/net/relay_client.h"
#include "game/online/ranked/ranked_matching.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

class RankedSetLevelTest : public PeerCityRoomTest {
 protected:
  RankedSetLevelTest() {
    RelayClient::Session();
    SceneObject& panel = SceneObject::Create("RankedPanel");
    matching = &panel.Add<RankedMatching>();
    matching->rankedMaps = {"CountryCity", "festival_night"};
    SceneObject::Create("RankedMatchingView", [&panel](SceneObject& view) {
      view.SetParent(panel);
      view.Add<realtime::NetworkView>().SetSceneViewId(RankedMatching::kViewId);
      view.Add<RankedMatchingView>();
    });
    RunFrames();
  }

  static void SetLevel(ProtocolPeer& from, const std::string& level) {
    from.client->RaiseEvent(realtime::NetworkSession::kCall,
                            realtime::ValueTable{{"v", RankedMatching::kViewId},
                                                 {"m", std::string("SetLevel")},
                                                 {"a", realtime::ValueArray{level}}});
  }

  RankedMatching* matching = nullptr;
};

TEST_F(RankedSetLevelTest, OnlyTheOpenerNamesTheMapAndOnlyARankedOne) {
  SetLevel(*carl, "CountryCity");
  SetLevel(*bob, "../0-ASIL MENU");
  SetLevel(*bob, "BigCityMeshCombine");
  PumpFor(0.3);
  EXPECT_TRUE(matching->levelName.empty()) << matching->levelName;
  SetLevel(*bob, "festival_night");
  ASSERT_TRUE(Pump([&] { return !matching->levelName.empty(); }));
  EXPECT_EQ(matching->levelName, "festival_night");
}

// Two players who open their rooms at the same moment see each other's in the lobby: exactly one of them moves.
TEST_F(RankedSetLevelTest, OfTwoOpenersAtTheSameStageOnlyTheLaterRoomMovesToTheOther) {
  matching->filterMode = 1;
  matching->lowerRange = 1350;
  matching->upperRange = 1950;
  const auto room = [](std::string name, int rating, int stage, int players = 1, bool open = true) {
    realtime::RoomInfo info;
    info.name = std::move(name);
    info.playerCount = players;
    info.maxPlayers = 2;
    info.open = open;
    info.properties = {{"C0", rating}, {"C1", stage}};
    return info;
  };
  struct Case {
    const char* what;
    realtime::RoomInfo room;
    bool joins;
  };
  const Case cases[] = {
      {"an earlier room at the same stage and rating", room("aaa", 1650, 1), true},
      {"a later room: its opener moves instead", room("zzz", 1650, 1), false},
      {"the own room", room("mmm", 1650, 1), false},
      {"another stage", room("aaa", 1650, 0), false},
      {"the window's bound, which is open", room("aaa", 1950, 1), false},
      {"a room whose opener is no longer alone", room("aaa", 1650, 1, 2), false},
      {"a closed room", room("aaa", 1650, 1, 1, false), false},
  };
  for (const Case& c : cases) EXPECT_EQ(matching->Joins(c.room, "mmm"), c.joins) << c.what;
  // The pair's decision is one-sided whichever pair of names the relay drew.
  EXPECT_NE(matching->Joins(room("k1", 1650, 1), "k2"), matching->Joins(room("k2", 1650, 1), "k1"));
}

}  // namespace
}  // namespace zt
