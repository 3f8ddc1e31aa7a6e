// The city room's chat as lines of another player arrive: the rows it keeps, the lines it holds back while closed,
// the tags it cleans and the numbers it will not mute.
#include "game/online/net/ov_realtime_chat_manager.h"

#include <atomic>
#include <string>

#include "engine/base/log.h"
#include "engine/input/keys.h"
#include "engine/input/touch_keyboard.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

// Ann's chat in the peers' room. The chat logs each line it takes whether its panel is open or
// closed, so the tests count log lines to learn when a message has been handled.
class RoomChatTest : public PeerCityRoomTest {
 protected:
  RoomChatTest() {
    // The row template must be registered before the first line arrives, since the chat builds its
    // rows from it by name.
    Resources::RegisterTemplate(OVRealtimeChatManager::kRowTemplate, [](SceneObject& root) {
      root.Add<OnlineChatMessage>().message = root.AddChild("Message").Add<Text>();
    });
    SceneObject& holder = SceneObject::Create("Chat");
    chat = holder.Add<OVRealtimeChatManager>();
    chat->gridPanel = holder.AddChild("Rows");
    chat->chatMainPanel = holder.AddChild("Panel");
    // The panel starts closed, so the first OnClick_ToOpenChatPanel in a test opens it and the
    // next one closes it.
    chat->chatMainPanel->SetActive(false);
    chat->input = chat->chatMainPanel->AddChild("Input").Add<InputField>();
    RunFrames();
    listener_ = Log::AddListener([this](LogLevel, std::string_view message) {
      if (message.find("Chat line of Carl:") != std::string_view::npos) ++carlsLines_;
      if (message.find("Chat line of Ann: \"hello\"") != std::string_view::npos) ++annsHellos;
    });
  }

  // The listener holds a pointer to this fixture, so it has to go before the counters do.
  ~RoomChatTest() override { Log::RemoveListener(listener_); }

  /// Carl writes lines `first` to `last`, and the chat has taken them all.
  void CarlWrites(int first, int last) {
    const int before = carlsLines_;
    for (int i = first; i <= last; ++i) {
      Raise(*carl, EEventType::SendMessage, OVRealtimeChatManager::Content("line " + std::to_string(i), false));
    }
    EXPECT_TRUE(Pump([&] { return carlsLines_ == before + (last - first + 1); }));
  }

  // Reads the oldest row. The list must not be empty, because front() has no check.
  std::string FirstRow() const { return chat->messages.front().messagePnl->Get<OnlineChatMessage>()->message->text; }

  Ref<OVRealtimeChatManager> chat;
  std::atomic<int> annsHellos = 0;

 private:
  std::atomic<int> carlsLines_ = 0;
  int listener_ = 0;
};

TEST_F(RoomChatTest, LinesHeldBackWhileClosedAllJoinTheRowsAndAnOpenChatKeepsTheNewestTwenty) {
  chat->OnClick_ToOpenChatPanel();
  // Nineteen lines leave the chat one short of its limit of twenty, which decides how the held
  // lines are treated on reopening.
  CarlWrites(1, 19);
  ASSERT_EQ(chat->messages.size(), 19u);
  chat->OnClick_ToOpenChatPanel();  // closes it
  CarlWrites(20, 22);
  // While the panel is closed, new lines wait in unseenMessageInfos and the rows stay as they
  // were.
  EXPECT_EQ(chat->unseenMessageInfos.size(), 3u);
  EXPECT_EQ(chat->messages.size(), 19u);

  chat->OnClick_ToOpenChatPanel();
  EXPECT_EQ(chat->messages.size(), 22u) << "below the limit before the replay, every held line is appended";
  EXPECT_TRUE(chat->unseenMessageInfos.empty());

  CarlWrites(23, 23);
  EXPECT_EQ(chat->messages.size(), 22u) << "at the limit a new line takes the oldest one's place";
  EXPECT_EQ(FirstRow(), "line 2");
}

