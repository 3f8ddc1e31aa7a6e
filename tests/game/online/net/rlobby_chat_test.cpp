/*
 * Sends lobby chat messages from the room's peers, or adds lines directly, and checks the rows
 * that the chat builds. A message is a one-element list whose text is JSON. The chat takes the
 * sender's name from the relay and not from that JSON, drops what it cannot read and keeps the ten
 * newest lines. The last test checks how far the grid's top edge rises as lines are added and that
 * Reset brings it back.
 */
#include "game/online/net/rlobby_chat.h"

#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/object_pooler.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

/// Ann's room lobby chat in Bob's room, its rows from a pool of a plain row.
class RLobbyChatTest : public PeerCityRoomTest {
 protected:
  RLobbyChatTest() {
    // The template's path ends in the pool's name and has to be registered before the pool below
    // is filled from it. Its children's names matter too, since the tests look up "Sender" and
    // "Message".
    Resources::RegisterTemplate(std::string("Prefabs/UIElements/") + RLobbyChat::kRowPool, [](SceneObject& row) {
      row.AddChild("Sender").Add<Text>();
      row.AddChild("Message").Add<Text>();
    });
    SceneObject& services = SceneObject::Create("Services");
    SceneObject& idle = services.AddChild("Idle");
    // The pool's holder is inactive, so rows waiting in it are not shown.
    idle.SetActive(false);
    services.Add<ObjectPooler>().pools = {{.name = RLobbyChat::kRowPool, .size = 4, .holderParent = idle}};
    RunFrames(3);
    SceneObject& lobby = SceneObject::Create("Lobby");
    chat = lobby.Add<RLobbyChat>();
    chat->grid = AddRectChild(lobby, "Lines");
    RunFrames();
  }

  // Wraps the JSON text in a list, the form the chat expects. The broken lines use it too, so that
  // only their JSON is wrong.
  static realtime::Value Line(const std::string& json) {
    return realtime::Value(realtime::ValueArray{realtime::Value(json)});
  }
  std::string Shown(size_t index, const char* part) const {
    return chat->messages.at(index).go->Find(part)->Get<Text>()->text;
  }

  Ref<RLobbyChat> chat;
};

TEST_F(RLobbyChatTest, ALineIsItsSendersWhateverItClaimsAndShowsAsWrittenWithoutColourTags) {
  // The chat may already hold lines from entering the room, so the test counts from what is there.
  const size_t before = chat->messages.size();
  // The JSON claims to be Bob's, but carl raises the event, so the line must appear under Carl.
  // The subscriber mark, in contrast, is taken from the JSON and picks the text colour.
  Raise(*carl, EEventType::R_ChatMessage,
        Line(R"({"message":"<b>hi</b> <color=red>all</color>","sender":"Bob","isSubs":true})"));
  ASSERT_TRUE(Pump([&] { return chat->messages.size() == before + 1; }));
  EXPECT_EQ(chat->messages.back().sender, "Carl");
  EXPECT_EQ(Shown(chat->messages.size() - 1, "Sender"), "Carl: ");
  EXPECT_EQ(Shown(chat->messages.size() - 1, "Message"), "<b>hi</b> red>all");
  EXPECT_EQ(chat->messages.back().go->Find("Message")->Get<Text>()->color, chat->subscriptionColor);
}

TEST_F(RLobbyChatTest, UnreadableLinesAreDroppedAndTheNewestTenStay) {
  for (const char* broken : {"not json", R"({"message":5})", "[]"}) Raise(*bob, EEventType::R_ChatMessage, Line(broken));
  // Here the content itself is a number and not a list, so it fails before any JSON is read.
  Raise(*bob, EEventType::R_ChatMessage, realtime::Value(7));
  for (int i = 1; i <= 11; ++i) {
    Raise(*bob, EEventType::R_ChatMessage, Line(R"({"message":"line )" + std::to_string(i) + R"(","sender":"Bob"})"));
  }
  ASSERT_TRUE(Pump([&] { return !chat->messages.empty() && chat->messages.back().message == "line 11"; }));
  ASSERT_EQ(chat->messages.size(), 10u);
  EXPECT_EQ(chat->messages.front().message, "line 2");
}

TEST_F(RLobbyChatTest, TheGridRisesARowForTheFifthToTheNinthLineAndResetBringsItBack) {
  RectTransform& grid = RectOf(*chat->grid);
  grid.SetOffsetMax({0, 300});
  chat->gridOffset = 10;
  // Reset puts the grid back to this stored base, so it must be taken after the offset of 300 is
  // set and before Reset is called.
  chat->gridOffsetBaseValues = grid.OffsetMax();
  chat->Reset();
  int added = 0;
  // Lines in the chat after the additions, and how many rows' worth the top edge has risen.
  for (const auto& [lines, rises] : {std::pair{4, 0}, {5, 1}, {9, 5}, {12, 5}}) {
    // The counter carries over between the cases, so each adds only the missing lines: 4, then 1,
    // then 4, then 3.
    for (; added < lines; ++added) {
      chat->AddNewMessageOnUI(LobbyChatMessage(" has joined to lobby", "P" + std::to_string(added), false),
                              ChatMessageType::Info);
    }
    // With 10 units a row, five lines give 310 and nine give 350. Twelve lines still give 350,
    // because from the tenth on old rows leave as new ones come.
    EXPECT_FLOAT_EQ(grid.OffsetMax().y, 300 + 10.0f * rises) << lines << " lines";
  }
  chat->Reset();
  EXPECT_FLOAT_EQ(grid.OffsetMax().y, 300);
  EXPECT_TRUE(chat->messages.empty());
}

}  // namespace
}  // namespace zt
