/*
 * Fills the in-game phone with the player's profile, wallet, clock and weather, and opens or
 * closes sets of interface objects. Profile data loads at the start and experience follows its
 * event. The weather part waits in a routine until a WeatherSystem exists, then refreshes on each
 * weather change and on a repeating clock call. UIOpenClose works apart from the phone: it
 * switches its item lists, raises an event and, on closing, returns the camera to the FPS view.
 */
#include "game/ui/photo/phone_controller.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/core/language_table.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/online/online_level_counter.h"
#include "game/ui/widgets/price_text.h"
#include "game/vehicle/kvd_camera.h"
#include "platform/weather/weather_system.h"

namespace zt {
namespace {

/// Degrees Fahrenheit for the city's weather: warmer by day, colder in rain and much colder in snow.
int Temperature(const WeatherSystem& weather) {
  // TimeOfDay is a fraction of a day: 0 gives 0, 0.25 gives 0.5 and 0.5, noon, gives 1.
  const float daylight = 0.5f - 0.5f * std::cos(weather.TimeOfDay() * 2 * kPi);
  const WeatherType* type = weather.CurrentWeather().get();
  const float rain = type ? type->rain : 0;
  const float snow = type ? type->snow : 0;
  // Clear noon is 58 + 16 = 74; midnight in full snow is 58 - 34 = 24. ClockUpdater shows these as
  // 23 and -4 degrees Celsius, since the casts cut toward zero.
  return static_cast<int>(58 + 16 * daylight - 8 * rain - 34 * snow);
}

}  // namespace

std::string PhoneController::Amount(long long value) { return FormatPrice(value); }

// Tied to waking and destruction, not to enabling, so the experience texts stay current while the
// component is disabled.
void PhoneController::OnWake() { Database::XpChanged.Add(this, &PhoneController::UpdateExp); }

void PhoneController::OnDestroy() { Database::XpChanged.RemoveAll(this); }

void PhoneController::OnStart() {
  LoadProfileData();
  StartRoutine(WaitWeatherSystem(), "WaitWeatherSystem");
}

void PhoneController::LoadProfileData() {
  Database& database = Database::Instance();
  if (username) username->text = database.Username();
  if (profileIcon) {
    try {
      profileIcon->sprite = ResourceHandler::Get<Sprite>(RT::IconSpr, database.CurrentIcon());
    } catch (const std::exception&) {
      profileIcon->sprite = nullptr;  // A stored icon that is no number shows none.
    }
  }
  UpdateExp();
}

void PhoneController::UpdateExp() {
  const int xp = Database::Instance().Xp();
  if (expText) expText->text = std::to_string(xp);
  // The level is not read from the database but worked out from the total experience, so both
  // texts come from the same figure.
  if (levelText && levelManager) levelText->text = std::to_string(levelManager->CalculateLevel(xp));
}

void PhoneController::LoadStoreData() {
  Database& database = Database::Instance();
  if (cashCount) cashCount->text = Amount(database.Cash());
  if (goldCount) goldCount->text = Amount(database.Gold());
}

void PhoneController::OpenWalletPage() {
  // The balances are read before the page appears, so it opens with current amounts.
  LoadStoreData();
  if (mainPage && mainPage->ActiveSelf()) mainPage->SetActive(false);
  if (walletPage) walletPage->SetActive(true);
}

void PhoneController::OpenMainPage() {
  if (walletPage && walletPage->ActiveSelf()) walletPage->SetActive(false);
  if (mainPage) mainPage->SetActive(true);
}

void PhoneController::DroneButton() {
  // The press is passed on to a photo button only while that button is active itself.
  if (carPhotoMode && carPhotoMode->Object().ActiveSelf()) carPhotoMode->Click();
  if (characterPhotoMode && characterPhotoMode->Object().ActiveSelf()) characterPhotoMode->Click();
}

void PhoneController::OnCharacterActiveListener(bool isActive) {
  if (RadioButton) RadioButton->interactable = isActive;
  if (ModeButton) ModeButton->interactable = isActive;
}

Routine PhoneController::WaitWeatherSystem() {
  // The weather system may appear after the phone has started, so nothing below may run before it
  // exists.
  co_await Until([] { return static_cast<bool>(WeatherSystem::Instance()); });
  StartWeatherSystem();
}

void PhoneController::StartWeatherSystem() {
  Ref<WeatherSystem> weather = WeatherSystem::Instance();
  if (!weather) return;
  weather->weatherChanged.Add(this, &PhoneController::RefreshWeather);
  // The event tells only of later changes, so the weather already in force is shown by a direct
  // call.
  RefreshWeather();
  CallEvery("ClockUpdater", 1, 1, [this] { ClockUpdater(); });
}

void PhoneController::RefreshWeather() {
  Ref<WeatherSystem> weather = WeatherSystem::Instance();
  if (!weather) return;
  if (WeatherTypeText && weather->CurrentWeather()) {
    // The weather's name is its English key; the language table holds it in capitals, as the room's weather choice shows it.
    WeatherTypeText->text = LanguageTable::Shared().Translate(ToUpper(weather->CurrentWeather()->name),
                                                              static_cast<Language>(Database::Instance().Lang()));
  }
  // The temperature depends on the weather too, so it is redrawn here and does not wait for the
  // next tick.
  ClockUpdater();
}

void PhoneController::ClockUpdater() {
  Ref<WeatherSystem> weather = WeatherSystem::Instance();
  if (!weather) return;
  if (TempratureText) {
    TempratureText->text = fmt::format("{}°", static_cast<int>(FahrenheitToCelsius(Temperature(*weather))));
  }
  // A time of 0.75 gives 1080 minutes, shown as 18:00. The remainder turns a full 1.0, 1440
  // minutes, into 00:00 instead of 24:00.
  const int minutes = static_cast<int>(weather->TimeOfDay() * 24 * 60) % (24 * 60);
  if (ClockText) ClockText->text = fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
}

void UIOpenClose::OnStart() {
  const auto cameras = FindComponents<KVD_Camera>(Inactive::Skip);
  // Keeps the first active camera found at the start; with none the reference stays empty, and
  // ChangeCameraFPS then changes no view.
  if (!cameras.empty()) kvdCam_ = cameras.front();
}

void UIOpenClose::OpenCloseObjects(bool isOpen) {
  // These items follow `isOpen` both ways, while `onlyClosing` is hidden on closing and not shown
  // again on opening. Each event is raised after the objects have switched, so listeners see the
  // new state.
  SetAllActive(closingItems, isOpen);
  if (isOpen) {
    open.Raise();
    return;
  }
  SetAllActive(onlyClosing, false);
  close.Raise();
  ChangeCameraFPS();
}

void UIOpenClose::ChangeCameraFPS() {
  // Logged before the change, so the entry names the camera that was stored up to now.
  ShowCurrentCam();
  if (kvdCam_) kvdCam_->ChangeCamera(KVD_Camera::CameraMode::FPS);
}

void UIOpenClose::ShowCurrentCam() { Log::Error("cur cam : {}", Database::Instance().CurrentCamera()); }

}  // namespace zt
