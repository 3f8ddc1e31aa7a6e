#include <algorithm>
#include <set>

#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_query.h"
#include "game/core/language_handler.h"
#include "game/data/game_configs.h"
#include "game/garage/garage_manager.h"
#include "game/online/net/lobby.h"
#include "game/online/net/menu_garage_canvases.h"
#include "game/online/net/ov_realtime_chat_manager.h"
#include "game/online/net/realtime_lobby_handler.h"
#include "game/online/net/rlobby_chat.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The room panel of a player-made room, and the screens that open over it, in the menu as it is built.
class RoomPanelTest : public ContentTest {
 protected:
  void SetUp() override {
    Screen::SetSize(1920, 1080);
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    screens = FindObject("/MenuCanvas/Screens");
    ASSERT_TRUE(screens);
    room = screens->Find("RoomPanel");
    ASSERT_TRUE(room);
    lobby = room->Get<OpenLobby>();
    ASSERT_TRUE(lobby);
  }

  /// Whether a tap on the middle of `object` reaches it before anything drawn over it.
  static bool Tappable(const SceneObject& object) {
    return WidgetQuery::HitsFirst(RectOf(const_cast<SceneObject&>(object)).ScreenRect().Center(), object);
  }

  /// Opens the room's panel and its chat.
  Ref<SceneObject> OpenChat() {
    lobby->OpenLobbyPanel(true);
    RunFrames(2);
    Ref<SceneObject> chat = screens->Find("LobbyChat");
    if (chat) chat->SetActive(true);
    return chat;
  }

  Ref<SceneObject> screens, room;
  Ref<OpenLobby> lobby;
};

TEST_F(RoomPanelTest, TheTitleSaysWhoseRoomItIs) {
  struct Case {
    bool master, own;
    const char* title;
  };
  // The third: the own room while the relay makes it, before its settings can show.
  for (const Case& c : {Case{true, true, "YOUR ROOM"}, Case{false, false, "ROOM"}, Case{false, true, "YOUR ROOM"},
                        Case{true, true, "YOUR ROOM"}}) {
    lobby->OpenLobbyPanel(c.master, c.own);
    RunFrames();
    EXPECT_EQ(lobby->title->text, c.title) << c.master << c.own;
    EXPECT_EQ(room->Find("Panel/Body/RoomSettings")->ActiveSelf(), c.master);
  }
}

// The first lines of the room chat hung in the middle of the panel, with an empty gap down to the input bar.
// In German the room's START and CHAT read large and RAUM VERLASSEN small, each shrunk by its own length, and the
// Russian ПОКИНУТЬ КОМНАТУ ran past its button.
TEST_F(RoomPanelTest, TheRoomsActionsReadInOneSize) {
  for (const Language language : {Language::German, Language::Russian, Language::English}) {
    SCOPED_TRACE(kLanguageNames.at(static_cast<size_t>(language)));
    LanguageHandler::SetCurrentLanguage(language);
    SetUp();
    lobby->OpenLobbyPanel(true);
    RunFrames(3);
    const Ref<SceneObject> actions = room->Find("Panel/Body/Actions");
    ASSERT_TRUE(actions);
    std::set<int> sizes;
    for (int i = 0; i < actions->ChildCount(); ++i) {
      const Ref<SceneObject> label = actions->Child(i).Find("Label");
      if (!label || !label->ActiveInHierarchy()) continue;
      const Ref<Text> caption = label->Get<Text>();
      sizes.insert(caption->ShownFontSize());
      EXPECT_LE(caption->TextSize().x, RectOf(*label).Size().x + 0.5f) << caption->text;
      EXPECT_LE(caption->TextSize().y, RectOf(*label).Size().y + 0.5f) << caption->text;
    }
    EXPECT_GE(sizes.size(), 1u);
    EXPECT_EQ(sizes.size(), 1u) << "from " << *sizes.begin() << " to " << *sizes.rbegin();
  }
  LanguageHandler::SetCurrentLanguage(Language::English);
}

