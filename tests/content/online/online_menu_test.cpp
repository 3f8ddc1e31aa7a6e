#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "game/online/net/lobby.h"
#include "game/online/net/relay_regions.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class OnlineMenuTest : public ContentTest {
 protected:
  void Open() {
    Scenes::Load("0-ASIL MENU");
    RunFrames(3);
    screens = FindObject("/MenuCanvas/Screens");
    ASSERT_TRUE(screens);
  }
  Ref<SceneObject> Screen(const char* name) { return screens->Find(name); }

  Ref<SceneObject> screens;
};

constexpr const char* kNotices[] = {"RoomPanel",       "WaitingPanel", "ReconnectPanel",
                                    "LoginPanel",      "ServerFullPanel", "BannedWindow"};

TEST_F(OnlineMenuTest, HasALobbyForEveryTypeAndEveryRegionWithTheAutomaticChoiceFirst) {
  Open();
  Ref<OVLobbyHandler> handler = OVLobbyHandler::Instance();
  ASSERT_TRUE(handler);
  std::set<int> types;
  for (const auto& [type, lobby] : handler->lobbies) {
    ASSERT_TRUE(lobby) << LobbyTypeName(type);
    types.insert(static_cast<int>(type));
  }
  EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(handler->lobbies.at(OVLobbyType::Realtime)->mode, PlayMode::Realtime);
  EXPECT_EQ(handler->lobbies.at(OVLobbyType::Singleplayer)->mode, PlayMode::Offline);

  Ref<RelayRegionSelector> regions = FindComponent<RelayRegionSelector>(Inactive::Include);
  ASSERT_TRUE(regions);
  ASSERT_EQ(regions->regionObjectDict.size(), 13u);
  EXPECT_EQ(regions->regionObjectDict.begin()->first, "bestRegion");
}

// A notice that the online screen covers is a notice nobody sees: a full relay looked like a silent button.
TEST_F(OnlineMenuTest, TheConnectionsNoticesComeOverTheOnlineScreen) {
  Open();
  Ref<SceneObject> online = Screen("OnlineMenu");
  ASSERT_TRUE(online);
  for (const char* name : kNotices) {
    Ref<SceneObject> notice = Screen(name);
    ASSERT_TRUE(notice) << name;
    EXPECT_GT(notice->SiblingIndex(), online->SiblingIndex()) << name;
    EXPECT_FALSE(notice->ActiveSelf()) << name << " is shown only when needed";
  }
  EXPECT_GT(Screen("RegionPanel")->SiblingIndex(), online->SiblingIndex());
}

TEST_F(OnlineMenuTest, Pictures) {
  const char* folder = std::getenv("ZENTARO_SHOTS");
  if (!folder) GTEST_SKIP() << "set ZENTARO_SHOTS to a folder to take the pictures";
  std::filesystem::create_directories(folder);
  Window window({.width = 1280, .height = 720, .offscreen = true});
  Open();
  Ref<SceneObject> online = Screen("OnlineMenu");
  online->SetActive(true);
  for (const char* name : kNotices) {
    Ref<SceneObject> notice = Screen(name);
    notice->SetActive(true);
    RunFrames(3);
    EXPECT_TRUE(window.Capture().SavePng(std::string(folder) + "/online_" + name + ".png"));
    notice->SetActive(false);
  }
}

}  // namespace
}  // namespace zt
