// The quiz screen of the menu: opening it makes the quiz the current lobby once the relay is there, and while a quiz
// lobby is current the world behind the screens is drawn at full resolution, until the screen closes.
#include <gtest/gtest.h>

#include "engine/render/quality.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "game/backend/login_system.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/socket_manager.h"
#include "game/data/player_manager.h"
#include "game/levels/level_loader.h"
#include "game/online/net/lobby.h"
#include "game/quiz/quiz_screen_setup.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

class QuizScreenTest : public GameTest {
 protected:
  QuizScreenTest() {
    PlayerManager::ResetRunState();
    OVSocketManager::alreadyConnected = OVSocketManager::verified = false;
  }
  void SignInAsGuest() {
    ASSERT_TRUE(RunUntil(
        [] {
          const Ref<LoginSystem> login = LoginSystem::Instance();
          return Scenes::Active().Name() == "0-ASIL MENU" && login && login->loginPanel &&
                 login->loginPanel->ActiveSelf();
        },
        60));
    LoginSystem::Instance()->GuestLogin();
    ASSERT_TRUE(RunUntil(
        [] {
          return OVSocketManager::verified && NetworkConnectionStatus::IsAuthencticated &&
                 PlayerManager::LastUserSavedTime > 0;
        },
        120));
  }
  /// The quiz screen, as the online screen's QUIZ DUEL button opens it.
  static void Open() {
    const Ref<quiz::testing> lobby = FindComponent<quiz::testing>(Inactive::Include);
    ASSERT_TRUE(lobby);
    lobby->Object().SetActive(true);
  }
  /// Its close button, which Escape presses too.
  static void Close() {
    const Ref<quiz::testing> lobby = FindComponent<quiz::testing>(Inactive::Include);
    ASSERT_TRUE(lobby);
    const Ref<SceneObject> close = lobby->Object().Find("Panel/Header/CloseSlot/Close");
    ASSERT_TRUE(close);
    close->Require<Button>().Click();
  }
  /// The menu drawn at half scale, as the quality setting of a small device has it.
  static void DrawAtHalfScale() {
    LevelLoader::Instance()->OldResolution = 0.5f;
    LevelLoader::Instance()->SetResolutionScale(0.5f);
  }
};

TEST_F(QuizScreenTest, OpeningTheScreenSetsTheQuizLobbyAndDrawsAtFullResolutionUntilItCloses) {
  SignInAsGuest();
  ASSERT_TRUE(LevelLoader::Instance());
  OVLobbyHandler::Select(OVLobbyType::Singleplayer);
  DrawAtHalfScale();
  Open();
  ASSERT_TRUE(RunUntil([] { return OVLobbyHandler::CurrentLobby == OVLobbyType::Quiz; }, 60))
      << "the screen's lobby makes the quiz current once the relay is connected";
  Close();
  RunFrames(2);
  EXPECT_FLOAT_EQ(Quality::RenderScale(), 0.5f) << "closing the screen gives the quality setting's scale back";

  // Connected now, the screen makes the quiz current as it opens, and the world is drawn at full scale at once.
  OVLobbyHandler::Select(OVLobbyType::Singleplayer);
  Open();
  RunFrames(2);
  EXPECT_EQ(OVLobbyHandler::CurrentLobby, OVLobbyType::Quiz);
  EXPECT_FLOAT_EQ(Quality::RenderScale(), 1.0f);
  Close();
  RunFrames(2);
  EXPECT_FLOAT_EQ(Quality::RenderScale(), 0.5f);
}

TEST_F(QuizScreenTest, OnlyTheQuizLobbiesChangeTheResolution) {
  SignInAsGuest();
  const Ref<QuizChangeResolution> resolution = FindComponent<QuizChangeResolution>(Inactive::Include);
  ASSERT_TRUE(resolution && LevelLoader::Instance());
  const struct {
    OVLobbyType lobby;
    float scale;
  } cases[] = {{OVLobbyType::Singleplayer, 0.5f}, {OVLobbyType::Realtime, 0.5f}, {OVLobbyType::ParkingRace, 0.5f},
               {OVLobbyType::Quiz, 1.0f},         {OVLobbyType::QuizDuel, 1.0f}};
  for (const auto& [lobby, scale] : cases) {
    SCOPED_TRACE(LobbyTypeName(lobby));
    DrawAtHalfScale();
    OVLobbyHandler::CurrentLobby = lobby;
    resolution->ChangeResolution();
    EXPECT_FLOAT_EQ(Quality::RenderScale(), scale);
    resolution->ResetResolution();
    EXPECT_FLOAT_EQ(Quality::RenderScale(), 0.5f);
  }
  OVLobbyHandler::CurrentLobby = OVLobbyType::Singleplayer;
}

}  // namespace
}  // namespace zt