TEST_F(RoomPanelTest, TheChatsFirstLinesStandOnTheInputBar) {
  Ref<SceneObject> chat = OpenChat();
  Ref<RLobbyChat> lines = room->Get<RLobbyChat>();
  ASSERT_TRUE(chat && lines);
  lines->AddNewMessageOnUI(LobbyChatMessage("hello", "Ann", false), ChatMessageType::Chat);
  lines->AddNewMessageOnUI(LobbyChatMessage("hi", "Bob", false), ChatMessageType::Chat);
  RunFrames(3);
  Ref<SceneObject> bar = chat->Find("Panel/Body/Actions");
  ASSERT_TRUE(bar && lines->grid && lines->grid->ChildCount() > 0);
  float lowest = 1e9f;
  for (int i = 0; i < lines->grid->ChildCount(); ++i) {
    SceneObject& row = lines->grid->Child(i);
    if (row.ActiveSelf()) lowest = std::min(lowest, RectOf(row).ScreenRect().y);
  }
  const Rect input = RectOf(*bar).ScreenRect();
  EXPECT_GE(lowest, input.y + input.height - 1);
  EXPECT_LT(lowest, input.y + input.height + 80) << "the oldest line stands just over the bar";
}

// The room chat's join line spoke of a lobby where the panel speaks of a room, a space off the start of its column.
TEST_F(RoomPanelTest, TheChatsJoinAndLeaveLinesSpeakOfTheRoomInThePlayersLanguage) {
  struct Case {
    Language language;
    const char* joined;
    const char* left;
  };
  for (const Case& c : {Case{Language::English, "has joined the room", "has left the room"},
                        Case{Language::German, "ist dem Raum beigetreten", "hat den Raum verlassen"},
                        Case{Language::Japanese, "がルームに参加しました", "がルームから退出しました"}}) {
    LanguageHandler::SetCurrentLanguage(c.language);
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    Ref<RLobbyChat> chat = FindComponent<RLobbyChat>(Inactive::Include);
    ASSERT_TRUE(chat);
    // As the room's news of Bob coming and going writes them.
    chat->AddNewMessageOnUI(LobbyChatMessage(chat->joinedSt, "Bob", false), ChatMessageType::Info);
    chat->AddNewMessageOnUI(LobbyChatMessage(chat->leftSt, "Bob", false), ChatMessageType::Info);
    ASSERT_EQ(chat->messages.size(), 2u);
    const auto shown = [&](size_t i, const char* part) { return chat->messages[i].go->Find(part)->Get<Text>()->text; };
    EXPECT_EQ(shown(0, "Sender"), "Bob");
    EXPECT_EQ(shown(0, "Message"), c.joined);
    EXPECT_EQ(shown(1, "Message"), c.left);
  }
  LanguageHandler::SetCurrentLanguage(Language::English);
}

// The sender's column was as wide for every line: a join line read "Bob" and "has joined the room" far apart.
TEST_F(RoomPanelTest, TheChatsMessageFollowsItsSendersName) {
  Ref<SceneObject> chat = OpenChat();
  Ref<RLobbyChat> lines = room->Get<RLobbyChat>();
  ASSERT_TRUE(chat && lines);
  lines->AddNewMessageOnUI(LobbyChatMessage(lines->joinedSt, "Bob", false), ChatMessageType::Info);
  lines->AddNewMessageOnUI(LobbyChatMessage("Welcome to my room", "Player529065", false), ChatMessageType::Chat);
  RunFrames(3);
  ASSERT_EQ(lines->messages.size(), 2u);
  for (const auto& message : lines->messages) {
    const Ref<SceneObject> sender = message.go->Find("Sender"), text = message.go->Find("Message");
    ASSERT_TRUE(sender && text);
    const Rect name = RectOf(*sender).ScreenRect(), words = RectOf(*text).ScreenRect();
    const Ref<Text> said = text->Get<Text>();
    SCOPED_TRACE(said->text);
    const float nameEnds = name.x + sender->Get<Text>()->TextSize().x;
    EXPECT_GE(words.x, nameEnds - 0.5f) << "clear of the name";
    EXPECT_LT(words.x - nameEnds, 30) << "just after the name";
    EXPECT_EQ(said->ShownFontSize(), sender->Get<Text>()->ShownFontSize()) << "whole, in the name's size";
  }
}

