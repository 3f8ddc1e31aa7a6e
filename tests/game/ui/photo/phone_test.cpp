/*
 * Checks the phone's number formats, its clock and wallet, and the translated weather name. The
 * scene tests build the phone on a bare canvas, switch it on and let time run so that it can pick
 * up the weather, which one of them creates only after the phone is already showing.
 */
#include "content/photo/phone.h"

#include "engine/application.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"
#include "game/core/language_table.h"
#include "game/data/database.h"
#include "game/ui/photo/phone_controller.h"
#include "game/ui/sound/radio_system.h"
#include "platform/weather/weather_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class PhoneTest : public EngineTest {};

TEST_F(PhoneTest, TemperaturesTruncateTowardZeroAndAmountsReadAsPrices) {
  // 33 °F is about 0.56 °C and becomes 0; 0 °F is about -17.78 °C and becomes -17, where rounding
  // down would give -18.
  EXPECT_EQ(static_cast<int>(PhoneController::FahrenheitToCelsius(33)), 0);
  EXPECT_EQ(static_cast<int>(PhoneController::FahrenheitToCelsius(0)), -17);
  EXPECT_EQ(PhoneController::Amount(0), "0");
  EXPECT_EQ(PhoneController::Amount(5), "5");
  EXPECT_EQ(PhoneController::Amount(1250000), "1,250,000");
}

TEST_F(PhoneTest, ThePhoneShowsTheClockOnceTheWeatherExistsAndTheWalletOnRequest) {
  Screen::SetSize(1920, 1080);
  Database::Instance().SetCash(1500);
  Database::Instance().SetXp(100);
  SceneObject& canvas = AddScreenCanvas("Hud");
  PhoneController& phone = AddPhone(canvas, SceneObject::Create("Radio").Add<RadioSystem>());
  phone.Object().SetActive(true);
  RunFrames(2);
  EXPECT_EQ(phone.ClockText->text, "") << "empty until there is weather";
  WeatherSystem& weather = SceneObject::Create("Weather").Add<WeatherSystem>();
  weather.dayLengthSeconds = 0;
  // The time is a fraction of the day: 9:05 is 545 / 1440, about 0.3785. The extra 0.0001 is some
  // 9 seconds and keeps float rounding from showing 09:04.
  weather.SetTimeOfDay((9 * 60 + 5) / (24.0f * 60) + 0.0001f);
  RunSeconds(1.5f);
  EXPECT_EQ(phone.ClockText->text, "09:05");
  EXPECT_FALSE(phone.TempratureText->text.empty());
  EXPECT_EQ(phone.expText->text, "100");
  EXPECT_EQ(phone.levelText->text, "2") << "the first threshold begins the second level";
  phone.OpenWalletPage();
  EXPECT_FALSE(phone.mainPage->ActiveSelf());
  EXPECT_EQ(phone.cashCount->text, "1,500");
}

// The weather's name reads in the player's language.
TEST_F(PhoneTest, TheWeatherIsNamedInThePlayersLanguage) {
  LanguageTable::Shared().Load("CLEAR@AÇIK@DÉGAGÉ@KLAR@DESPEJADO@ЯСНО@晴朗@LIMPO@晴れ\n");
  // Languages count from zero, so 8 is the ninth column, 晴れ. The weather is named Clear and the
  // key is CLEAR, so the match must not depend on case.
  Database::Instance().SetLang(8);
  SceneObject& canvas = AddScreenCanvas("Hud");
  PhoneController& phone = AddPhone(canvas, SceneObject::Create("Radio").Add<RadioSystem>());
  WeatherSystem& weather = SceneObject::Create("Weather").Add<WeatherSystem>();
  weather.ChangeWeather(MakeAsset<WeatherType>(WeatherType{.name = "Clear"}));
  phone.Object().SetActive(true);
  RunSeconds(1.5f);
  EXPECT_EQ(phone.WeatherTypeText->text, "晴れ");
}

}  // namespace
}  // namespace zt