TEST_F(RoomChatTest, ColourTagsAreCutOutAndTheOwnNumberIsNeverMuted) {
  const struct {
    const char* sent;
    const char* shown;
  } cases[] = {
      {"<color=red>hi</color>", "red>hi"},
      {"<b>bold</b> <color=#ff0000>a</color><color=blue>b", "<b>bold</b> #ff0000>ablue>b"},
      {"no tags", "no tags"},
  };
  // Only the pieces "<color=" and "</color>" are cut, so the value and its closing bracket stay:
  // "<color=red>hi</color>" becomes "red>hi". Other tags, such as bold, pass unchanged.
  for (const auto& c : cases) EXPECT_EQ(OVRealtimeChatManager::Clean(c.sent), c.shown) << c.sent;

  // The own number has to be known before MutePlayer is called, or the chat could not tell that
  // "1Ann" is the player himself.
  Database::Instance().SetIdNumber("1Ann");
  chat->MutePlayer("Ann", "1Ann", true);
  EXPECT_FALSE(OVRealtimeChatManager::IsMuted("1Ann"));
  chat->MutePlayer("Carl", "1Carl", true);
  EXPECT_TRUE(OVRealtimeChatManager::IsMuted("1Carl"));
  std::atomic<int> hidden = 0;
  const int listener = Log::AddListener([&hidden](LogLevel, std::string_view message) {
    if (message.find("A chat line of the muted player Carl was hidden") != std::string_view::npos) ++hidden;
  });
  Raise(*carl, EEventType::SendMessage, OVRealtimeChatManager::Content("hidden", false));
  // Bob's line is the counterpart: it proves that lines still get through while carl's is hidden.
  Raise(*bob, EEventType::SendMessage, OVRealtimeChatManager::Content("shown", false));
  // The chat is closed, so bob's line shows up among the held ones. Waiting for both effects
  // ensures that carl's line was handled too before the held lines are counted.
  EXPECT_TRUE(Pump([&] { return hidden == 1 && !chat->unseenMessageInfos.empty(); }));
  // The listener refers to a local variable, so it is removed before the ASSERT below, which could
  // leave the function early.
  Log::RemoveListener(listener);
  ASSERT_EQ(chat->unseenMessageInfos.size(), 1u) << "Carl's line is held back nowhere";
  EXPECT_EQ(chat->unseenMessageInfos.back().senderName, "Bob");
}

TEST_F(RoomChatTest, TheKeyboardsDoneKeySendsOnceWhetherOrNotTheFieldHasTheFocusAndGoesWithThePanel) {
  chat->OnClick_ToOpenChatPanel();
  for (const bool focused : {true, false}) {
    // The keyboard is fetched anew in each pass, because sending a line has to leave one ready for
    // the next.
    const auto keyboard = chat->touchKeyboard;
    ASSERT_TRUE(keyboard && keyboard->active());
    // A tap beside the field takes its focus; the device's keyboard stays up.
    if (!focused) chat->input->DeactivateInputField();
    chat->input->SetText("hello");
    const int before = annsHellos;
    PressKey(Key::Return);
    EXPECT_TRUE(Pump([&] { return annsHellos == before + 1; })) << (focused ? "focused" : "not focused");
    // The wait above ends at the first send. A second one, say from the field and the keyboard
    // both reacting to the same key, would need this extra time to show.
    PumpFor(0.3);
    EXPECT_EQ(annsHellos, before + 1);
    EXPECT_EQ(chat->input->GetText(), "");
    EXPECT_TRUE(TouchKeyboard::Wanted()) << "a keyboard again for the next line";
  }
  chat->OnClick_ToOpenChatPanel();  // closes it
  // Closing the panel must also withdraw the wish for a keyboard, or it would stay over the game.
  EXPECT_FALSE(TouchKeyboard::Wanted());
}

}  // namespace
}  // namespace zt
