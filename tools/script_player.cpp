#include "tools/script_player.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/application.h"
#include "engine/base/failure.h"
#include "engine/base/json.h"
#include "engine/base/json_fields.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/widgets/widget_query.h"
#include "game/core/language_table.h"
#include "game/data/database.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/weather/weather_system.h"

namespace zt {
namespace {

constexpr double kDragSeconds = 0.25;

/// Fails the line; the player adds the line number and the screen.
[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

double NumberAt(const ScriptLine& line, size_t index) {
  const std::optional<float> number = ParseFloat(line.arguments.at(index));
  if (!number) Fail(fmt::format("\"{}\" is not a number", line.arguments.at(index)));
  return *number;
}

/// An optional time-out after the other arguments.
double TimeoutAt(const ScriptLine& line, size_t index, double fallback) {
  return line.arguments.size() > index ? NumberAt(line, index) : fallback;
}

Key KeyAt(const ScriptLine& line, size_t index) {
  const Key key = KeyNamed(line.arguments.at(index));
  if (key == Key::None) Fail(fmt::format("there is no key named \"{}\"", line.arguments.at(index)));
  return key;
}

bool TextIsVisible(std::string_view text) {
  for (const WidgetInfo& widget : WidgetQuery::Visible()) {
    if (widget.text == text) return true;
  }
  return false;
}

bool SameValue(const std::string& stored, const std::string& expected) {
  if (stored == expected) return true;
  const std::optional<float> storedNumber = ParseFloat(stored);
  const std::optional<float> expectedNumber = ParseFloat(expected);
  return storedNumber && expectedNumber && *storedNumber == *expectedNumber;
}

/// What the monkey may tap: a control that can be seen, takes taps and is not one of the developer tools.
std::vector<WidgetInfo> MonkeyTargets() {
  std::vector<WidgetInfo> targets;
  for (const WidgetInfo& widget : WidgetQuery::Visible()) {
    if (widget.kind == "Text" || widget.kind == "Image" || !widget.interactable) continue;
    if (widget.path.find("/DeveloperTools/") != std::string::npos) continue;
    const Ref<SceneObject> target = widget.control ? widget.control : widget.object;
    if (target && WidgetQuery::HitsFirst(WidgetQuery::TapPoint(widget), *target)) targets.push_back(widget);
  }
  return targets;
}

/// Fails when a balance has gone below zero.
void CheckBalances() {
  const Database& profile = Database::Instance();
  if (profile.Cash() < 0) Fail(fmt::format("cash is negative: {}", profile.Cash()));
  if (profile.Gold() < 0) Fail(fmt::format("gold is negative: {}", profile.Gold()));
}

}  // namespace

struct ScriptPlayer::Command {
  const char* name;
  const char* arguments;
  size_t leastArguments;
  size_t mostArguments;
  void (ScriptPlayer::*run)(const ScriptLine& line);
  const char* meaning;
};

const std::vector<ScriptPlayer::Command>& ScriptPlayer::Commands() {
  using P = ScriptPlayer;
  static const std::vector<Command> commands = {
      {"wait", "SECONDS", 1, 1, &P::Wait, "lets game time pass"},
      {"until-scene", "\"NAME\" [TIMEOUT]", 1, 2, &P::UntilScene, "waits until the scene is loaded"},
      {"until-text", "\"TEXT\" [TIMEOUT]", 1, 2, &P::UntilText, "waits until the text is visible"},
      {"expect-text", "\"TEXT\"", 1, 1, &P::ExpectText, "fails unless the text is visible now"},
      {"expect-no-text", "\"TEXT\"", 1, 1, &P::ExpectNoText, "fails if the text is visible now"},
      {"tap", "\"LABEL or /object/path\"", 1, 1, &P::Tap, "taps the middle of a visible widget"},
      {"drag", "X1 Y1 X2 Y2 [SECONDS]", 4, 5, &P::Drag, "drags a finger, in pixels from the bottom left"},
      {"key-down", "NAME", 1, 1, &P::KeyDown, "presses a key and holds it"},
      {"key-up", "NAME", 1, 1, &P::KeyUp, "lets a key go"},
      {"key-press", "NAME", 1, 1, &P::KeyPress, "presses a key for one frame"},
      {"hold", "NAME SECONDS", 2, 2, &P::Hold, "holds a key for a while"},
      {"type", "\"TEXT\"", 1, 1, &P::Type, "types text into the focused field"},
      {"screenshot", "FILE.png", 1, 1, &P::TakeScreenshot, "draws the screen into a picture"},
      {"dump", "", 0, 0, &P::Dump, "prints the visible texts and buttons with their paths"},
      {"print-pref", "\"KEY\"", 1, 1, &P::PrintPref, "prints a preference"},
      {"expect-pref", "\"KEY\" VALUE", 2, 2, &P::ExpectPref, "fails unless the preference has this value"},
      {"set-pref", "\"KEY\" VALUE", 2, 2, &P::SetPref, "stores a preference (a whole number, or else a text)"},
      {"weather", "\"NAME\" [TIME]", 1, 2, &P::SetWeather, "sets the city's weather and its time of day (0..1)"},
  };
  return commands;
}

ScriptPlayer::ScriptPlayer(Engine& engine, Screenshot screenshot)
    : engine_(engine), screenshot_(std::move(screenshot)) {}

void ScriptPlayer::Run(const std::vector<ScriptLine>& lines) {
  Failures::Take();
  for (const ScriptLine& line : lines) {
    try {
      RunLine(line);
      // What each step leaves on the screen must be in the player's language.
      LangText::CheckShownTexts();
    } catch (const ScriptError&) {
      throw;
    } catch (const std::exception& error) {
      throw ScriptError(line.number, fmt::format("{}: {}\n{}", line.Text(), error.what(), DescribeScreen()));
    }
  }
}

void ScriptPlayer::RunLine(const ScriptLine& line) {
  const auto& commands = Commands();
  const auto command = std::ranges::find(commands, line.command, &Command::name);
  if (command == commands.end())
    throw ScriptError(line.number, fmt::format("there is no command \"{}\"", line.command));
  if (line.arguments.size() < command->leastArguments || line.arguments.size() > command->mostArguments) {
    throw ScriptError(line.number, fmt::format("{} takes {}", command->name, command->arguments));
  }
  (this->*command->run)(line);
}

void ScriptPlayer::RunFrame() {
  engine_.Frame(frameSeconds);
  ++frames_;
  if (Failures::Count() > 0) Fail("the engine caught a failure:\n  " + Join(Failures::Take(), "\n  "));
}

void ScriptPlayer::RunSeconds(double seconds) {
  for (double passed = 0; passed < seconds - frameSeconds / 2; passed += frameSeconds) RunFrame();
}

bool ScriptPlayer::RunUntil(const std::function<bool()>& condition, double timeout) {
  const auto start = std::chrono::steady_clock::now();
  for (double passed = 0; !condition(); passed += frameSeconds) {
    const double realPassed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (passed >= timeout && realPassed >= leastRealWait) return false;
    RunFrame();
  }
  return true;
}

void ScriptPlayer::Wait(const ScriptLine& line) { RunSeconds(NumberAt(line, 0)); }

void ScriptPlayer::UntilScene(const ScriptLine& line) {
  const std::string& name = line.arguments[0];
  if (!Scenes::Exists(name)) Fail(fmt::format("there is no scene named \"{}\"", name));
  const auto ready = [&] { return Scenes::IsLoaded(name) && !Scenes::IsLoading(); };
  if (!RunUntil(ready, TimeoutAt(line, 1, defaultTimeout))) Fail("timed out");
}

void ScriptPlayer::UntilText(const ScriptLine& line) {
  const std::string& text = line.arguments[0];
  if (!RunUntil([&] { return TextIsVisible(text); }, TimeoutAt(line, 1, defaultTimeout))) Fail("timed out");
}

void ScriptPlayer::ExpectText(const ScriptLine& line) {
  if (!TextIsVisible(line.arguments[0])) Fail("the text is not visible");
}

void ScriptPlayer::ExpectNoText(const ScriptLine& line) {
  if (TextIsVisible(line.arguments[0])) Fail("the text is visible");
}

void ScriptPlayer::Tap(const ScriptLine& line) {
  const std::optional<WidgetInfo> found = WidgetQuery::Find(line.arguments[0]);
  if (!found) Fail("nothing visible has this label or path");
  const Ref<SceneObject> target = found->control ? found->control : found->object;
  const Vec2 point = WidgetQuery::TapPoint(*found);
  if (!target || !WidgetQuery::HitsFirst(point, *target)) {
    Fail(fmt::format("{} is covered at ({:.0f}, {:.0f}) or takes no taps", found->path, point.x, point.y));
  }
  if (!found->interactable) Fail(fmt::format("{} is not interactable", found->path));
  Input::FeedPointerMove(point);
  Input::FeedFingerDown(0, point);
  RunFrame();
  Input::FeedFingerUp(0, point);
  RunFrame();
}

void ScriptPlayer::Drag(const ScriptLine& line) {
  const Vec2 from(NumberAt(line, 0), NumberAt(line, 1));
  const Vec2 to(NumberAt(line, 2), NumberAt(line, 3));
  const int steps = std::max(2, RoundToInt(TimeoutAt(line, 4, kDragSeconds) / frameSeconds));
  Input::FeedPointerMove(from);
  Input::FeedFingerDown(0, from);
  RunFrame();
  for (int step = 1; step <= steps; ++step) {
    const Vec2 at = glm::mix(from, to, float(step) / steps);
    Input::FeedPointerMove(at);
    Input::FeedFingerMove(0, at);
    RunFrame();
  }
  Input::FeedFingerUp(0, to);
  RunFrame();
}

void ScriptPlayer::KeyDown(const ScriptLine& line) {
  Input::FeedKey(KeyAt(line, 0), true);
  RunFrame();
}

void ScriptPlayer::KeyUp(const ScriptLine& line) {
  Input::FeedKey(KeyAt(line, 0), false);
  RunFrame();
}

void ScriptPlayer::KeyPress(const ScriptLine& line) {
  KeyDown(line);
  KeyUp(line);
}

void ScriptPlayer::Hold(const ScriptLine& line) {
  const Key key = KeyAt(line, 0);
  const double seconds = NumberAt(line, 1);
  Input::FeedKey(key, true);
  RunSeconds(std::max(seconds, frameSeconds));
  Input::FeedKey(key, false);
  RunFrame();
}

void ScriptPlayer::Type(const ScriptLine& line) {
  Input::FeedText(line.arguments[0]);
  RunFrame();
}

void ScriptPlayer::TakeScreenshot(const ScriptLine& line) {
  if (!line.arguments[0].ends_with(".png")) Fail("a screenshot is a .png file");
  screenshot_(line.arguments[0]);
}

void ScriptPlayer::Dump(const ScriptLine&) { std::fputs(DescribeScreen().c_str(), stdout); }

void ScriptPlayer::PrintPref(const ScriptLine& line) {
  const std::string& key = line.arguments[0];
  std::printf("%s = %s\n", key.c_str(), Prefs::HasKey(key) ? Prefs::Describe(key).c_str() : "(absent)");
}

void ScriptPlayer::SetPref(const ScriptLine& line) {
  const std::string& key = line.arguments[0];
  const std::string& value = line.arguments[1];
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error == std::errc() && end == value.data() + value.size()) {
    Prefs::SetInt(key, number);
  } else {
    Prefs::SetString(key, value);
  }
}

void ScriptPlayer::SetWeather(const ScriptLine& line) {
  Ref<WeatherSystem> weather = WeatherSystem::Instance();
  if (!weather) throw std::runtime_error("there is no city weather");
  bool found = false;
  for (const Asset<WeatherType>& type : weather->weatherTypes) {
    if (type && type->name == line.arguments[0]) {
      weather->ChangeWeather(type);
      found = true;
    }
  }
  if (!found) throw std::runtime_error("no weather named " + line.arguments[0]);
  if (line.arguments.size() > 1) {
    weather->dayLengthSeconds = 0;
    weather->SetTimeOfDay(std::stof(line.arguments[1]));
  }
}

void ScriptPlayer::ExpectPref(const ScriptLine& line) {
  const std::string& key = line.arguments[0];
  if (!Prefs::HasKey(key)) Fail("the preference is absent");
  const std::string stored = Prefs::Describe(key);
  if (!SameValue(stored, line.arguments[1])) Fail(fmt::format("the preference is {}", stored));
}

ScriptPlayer::MonkeyRun ScriptPlayer::Monkey(uint32_t seed, double gameSeconds) {
  constexpr size_t kStepsShown = 8;
  Failures::Take();
  Random random(seed);
  std::vector<std::string> recent;  // The last steps, for the message.
  double passed = 0;
  int step = 0;
  MonkeyRun run;
  while (passed < gameSeconds && !Application::QuitRequested()) {
    ++step;
    const int framesBefore = frames_;
    std::string doing;
    try {
      if (MonkeyStep(random, doing, run)) ++run.taps;
      CheckBalances();
      // What each step leaves on the screen must be in the player's language; the step that broke it is named.
      const size_t english = LanguageTable::Shared().Untranslated().size();
      LangText::CheckShownTexts();
      if (const auto& shown = LanguageTable::Shared().Untranslated(); shown.size() > english) {
        throw std::runtime_error("shown in English although the language table has the player's language: " +
                                 Join(std::vector<std::string>(shown.begin() + english, shown.end()), ", "));
      }
    } catch (const std::exception& error) {
      recent.push_back(doing);
      throw ScriptError(
          step, fmt::format("monkey seed {} failed at step {}, {:.1f} game seconds in: {}\nlast steps:\n  {}\n{}", seed,
                            step, passed, error.what(), Join(recent, "\n  "), DescribeScreen()));
    }
    recent.push_back(fmt::format("{}: {}", step, doing));
    if (recent.size() > kStepsShown) recent.erase(recent.begin());
    passed += (frames_ - framesBefore) * frameSeconds;
    const std::string scene = Scenes::Active().Name();
    if (std::ranges::find(run.scenes, scene) == run.scenes.end()) run.scenes.push_back(scene);
  }
  if (Application::QuitRequested()) {
    std::printf("monkey seed %u: the game quit at step %d (%s)\n", seed, step,
                recent.empty() ? "" : recent.back().c_str());
  }
  Database& profile = Database::Instance();
  const std::optional<Json> stored = Json::TryParse(profile.ToJson());
  if (!stored || !profile.Apply(*stored)) {
    throw ScriptError(step, fmt::format("monkey seed {}: the profile cannot be read back after {} steps", seed, step));
  }
  run.steps = step;
  return run;
}

bool ScriptPlayer::MonkeyStep(Random& random, std::string& doing, MonkeyRun& run) {
  if (random.Chance(0.55f)) {
    const std::vector<WidgetInfo> targets = MonkeyTargets();
    if (!targets.empty()) {
      const WidgetInfo& target = random.Pick(targets);
      doing = fmt::format("tap {} \"{}\" in {}", target.path, target.text, Scenes::Active().Name());
      size_t cut = 0;
      for (int part = 0; part < 3 && cut != std::string::npos; ++part) cut = target.path.find('/', cut + 1);
      const std::string panel = target.path.substr(0, cut);
      if (std::ranges::find(run.panels, panel) == run.panels.end()) run.panels.push_back(panel);
      const Vec2 point = WidgetQuery::TapPoint(target);
      Input::FeedPointerMove(point);
      Input::FeedFingerDown(0, point);
      RunFrame();
      Input::FeedFingerUp(0, point);
      RunSeconds(random.Range(0.1f, 1.5f));
      return true;
    }
  }
  static constexpr Key kDriving[] = {Key::W, Key::W, Key::W, Key::A, Key::D, Key::S, Key::Space, Key::Shift};
  const Key key = random.Chance(0.04f) ? Key::Escape : random.Pick(kDriving);
  const double seconds = key == Key::Escape ? frameSeconds : random.Range(0.1f, 2.0f);
  doing = fmt::format("hold {} {:.2f} in {}", KeyName(key), seconds, Scenes::Active().Name());
  Input::FeedKey(key, true);
  RunSeconds(std::max(seconds, frameSeconds));
  Input::FeedKey(key, false);
  RunSeconds(random.Range(0.05f, 0.5f));
  return false;
}

std::string ScriptPlayer::DescribeScreen() {
  std::string texts, controls;
  for (const WidgetInfo& widget : WidgetQuery::Visible()) {
    if (widget.kind == "Text") {
      texts += fmt::format("  \"{}\"  {}\n", widget.text, widget.path);
    } else if (widget.kind != "Image") {
      controls += fmt::format("  {} \"{}\"  {}{}\n", widget.kind, widget.text, widget.path,
                              widget.interactable ? "" : "  (not interactable)");
    }
  }
  return fmt::format("scene: {}\nvisible texts:\n{}controls:\n{}", Scenes::Active().Name(),
                     texts.empty() ? "  none\n" : texts, controls.empty() ? "  none\n" : controls);
}

std::string ScriptPlayer::Usage() {
  std::string usage;
  for (const Command& command : Commands()) {
    usage += fmt::format("  {:<36} {}\n", fmt::format("{} {}", command.name, command.arguments), command.meaning);
  }
  return usage + "  # …                                  a comment\n";
}

}  // namespace zt
