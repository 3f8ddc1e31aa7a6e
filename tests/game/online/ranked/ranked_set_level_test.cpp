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

}  // namespace
}  // namespace zt