// The friends screen was built after the room and moved the room's panel in front of everything before it: the chat
// and the friend request lay under the panel, their buttons out of reach.
TEST_F(RoomPanelTest, TheScreensOpenedOverTheRoomTakeTheirTouches) {
  lobby->OpenLobbyPanel(true);
  RunFrames(2);
  Ref<SceneObject> chatButton = room->Find("Panel/Body/Actions/ChatButton");
  ASSERT_TRUE(chatButton);
  chatButton->Get<Button>()->Click();
  RunFrames(2);
  Ref<SceneObject> chat = screens->Find("LobbyChat");
  ASSERT_TRUE(chat && chat->ActiveSelf());
  for (const char* control :
       {"Panel/Body/Actions/SendButton", "Panel/Body/Actions/Input", "Panel/Header/CloseSlot/Close"}) {
    Ref<SceneObject> object = chat->Find(control);
    ASSERT_TRUE(object) << control;
    EXPECT_TRUE(Tappable(*object)) << control;
  }
  chat->SetActive(false);

  for (const char* popup : {"FriendRequestPopup", "InvitationPopup"}) {
    Ref<SceneObject> over = screens->Find(popup);
    ASSERT_TRUE(over) << popup;
    over->SetActive(true);
    RunFrames(2);
    Ref<SceneObject> accept = over->Find("Panel/Body/Answers/AcceptButton");
    ASSERT_TRUE(accept) << popup;
    EXPECT_TRUE(Tappable(*accept)) << popup;
    over->SetActive(false);
  }
}

TEST_F(RoomPanelTest, TheFriendsScreenGivesWayToAJoinedRoomAndComesBackWhenItIsLeft) {
  Ref<SceneObject> friends = screens->Find("FriendsScreen");
  ASSERT_TRUE(friends);
  friends->SetActive(true);
  RunFrames();
  lobby->OpenLobbyPanel(false);
  RunFrames(2);
  EXPECT_FALSE(friends->ActiveSelf());
  room->SetActive(false);
  RunFrames();
  EXPECT_TRUE(friends->ActiveSelf());
}

