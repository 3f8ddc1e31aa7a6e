// The queue room's chat of the battle royale: lines as the backend pushes them, and the on-screen keyboard.
#include "game/online/battleroyale/obr_menu_chat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/input/touch_keyboard.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/text.h"
#include "game/backend/room_records.h"
#include "game/data/database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

constexpr const char* kLine = "Tests/QueueChatLine";

// Sets up one chat panel with its grid, line template and input field assigned, and counts in
// refused the log lines that report a message the chat would not send.
class OBRMenuChatTest : public EngineTest {
 protected:
  OBRMenuChatTest() {
    // The template has to offer children under the two names that Part looks up, each with a Text
    // on it; renaming one here without the other makes Part dereference nothing.
    Resources::RegisterTemplate(kLine, [](SceneObject& line) {
      line.AddChild("Sender").Add<Text>();
      line.AddChild("Message").Add<Text>();
    });
    SceneObject::Create("QueueChat", [this](SceneObject& root) {
      chat = &root.Add<OBRMenuChat>();
      chat->grid = Ref<SceneObject>(&root.AddChild("Lines"));
      chat->lineTemplate = kLine;
      chat->messageInput = root.AddChild("Input").Add<InputField>();
    });
    // The count rests on the wording of the log line: if the chat's message changes, refused stays
    // 0 and the check for a blank line fails. The listener captures this fixture, so the
    // destructor has to remove it.
    listener = Log::AddListener([this](LogLevel, std::string_view line) {
      if (line.find("Boş mesaj") != std::string_view::npos) ++refused;
    });
    RunFrames();
  }
  ~OBRMenuChatTest() override { Log::RemoveListener(listener); }

  // The key is held over some frames and then released over some more, so a second Press of the
  // same key in one test counts as a new press.
  void Press(Key key) {
    Input::FeedKey(key, true);
    RunFrames();
    Input::FeedKey(key, false);
    RunFrames();
  }

  static OnRoomMsg Line(const std::string& senderId, const std::string& sender, const std::string& message) {
    OnRoomMsg line;
    line.senderId = senderId;
    line.senderUsername = sender;
    line.message = message;
    return line;
  }

  static const Text& Part(const SceneObject& line, const char* name) { return *line.Find(name)->Get<Text>(); }

  OBRMenuChat* chat = nullptr;
  int listener = 0;
  int refused = 0;  ///< Lines that the chat would not send.
};

TEST_F(OBRMenuChatTest, ALineIsShownAsWrittenNewestFirstInItsSendersColour) {
  // The own id decides the colour, not the name: the second message imitates Ann in its text but
  // comes from id 7, so it has to get the other colour.
  Database::Instance().SetIdNumber("42");
  chat->NewMessage(Line("42", "<color=red>Ann", "<b>mine</b>"));
  chat->NewMessage(Line("7", "Bob", "<color=aqua>Ann:</color> not Ann"));
  const auto& lines = chat->grid->Children();
  ASSERT_EQ(lines.size(), 2u);
  // Expected from the top down: Bob's line came second and stands at index 0. The chat adds the
  // colon after the name, and tags stay in the text as typed.
  const struct {
    const char* sender;
    const char* message;
    Color colour;
  } shown[] = {{"Bob:", "<color=aqua>Ann:</color> not Ann", OBRMenuChat::kOtherColor},
               {"<color=red>Ann:", "<b>mine</b>", OBRMenuChat::kOwnColor}};
  for (size_t i = 0; i < lines.size(); ++i) {
    const Text& sender = Part(*lines[i], "Sender");
    const Text& message = Part(*lines[i], "Message");
    EXPECT_EQ(sender.text, shown[i].sender);
    EXPECT_EQ(message.text, shown[i].message);
    EXPECT_EQ(sender.color, shown[i].colour) << shown[i].sender;
    EXPECT_FALSE(sender.richText || message.richText) << "a peer's text is never markup";
  }
}

TEST_F(OBRMenuChatTest, TheOnScreenKeyboardComesWithTheFieldSendsWithItsDoneKeyAndGoesWithThePanel) {
  chat->messageInput->ActivateInputField();
  RunFrames();
  EXPECT_TRUE(TouchKeyboard::Wanted()) << "a tap into the field brings the keyboard up";
  chat->messageInput->SetText("  hello  ");
  Press(Key::Return);
  EXPECT_EQ(chat->messageInput->GetText(), "");
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(TouchKeyboard::Wanted()) << "open again for the next line";
  // Three blanks count as an empty message: refused goes from 0 to 1 and the field is still
  // cleared.
  chat->messageInput->SetText("   ");
  Press(Key::Return);
  EXPECT_EQ(refused, 1) << "a line of blanks is not sent, once";
  EXPECT_EQ(chat->messageInput->GetText(), "");
  chat->Object().SetActive(false);
  EXPECT_FALSE(TouchKeyboard::Wanted()) << "the keyboard goes with the panel";
}

}  // namespace
}  // namespace zt
