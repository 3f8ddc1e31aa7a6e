/*
 * Prepares the quiz screen in two independent ways: it switches the level loader's resolution
 * scale while a quiz lobby is current, and it makes the quiz lobby current once the relay is
 * connected. The second goes through one named routine when the connection is still on its way.
 */
#include "game/quiz/quiz_screen_setup.h"

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/levels/level_loader.h"
#include "game/online/net/relay_client.h"

namespace zt {

// ---- QuizChangeResolution

void QuizChangeResolution::ChangeResolution() {
  const OVLobbyType lobby = OVLobbyHandler::CurrentLobby;
  if (lobby != OVLobbyType::Quiz && lobby != OVLobbyType::QuizDuel) return;
  OldResolution = fmt::format("{}x{}", Screen::Width(), Screen::Height());
  LLoaderScript = LevelLoader::Instance();
  if (!LLoaderScript) return;
  LLoader = LLoaderScript->Object();
  LLoaderScript->SetResolutionScale(1);
}

void QuizChangeResolution::ResetResolution() {
  // The scale comes from the loader's own `OldResolution`; the member of that name here only holds
  // the size text.
  if (LLoaderScript) LLoaderScript->SetResolutionScale(LLoaderScript->OldResolution);
}

// ---- testing

namespace quiz {

void testing::CreateRoom() {
  Lobby::CreateRoom();
  // Ends a wait left from an earlier call, so the lobby is not set twice for one connection.
  StopRoutine("SetWhenConnected");
  if (RelayClient::IsConnectedAndReady()) {
    SetQuizLobby();
  } else {
    // The connection just asked for: the lobby is set once it stands, while the screen is open.
    StartRoutine(SetWhenConnected(), "SetWhenConnected");
  }
}

Routine testing::SetWhenConnected() {
  co_await Until([] { return RelayClient::IsConnectedAndReady(); });
  SetQuizLobby();
}

void testing::SetQuizLobby() {
  try {
    SetPlayerProperties();
    OVLobbyHandler::Select(OVLobbyType::Quiz);
    Log::Info("Quiz lobby set!");
  } catch (const std::exception& error) {
    Log::Error("The quiz lobby could not be set: {}", error.what());
  }
}

}  // namespace quiz

}  // namespace zt