// The plate over a member's car near the edge of the view stood half off the screen, his name cut.
TEST_F(RoomPanelTest, TheNamePlatesOfTheOtherMembersCarsStayOnTheScreen) {
  lobby->OpenLobbyPanel(true);
  Ref<RealtimeLobbyHandler> garage = RealtimeLobbyHandler::Instance();
  ASSERT_TRUE(garage && garage->mainCamera);
  ASSERT_GE(garage->spawnTransforms.size(), 6u);
  for (size_t i = 1; i < 6; ++i) {
    garage->CreatePlayerCar("Player10000" + std::to_string(i), garage->PlaceOf(i), GameConfigs::Cars.at(0), 0);
  }
  for (const auto& [width, height] : {std::pair{1920, 1080}, {1440, 1080}, {2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Screen::SetSize(width, height);
    RunFrames(3);
    int seen = 0;
    for (const auto& [name, car] : garage->activeCars) {
      Ref<MenuGaragePlayerCanvas> plate = car->GetInChildren<MenuGaragePlayerCanvas>();
      ASSERT_TRUE(plate) << name;
      // Over a car out of view no plate shows.
      if (!plate->Object().Find("Plate")->ActiveSelf()) continue;
      ++seen;
      for (const Vec3& corner : RectOf(plate->Object()).WorldCorners()) {
        const Vec3 shown = garage->mainCamera->WorldToScreen(corner);
        EXPECT_GE(shown.x, 0) << name;
        EXPECT_LE(shown.x, static_cast<float>(width)) << name;
      }
    }
    EXPECT_GE(seen, 3);
  }
}


/// The box on the screen that a car's body fills, from its bounds as the camera sees them.
Rect ScreenBoxOfCar(const Camera& camera, SceneObject& car) {
  Vec2 low{1e9f}, high{-1e9f};
  for (const Ref<MeshRenderer>& body : car.GetAllInChildren<MeshRenderer>()) {
    if (body->Object().Name() != "Exterior") continue;
    const Bounds& box = body->WorldBounds();
    for (const float x : {box.min.x, box.max.x}) {
      for (const float y : {box.min.y, box.max.y}) {
        for (const float z : {box.min.z, box.max.z}) {
          const Vec2 seen(camera.WorldToScreen({x, y, z}));
          low = glm::min(low, seen);
          high = glm::max(high, seen);
        }
      }
    }
  }
  return Rect::FromCorners(low, high);
}

// The invite card stood over the roof of the own car once a guest had come: the next free place lies behind it as
// the room's view sees it. Wherever the card stands in view, it stands whole, clear of every car and of the panel.
// With two guests or more, the next free places lay out of view or under the panel, where no card was drawn: the
// view takes in every place, so that the card of the next free one shows, and every guest's car beside the panel.
TEST_F(RoomPanelTest, TheInviteCardStandsInViewClearOfTheCarsAndThePanel) {
  lobby->OpenLobbyPanel(true);
  Ref<RealtimeLobbyHandler> garage = RealtimeLobbyHandler::Instance();
  ASSERT_TRUE(garage && garage->mainCamera && garage->inviteFriendButton);
  const Ref<GarageManager> own = GarageManager::Instance();
  ASSERT_TRUE(own && own->currentCar);
  const Ref<SceneObject> panel = room->Find("Panel");
  ASSERT_TRUE(panel);
  int seen = 0;
  for (size_t guests = 0; guests < 5; ++guests) {
    SCOPED_TRACE(testing::Message() << guests << " guests");
    if (guests > 0) {
      garage->CreatePlayerCar("Player20000" + std::to_string(guests), garage->PlaceOf(guests),
                              GameConfigs::Cars.at(0), 0);
    }
    for (const auto& [width, height] : {std::pair{1920, 1080}, {1440, 1080}, {2560, 1080}}) {
      SCOPED_TRACE(testing::Message() << width << "x" << height);
      Screen::SetSize(width, height);
      RunFrames(3);
      const Camera& camera = *garage->mainCamera;
      SceneObject& invite = garage->inviteFriendButton->Object();
      ASSERT_TRUE(invite.ActiveInHierarchy());
      // A card whose place lies out of view, or under the panel, is not drawn at all.
      if (!invite.Find(MenuGarageInviteCanvas::kImage)->ActiveSelf()) continue;
      ++seen;
      Vec2 low{1e9f}, high{-1e9f};
      for (const Vec3& corner : RectOf(invite).WorldCorners()) {
        const Vec2 at(camera.WorldToScreen(corner));
        low = glm::min(low, at);
        high = glm::max(high, at);
      }
      const Rect card = Rect::FromCorners(low, high);
      EXPECT_GE(card.x, 0);
      EXPECT_LE(card.Max().y, static_cast<float>(height) * 0.9f) << "under the top bar";
      EXPECT_TRUE(Apart(card, RectOf(*panel).ScreenRect())) << "beside the panel";
      EXPECT_TRUE(Apart(card, ScreenBoxOfCar(camera, *own->currentCar))) << "over the own car";
      for (const auto& [name, car] : garage->activeCars) {
        EXPECT_TRUE(Apart(card, ScreenBoxOfCar(camera, *car))) << "over the car of " << name;
        const Rect body = ScreenBoxOfCar(camera, *car);
        EXPECT_GE(body.x, 0) << "the car of " << name << " in view";
        EXPECT_LE(body.Max().x, RectOf(*panel).ScreenRect().x) << "the car of " << name << " beside the panel";
      }
    }
  }
  EXPECT_EQ(seen, 15) << "the card shows with up to four guests, at every width";
}

}  // namespace
}  // namespace zt
