/*
 * Dresses the sign-in panel with a random loading background, holds guests back from buttons that
 * need a linked account, and offers two small aids for signing in and for waiting on the network.
 * The guest check asks `LoginSystem` and either shows a timed popup or passes the press on to the
 * real button.
 */
#include "game/backend/login_panel.h"

#include <random>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "game/backend/login_system.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/provider_login.h"
#include "game/core/resource_handler.h"
#include "game/core/scene_loader.h"
#include "platform/ui_effects/ui_gradient.h"

namespace zt {

namespace {

std::mt19937& Rand() {
  static std::mt19937 rand{std::random_device{}()};
  return rand;
}

}  // namespace

void LoginPanelUIManager::BackgroundChange() {
  const auto& names = LoadingScreenUIManager::bgSprites;
  // The distribution includes both ends, so the last index is size() - 1; the list must not be
  // empty, or that would wrap round.
  const std::string name(names[std::uniform_int_distribution<size_t>(0, names.size() - 1)(Rand())]);
  if (BgImage) BgImage->sprite = ResourceHandler::Get<Sprite>(RT::CommonSpr, name);
  if (const LoadingScreenBGColors* colors = LoadingScreenUIManager::ColorsOf(name); colors && gradientScript) {
    gradientScript->color1 = colors->color1;
    gradientScript->color2 = colors->color2;
    gradientScript->color3 = colors->color3;
    gradientScript->color4 = colors->color4;
  }
}

void GuestAccountControl::CheckGuestByButton(Button& button) {
  const Ref<LoginSystem> login = LoginSystem::Instance();
  if (login && login->IsGuestAccount()) {
    StartRoutine(ShowPopup(), "ShowPopup");
    return;
  }
  button.Click();
}

Routine GuestAccountControl::ShowPopup() {
  if (guestPopup) guestPopup->SetActive(true);
  co_await Seconds(10);
  if (guestPopup) guestPopup->SetActive(false);
}

void GuestAccountControl::ClosePopup() {
  // Without the stop, the old wait would go on: a popup closed after 4 seconds and opened again at
  // 6 could vanish at 10.
  StopRoutine("ShowPopup");
  if (guestPopup) guestPopup->SetActive(false);
}

void LoginSystemTester::LoginWithGoogle() {
  Ref<GoogleLoginManager> google = Object().Get<GoogleLoginManager>();
  if (!google) google = FindComponent<GoogleLoginManager>();
  if (google) google->SignInWithGoogle(googleToken);
}

void Login::Loginn() {
  if (NetworkLostManager::internetConnection()) return;
  Log::Error("No internet connection, will try again within 0.3 seconds");
  // Asks again until there is a connection, with no limit on the tries.
  CallAfter("Loginn", 0.3f, [this] { Loginn(); });
}

}  // namespace zt
