// What a city room's chat and ghosting believe about who spoke, when a hostile player speaks: a line and a typing
// mark belong to their true sender, and nobody switches ghosting for somebody else.
#include <string>

#include "engine/render/world_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/online/freeroam/chat_syncer.h"
#include "game/online/freeroam/players.h"
#include "game/online/net/ov_realtime_chat_manager.h"
#include "game/vehicle/collision_preventer.h"
#include "platform/realtime/network_views.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

class ChatSendersTest : public PeerCityRoomTest {
 protected:
  ChatSendersTest() { Players::allPlayers.emplace(); }
  ~ChatSendersTest() override { Players::allPlayers.reset(); }

  /// A room car of `owner` in the registry, with the pieces that its bubble and typing mark use.
  SceneObject& Car(const std::string& owner, int viewId) {
    SceneObject& car = SceneObject::Create(owner + "'s car");
    SceneObject& overlay = car.AddChild(ChatSyncer::kOverlay);
    overlay.AddChild("ChatText").Add<WorldText>().Object().SetActive(false);
    overlay.AddChild("Writing").SetActive(false);
    Players::allPlayers->emplace_back(Ref<SceneObject>(&car), owner, viewId);
    return car;
  }

  static SceneObject& Piece(SceneObject& car, const char* name) {
    return *car.Find(std::string(ChatSyncer::kOverlay) + "/" + name);
  }
};

TEST_F(ChatSendersTest, ALineAndATypingMarkGoToTheirTrueSenderWhateverTheyCarry) {
  carl->client->SetPlayerProperties({{"idnumber", "1Carl"}});
  OVRealtimeChatManager& chat = SceneObject::Create("Chat").Add<OVRealtimeChatManager>();
  SceneObject::Create("Bubbles").Add<ChatSyncer>();
  SceneObject& bobs = Car("Bob", 1);
  SceneObject& carls = Car("Carl", 2);
  RunFrames();

  // Carl types and writes a line that names Bob, in a third element and in markup: both are his.
  Raise(*carl, EEventType::R_StartTyping, realtime::Value());
  Raise(*carl, EEventType::SendMessage, realtime::ValueArray{std::string("<b>Bob</b>: hi"), false, std::string("Bob")});
  ASSERT_TRUE(Pump([&] { return !chat.unseenMessageInfos.empty(); }));
  EXPECT_EQ(chat.unseenMessageInfos.back().senderName, "Carl");
  EXPECT_EQ(chat.unseenMessageInfos.back().idnumber, "1Carl");
  EXPECT_EQ(chat.unseenMessageInfos.back().messageText, "<b>Bob</b>: hi");
  EXPECT_TRUE(Piece(carls, "Writing").ActiveSelf());
  EXPECT_TRUE(Piece(carls, "ChatText").ActiveSelf());
  EXPECT_EQ(Piece(carls, "ChatText").Get<WorldText>()->text, "<b>Bob</b>: hi");
  EXPECT_FALSE(Piece(bobs, "Writing").ActiveSelf());
  EXPECT_FALSE(Piece(bobs, "ChatText").ActiveSelf());

  // Carl's stop hides only his own mark, never Bob's.
  Raise(*bob, EEventType::R_StartTyping, realtime::Value());
  ASSERT_TRUE(Pump([&] { return Piece(bobs, "Writing").ActiveSelf(); }));
  Raise(*carl, EEventType::R_StopTyping, realtime::Value());
  ASSERT_TRUE(Pump([&] { return !Piece(carls, "Writing").ActiveSelf(); }));
  EXPECT_TRUE(Piece(bobs, "Writing").ActiveSelf());
}

TEST_F(ChatSendersTest, AGhostingCallIsTakenOnlyForItsSendersOwnCar) {
  Resources::RegisterTemplate("Cars/ghosted", [](SceneObject& root) {
    root.Add<realtime::NetworkView>();
    root.Add<CollisionPreventer>();
  });
  CollisionPreventionSystem& ghosting = SceneObject::Create("Ghosting").Add<CollisionPreventionSystem>();
  SceneObject* car = RelayClient::Session().Instantiate("Cars/ghosted", {}, {});
  ASSERT_NE(car, nullptr);
  const int view = car->Get<realtime::NetworkView>()->ViewId();
  RunFrames();
  const auto call = [&](ProtocolPeer& from, const std::string& who, const std::string& whom) {
    from.client->RaiseEvent(realtime::NetworkSession::kCall,
                            realtime::ValueTable{{"v", view},
                                                 {"m", std::string(CollisionPreventer::kIgnoreCall)},
                                                 {"a", realtime::ValueArray{who, whom, true}}});
  };

  call(*carl, "Bob", "Ann");
  call(*carl, "Carl", "Ann");
  ASSERT_TRUE(Pump([&] { return ghosting.PreventDict.contains("Carl"); }));
  EXPECT_FALSE(ghosting.PreventDict.contains("Bob")) << "Carl cannot ghost Bob's car";
  EXPECT_EQ(ghosting.PreventDict.at("Carl"), std::vector<std::string>{"Ann"});
}

}  // namespace
}  // namespace zt
