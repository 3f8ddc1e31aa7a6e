#include "content/levels/gameplay_scene.h"
#include "content/progression/achievements.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "game/social/player_state_system.h"

#include "content/audio/city_ambience.h"
#include "content/cars/player_car.h"
#include "content/driving/driving_hud.h"
#include "content/driving/level_cameras.h"
#include "content/driving/skid_marks.h"
#include "content/driving/target_indicators.h"
#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/levels/level_templates.h"
#include "content/levels/racing_events.h"
#include "content/photo/phone.h"
#include "content/photo/photo_mode.h"
#include "content/traffic/traffic_rules.h"
#include "engine/base/color.h"
#include "engine/base/text.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/core/game_event.h"
#include "game/core/game_manager.h"
#include "game/core/language_handler.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/levels/level_components.h"
#include "game/levels/level_goal.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_selector.h"
#include "game/levels/level_timers.h"
#include "game/levels/lose_screen.h"
#include "game/levels/open_level.h"
#include "game/levels/race_screen.h"
#include "game/levels/start_point_script.h"
#include "game/levels/win_screen.h"
#include "game/progression/dq_manager.h"
#include "game/traffic/bus_stop_script.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/ui/photo/phone_controller.h"
#include "game/ui/photo/photo_mode.h"
#include "game/ui/widgets/dim_when_disabled.h"
#include "game/ui/widgets/hide_while_paused.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/script_manager.h"
#include "game/ui/widgets/ui_animations.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

/// The guide arrow over the car, pointing at the current stop.
void AddGuideArrow(SceneObject& rig) {
  SceneObject& view = *rig.FindDescendant("Camera");
  SceneObject& arrow = view.AddChild("arrow", Vec3(0, -0.25f, 4.5f));
  arrow.SetLocalScale(Vec3(0.3f));
  MeshBuilder mesh;
  mesh.SetColor(Color::Hex(0xFFB020));
  mesh.Extrude({{-0.35f, 0, -0.9f},
                {-0.35f, 0, 0.2f},
                {-0.8f, 0, 0.2f},
                {0, 0, 1.1f},
                {0.8f, 0, 0.2f},
                {0.35f, 0, 0.2f},
                {0.35f, 0, -0.9f}},
               {0, 0.25f, 0});
  // Drawn after the scene and over it, so that the car's roof, which the arrow stands in, never cuts it.
  Asset<Material> look = Material::Emissive(Color::Hex(0xFFB020), Color::Hex(0xCC7A00));
  look->blend = Blend::Alpha;
  look->depthTest = false;
  MeshRenderer& shape = AddMesh(arrow, "Shape", mesh.Build("GuideArrow"), look);
  shape.castShadows = false;
  // On the interface's layer, which only the driving camera draws of all the car's cameras.
  arrow.SetLayerOfTree(layer::kUi);
  arrow.SetActive(false);
}

/// A small rounded panel with an icon and a value, for the strip along the top.
Ref<Text> InfoChip(SceneObject& parent, std::string name, char32_t icon, std::string_view value) {
  kit::Node chip = kit::Panel(parent, std::move(name), kit::Flow::Row, {220, 76});
  kit::Icon(chip, icon, 40, kit::palette::kAccent).Width(52);
  kit::Node text = kit::Value(chip, "Value", value, 34);
  text.Grow();
  return text.object.Get<Text>();
}

constexpr char32_t kCrashIcon = 0xE002;  ///< A warning sign.
constexpr char32_t kFlagIcon = 0xE153;

/// The race's place, "1/3", beside the clock: shown by the race's own screen event.
void AddRaceChip(SceneObject& strip, SceneObject& canvas) {
  Ref<Text> place = InfoChip(strip, "Position", kFlagIcon, "1/1");
  SceneObject& chip = *place->Object().Parent();
  chip.Add<RacePosition>().text = place;
  chip.SetActive(false);
  GameEventListener& show = canvas.AddChild("RaceModeSwitch").Add<GameEventListener>();
  show.Event = RacingEvent("canvasRacingMode");
  show.Response.Bind([chip = Ref<SceneObject>(chip)] {
    if (chip) chip->SetActive(true);
  });
}

