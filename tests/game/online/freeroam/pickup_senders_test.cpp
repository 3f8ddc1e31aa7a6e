// The gift packages of the online city, placed and shown only on the master's word.
#include "game/online/freeroam/pickup_items.h"

#include "engine/scene/scene_object.h"
#include "game/online/net/relay_client.h"
#include "platform/realtime/network_views.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

constexpr int kPackageView = 9301;

class PickupSendersTest : public PeerCityRoomTest {
 protected:
  /// Ann's city with three slots and one cash package, none of it placed yet.
  PickupSendersTest() {
    RelayClient::Session();
    SceneObject& root = SceneObject::Create("Packages");
    manager = &root.Add<PickupItemManager>();
    for (int i = 0; i < 3; ++i) {
      SceneObject& slot = root.AddChild("Slot");
      slot.SetPosition({100.0f * i, 0, 50});
      manager->spawnPoints.push_back(slot.Add<SpawnPointPickupItem>());
    }
    manager->SpawnIDOrder();
    SceneObject& packageObject = root.AddChild("Package");
    packageObject.Add<realtime::NetworkView>().SetSceneViewId(kPackageView);
    package = &packageObject.Add<PickupItemRelay>();
    package->itemChildObject = packageObject.AddChild("Item");
    package->itemChildObject->SetActive(false);  // as the package hides itself on waking
    manager->cashObjects.push_back(*package);
    RunFrames();
  }

  static void Call(ProtocolPeer& from, const char* method, realtime::ValueArray arguments) {
    from.client->RaiseEvent(realtime::NetworkSession::kCall,
                            realtime::ValueTable{{"v", kPackageView}, {"m", std::string(method)}, {"a", arguments}});
  }
  static void State(ProtocolPeer& from, int slot) {
    from.client->RaiseEvent(PickupItemManager::kStateEvent, realtime::ValueArray{0, false, true, slot, 0.0f});
  }
  bool Shown() const { return package->itemChildObject->ActiveSelf(); }

  PickupItemManager* manager = nullptr;
  PickupItemRelay* package = nullptr;
};

TEST_F(PickupSendersTest, OnlyTheMasterPlacesOrShowsAPackage) {
  // Carl, who is not the master, says where the package lies and shows it, by the event and by each call.
  State(*carl, 2);
  Call(*carl, PickupItemRelay::kInitializeCall, {2, 0.0f});
  Call(*carl, PickupItemRelay::kStateCall, {2, 0.0f, 0.0f, true});
  Call(*carl, PickupItemRelay::kActiveCall, {true, 2});
  PumpFor(0.5);
  EXPECT_NE(package->spawnID, 2) << "Carl is not the master";
  EXPECT_FALSE(Shown());

  State(*bob, 2);
  ASSERT_TRUE(Pump([&] { return package->spawnID == 2 && Shown(); })) << "Bob is";
  EXPECT_EQ(package->Object().Position(), manager->spawnPoints[2]->Object().Position());
}

TEST_F(PickupSendersTest, AStateForAPackageOrSlotTheCityLacksChangesNothing) {
  State(*bob, 1);
  ASSERT_TRUE(Pump([&] { return package->spawnID == 1; }));
  bob->client->RaiseEvent(PickupItemManager::kStateEvent, realtime::ValueArray{5, false, true, 2, 0.0f});
  State(*bob, 99);
  bob->client->RaiseEvent(PickupItemManager::kStateEvent, realtime::ValueArray{0, "gold", true, 2, 0.0f});
  PumpFor(0.5);
  EXPECT_EQ(package->spawnID, 1);
}

}  // namespace
}  // namespace zt
