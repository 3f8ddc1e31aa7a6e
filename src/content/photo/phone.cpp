/*
 * Builds the in-car phone and the radio it controls. AddCarRadio makes the radio with its track
 * list; AddPhone takes that radio and lays out a button and a phone body with a main, a wallet and
 * a radio page. The pages share one area and are swapped by switching them on and off. Texts and
 * buttons are handed to the PhoneController, the radio's player or the RadioSystem, which work
 * with them later, so the radio must exist before the phone.
 */
#include "content/photo/phone.h"

#include "content/audio/menu_sounds.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/online/online_level_counter.h"
#include "game/progression/dq_manager.h"
#include "game/ui/photo/phone_controller.h"
#include "game/ui/sound/radio_system.h"
#include "game/ui/widgets/back_key.h"

namespace zt {
namespace {

// Makes an empty text line for a controller to fill in.
Ref<Text> Line(SceneObject& parent, std::string name, int size, Color color = kit::palette::kText) {
  return kit::Value(parent, std::move(name), "", size, color).object.Require<Text>();
}

// Fills the radio page. The track display and buttons belong to a player component on the page
// itself, while the volume belongs to the car's radio. controller.mainPage must already be set,
// because the back button copies it here.
void AddRadioPage(SceneObject& page, PhoneController& controller, RadioSystem& radio) {
  RadioMusicPlayer& player = page.Add<RadioMusicPlayer>();
  player.radioPage = page;
  kit::Heading(page, "RADIO");
  player.musicName = Line(page, "Track", kit::metrics::kHeadingSize);
  player.singerName = Line(page, "Singer", kit::metrics::kBodySize, kit::palette::kTextMuted);
  kit::SliderNode progress = kit::Slider(page, "Progress", "", 0, 1, 0);
  // The bar only shows how far the track has played; the user cannot drag it.
  progress.slider.interactable = false;
  player.musicSlider = progress.slider;
  player.timeText = progress.value;
  SceneObject& row = kit::Group(page, "Buttons", kit::Flow::Row, 16).Height(96).object;
  kit::ButtonNode previous = kit::IconButton(row, "PreviousTrack", kit::icons::kPrevious, kit::Secondary, 96);
  // Play and pause lie in the same 96 by 96 slot and call the same toggle. Pause starts hidden, so
  // one of them shows at first, and the player gets both objects to swap them.
  SceneObject& playPause = kit::Group(row, "PlayPause", kit::Flow::Free).Size({96, 96}).object;
  kit::ButtonNode play = kit::IconButton(playPause, "Play", kit::icons::kPlay, kit::Primary, 96);
  kit::ButtonNode pause = kit::IconButton(playPause, "Pause", kit::icons::kPause, kit::Primary, 96);
  pause.object.SetActive(false);
  kit::ButtonNode next = kit::IconButton(row, "NextTrack", kit::icons::kNext, kit::Secondary, 96);
  previous.OnClick(player, &RadioMusicPlayer::PrevMusic);
  next.OnClick(player, &RadioMusicPlayer::NextMusic);
  play.OnClick(player, &RadioMusicPlayer::PlayPauseRadioButton);
  pause.OnClick(player, &RadioMusicPlayer::PlayPauseRadioButton);
  player.playBtn = play.object;
  player.pauseBtn = pause.object;
  player.prevButton = previous.button;
  player.nextButton = next.button;
  // The radio's own volume, kept apart from the menu music's and the effects'.
  kit::SliderNode volume = kit::Slider(page, "RadioVolume", "VOLUME", 0, 1, 1);
  // The new value is ignored because the radio is handed the slider itself just below.
  volume.slider.onValueChanged.Bind([ref = Ref<RadioSystem>(radio)](float) {
    if (ref) ref->ChangeRadioVolume();
  });
  radio.radioVolume = volume.slider;
  radio.currentRadioVolumeText = volume.value;
  // Undoes what the phone's RADIO button does: hides this page and shows the main one. Both are
  // held as Refs and tested before use.
  kit::BackButton(page).OnClick([main = controller.mainPage, radio = Ref<SceneObject>(page)] {
    if (radio) radio->SetActive(false);
    if (main) main->SetActive(true);
  });
}

}  // namespace

RadioSystem& AddCarRadio(Scene& scene) {
  SceneObject& object = scene.Add("CarRadio");
  object.Add<AudioSource>();
  RadioSystem& radio = object.Add<RadioSystem>();
  // Heard from outside the car the radio is quieter; in the cockpit it plays at its own volume.
  radio.radioAudioMixer = MakeAsset<AudioGroup>(AudioGroup{.name = "RadioOutside", .volume = 0.5f});
  const std::vector<std::string>& tracks = RadioTracks();
  for (int i = 0; i < static_cast<int>(tracks.size()); ++i) {
    // Takes what follows the first slash, so "Folder/Song" becomes "Song". Without a slash, find
    // returns npos, and npos + 1 wraps to 0, which keeps the whole name.
    const std::string title = tracks[i].substr(tracks[i].find('/') + 1);
    // The id equals the track's position in the list, so the two must stay in step.
    radio.radioMusicList.push_back(
        {.radioId = i, .radioName = tracks[i], .placholderName = title, .singerName = "Zentaro Radio"});
  }
  return radio;
}

// Builds the phone on a layer of its own and returns the controller, which sits on the phone body.
// The open button is on the layer and not in the body, so it remains when the body is hidden.
PhoneController& AddPhone(SceneObject& canvas, RadioSystem& carRadio) {
  kit::Node layer = kit::Screen(canvas, "Phone");
  kit::ButtonNode open = kit::IconButton(layer, "PhoneButton", kit::icons::kPhone);
  open.Place({1, 0.5f}, {-32, 0});
  kit::Node phone = kit::Panel(layer, "PhoneBody", kit::Flow::Free, {620, 960});
  phone.Place({1, 0.5f}, {-140, 0});
  // It opens over the pedals and the gear lever, whose labels must not show through.
  phone.object.Get<Image>()->color = kit::palette::kPanelSolid;
  PhoneController& controller = phone.object.Add<PhoneController>();
  controller.levelManager = phone.object.Add<OnlineLevelCounter>();

  SceneObject& main = AddStretchedChild(phone, "MainPage", {36, 36, 36, 36});
  kit::Stack(main, kit::Flow::Column);
  // Set before AddRadioPage runs, since that call copies the reference for its back button.
  controller.mainPage = main;
  controller.ClockText = Line(main, "Clock", 72);
  SceneObject& weather = kit::Group(main, "Weather", kit::Flow::Row, 16).Height(48).object;
  controller.WeatherTypeText = Line(weather, "WeatherType", kit::metrics::kBodySize, kit::palette::kTextMuted);
  controller.TempratureText = Line(weather, "Temperature", kit::metrics::kBodySize, kit::palette::kAccent);
  kit::Spacer(main, 12);
  controller.username = Line(main, "Username", kit::metrics::kHeadingSize);
  // The level by its star at the left, the experience with its unit at the right: two bare numbers side by side
  // would read as one.
  SceneObject& level = kit::Group(main, "Level", kit::Flow::Row, 12).Height(44).object;
  kit::Icon(level, kit::icons::kStar, 36, kit::palette::kAccent).Width(44);
  controller.levelText = Line(level, "LevelValue", kit::metrics::kBodySize, kit::palette::kAccent);
  kit::Spacer(level).Grow();
  controller.expText = Line(level, "Experience", kit::metrics::kBodySize, kit::palette::kText);
  controller.expText->alignment = TextAnchor::MiddleRight;
  kit::Label(level, "XP", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(60);
  kit::Spacer(main, 12);
  kit::ButtonNode photo = kit::Button(main, "PHOTO MODE", kit::Secondary, kit::icons::kCamera);
  // The photo and game mode buttons get no click action here; the controller receives the buttons
  // themselves.
  controller.carPhotoMode = photo.button;
  // Photo mode counts for the day's photo quest.
  photo.object.Add<DQSubEvent>().dailyQuestSubID = "DQSub_ID7";
  kit::ButtonNode radio = kit::Button(main, "RADIO", kit::Secondary, kit::icons::kRadio);
  controller.RadioButton = radio.button;
  kit::ButtonNode wallet = kit::Button(main, "WALLET", kit::Secondary, kit::icons::kCash);
  wallet.OnClick(controller, &PhoneController::OpenWalletPage);
  controller.ModeButton = kit::Button(main, "GAME MODE", kit::Secondary, kit::icons::kMap).button;

  SceneObject& walletPage = AddStretchedChild(phone, "WalletPage", {36, 36, 36, 36});
  kit::Stack(walletPage, kit::Flow::Column);
  kit::Heading(walletPage, "WALLET");
  // The controller gets the amount texts, which start at 0, and not the whole price tags.
  controller.cashCount = kit::PriceTag(walletPage, "Cash", 0, kit::Currency::Cash, 48).amount;
  controller.goldCount = kit::PriceTag(walletPage, "Gold", 0, kit::Currency::Gold, 48).amount;
  kit::BackButton(walletPage).OnClick(controller, &PhoneController::OpenMainPage);
  // The wallet and radio pages start hidden, so the main page is the one seen when the phone first
  // opens.
  walletPage.SetActive(false);
  controller.walletPage = walletPage;

  SceneObject& radioPage = AddStretchedChild(phone, "RadioPage", {36, 36, 36, 36});
  kit::Stack(radioPage, kit::Flow::Column);
  AddRadioPage(radioPage, controller, carRadio);
  radioPage.SetActive(false);
  // Swaps the pages directly, whereas the wallet is opened through the controller. The lambda
  // copies Refs, because the local references end with this function.
  radio.OnClick([main = Ref<SceneObject>(main), page = Ref<SceneObject>(radioPage)] {
    if (main) main->SetActive(false);
    if (page) page->SetActive(true);
  });

  // A slot pinned to the body's top right corner holds the close button, so it is independent of
  // the pages and stays while they change.
  SceneObject& close = AddRectChild(phone, "CloseSlot", {72, 72}, {1, 1});
  RectOf(close).SetAnchoredPosition({-20, -20});
  kit::ButtonNode closeButton = kit::IconButton(close, "ClosePhone", kit::icons::kClose, kit::Secondary, 72);
  closeButton.object.Add<BackKey>();
  // One Ref to the body, copied into both callbacks below; each tests it, so a click after the
  // phone is gone does nothing.
  Ref<SceneObject> body = phone.object;
  closeButton.OnClick([body] {
    if (body) body->SetActive(false);
  });
  // Works as a toggle: the same button opens the phone and closes it again.
  open.OnClick([body] {
    if (body) body->SetActive(!body->ActiveSelf());
  });
  // Hidden last, once the pages are built and wired, so the phone starts closed.
  phone.object.SetActive(false);
  return controller;
}

}  // namespace zt