/// The level's goal in one line under the strip, for its first seconds.
void AddGoalLine(SceneObject& canvas) {
  // Clear of the minimap and its buttons; a long translation shrinks to fit.
  kit::Node banner = kit::Panel(canvas, "Goal", kit::Flow::Row, {820, 84});
  banner.Place({0.5f, 1}, {0, -300});
  kit::Icon(banner, kFlagIcon, 40, kit::palette::kAccent).Width(52);
  kit::Node line = kit::Value(banner, "Text", "", 30);
  line.Grow();
  banner.object.Add<CanvasGroup>();
  banner.object.Add<HideWhilePaused>();
  LevelGoal& goal = canvas.AddChild("LevelGoal").Add<LevelGoal>();
  goal.banner = banner.object;
  goal.text = line.object.Get<Text>();
  banner.object.SetActive(false);
}

/// 3, 2, 1, GO! in the middle of the screen as a race starts.
void AddRaceCountdown(SceneObject& canvas) {
  SceneObject& holder = AddRectChild(canvas, "RaceCountdown", {600, 260}, {0.5f, 0.5f});
  RectOf(holder).SetAnchoredPosition({0, 20});
  Text& figures = kit::parts::AddText(holder, "", 200, kit::palette::kAccent, true, TextAnchor::MiddleCenter, false);
  LevelRaceCountdown& countdown = canvas.AddChild("RaceCountdownControl").Add<LevelRaceCountdown>();
  countdown.text = figures;
  GameEventListener& count = countdown.Object().Add<GameEventListener>();
  count.Event = RacingEvent("countdownEvent");
  count.Response.Bind(countdown, &LevelRaceCountdown::Count);
}

/// A button that takes its share of a row.
kit::ButtonNode GrowingButton(kit::ButtonNode button) {
  button.Grow();
  return button;
}

/// A button that costs gold: its caption, and the price in gold at its right end.
kit::ButtonNode GoldButton(SceneObject& parent, std::string_view label, char32_t icon, int price) {
  kit::ButtonNode button = kit::Button(parent, label, kit::Secondary, icon);
  constexpr float kPriceWidth = 96;
  if (button.label) RectOf(button.label->Object()).SetOffsetMax({-(kPriceWidth + 24), -8});
  SceneObject& tag = AddRectChild(button.object, "Price", {kPriceWidth, 56}, {1, 0.5f});
  RectOf(tag).SetAnchoredPosition({-20, 0});
  const std::u32string coin(1, kit::icons::kGold);
  kit::parts::AddText(tag, EncodeUtf8(coin) + " " + std::to_string(price), kit::metrics::kBodySize, kit::palette::kGold,
                      true, TextAnchor::MiddleRight, false);
  return button;
}

/// A reward row of the win screen grows into place when its step of the sequence comes.
UiTween& AddRewardTween(SceneObject& row) {
  UiTween& tween = row.Add<UiTween>();
  tween.scale.enabled = true;
  tween.scale.closed = {0.6f, 0.6f};
  tween.scale.opened = {1, 1};
  tween.duration = 0.3f;
  return tween;
}

/// The win sequence's reward steps: the level's gain, which then keeps pulsing, and the total.
void PlaceWinPanels(kit::ModalNode& win, WinScreenController& steps) {
  if (Ref<SceneObject> rewards = win.root.FindDescendant("Rewards")) {
    UiTween& tween = AddRewardTween(*rewards);
    rewards->Add<FadeInOut>().NewET = tween;
    steps.LevelGain = rewards;
  }
  if (Ref<SceneObject> total = win.root.FindDescendant("Total")) {
    AddRewardTween(*total);
    steps.TotalRewardObject = total;
  }
}

/// The next level of the older families comes from the level loader; the newer families' from the win screen.
kit::ModalNode AddWinScreen(SceneObject& canvas, RefencesHolder& refs, LevelLoader& loader, bool olderFamilies) {
  kit::ModalNode win = kit::Modal(canvas, "WinScreen", "LEVEL COMPLETE", {980, 780}, true);
  win.close.object.SetActive(false);
  WinScreen& screen = win.root.Add<WinScreen>();
  // Every family wins here, so the line names none of their goals.
  kit::Label(win, "Well driven!", kit::metrics::kBodySize, kit::palette::kTextMuted);
  kit::Node rewards = kit::Group(win, "Rewards", kit::Flow::Row);
  rewards.Height(96);
  kit::PriceNode cash = kit::PriceTag(rewards, "Cash", 0, kit::Currency::Cash, 56);
  refs.WinScreenGainText = cash.amount;
  kit::Node exp = kit::Group(rewards, "Experience", kit::Flow::Row);
  kit::Icon(exp, kit::icons::kStar, 48, kit::palette::kAccent).Width(60);
  screen.ExpCount = kit::Value(exp, "Amount", "", 44, kit::palette::kAccent).object.Get<Text>();
  kit::Node total = kit::Group(win, "Total", kit::Flow::Row);
  total.Height(60);
  kit::Label(total, "TOTAL", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(180);
  refs.WinScreenTotalGainText = kit::Value(total, "TotalGain", "0", 36, kit::palette::kCash).object.Get<Text>();
  kit::Node next = kit::Group(win, "NextLevel", kit::Flow::Row);
  next.Height(56);
  kit::Label(next, "NEXT LEVEL", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(260);
  screen.nextLevelInfo = kit::Value(next, "Number", "", 36).object.Get<Text>();
  screen.totalGain = refs.WinScreenTotalGainText;
  kit::Spacer(win).Grow();
  // The video offer: hidden until a video is ready; it pays the level's cash once more.
  kit::ButtonNode video = kit::Button(win, "WATCH A VIDEO: CASH x2", kit::Secondary, kit::icons::kPlay);
  video.Height(kit::metrics::kButtonHeight);
  video.object.SetName("AdBox");
  video.OnClick(screen, &WinScreen::WatchAd);
  screen.adBox = video.object;
  video.object.SetActive(false);
  kit::Node buttons = kit::Group(win, "Buttons", kit::Flow::Row);
  buttons.Height(kit::metrics::kButtonHeight);
  GrowingButton(kit::Button(buttons, "MAIN MENU", kit::Secondary, kit::icons::kHome))
      .OnClick(screen, &WinScreen::MainMenu);
  kit::ButtonNode nextLevel = GrowingButton(kit::Button(buttons, "NEXT LEVEL", kit::Primary, kit::icons::kNext));
  if (olderFamilies) {
    nextLevel.OnClick(loader, &LevelLoader::NextLevel);
  } else {
    nextLevel.OnClick(screen, &WinScreen::NextLevel);
  }
  refs.WScreen = screen;
  refs.WinScreen = win.root;
  win.root.SetActive(false);
  // Each win shown counts for the day's winning quest.
  DQSubEvent& won = win.root.Add<DQSubEvent>();
  won.eventType = DailyQuestSubEventType::OnActivate;
  won.dailyQuestSubID = "DQSub_ID17";
  return win;
}

kit::ModalNode AddLoseScreen(SceneObject& canvas, RefencesHolder& refs, LevelLoader& loader) {
  kit::ModalNode lose = kit::Modal(canvas, "LoseScreen", "LEVEL FAILED", {1240, 660}, true);
  lose.close.object.SetActive(false);
  LoseScreen& screen = lose.root.Add<LoseScreen>();
  screen.LLoader = loader;
  screen.LoseReasonText = kit::Value(lose, "Reason", "", 40, kit::palette::kDanger).object.Get<Text>();
  LoseReason& reasons = lose.root.Add<LoseReason>();
  (void)reasons;
  kit::Label(lose, "Try again, or pay gold to carry on.", kit::metrics::kBodySize, kit::palette::kTextMuted);
  // What the lost level earned, played in a second after the screen opens: nothing is paid for a loss.
  LoseScreenWithEXP& panels = lose.root.Add<LoseScreenWithEXP>();
  kit::Node rewards = kit::Group(lose, "YouWinRewards", kit::Flow::Row);
  rewards.Height(84);
  kit::Label(rewards, "REWARDS", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(220);
  kit::PriceNode cash = kit::PriceTag(rewards, "TotalRewardCash", 0, kit::Currency::Cash, 44);
  kit::Node exp = kit::Group(rewards, "TotalRewardXP", kit::Flow::Row);
  kit::Icon(exp, kit::icons::kStar, 40, kit::palette::kAccent).Width(52);
  kit::Value(exp, "Amount", "0", 40, kit::palette::kAccent);
  for (SceneObject* panel : {&cash.object, &exp.object}) {
    UiTween& pop = panel->Add<UiTween>();
    pop.scale = {.enabled = true, .closed = {0, 0}, .opened = {1, 1}};
  }
  panels.YouWinRewards = rewards.object;
  panels.TotalRewardCash = cash.object;
  panels.TotalRewardXP = exp.object;
  rewards.object.SetActive(false);
  kit::Spacer(lose).Grow();

  kit::Node paid = kit::Group(lose, "Paid", kit::Flow::Row);
  paid.Height(kit::metrics::kButtonHeight);
  LevelResumer& resumer = lose.root.Add<LevelResumer>();
  resumer.loseScreen = lose.root;
  resumer.resetTwins = panels;
  kit::ButtonNode carryOn = GrowingButton(GoldButton(paid, "CONTINUE", kit::icons::kPlay, resumer.Pearl));
  carryOn.OnClick(resumer, &LevelResumer::Click);
  screen.resumeObject = carryOn.button;
  kit::ButtonNode video = GrowingButton(kit::Button(paid, "CONTINUE", kit::Secondary, kit::icons::kVideo));
  video.object.SetName("VideoContinue");
  video.OnClick(screen, &LoseScreen::WatchAd);
  video.button.interactable = false;
  screen.adButton = video.button;
  // Until a video is ready, and all through a race, it takes no tap, and looks it.
  video.object.Add<CanvasGroup>();
  video.object.Add<DimWhenDisabled>().control = video.button;
  // The level that a watched video continues starts again from where the car stands, as a gold continue does.
  screen.resetGame = MakeAsset<GameEvent>();
  GameEventListener& continued = lose.root.Add<GameEventListener>();
  continued.Event = screen.resetGame;
  continued.Response.Bind(screen, [] {
    if (StartPointScript::activeScript) StartPointScript::activeScript->ResetGame();
  });
  GrowingButton(GoldButton(paid, "SKIP", kit::icons::kNext, screen.skipCost)).OnClick(screen, &LoseScreen::SkipLevel);

  kit::Node buttons = kit::Group(lose, "Buttons", kit::Flow::Row);
  buttons.Height(kit::metrics::kButtonHeight);
  GrowingButton(kit::Button(buttons, "MAIN MENU", kit::Secondary, kit::icons::kHome))
      .OnClick(screen, &LoseScreen::MainMenu);
  GrowingButton(kit::Button(buttons, "TRY AGAIN", kit::Primary, kit::icons::kRefresh))
      .OnClick(screen, &LoseScreen::TryAgain);

  kit::Node short_ = kit::Label(lose, "Not enough gold.", kit::metrics::kSmallSize, kit::palette::kDanger);
  short_.object.SetActive(false);
  resumer.nomoney = short_.object;
  refs.LoseScreenWithExp = lose.root;
  lose.root.SetActive(false);
  return lose;
}

/// Arrows that step a dropdown through its entries, the dropdown showing the chosen one in the stepper.
Dropdown& StepperChoice(kit::StepperNode& stepper, const std::vector<std::string>& entries) {
  Dropdown& choice = stepper.value->Object().Add<Dropdown>();
  choice.captionText = stepper.value;
  // The list writes its caption itself, past the language handler: its entries are given in the player's language.
  std::vector<std::string> shown;
  for (const std::string& entry : entries) shown.push_back(LanguageHandler::GetString(entry));
  choice.AddOptions(shown);
  const Ref<Dropdown> ref = choice;
  stepper.previous.OnClick([ref] {
    if (ref) ref->SetValue(ref->Value() - 1);
  });
  stepper.next.OnClick([ref] {
    if (ref) ref->SetValue(ref->Value() + 1);
  });
  return choice;
}

/// Quality, frame rate, resolution, sound, the engine's volume, tyre smoke and the driver figure, changed without
/// leaving the level.
kit::ModalNode AddSettingsScreen(SceneObject& canvas, LevelLoader& loader) {
  kit::ModalNode settings = kit::Modal(canvas, "SettingsScreen", "SETTINGS", {980, 1000});
  kit::StepperNode quality = kit::Stepper(settings, "Quality", "QUALITY");
  Dropdown& qualityDd = StepperChoice(quality, {"LOW", "MEDIUM", "HIGH", "ULTRA"});
  qualityDd.onValueChanged.Bind([ref = Ref<LevelLoader>(loader)](int) {
    if (ref) ref->SetQualityInGameFromDropDown();
  });
  loader.qualityDd = qualityDd;
  kit::StepperNode rate = kit::Stepper(settings, "FrameRate", "FRAME RATE");
  Dropdown& fpsDd = StepperChoice(rate, {"30 FPS", "60 FPS"});
  fpsDd.onValueChanged.Bind([ref = Ref<LevelLoader>(loader)](int) {
    if (ref) ref->setFrameRateFromDropwdown();
  });
  loader.fpsDd = fpsDd;
  // The share of the screen's pixels at which the world is drawn; the quality chosen next sets it again.
  // A setting's row whose arrows and caption give way to three buttons.
  kit::StepperNode resolution = kit::Stepper(settings, "Resolution", "RESOLUTION");
  SceneObject& choices = *resolution.previous.object.Parent();
  for (SceneObject* unused : {&resolution.previous.object, &resolution.next.object, &resolution.value->Object()}) {
    unused->SetActive(false);
  }
  for (const auto& [caption, scale] : {std::pair{"50%", 0.5f}, {"75%", 0.75f}, {"100%", 1.0f}}) {
    kit::ButtonNode button = kit::Button(choices, caption);
    button.label->Require<LangText>().ignore = true;  // A share, the same in every language.
    button.Width(148);
    button.OnClick([ref = Ref<LevelLoader>(loader), scale = scale] {
      if (ref) ref->SetResolutionScale(scale);
    });
    loader.CozunurlukButonlar.push_back(button.object.Get<Image>());
  }
  kit::ToggleNode sound = kit::Switch(settings, "Sound", "SOUND", !Database::Instance().Mute());
  sound.toggle.onValueChanged.Bind([ref = Ref<LevelLoader>(loader)](bool on) {
    if (!ref) return;
    if (on) {
      ref->Unmute();
    } else {
      ref->Mute();
    }
  });
  loader.SoundVal = sound.state;
  kit::SliderNode engine = kit::Slider(settings, "EngineVolume", "ENGINE VOLUME", 0, 1, 1);
  engine.slider.onValueChanged.Bind([ref = Ref<LevelLoader>(loader)](float) {
    if (ref) ref->ChangeEngineVolume();
  });
  loader.engineSound = engine.slider;
  loader.currentEngineSoundVolume = engine.value;
  const Database& database = Database::Instance();
  kit::ToggleNode smoke = kit::Switch(settings, "Smoke", "TYRE SMOKE", database.UseSmokeEffect());
  smoke.toggle.onValueChanged.Bind([ref = Ref<LevelLoader>(loader)](bool) {
    if (ref) ref->ChangeSmokeState();
  });
  loader.SmokeTick = smoke.object.Find("Switch/Track/On");
  kit::ToggleNode driver = kit::Switch(settings, "Driver", "DRIVER", database.UseDriver());
  driver.toggle.onValueChanged.Bind([ref = Ref<LevelLoader>(loader)](bool) {
    if (ref) ref->ChangeDriverState();
  });
  loader.DriverTick = driver.object.Find("Switch/Track/On");
  settings.root.SetActive(false);
  return settings;
}

kit::ModalNode AddPauseScreen(SceneObject& canvas, LevelLoader& loader) {
  kit::ModalNode pause = kit::Modal(canvas, "PauseScreen", "PAUSED", {860, 860});
  PauseScreen& screen = pause.root.Add<PauseScreen>();
  pause.close.OnClick(loader, &LevelLoader::Resume);
  kit::Button(pause, "RESUME", kit::Primary, kit::icons::kPlay)
      .OnClick(loader, &LevelLoader::Resume)
      .OnClick([root = Ref<SceneObject>(pause.root)] { root->SetActive(false); });
  kit::Button(pause, "RESTART", kit::Secondary, kit::icons::kRefresh).OnClick(loader, &LevelLoader::Restart);
  GoldButton(pause, "SKIP LEVEL", kit::icons::kNext, screen.skipCost).OnClick(screen, &PauseScreen::SkipLevel);
  kit::ModalNode settings = AddSettingsScreen(canvas, loader);
  kit::Button(pause, "SETTINGS", kit::Secondary, kit::icons::kSettings)
      .OnClick([root = Ref<SceneObject>(settings.root)] { root->SetActive(true); });
  kit::Button(pause, "MAIN MENU", kit::Secondary, kit::icons::kHome).OnClick(loader, &LevelLoader::GoToMainMenu);
  pause.root.SetActive(false);
  return pause;
}

/// The phone at the screen's right edge, its radio, and photo mode from its PHOTO MODE button, which puts the
/// driving screen and the level's chips away.
void AddCityPhoneAndPhotoMode(Scene& scene, SceneObject& rig, SceneObject& hud, SceneObject& canvas, SceneObject& pause,
                              LevelLoader& loader) {
  PhoneController& phone = AddPhone(hud, AddCarRadio(scene));
  AddCityAmbience(scene);
  if (phone.ModeButton) {
    phone.ModeButton->onClick.Bind(
        [body = Ref<SceneObject>(phone.Object()), pause = Ref<SceneObject>(pause), loader = Ref<LevelLoader>(loader)] {
          if (body) body->SetActive(false);
          if (!pause || !loader) return;
          loader->Pause();
          pause->SetActive(true);
        });
  }
  // The whole driving screen goes, the phone with it, and the level's chips.
  std::vector<Ref<SceneObject>> hidden{&hud};
  for (const char* name : {"LevelInfo", "LevelButtons", "Score"}) {
    if (Ref<SceneObject> found = canvas.Find(name)) hidden.push_back(found);
  }
  PhotoModeController& photo = AddPhotoMode(scene, rig, phone, hidden);
  // The goal line of the level's first seconds stays out of the photo and off the phone's face while either is open.
  if (Ref<SceneObject> goal = canvas.Find("Goal")) {
    if (Ref<HideWhilePaused> aside = goal->Get<HideWhilePaused>()) {
      aside->panels.push_back(&phone.Object());
      for (const auto& [object, shownInPhotoMode] : photo.photoModeObject) {
        if (shownInPhotoMode) aside->panels.push_back(object);
      }
    }
  }
}

/// What the level screen hands to the level it shows.
struct LevelScreen {
  RefencesHolder refs;
  Ref<SceneObject> lives;
  Ref<Text> clock;
  Ref<TimeIndicator> stopsClock;
  Ref<SceneObject> attackClock;
};

/// The driving controls and camera, and the level's screens: all of a play scene but its levels.
LevelScreen AddLevelScreen(Scene& scene, bool olderFamilies) {
  SceneObject& services = scene.Add("LevelServices");
  services.Add<ScriptManager>();
  services.Add<SceneLoader>();
  LevelLoader& loader = services.Add<LevelLoader>();
  loader.oyunIciMi = true;
  services.Add<EnableColorGrading>();
  AddAchievementTrackers(services);

  scene.Add("KVD_SceneManager").Add<KVD_SceneManager>();
  SceneObject& rig = AddCameraRig(scene);
  rig.SetTag("CameraInScene");
  // The roadside view of the camera button; it finds its own place beside the car.
  scene.Add("FixedCamera").Add<KVD_FixedCamera>();
  AddGuideArrow(rig);
  SceneObject& hud = AddDrivingHud(scene);
  AddSkidmarks(scene);
  KVD_MobileButtons& pedals = hud.Require<KVD_MobileButtons>();
  OfflineLevelStartController& starter = hud.Add<OfflineLevelStartController>();
  starter.GassButton = pedals.gasButton;
  starter.BrakeButton = pedals.brakeButton;
  starter.GassGradual = pedals.gradialGasButton;
  starter.BrakeGradual = pedals.gradialBrakeButton;

  kit::Node canvas = kit::Canvas("LevelCanvas", 10);
  // Under every panel of the level: arrows at the screen's edge toward the open stop while it is near but out of sight.
  AddTargetIndicators(canvas, hud);
  kit::Node strip = kit::Group(canvas, "LevelInfo", kit::Flow::Row, 16);
  strip.Size({940, 76}).Place({0.5f, 1}, {0, -200});
  RefencesHolder refs;
  refs.Canvas = canvas.object;
  // The crash counts, each against its own limit: knocks into anything, and the one hit of a town car that ends it.
  kit::Node crashes = kit::Group(strip, "Crashes", kit::Flow::Row, 16);
  crashes.Width(456);
  refs.Life = InfoChip(crashes, "Lives", kCrashIcon, "0/0");
  refs.CarCrashCount = InfoChip(crashes, "TrafficHits", kit::icons::kCar, "0/1");
  Ref<SceneObject> lives = crashes.object;
  Ref<Text> clock = InfoChip(strip, "Clock", kit::icons::kTimer, "--:--");
  AddRaceChip(strip, canvas);
  SceneObject& checkpoints = kit::Panel(strip, "Progress", kit::Flow::Row, {220, 76});
  kit::Icon(checkpoints, kit::icons::kMap, 40, kit::palette::kAccent).Width(52);
  refs.CheckpointProgress = kit::Value(checkpoints, "Value", "0%", 34).object.Get<Text>();
  checkpoints.SetActive(false);
  SceneObject& attackClock = kit::Panel(strip, "TimeAttack", kit::Flow::Row, {220, 76});
  kit::Icon(attackClock, kit::icons::kClock, 40, kit::palette::kGood).Width(52);
  refs.TimeAttackTimeText = kit::Value(attackClock, "Value", "0:00", 34).object.Get<Text>();
  attackClock.SetActive(false);
  refs.TimeAttackTimeObject = attackClock;

  AddGoalLine(canvas);
  AddRaceCountdown(canvas);
  SceneObject& gained = kit::Panel(canvas, "TimeGain", kit::Flow::Row, {260, 80});
  kit::Node(gained).Place({0.5f, 1}, {0, -300});
  kit::Icon(gained, kit::icons::kTimer, 40, kit::palette::kGood).Width(52);
  refs.GainedTimeText = kit::Value(gained, "Value", "+00:00", 34, kit::palette::kGood).object.Get<Text>();
  gained.Add<UiTween>();
  gained.SetActive(false);
  refs.TimeGainObject = gained;

  kit::Node corner = kit::Group(canvas, "LevelButtons", kit::Flow::Row, 16);
  corner.Size({88, 88}).Place({1, 1}, {-24, -200});
  kit::ButtonNode recovery = kit::IconButton(corner, "RecoveryButton", kit::icons::kRefresh);
  recovery.OnClick(loader, &LevelLoader::Recovery);
  refs.RecoveryButton = recovery.button;

  kit::ModalNode pause = AddPauseScreen(canvas, loader);
  kit::ButtonNode driving = kit::Button(pause, "DRIVING", kit::Secondary, kit::icons::kGamepad);
  driving.object.SetSiblingIndex(pause.object.ChildCount() - 2);
  driving.OnClick([hud = Ref<SceneObject>(hud), root = Ref<SceneObject>(pause.root)] {
    if (hud) OpenDrivingOptions(*hud, root);
  });
  kit::ModalNode win = AddWinScreen(canvas, refs, loader, olderFamilies);
  kit::ModalNode lose = AddLoseScreen(canvas, refs, loader);
  // The driving screen's pause switch (Escape) stops the clock; the level adds its pause screen to it. A level that
  // is over shows its win or lose screen, which has its own way on.
  if (Ref<SceneObject> pauseSwitch = hud.Find("Pause")) {
    pauseSwitch->Require<KVD_KeyButton>().pressed.Bind(
        [root = Ref<SceneObject>(pause.root), loader = Ref<LevelLoader>(loader), won = Ref<SceneObject>(win.root),
         lost = Ref<SceneObject>(lose.root)] {
          if (!root || root->ActiveSelf() || !loader) return;
          if ((won && won->ActiveInHierarchy()) || (lost && lost->ActiveInHierarchy())) return;
          loader->Pause();
          root->SetActive(true);
        });
  }
  WinScreenController& winSteps = win.root.Add<WinScreenController>();
  PlaceWinPanels(win, winSteps);
  AddResultCameras(scene, *rig.FindDescendant("Camera"), winSteps, lose.root.Require<LoseScreen>());
  AddRaceStartCamera(scene);
  // A level lost on its rule score, or on a crash that the rules judge, ends on the same screen.
  TrafficRulesView& rules = AddTrafficRules(scene, canvas);
  rules.loseScreenWithExp = lose.root;
  rules.loseScreenWithCrash = lose.root;
  AddCityPhoneAndPhotoMode(scene, rig, hud, canvas, pause.root, loader);
  // The level's passing notices lie over the driving screen, and would read across the open phone.
  if (Ref<SceneObject> phone = hud.Find("Phone/PhoneBody")) {
    for (const Ref<HideWhilePaused>& notice : canvas.object.GetAllInChildren<HideWhilePaused>(Inactive::Include)) {
      notice->panels.push_back(phone);
    }
  }

  SceneObject& timers = canvas.object.AddChild("Timers");
  OfflineLevelsTimer& parking = timers.Add<OfflineLevelsTimer>();
  parking.timerText = clock;
  TimeIndicator& stopsClock = timers.Add<TimeIndicator>();
  stopsClock.text = clock;
  stopsClock.SetEnabled(false);
  return {refs, lives, clock, stopsClock, attackClock};
}

}  // namespace

void BuildGameplay(Scene& scene) {
  const LevelScreen screen = AddLevelScreen(scene, false);
  SceneObject& opener = scene.Add("OpenLevel");
  OpenLevel& open = opener.Add<OpenLevel>();
  open.RefHolder = screen.refs;
  open.lifeObject = screen.lives;
  open.clockObject = screen.clock->Object().Parent();
  open.stopsClock = screen.stopsClock;
  open.timeAttackRemainingTimeObj = screen.attackClock;
  open.parkIcon = {};
  open.racingParent = scene.Add("RacingParent");
  // Friends see the career level being played.
  opener.Add<PlayerStateSystem>().openLevel = Ref<OpenLevel>(&open);
}

void BuildOlderLevelGameplay(Scene& scene) {
  const LevelScreen screen = AddLevelScreen(scene, true);
  SceneObject& levels = scene.Add("Levels");
  levels.Add<LevelSelector>();
  AddOlderLevels(levels);
  // The city-night levels have a switch of their own.
  SceneObject& nightLevels = scene.Add("CityNightLevels");
  nightLevels.Add<LevelSelectorCityNight>();
  std::vector<Ref<SceneObject>> placed = levels.Children();
  for (const Ref<SceneObject>& level : placed) {
    if (level->Name().rfind("cnst", 0) == 0) level->SetParent(nightLevels, Keep::Local);
  }
  placed = levels.Children();
  for (const Ref<SceneObject>& level : nightLevels.Children()) placed.push_back(level);
  for (const Ref<SceneObject>& placedLevel : placed) {
    SceneObject& level = *placedLevel;
    OpenLevel::HandRefs(level, screen.refs, true);
    OpenLevel::HandTimeAttackRefs(level, screen.refs);
    for (const Ref<BusStopScript>& stop : level.GetAllInChildren<BusStopScript>(Inactive::Include)) {
      stop->parkIcon = screen.refs.ParkIcon;
    }
    // A timed level keeps its own clock, shown on the screen's.
    Ref<StartPointScript> start = level.GetInChildren<StartPointScript>(Inactive::Include);
    if (start && start->time > 0 && !start->IsTimeAttackLevel) {
      TimeIndicator& clock = level.AddChild("TimerObject").Add<TimeIndicator>();
      clock.text = screen.clock;
      clock.sp = start;
    }
  }
}

}  // namespace zt
