#include "tools/script_player.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
#include <string_view>
#include <thread>
#include <utility>

#include <fmt/chrono.h>

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/failure.h"
#include "engine/base/geometry.h"
#include "engine/base/json.h"
#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/layers.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/widget_query.h"
#include "game/backend/api.h"
#include "game/backend/servis_kontrol.h"
#include "game/core/language_table.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/levels/level_night.h"
#include "game/levels/offline_levels_race_ai_car.h"
#include "game/levels/start_point_script.h"
#include "game/missions/drift/driver_drift_mission_system.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/battleroyale/obr_car_info_manager.h"
#include "game/online/freeroam/drag_race_car.h"
#include "game/online/freeroam/ingame_player_list.h"
#include "game/online/freeroam/map_change_system.h"
#include "game/online/freeroam/online_driver_police_pursuit.h"
#include "game/online/freeroam/players.h"
#include "game/online/freeroam/race_checkpoints.h"
#include "game/online/freeroam/racing_system.h"
#include "game/online/meeting/otd_car_parts.h"
#include "game/online/meeting/otd_game_manager.h"
#include "game/online/meeting/otd_rewards.h"
#include "game/online/net/local_car.h"
#include "game/online/net/menu_matchmaking_helper.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "game/online/parking/park_race_start_point_script.h"
#include "game/online/parking/parkin_race_game_datas.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"
#include "game/quiz/current_game_info.h"
#include "game/quiz/mid_game_state.h"
#include "game/traffic/light_rules.h"
#include "game/traffic/navigation/ts_traffic_light.h"
#include "game/ui/widgets/lang_text.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/navigation/navigation.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_system.h"
#include "platform/weather/weather_system.h"
#include "tools/drift_autopilot.h"
#include "tools/level_autopilot.h"
#include "tools/mission_autopilot.h"
#include "tools/parking_driver.h"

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
      {"expect-on-top", "\"TEXT\"", 1, 1, &P::ExpectOnTop,
       "fails unless the text is visible now and nothing else is drawn over it, as a notice over the screen is"},
      {"until-no-text", "\"TEXT\" [TIMEOUT]", 1, 2, &P::UntilNoText,
       "waits until the text is no longer visible, as a notice over the screen goes"},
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
      {"backend", "\"EVENT\" \"JSON\"", 2, 2, &P::Backend,
       "sends an acknowledged backend event with the player's identity and these fields, as a changed game could; the "
       "answer is logged as \"Emit Callback EVENT : ...\""},
      {"weather", "\"NAME\" [TIME]", 1, 2, &P::SetWeather, "sets the city's weather and its time of day (0..1)"},
      {"until-pref", "\"KEY\" VALUE [TIMEOUT]", 2, 3, &P::UntilPref, "waits until the preference has this value"},
      {"until-log", "\"TEXT\" [TIMEOUT]", 1, 2, &P::UntilLog,
       "waits until a line that the game logged since the script started holds the text"},
      {"expect-log-count", "\"TEXT\" COUNT", 2, 2, &P::ExpectLogCount,
       "fails unless exactly COUNT lines that the game logged since the script started hold the text"},
      {"until-log-count", "\"TEXT\" COUNT [TIMEOUT]", 2, 3, &P::UntilLogCount,
       "waits until at least COUNT lines that the game logged since the script started hold the text, as the second "
       "car of a player that may come before or after his first one leaves"},
      {"upload-profile", "[TIMEOUT]", 0, 1, &P::UploadProfile,
       "uploads the profile to the backend as the game does on a scene load, and waits until the backend has taken it; "
       "fails when the backend refuses it"},
      {"until-results-answered", "[TIMEOUT]", 0, 1, &P::UntilResultsAnswered,
       "waits until the backend has answered every result that pays the player which the game sent, as a mode's "
       "prize, also one that the player left the result screen before"},
      {"forget-log", "", 0, 0, &P::ForgetLog,
       "makes the commands that read the log since the script started read it from here on, as for the next of "
       "several modes played in a row"},
      {"until-new-log", "\"TEXT\" [TIMEOUT]", 1, 2, &P::UntilNewLog,
       "waits until a line that the game logs from now on holds the text, as the next offer of missions"},
      {"let-log", "NAME \"TEXT\" [TIMEOUT]", 2, 3, &P::LetLog,
       "waits until a line that the game logged since the script started holds the text, and sets a variable to the "
       "rest of the first such line after it"},
      {"print", "\"TEXT\"", 1, 1, &P::Print, "prints the text, with its variables"},
      {"let", "NAME \"VALUE\"", 2, 2, &P::Let, "sets a variable, which later arguments read as ${NAME}"},
      {"let-pref", "NAME \"KEY\" [DEFAULT]", 2, 3, &P::LetPref,
       "sets a variable to a preference's value, or to DEFAULT while the preference is absent"},
      {"share", "NAME", 1, 1, &P::Share, "hands a variable to the scripts of the other players (--share)"},
      {"until-shared", "NAME [TIMEOUT] [AS]", 1, 3, &P::UntilShared,
       "waits until another player's script shared the variable, and sets it here, or sets the variable AS to it"},
      {"barrier", "NAME COUNT [TIMEOUT]", 2, 3, &P::Barrier,
       "waits until COUNT players' scripts, this one among them, have reached the barrier (--share)"},
      {"autodrive", "[on|off]", 0, 1, &P::Autodrive,
       "lets the game's AI driver drive the player's car along the city's roads, clear of the gate to the other city, "
       "while later lines run, or stops it"},
      {"move-car", "\"/object/path\" or X,Z,YAW", 1, 1, &P::MoveCar,
       "sets the player's car down at rest on a scene object, facing its way, or at a place of the street it is on, as "
       "a tow truck would"},
      {"monkey", "SEED [MINUTES]", 1, 2, &P::MonkeyFromHere,
       "plays at random from here on for MINUTES game minutes (3 without), as --monkey does, and fails as it does; "
       "prints what it went through"},
      {"quit-abruptly", "", 0, 0, &P::QuitAbruptly,
       "ends the process at once with status 0, saving nothing and telling no server, as a killed game"},
      {"drag-race", "\"PLAYER\"", 1, 1, &P::DragRace,
       "challenges another player of the city room to a drag race, as the race button of his row in the player list "
       "does"},
      {"take-race-spot", "[N]", 0, 1, &P::TakeRaceSpot,
       "sets the player's car down on the Nth start spot of the city's street race (the first free one without N), "
       "as driving onto it does, and waits until the car is registered"},
      {"drive-street-race", "[TIMEOUT]", 0, 1, &P::DriveStreetRace,
       "waits for the street race's start, drives its checkpoints with the autopilot through its finish line, and "
       "stops clear of it"},
      {"until-street-race-over", "[TIMEOUT]", 0, 1, &P::UntilStreetRaceOver,
       "waits until the street race that this player drove has ended for the room"},
      {"drive-speed-trap", "N [METRES] [TIMEOUT] [RUNUP]", 1, 4, &P::DriveSpeedTrap,
       "drives the player's car flat out down the straight of the city's speed trap N in its kerb lane, through the "
       "trap, and stops METRES beyond it (120 without); with RUNUP, it sets off that many metres before the trap "
       "already at the speed that the whole run-up gives"},
      {"quiz-answer", "right|wrong [TIMEOUT]", 1, 2, &P::QuizAnswer,
       "waits for the quiz duel's next question and taps its right answer or a wrong one"},
      {"queue", "ROOM_TYPE", 1, 1, &P::Queue,
       "opens the matchmaking screen and queues for a room type (\"ParkingRace\", \"OTD\", \"OBR\", \"OBR_2V2\"), as "
       "the mode's button does, also for a mode that the menu does not offer yet"},
      {"zone", "in|out|off|stay|keep", 1, 1, &P::Zone,
       "sets the player's car down at rest in the battle royale's current safe zone near its centre, on the arena as "
       "far from the zone as it goes, or beyond the arena's edge to fall; stay leaves it where it is; keep sets it "
       "down in each new zone as the rounds turn, to the end of the match"},
      {"drive-level", "[careful|race] [TIMEOUT]", 0, 2, &P::DriveLevel,
       "drives the running level with the autopilot until it is won or lost"},
      {"let-giver", "NAME taxi|package|speed|find-key|pursuit|feed|rescue [X,Z]", 2, 3, &P::LetGiver,
       "sets a variable to the place \"x,z,yaw\" of the offered giver of the kind nearest the point or the car"},
      {"let-car-place", "NAME", 1, 1, &P::LetCarPlace, "sets a variable to the place \"x,z\" of the player's car"},
      {"let-car-behind", "NAME PLAYER METRES[,SIDE]", 3, 3, &P::LetCarBehind,
       "sets a variable to the place \"x,z,yaw\" METRES behind another player's car of the room, and SIDE metres to "
       "its right, facing its way"},
      {"follow", "\"/object/path\" METRES \"TEXT\" [TIMEOUT]", 3, 4, &P::Follow,
       "keeps setting the player's car down METRES behind a moving scene object, facing its way, until a line that "
       "the game logged since the script started holds the text"},
      {"drive-to", "X,Z,YAW [TIMEOUT]", 1, 2, &P::DriveTo,
       "drives the player's car with the autopilot to the place, facing the way, and stops there"},
      {"drive-ranked-race", "[TIMEOUT]", 0, 1, &P::DriveRankedRace,
       "drives the ranked race's course, through its checkpoints to the finish, with the driving keys alone: at full "
       "throttle down the straights, braking before each bend to the speed that its radius allows; until the result "
       "shows"},
      {"drive-race-finish", "lawful|red-light [TIMEOUT]", 1, 2, &P::DriveRaceFinish,
       "drives the player's car of the traffic race to its finish with the autopilot: keeping every rule, or first "
       "standing before the next traffic light until it shows red and then driving through it; or until the race is "
       "over for the player, as when his points ran out"},
      {"drive-mission", "taxi|package|speed|find-key|pursuit|feed|rescue [TIMEOUT]", 1, 2, &P::DriveMission,
       "drives to the nearest city mission of the kind on offer and stops at its giver, or plays the running one to "
       "its end; a feeding mission stops where the feed button comes up"},
      {"drive-stop", "[COUNT] [TIMEOUT]", 0, 2, &P::DriveStop,
       "in a parking race, drives to the open stop and stands in it, lined up, until it counts; COUNT stops in a row"},
      {"crash-until", "\"TEXT\" [TIMEOUT]", 1, 2, &P::CrashUntil,
       "turns the player's car, standing, towards the nearest wall, post or standing car of the traffic around it, "
       "drives it in at some 40 km/h, backs off and does it again, until a line that the game logs from now on holds "
       "the text, as a crash that costs the player a fault or points; with nothing within 150 m, or all too near for "
       "speed, it drives on along the roomiest way and looks again; it never heads through a traffic race's finish, "
       "which would make the score final"},
      {"drive-drift", "[TIMEOUT]", 0, 1, &P::DriveDrift,
       "drives to the nearest drift start on offer and stands there until its question opens, or drifts the running "
       "drift mission to its end"},
  };
  return commands;
}

/// Lines of the log, which any thread may write.
struct ScriptPlayer::LogLines {
  std::mutex mutex;
  std::vector<std::string> lines;
  size_t first = 0;  ///< The lines before it are forgotten (`forget-log`).

  /// Whether a line from the `from`th on holds the text.
  bool Holds(std::string_view text, size_t from = 0) {
    const std::lock_guard lock(mutex);
    return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(std::min(std::max(from, first), lines.size())),
                       lines.end(), [&](const std::string& line) { return line.find(text) != line.npos; });
  }
  size_t Count() {
    const std::lock_guard lock(mutex);
    return lines.size();
  }
  void Forget() {
    const std::lock_guard lock(mutex);
    first = lines.size();
  }
  /// How many lines hold the text.
  size_t Counting(std::string_view text) {
    const std::lock_guard lock(mutex);
    return static_cast<size_t>(
        std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(std::min(first, lines.size())), lines.end(),
                      [&](const std::string& line) { return line.find(text) != line.npos; }));
  }
  /// The rest of the first line from the `from`th on that holds the text, after it.
  std::optional<std::string> After(std::string_view text, size_t from) {
    const std::lock_guard lock(mutex);
    for (size_t i = std::max(from, first); i < lines.size(); ++i) {
      if (const size_t at = lines[i].find(text); at != std::string::npos) return lines[i].substr(at + text.size());
    }
    return std::nullopt;
  }
};

ScriptPlayer::ScriptPlayer(Engine& engine, Screenshot screenshot)
    : engine_(engine), screenshot_(std::move(screenshot)), log_(std::make_shared<LogLines>()) {
  logListener_ = Log::AddListener([log = log_](LogLevel, std::string_view message) {
    const std::lock_guard lock(log->mutex);
    log->lines.emplace_back(message);
  });
}

ScriptPlayer::~ScriptPlayer() { Log::RemoveListener(logListener_); }

namespace {

/// "FILE " for a line of an included file, else nothing.
std::string Where(const ScriptLine& line) { return line.file.empty() ? "" : line.file + " "; }

}  // namespace

void ScriptPlayer::Run(const std::vector<ScriptLine>& lines) {
  Failures::Take();
  for (const ScriptLine& line : lines) {
    try {
      RunLine(line);
      // What each step leaves on the screen must be in the player's language.
      LangText::CheckShownTexts();
    } catch (const ScriptError& error) {
      GiveUp(fmt::format("{}line {}: {}", Where(line), line.number, error.what()));
      throw ScriptError(line.number, error.what(), line.file);
    } catch (const std::exception& error) {
      GiveUp(fmt::format("{}line {}: {}: {}", Where(line), line.number, line.Text(), error.what()));
      throw ScriptError(line.number, fmt::format("{}: {}\n{}", line.Text(), error.what(), DescribeScreen()),
                        line.file);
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
  try {
    (this->*command->run)(Substituted(line));
  } catch (const std::out_of_range& missing) {
    Fail(missing.what());
  }
}

ScriptLine ScriptPlayer::Substituted(const ScriptLine& line) const {
  ScriptLine substituted = line;
  for (std::string& argument : substituted.arguments) {
    for (size_t at = argument.find("${"); at != std::string::npos; at = argument.find("${", at)) {
      const size_t end = argument.find('}', at);
      if (end == std::string::npos) break;
      const std::string name = argument.substr(at + 2, end - at - 2);
      const auto value = variables_.find(name);
      if (value == variables_.end()) throw std::out_of_range(fmt::format("no variable is named \"{}\"", name));
      argument.replace(at, end + 1 - at, value->second);
      at += value->second.size();
    }
  }
  return substituted;
}

double ScriptPlayer::RunFrame() {
  double seconds = frameSeconds;
  if (paced) {
    using Seconds = std::chrono::duration<double>;
    const auto now = [] { return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count(); };
    if (lastFrameEnd_ == 0) lastFrameEnd_ = now() - frameSeconds;
    const double early = lastFrameEnd_ + frameSeconds - now();
    if (early > 0) std::this_thread::sleep_for(Seconds(early));
    const double end = now();
    seconds = end - lastFrameEnd_;
    lastFrameEnd_ = end;
    // A long gap between frames, in the game or in a step of the script, is one in which the game answered nobody:
    // the relay may have taken its connection for dead meanwhile.
    constexpr double kLongGap = 2;
    if (seconds > kLongGap) {
      const auto wall = std::chrono::system_clock::now();
      const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(wall.time_since_epoch()).count() % 1000;
      std::printf("script player: %.1f s between two frames, up to %s.%03d\n", seconds,
                  fmt::format("{:%T}", std::chrono::floor<std::chrono::seconds>(wall)).c_str(), static_cast<int>(millis));
    }
  }
  if (beforeFrame_) beforeFrame_();
  engine_.Frame(seconds);
  played_ += seconds;
  if (Failures::Count() > 0) Fail("the engine caught a failure:\n  " + Join(Failures::Take(), "\n  "));
  return seconds;
}

void ScriptPlayer::RunSeconds(double seconds) {
  for (double passed = 0; passed < seconds - frameSeconds / 2;) passed += RunFrame();
}

bool ScriptPlayer::RunUntil(const std::function<bool()>& condition, double timeout) {
  const auto start = std::chrono::steady_clock::now();
  for (double passed = 0; !condition();) {
    CheckOthersGoOn();
    const double realPassed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (passed >= timeout && realPassed >= leastRealWait) return false;
    passed += RunFrame();
  }
  return true;
}

void ScriptPlayer::Wait(const ScriptLine& line) { RunSeconds(NumberAt(line, 0)); }

void ScriptPlayer::UntilScene(const ScriptLine& line) {
  const std::string& name = line.arguments[0];
  if (!Scenes::Exists(name)) Fail(fmt::format("there is no scene named \"{}\"", name));
  const auto ready = [&] { return Scenes::IsLoaded(name) && !Scenes::IsLoading(); };
  if (!RunUntil(ready, TimeoutAt(line, 1, defaultTimeout))) Fail("timed out");
  if (atFirstScene) std::exchange(atFirstScene, nullptr)();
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

void ScriptPlayer::ExpectOnTop(const ScriptLine& line) {
  const std::vector<WidgetInfo> shown = WidgetQuery::Visible();
  const auto text = std::ranges::find_if(shown.rbegin(), shown.rend(),
                                         [&](const WidgetInfo& widget) { return widget.text == line.arguments[0]; });
  if (text == shown.rend()) Fail("the text is not visible");
  // What is drawn after it and overlaps it, other than the parts of its own panel, covers it.
  const Ref<SceneObject> panel = text->object ? text->object->Parent() : Ref<SceneObject>();
  for (auto later = shown.rbegin(); later != text; ++later) {
    if (later->object && panel && later->object->IsWithin(*panel)) continue;
    if (later->screenRect.Overlaps(text->screenRect)) Fail(fmt::format("{} is drawn over it", later->path));
  }
}

void ScriptPlayer::UntilNoText(const ScriptLine& line) {
  const std::string& text = line.arguments[0];
  if (!RunUntil([&] { return !TextIsVisible(text); }, TimeoutAt(line, 1, defaultTimeout))) Fail("timed out");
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

void ScriptPlayer::Backend(const ScriptLine& line) {
  const std::optional<Json> fields = Json::TryParse(line.arguments[1]);
  if (!fields || !fields->IsObject()) Fail("the fields are no JSON object: " + line.arguments[1]);
  API::EmitWithIdentity(line.arguments[0], *fields).Catch([](const std::exception&) {});
  RunFrame();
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

void ScriptPlayer::DriveLevel(const ScriptLine& line) {
  const std::string style = line.arguments.empty() ? "careful" : line.arguments[0];
  if (style != "careful" && style != "race") Fail(fmt::format("\"{}\" is neither careful nor race", style));
  const Ref<StartPointScript> level = StartPointScript::activeScript;
  if (!level || !level->bus) Fail("no level is running");
  const Ref<KVD_CarControllerV3> car = level->bus->Get<KVD_CarControllerV3>();
  const Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  if (!car || !lanes) Fail("the level has no car or no lanes");
  LevelDriver driver(*level, *car, *lanes, static_cast<bool>(level->Object().GetInParents<LevelNight>()));
  driver.Pilot().racing = style == "race";
  const bool over = RunUntil([&] { return driver.Step(); }, TimeoutAt(line, 1, driver.TimeLimit()));
  driver.Pilot().Release();
  RunFrame();
  if (!driver.Failure().empty()) Fail(driver.Failure());
  if (!over) Fail("the level is still running: " + driver.Pilot().Describe());
}

namespace {

DriverMissionType MissionKind(const std::string& name) {
  static const std::map<std::string, DriverMissionType> kinds = {
      {"taxi", DriverMissionType::Taxi},          {"package", DriverMissionType::Package},
      {"speed", DriverMissionType::Speed},        {"find-key", DriverMissionType::FindKey},
      {"pursuit", DriverMissionType::Pursuit},    {"feed", DriverMissionType::FeedAnimal},
      {"rescue", DriverMissionType::RescueFriend}};
  const auto kind = kinds.find(name);
  if (kind == kinds.end()) throw std::runtime_error(fmt::format("\"{}\" is no mission kind", name));
  return kind->second;
}

/// The numbers of "a,b,c".
std::vector<float> Numbers(const std::string& text) {
  std::vector<float> numbers;
  for (std::string_view part : std::views::split(text, ',') |
                                   std::views::transform([](auto r) { return std::string_view(r.begin(), r.end()); })) {
    numbers.push_back(std::stof(std::string(part)));
  }
  return numbers;
}

}  // namespace

void ScriptPlayer::LetGiver(const ScriptLine& line) {
  const Ref<DriverMissionSystem> missions = DriverMissionSystem::Instance;
  const Ref<SceneObject> car = local_car::Object();
  if (!missions || !car) Fail("the city has no missions or no car");
  Vec3 from = car->Position();
  if (line.arguments.size() > 2) {
    const std::vector<float> at = Numbers(line.arguments[2]);
    if (at.size() != 2) Fail("the point is no \"x,z\"");
    from = {at[0], 0, at[1]};
  }
  const Ref<SceneObject> giver = NearestGiver(*missions, MissionKind(line.arguments[1]), from);
  if (!giver) Fail("no giver of the kind is on offer");
  const Vec3 place = giver->Position();
  variables_[line.arguments[0]] = fmt::format("{:.2f},{:.2f},{:.2f}", place.x, place.z, giver->EulerAngles().y);
}

void ScriptPlayer::LetCarPlace(const ScriptLine& line) {
  const Ref<SceneObject> car = local_car::Object();
  if (!car) Fail("the player has no car");
  variables_[line.arguments[0]] = fmt::format("{:.2f},{:.2f}", car->Position().x, car->Position().z);
}

void ScriptPlayer::LetCarBehind(const ScriptLine& line) {
  const PlayerInfo* other = Players::FindByName(line.arguments[1]);
  if (!other || !other->playerObj) Fail("no car of " + line.arguments[1] + " in the room");
  const std::vector<float> metres = Numbers(line.arguments[2]);
  if (metres.empty() || metres.size() > 2) Fail("the distance is no number, or no pair of them");
  const SceneObject& car = *other->playerObj;
  Vec3 ahead = car.Forward();
  ahead.y = 0;
  ahead = Normalized(ahead);
  const Vec3 right(ahead.z, 0, -ahead.x);
  const Vec3 place = car.Position() - ahead * metres[0] + right * (metres.size() > 1 ? metres[1] : 0.0f);
  const float yaw = std::atan2(ahead.x, ahead.z) * kRadToDeg;
  variables_[line.arguments[0]] = fmt::format("{:.2f},{:.2f},{:.1f}", place.x, place.z, yaw < 0 ? yaw + 360 : yaw);
}

void ScriptPlayer::Follow(const ScriptLine& line) {
  const std::vector<float> metres = Numbers(line.arguments[1]);
  if (metres.size() != 1) Fail("the distance is no number");
  constexpr double kEvery = 0.5;  // seconds of game time between two settings
  double next = 0;
  const auto follow = [&] {
    if (log_->Holds(line.arguments[2])) return true;
    if (Clock::PreciseTime() < next) return false;
    next = Clock::PreciseTime() + kEvery;
    const Ref<SceneObject> target = FindObject(line.arguments[0]);
    const Ref<KVD_CarControllerV3> car = local_car::Controller();
    if (!target || !car) return false;
    Vec3 ahead = target->Forward();
    ahead.y = 0;
    if (Length(ahead) < 0.01f) return false;
    ahead = Normalized(ahead);
    SceneObject& object = car->Object();
    const Vec3 place = target->Position() - ahead * metres[0];
    object.SetPosition({place.x, target->Position().y + 0.5f, place.z});
    object.SetRotation(LookRotation(ahead));
    if (const Ref<Rigidbody> body = object.Get<Rigidbody>()) {
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
    return false;
  };
  if (!RunUntil(follow, TimeoutAt(line, 3, defaultTimeout))) Fail("timed out");
}

void ScriptPlayer::DriveTo(const ScriptLine& line) {
  const std::vector<float> place = Numbers(line.arguments[0]);
  if (place.size() != 3) Fail("the place is no \"x,z,yaw\"");
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  const Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  if (!car || !lanes) Fail("the player has no car or the city no lanes");
  SceneObject& target = SceneObject::Create("DriveTarget");
  target.SetPosition({place[0], 0, place[1]});
  target.SetEulerAngles({0, place[2], 0});
  LevelAutopilot pilot(*car, *lanes);
  pilot.racing = true;
  pilot.passStanding = true;
  // A car set down across the street, as a spawned one can be, starts on the nearest lane whichever way it runs.
  pilot.anyStartHeading = true;
  if (!pilot.Plan(target, LevelAutopilot::Arrival::Stop)) Fail("no way leads there: " + pilot.Describe());
  const bool arrived = RunUntil(
      [&] {
        pilot.Drive();
        return pilot.Arrived() && car->speed < 1;
      },
      TimeoutAt(line, 1, 300));
  pilot.Release();
  target.Destroy();
  RunFrame();
  if (!arrived) Fail("the car did not get there: " + pilot.Describe());
}

namespace {

/// The traffic race's result is up: the race is over for the own player, wherever his car stands.
bool RaceOver(const OTDGameManager& race) { return race.otdResultManager && race.otdResultManager->isResult; }

}  // namespace

void ScriptPlayer::DriveRaceFinish(const ScriptLine& line) {
  const std::string& manner = line.arguments[0];
  if (manner != "lawful" && manner != "red-light") Fail("the manner is neither lawful nor red-light");
  const Ref<OTDGameManager> race = OTDGameManager::Instance();
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  const Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  if (!race || !race->levelInfo.endPoint || !car || !lanes) Fail("no traffic race with a finish, car and lanes runs");
  const double deadline = TimeoutAt(line, 1, 300);
  LevelAutopilot pilot(*car, *lanes);
  pilot.fleeing = manner == "red-light";
  // The race scores every light: a lawful car that rolled over its line on red stays there.
  pilot.stopsOverTheLine = true;
  // The lawful car waits behind a car that stands, as in a queue at a red light: going round it crosses the road's
  // middle line and drives against the traffic, which the race scores. Held up for good, it is ranked by its score
  // when the race's clock runs out.
  pilot.passStanding = manner == "red-light";
  if (!pilot.Plan(*race->levelInfo.endPoint, LevelAutopilot::Arrival::Through)) Fail("no way leads to the finish");
  // The runner stops short of the first light on its way, whatever it shows, until it sees a red begin, and goes
  // through in the first seconds of that red; then it drives on as before. Waiting instead for a red at the start,
  // for the light that looked nearest from there, a car held up on the way came to its light once it had turned
  // green again, and the light across the junction's other way, which runs the other phase, was taken at times.
  constexpr double kFreshRed = 8, kLongestHold = 60;
  const bool runner = manner == "red-light";
  bool ranRed = !runner;
  Ref<LightTrigger> waitingAt;  // the line of the light that it waits at
  double redSince = -1, held = 0;
  bool holding = false;  // whether it held the car in the last frame
  bool seenOtherThanRed = false;
  const auto lightOf = [](const LightTrigger& trigger) {
    const Ref<SceneObject> rule = trigger.Object().Parent();
    const Ref<SceneObject> at = rule ? rule->Parent() : Ref<SceneObject>{};
    return at ? at->Get<TSTrafficLight>() : Ref<TSTrafficLight>{};
  };
  // Whether it holds the car this frame, on the brake alone.
  const auto holdsForRed = [&] {
    const Vec3 forward = FlatDirection(car->Object().Forward()), right(forward.z, 0, -forward.x);
    const float v = car->speed / 3.6f;
    // Its middle that far short of the light's line leaves its nose a few metres short of the crossing, which lies a
    // couple of metres before that line.
    const float reach = v * v / (2 * 5.0f) + 11;
    Ref<LightTrigger> ahead;
    float nearest = reach;
    // The light it waits for stays the one until its line is behind, even where the car stands or swerves round a
    // standing car a little out of reach or off its heading: picked afresh, it was let go of in such a frame, and
    // the car drove on.
    for (const Ref<LightTrigger>& each : FindComponents<LightTrigger>(Inactive::Include)) {
      const Ref<TSTrafficLight> light = lightOf(*each);
      const bool kept = each == waitingAt;
      if (!light || Dot(FlatDirection(light->Object().Forward()), forward) < (kept ? 0.7f : 0.9f)) continue;
      const Vec3 offset = Flat(each->Object().Position() - car->Object().Position());
      const float along = Dot(offset, forward);
      if (along > 0 && (kept || along < nearest) && std::abs(Dot(offset, right)) < 9) {
        nearest = along;
        ahead = each;
        if (kept) break;
      }
    }
    // Done once the rule at a light's line counts the red: a car that turns on red at a junction misses that line,
    // and the rules count nothing, so it stops at the next light and runs that one.
    if (waitingAt && waitingAt->isFailed && !ranRed) {
      Log::Info("[red-light runner] ran the red");
      ranRed = true;
      // From there on it drives as the others do. On the run all the way, it crossed double lines round standing
      // cars and drew turn faults as well, and at times lost all its points, which puts a player out of the race
      // unpaid.
      pilot.fleeing = false;
    }
    if (ranRed || held > kLongestHold) return false;
    if (ahead != waitingAt) {
      if (ahead) {
        const Vec3 p = ahead->Object().Position();
        Log::Info("[red-light runner] the light at ({:.0f}, {:.0f}) ahead", p.x, p.z);
      }
      waitingAt = ahead;
      redSince = -1;
      seenOtherThanRed = false;
    }
    const Ref<TSTrafficLight> light = waitingAt ? lightOf(*waitingAt) : Ref<TSTrafficLight>{};
    if (!light) return false;
    const bool red = light->CurrentType() == TSTrafficLight::LightType::Red;
    if (!red) {
      seenOtherThanRed = true;
      redSince = -1;
    } else if (redSince < 0 && seenOtherThanRed) {
      redSince = Clock::PreciseTime();
      Log::Info("[red-light runner] the red begins {:.1f} m short of the line, at {:.0f} km/h", nearest, car->speed);
    }
    if (red && redSince >= 0 && Clock::PreciseTime() - redSince < kFreshRed) return false;
    held += Clock::DeltaTime();
    return true;
  };
  double reportAt = 0;
  const bool finished = RunUntil(
      [&] {
        // Now and then where it stands and what holds it, so that a race that goes wrong shows why.
        if (Clock::PreciseRealTime() >= reportAt) {
          reportAt = Clock::PreciseRealTime() + 5;
          std::printf("race driver: %s\n", pilot.Describe().c_str());
        }
        // A key let go of and pressed again in one frame reaches the car a frame later, so the hold lets go of the
        // pedals once, as it begins, and the autopilot does not drive while it lasts. Letting go of them and
        // pressing the brake again in every frame, after the autopilot's gas, gave the car brake in every other
        // frame only, and it rolled through the light it stood for at a walk.
        if (runner && holdsForRed()) {
          if (!holding) pilot.Release();
          holding = true;
          pilot.Hold(Key::S, car->speed > 0.3f);
        } else {
          holding = false;
          pilot.Drive();
        }
        const Ref<OTDFinishCollider> finish = race->levelInfo.endPoint->Get<OTDFinishCollider>();
        return (finish && finish->isFinish) || RaceOver(*race);
      },
      deadline);
  pilot.Release();
  RunFrame();
  if (!finished) Fail("the car did not reach the finish: " + pilot.Describe());
  // The others' finish can end the race for a player whose points ran out on the way: he is paid by his rank, and
  // his car stands where it was.
  const Ref<OTDFinishCollider> finish = race->levelInfo.endPoint->Get<OTDFinishCollider>();
  if (!(finish && finish->isFinish)) std::printf("the race ended before the finish\n");
}

void ScriptPlayer::DriveMission(const ScriptLine& line) {
  const DriverMissionType kind = MissionKind(line.arguments[0]);
  const Ref<DriverMissionSystem> missions = DriverMissionSystem::Instance;
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  const Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  if (!missions || !car || !lanes) Fail("the city has no missions, no car or no lanes");
  MissionDriver driver(*missions, kind, *car, *lanes);
  const bool over = RunUntil([&] { return driver.Step(); }, TimeoutAt(line, 1, 600));
  driver.Pilot().Release();
  RunFrame();
  if (!driver.Failure().empty()) Fail(driver.Failure());
  if (!over) Fail("the mission is still being driven: " + driver.Pilot().Describe());
}

void ScriptPlayer::DriveStop(const ScriptLine& line) {
  int count = 1;
  if (!line.arguments.empty()) {
    const std::vector<float> number = Numbers(line.arguments[0]);
    if (number.size() != 1 || number[0] < 1) Fail("the count is no number");
    count = static_cast<int>(number[0]);
  }
  for (int i = 0; i < count; ++i) {
    const Ref<ParkRaceStartPointScript> race = ParkRaceStartPointScript::activeScript;
    const Ref<KVD_CarControllerV3> car = local_car::Controller();
    const Ref<TrafficSystem> lanes = TrafficSystem::Instance();
    if (!race || !car || !lanes) Fail("no parking race, no car or no lanes");
    const Ref<ParkinRaceGameDatas> board = ParkinRaceGameDatas::activescript;
    if (board && board->Ended()) Fail("the race is over");
    ParkingDriver driver(*car, *lanes, *race);
    const int stopBefore = race->busStopIndex;
    double told = Clock::PreciseRealTime();
    const bool parked = RunUntil(
        [&] {
          if (Clock::PreciseRealTime() > told + 5) {
            told = Clock::PreciseRealTime();
            Log::Info("[parking driver] stop {} of {}, {:.0f} s left: {}", i + 1, count,
                      board ? board->kalanSure.TotalSeconds() : 0.0, driver.Describe());
          }
          return driver.Step();
        },
        TimeoutAt(line, 1, 120));
    const std::string state = driver.Describe();
    driver.Release();
    RunFrame();
    if (!parked) Fail("the car did not stand in the stop: " + state);
    // The driver also lets go when the race ends, as at its time limit, with this stop not yet scored.
    if (race->busStopIndex == stopBefore) Fail(fmt::format("the race ended after {} of {} stops: {}", i, count, state));
  }
}

namespace {

/// What a look along one heading from the car saw.
struct Heading {
  float yaw = 0;                    ///< Degrees.
  std::optional<RaycastHit> solid;  ///< The nearest thing that stands and stops the car.
  float finish = kInfinity;         ///< Metres to the traffic race's finish, whose crossing makes the score final.
};

/// A car of the traffic that drives on: aimed at, it is gone by the time the car gets there.
bool DrivesOn(const Collider& collider) {
  const Ref<Rigidbody> body = collider.AttachedBody();
  return body && !body->IsKinematic() && Length(body->Velocity()) > 1;
}

}  // namespace

void ScriptPlayer::CrashUntil(const ScriptLine& line) {
  constexpr float kLeastRunUp = 8;     // metres to what it drives into, to be going well past a crash's 4 m/s
  constexpr float kMostRunUp = 150;    // across the widest square of the towns, to the houses round it
  constexpr float kEyeHeight = 0.7f;   // metres above the car's origin: bumper height, clear of kerbs
  constexpr float kRunSpeed = 11;      // m/s, some 40 km/h: thrice a crash's 4 m/s, and stopped within a few metres
  constexpr float kOvershoot = 8;      // metres past where the target stood before a run that met nothing brakes
  constexpr float kFinishMargin = 30;  // metres clear of the race's finish beyond a target, or along the way onwards
  constexpr int kDirections = 36;
  constexpr double kBackingOff = 1.2, kOnwards = 2;  // game seconds
  const std::string& wanted = line.arguments[0];
  const size_t from = log_->Count();
  const double deadline = played_ + TimeoutAt(line, 1, defaultTimeout);
  const auto over = [&] { return log_->Holds(wanted, from); };
  // Holds the key for seconds of the car's own time, which a frame longer than the engine's longest does not keep up
  // with, or until `done`. Not `RunUntil`, whose least real wait would make half a minute of each of these short
  // moves: a reverse that long takes the car far from what it hit.
  const auto hold = [&](Key key, double seconds, const std::function<bool()>& done) {
    Input::FeedKey(key, true);
    for (double passed = 0; passed < seconds && !over() && !done();) {
      CheckOthersGoOn();
      passed += std::min<double>(RunFrame(), Clock::kLongestFrame);
    }
    Input::FeedKey(key, false);
  };
  // A traffic race's score stops at its finish, short of the 0 that the script waits for.
  const auto finished = [] {
    const Ref<OTDGameManager> race = OTDGameManager::Instance();
    const Ref<OTDFinishCollider> finish =
        race && race->levelInfo.endPoint ? race->levelInfo.endPoint->Get<OTDFinishCollider>() : nullptr;
    return finish && finish->isFinish;
  };
  int runs = 0;
  std::string looked;  // what the last look around saw, for a failure
  while (!over()) {
    if (finished()) Fail(fmt::format("the car crossed the race's finish after {} runs; {}", runs, looked));
    if (played_ > deadline) Fail(fmt::format("timed out after {} runs into something solid; {}", runs, looked));
    const Ref<KVD_CarControllerV3> car = local_car::Controller();
    if (!car) Fail("the player has no car to crash");
    SceneObject& object = car->Object();
    const Ref<Rigidbody> body = object.Get<Rigidbody>();
    if (!body) Fail("the player's car has no body");
    // The nearest solid thing around the car with room to gather speed before it: a wall, a house, a car of the
    // traffic that stands; not a rival's car, which this one drives through, and nothing on the way to the finish.
    const int own = CollidingLayer(*car);
    const Vec3 eye = object.Position() + Vec3(0, kEyeHeight, 0);
    std::optional<Heading> target;
    std::optional<Heading> roomiest;
    looked = fmt::format("the car at {:.0f} {:.0f} {:.0f} saw, by heading, metres to a solid:", eye.x, eye.y, eye.z);
    for (int i = 0; i < kDirections; ++i) {
      Heading heading{.yaw = 360.0f * static_cast<float>(i) / kDirections};
      const Vec3 way = Euler(0, heading.yaw, 0) * kForward;
      QueryFilter seen(kDefaultRaycastLayers);
      seen.ignoredTree = &object;
      for (const RaycastHit& hit : Physics::RaycastAll(eye, way, kMostRunUp + kFinishMargin, seen)) {
        const Collider& collider = *hit.collider;
        if (collider.IsTrigger()) {
          if (collider.Object().Get<OTDFinishCollider>()) heading.finish = std::min(heading.finish, hit.distance);
          continue;
        }
        if (heading.solid || hit.distance > kMostRunUp) continue;
        if (Physics::IgnoresLayerCollision(own, collider.Object().Layer()) || DrivesOn(collider)) continue;
        heading.solid = hit;
      }
      const float room = heading.solid ? heading.solid->distance : kMostRunUp;
      looked +=
          heading.solid ? fmt::format(" {:.0f}:{:.0f}", heading.yaw, room) : fmt::format(" {:.0f}:-", heading.yaw);
      if (heading.finish < kInfinity) looked += fmt::format("(finish {:.0f})", heading.finish);
      if (heading.finish < std::min(room, kFinishMargin)) continue;
      if (!roomiest || room > (roomiest->solid ? roomiest->solid->distance : kMostRunUp)) roomiest = heading;
      if (!heading.solid || room < kLeastRunUp || heading.finish < room + kFinishMargin) continue;
      if (!target || room < target->solid->distance) target = heading;
    }
    // Turned where it stands, as a tow truck would set it down, and then driven on the throttle alone.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    if (!target) {
      // Hemmed in by what stands too near for speed, or in the open: on along the roomiest way, for another look from
      // further on.
      Log::Info("[crash] nothing to drive into; {}", looked);
      if (!roomiest) Fail("every way from the car leads through the race's finish; " + looked);
      object.SetRotation(Euler(0, roomiest->yaw, 0));
      hold(Key::W, kOnwards, [] { return false; });
      continue;
    }
    const RaycastHit& aim = *target->solid;
    object.SetRotation(LookRotation(FlatDirection(aim.point - object.Position())));
    ++runs;
    const Vec3 start = object.Position();
    float fastest = 0;  // m/s
    const auto ahead = [&] { return Dot(body->Velocity(), object.Forward()); };
    // At an even speed, which a run of a few metres reaches as well as a long one, and with time to get there.
    bool stopped = false, missed = false, throttle = false;
    const double allowed = 4 + 1.5 * aim.distance / kRunSpeed;
    for (double passed = 0; passed < allowed && !over();) {
      fastest = std::max(fastest, ahead());
      stopped = fastest > 5 && ahead() < 1;
      // What stood there drove off, or the car glanced off it and slid on.
      missed = Length(Flat(object.Position() - start)) > aim.distance + kOvershoot;
      if (stopped || missed) break;
      if (throttle != (ahead() < kRunSpeed)) Input::FeedKey(Key::W, throttle = !throttle);
      CheckOthersGoOn();
      passed += std::min<double>(RunFrame(), Clock::kLongestFrame);
    }
    if (throttle) Input::FeedKey(Key::W, false);
    Log::Info("[crash] run {} from {:.0f} {:.0f} into {} {:.0f} m off, at {:.0f} km/h at most: {}", runs, start.x,
              start.z, aim.collider ? aim.collider->Object().Path() : "a thing gone", aim.distance, fastest * 3.6f,
              over()    ? "enough"
              : stopped ? "stopped there"
              : missed  ? "met nothing there"
                        : "ran out of time");
    // Braked to a stand, then backed off what it hit.
    hold(Key::S, 3, [&] { return ahead() < 0.5f; });
    hold(Key::S, kBackingOff, [] { return false; });
    RunFrame();
  }
}

void ScriptPlayer::DriveDrift(const ScriptLine& line) {
  const Ref<DriverDriftMissionSystem> drift = DriverDriftMissionSystem::Instance();
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  const Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  if (!drift || !car || !lanes) Fail("the room has no drift missions, no car or no lanes");
  DriftDriver driver(*drift, *car, *lanes);
  const bool over = RunUntil([&] { return driver.Step(); }, TimeoutAt(line, 0, 600));
  const std::string state = driver.Describe();
  driver.Release();
  RunFrame();
  if (!driver.Failure().empty()) Fail(driver.Failure());
  if (!over) Fail("the drift is still being driven: " + state);
}

void ScriptPlayer::ExpectPref(const ScriptLine& line) {
  const std::string& key = line.arguments[0];
  if (!Prefs::HasKey(key)) Fail("the preference is absent");
  const std::string stored = Prefs::Describe(key);
  if (!SameValue(stored, line.arguments[1])) Fail(fmt::format("the preference is {}", stored));
}

void ScriptPlayer::UntilPref(const ScriptLine& line) {
  const std::string& key = line.arguments[0];
  const auto holds = [&] { return Prefs::HasKey(key) && SameValue(Prefs::Describe(key), line.arguments[1]); };
  if (!RunUntil(holds, TimeoutAt(line, 2, defaultTimeout))) {
    Fail(fmt::format("timed out; the preference is {}", Prefs::HasKey(key) ? Prefs::Describe(key) : "absent"));
  }
}

void ScriptPlayer::UntilLog(const ScriptLine& line) {
  if (!RunUntil([&] { return log_->Holds(line.arguments[0]); }, TimeoutAt(line, 1, defaultTimeout))) {
    Fail("timed out");
  }
}

void ScriptPlayer::LetLog(const ScriptLine& line) {
  std::optional<std::string> rest;
  if (!RunUntil([&] { return (rest = log_->After(line.arguments[1], 0)).has_value(); },
                TimeoutAt(line, 2, defaultTimeout))) {
    Fail("timed out");
  }
  variables_[line.arguments[0]] = *rest;
}

void ScriptPlayer::ExpectLogCount(const ScriptLine& line) {
  const size_t count = log_->Counting(line.arguments[0]);
  if (std::to_string(count) != line.arguments[1]) Fail(fmt::format("{} lines hold it", count));
}

void ScriptPlayer::UntilLogCount(const ScriptLine& line) {
  const std::optional<int> count = ParseInt(line.arguments[1]);
  if (!count || *count < 1) Fail(fmt::format("\"{}\" is not a count of lines", line.arguments[1]));
  const size_t wanted = static_cast<size_t>(*count);
  if (!RunUntil([&] { return log_->Counting(line.arguments[0]) >= wanted; }, TimeoutAt(line, 2, defaultTimeout))) {
    Fail(fmt::format("timed out with {} lines holding it", log_->Counting(line.arguments[0])));
  }
}

void ScriptPlayer::ForgetLog(const ScriptLine&) { log_->Forget(); }

void ScriptPlayer::UploadProfile(const ScriptLine& line) {
  if (const std::optional<std::string> refusal = PlayerManager::UploadRefusal(ServisKontrol::SignedInAnyNetwork())) {
    Fail("the profile may not be uploaded now: " + *refusal);
  }
  // This upload's own answer: another upload's, as one the game sent a moment before, says nothing of this profile.
  const Promise<Response> answer = PlayerManager::SaveUserData();
  if (!RunUntil([&] { return !answer.IsPending(); }, TimeoutAt(line, 0, defaultTimeout))) {
    Fail("timed out before the backend took the profile");
  }
  if (answer.IsRejected()) Fail("the profile was not sent: " + Describe(answer.Error()));
  if (!answer.Get().Success()) Fail("the backend refused the profile: " + answer.Get().description);
}

void ScriptPlayer::UntilResultsAnswered(const ScriptLine& line) {
  if (!RunUntil([] { return API::UnansweredResults() == 0; }, TimeoutAt(line, 0, defaultTimeout))) {
    Fail("timed out with " + std::to_string(API::UnansweredResults()) + " results unanswered");
  }
}

void ScriptPlayer::UntilNewLog(const ScriptLine& line) {
  const size_t from = log_->Count();
  if (!RunUntil([&] { return log_->Holds(line.arguments[0], from); }, TimeoutAt(line, 1, defaultTimeout))) {
    Fail("timed out");
  }
}

// At once, so that a test that kills the game still reads what it printed.
void ScriptPlayer::Print(const ScriptLine& line) {
  std::printf("%s\n", line.arguments[0].c_str());
  std::fflush(stdout);
}

void ScriptPlayer::Let(const ScriptLine& line) { variables_[line.arguments[0]] = line.arguments[1]; }

void ScriptPlayer::LetPref(const ScriptLine& line) {
  const std::string& key = line.arguments[1];
  if (!Prefs::HasKey(key)) {
    if (line.arguments.size() < 3) Fail("the preference is absent");
    variables_[line.arguments[0]] = line.arguments[2];
    return;
  }
  variables_[line.arguments[0]] = Prefs::Describe(key);
}

const std::string& ScriptPlayer::SharedFolder() const {
  if (sharedFolder.empty()) Fail("the script was given no shared folder (--share DIR)");
  return sharedFolder;
}

namespace {

/// Names that become file names: letters, digits, '-' and '_'.
const std::string& CheckedName(const std::string& name) {
  const bool plain = !name.empty() && std::ranges::all_of(name, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
  if (!plain) Fail(fmt::format("\"{}\" is not a name of letters, digits, - and _", name));
  return name;
}

/// Writes the whole file under a temporary name first, so that a reader never sees half of it.
void WriteWhole(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path partial = path.string() + fmt::format(".{}.partial", ::getpid());
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) Fail("cannot write " + partial.string());
  }
  std::filesystem::rename(partial, path);
}

}  // namespace

void ScriptPlayer::Share(const ScriptLine& line) {
  const std::string& name = CheckedName(line.arguments[0]);
  const auto value = variables_.find(name);
  if (value == variables_.end()) Fail(fmt::format("no variable is named \"{}\"", name));
  WriteWhole(std::filesystem::path(SharedFolder()) / ("value-" + name), value->second);
}

void ScriptPlayer::UntilShared(const ScriptLine& line) {
  const std::string& name = CheckedName(line.arguments[0]);
  const std::filesystem::path path = std::filesystem::path(SharedFolder()) / ("value-" + name);
  if (!RunUntil([&] { return std::filesystem::exists(path); }, TimeoutAt(line, 1, defaultTimeout))) {
    Fail("timed out; no other script shared it");
  }
  std::ifstream file(path, std::ios::binary);
  const std::string& as = line.arguments.size() > 2 ? CheckedName(line.arguments[2]) : name;
  variables_[as] = std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

namespace {

constexpr std::string_view kGaveUp = "gave-up-";  ///< The start of a failed script's note in the shared folder.

}  // namespace

void ScriptPlayer::GiveUp(const std::string& why) const {
  if (sharedFolder.empty()) return;
  // Only the first line: the rest is this game's screen.
  const std::string first = why.substr(0, why.find('\n'));
  try {
    WriteWhole(std::filesystem::path(sharedFolder) / fmt::format("{}{}", kGaveUp, ::getpid()), first);
  } catch (const std::exception&) {
    // The folder may be gone with the test; this script's own failure is what counts.
  }
}

void ScriptPlayer::CheckOthersGoOn() {
  if (sharedFolder.empty()) return;
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (now - othersCheckedAt_ < 0.5) return;
  othersCheckedAt_ = now;
  const std::string own = fmt::format("{}{}", kGaveUp, ::getpid());
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(sharedFolder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kGaveUp) || name.ends_with(".partial") || name == own) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string why{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Fail(fmt::format("the script of process {} gave up ({}), so this one stops waiting",
                     name.substr(kGaveUp.size()), why));
  }
}

void ScriptPlayer::Barrier(const ScriptLine& line) {
  const std::string& name = CheckedName(line.arguments[0]);
  const std::optional<int> count = ParseInt(line.arguments[1]);
  if (!count || *count < 1) Fail(fmt::format("\"{}\" is not a count of players", line.arguments[1]));
  // Each passing of a name is a barrier of its own, so that a loop of scripts can meet at one name again and again.
  const std::filesystem::path folder =
      std::filesystem::path(SharedFolder()) / fmt::format("barrier-{}-{}", name, barriersPassed_[name]++);
  std::filesystem::create_directories(folder);
  WriteWhole(folder / std::to_string(::getpid()), "");
  const auto arrived = [&] {
    const auto entries = std::filesystem::directory_iterator(folder);
    return std::ranges::count_if(entries,
                                 [](const auto& entry) { return !entry.path().string().ends_with(".partial"); });
  };
  if (!RunUntil([&] { return arrived() >= *count; }, TimeoutAt(line, 2, defaultTimeout))) {
    Fail(fmt::format("timed out with {} of {} players there", arrived(), *count));
  }
}

namespace {

/// Gas, brake, left and right, in the order of `ScriptPlayer::beforeFrame_`'s presses.
constexpr std::array<Key, 4> kDrivingKeys = {Key::W, Key::S, Key::A, Key::D};
constexpr float kSteerDeadBand = 0.15f;  ///< Of the driver's steering, which runs from -2 to 2.

/// The road that the car is on, as the node behind it and the node ahead: the nearest node and whichever of it and
/// its neighbours lies most nearly in front of the car.
std::pair<int, int> RoadUnder(const RoadGraph& graph, Vec3 position, Vec3 forward) {
  const int nearest = graph.Nearest(position);
  const auto ahead = [&](int node) {
    Vec3 toward = graph.nodes[node].position - position;
    toward.y = 0;
    return LengthSquared(toward) < 1e-4f ? 0.0f : Dot(Normalized(toward), Vec3{forward.x, 0, forward.z});
  };
  int best = nearest;
  for (int next : graph.nodes[nearest].links) {
    if (ahead(next) > ahead(best)) best = next;
  }
  // Driving away from the nearest node: it lies behind. Else it is the one ahead, and the road came from behind it.
  if (best != nearest) return {nearest, best};
  int behind = -1;
  for (int previous : graph.nodes[nearest].links) {
    if (behind < 0 || ahead(previous) < ahead(behind)) behind = previous;
  }
  return {behind < 0 ? nearest : behind, nearest};
}

/// To the right of a way along the ground, of length 1.
Vec3 RightOf(Vec3 way) {
  way.y = 0;
  return LengthSquared(way) < 1e-6f ? Vec3{} : Normalized(Vec3{way.z, 0, -way.x});
}

/// Points at least `spacing` metres apart along a random walk over the road graph from the node `start`, come from
/// `previous`, that turns back only at a dead end. The first point is `start`. The graph runs along the middle of
/// the roads, so each point lies `keepRight` metres to the right of the way that leads to it, in its lane.
/// Whether a road node lies within `radius` metres of one of the places to keep away from, seen from above.
bool NearAny(const Vec3& position, const std::vector<Vec3>& places, float radius) {
  return std::ranges::any_of(places, [&](const Vec3& place) {
    return LengthSquared(Vec3{position.x - place.x, 0, position.z - place.z}) < radius * radius;
  });
}

/// A random drive along the road graph that turns away from the places to avoid while another way is open.
std::vector<Vec3> RandomRoute(const RoadGraph& graph, int previous, int start, Random& random, int count, float spacing,
                              float keepRight, const std::vector<Vec3>& avoid, float avoidRadius) {
  const auto inLane = [&](int from, int to) {
    return graph.nodes[to].position + RightOf(graph.nodes[to].position - graph.nodes[from].position) * keepRight;
  };
  std::vector<Vec3> points = {inLane(previous, start)};
  int at = start;
  float travelled = 0;
  for (int steps = 0; static_cast<int>(points.size()) < count && steps < count * 100; ++steps) {
    std::vector<int> onward;
    for (int next : graph.nodes[at].links) {
      if (next != previous) onward.push_back(next);
    }
    if (onward.empty()) onward = graph.nodes[at].links;
    if (onward.empty()) break;
    std::vector<int> clear;
    for (int next : onward) {
      if (!NearAny(graph.nodes[next].position, avoid, avoidRadius)) clear.push_back(next);
    }
    if (!clear.empty()) onward = std::move(clear);
    const int next = random.Pick(onward);
    travelled += Length(graph.nodes[next].position - graph.nodes[at].position);
    previous = std::exchange(at, next);
    if (travelled >= spacing) {
      points.push_back(inLane(previous, at));
      travelled = 0;
    }
  }
  return points;
}

}  // namespace

void ScriptPlayer::MoveCar(const ScriptLine& line) {
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  if (!car) Fail("the player has no car to move");
  SceneObject& object = car->Object();
  std::vector<float> place;
  try {
    place = Numbers(line.arguments[0]);
  } catch (const std::exception&) {
    place.clear();  // An object's path.
  }
  if (place.size() == 3) {
    // A place of the street the car is on, at its height.
    object.SetPosition({place[0], object.Position().y + 0.5f, place[1]});
    object.SetRotation(Euler({0, place[2], 0}));
  } else {
    const Ref<SceneObject> target = FindObject(line.arguments[0]);
    if (!target) Fail(fmt::format("no object {} to move the car to", line.arguments[0]));
    object.SetPosition(target->Position() + Vec3(0, 0.5f, 0));
    object.SetRotation(target->Rotation());
  }
  if (const Ref<Rigidbody> body = object.Get<Rigidbody>()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
  RunFrame();
}

void ScriptPlayer::Autodrive(const ScriptLine& line) {
  constexpr int kWaypoints = 60;
  constexpr float kSpacing = 40;                               // metres
  constexpr float kCitySpeed = 50;                             // km/h
  constexpr float kRaceSpeed = 80;                             // km/h, on a ranked course with no traffic
  constexpr float kLeastKeepRight = 1.8f, kMostKeepRight = 6;  // metres right of the road's middle
  constexpr double kLeastDriveSeconds = 10;                    // game seconds
  constexpr float kLeastDriveMetres = 10;
  constexpr float kGateBerth = 40;  // metres
  const std::string mode = line.arguments.empty() ? "on" : line.arguments[0];
  if (mode != "on" && mode != "off") Fail("autodrive takes on or off");
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  if (!car) Fail("the player has no car to drive");
  SceneObject& object = car->Object();
  if (mode == "off") {
    if (const Ref<OfflineLevelsRaceAICar> driver = object.Get<OfflineLevelsRaceAICar>()) {
      driver->Stop();
      driver->SetEnabled(false);
    }
    car->externalController = false;
    beforeFrame_ = {};
    for (Key key : kDrivingKeys) Input::FeedKey(key, false);
    RunFrame();
    if (const auto start = std::exchange(autodriveStart_, std::nullopt)) {
      // The other players' scripts count on a moving car: one left standing is a fault of the drive, not a pause.
      // A lap of a circuit ends where it began, so what counts is how far the car ever got from there.
      const float metres = std::max(autodriveFarthest_, Length(object.Position() - start->first));
      std::printf("autodrive: %.0f m from where it took the car\n", metres);
      if (played_ - start->second >= kLeastDriveSeconds && metres < kLeastDriveMetres) {
        Fail(fmt::format("the car stood still: {:.1f} m in {:.0f} s", metres, played_ - start->second));
      }
    }
    return;
  }
  const Ref<NavigationGraph> roads = NavigationGraph::Instance();
  if (!roads || roads->graph.nodes.empty()) Fail("there is no road graph to drive along");
  const auto [behind, ahead] = RoadUnder(roads->graph, object.Position(), object.Forward());
  // Keeps to the lane that the car is in, as far to the right of the road's middle as it stands now.
  const Vec3 from = roads->graph.nodes[behind].position;
  const float keepRight = Clamp(Dot(object.Position() - from, RightOf(roads->graph.nodes[ahead].position - from)),
                                kLeastKeepRight, kMostKeepRight);
  // A slow car under the gate to the other city is asked whether to leave the room: the script's player stays.
  std::vector<Vec3> gates;
  for (const Ref<MapChangeSystemCollider>& gate : FindComponents<MapChangeSystemCollider>()) {
    gates.push_back(gate->Object().Position());
  }
  const std::vector<Vec3> route =
      RandomRoute(roads->graph, behind, ahead, Rng(), kWaypoints, kSpacing, keepRight, gates, kGateBerth);
  if (route.size() < 2) Fail("the road graph leads nowhere from the car");

  Ref<OfflineLevelsRaceAICar> driver = object.Get<OfflineLevelsRaceAICar>();
  if (!driver) {
    // Beside the car, not under it, so that the route stays where it is while the car moves.
    SceneObject& waypoints = Scenes::Active().Add("AutodriveRoute");
    waypoints.Add<KVD_AIWaypointsContainer>();
    driver = object.Add<OfflineLevelsRaceAICar>();
    driver->navigator = object.AddChild("AutodriveNavigator").Add<NavigationAgent>();
    driver->waypointsContainer = waypoints.Get<KVD_AIWaypointsContainer>();
    driver->maximumSpeed = kCitySpeed;
    if (OnlineRankedRaceSystem::Exists()) {
      // A ranked course has no traffic, and its triggers stand across the road: the driver looks only for cars and
      // takes the bends as a racer would.
      driver->maximumSpeed = kRaceSpeed;
      driver->obstacleLayers = MaskOf(layer::kCars, layer::kTrafficCars);
      driver->steerInputMin = -0.5f;
      driver->steerInputMax = 0.5f;
      driver->steerAngleMax = 0.5f;
      driver->brakeEPS = 0.5f;
      driver->brakeInputEPSMax = 0.6f;
    }
    driver->limitSpeed = true;
    driver->nextWaypointPassRadius = 12;
  }
  SceneObject& holder = driver->waypointsContainer->Object();
  for (const Ref<SceneObject>& point : driver->waypointsContainer->waypoints) {
    if (point) point->Destroy();
  }
  driver->waypointsContainer->waypoints.clear();
  for (size_t i = 0; i < route.size(); ++i) {
    SceneObject& point = holder.AddChild("W" + std::to_string(i));
    point.SetPosition(route[i]);
    driver->waypointsContainer->waypoints.emplace_back(&point);
  }
  driver->currentWaypoint = 0;
  car->externalController = true;
  car->canControl = true;
  // The driver sets gas, brake and steering only: a car that was held still until now would keep its handbrake on.
  car->handbrakeInput = 0;
  driver->SetEnabled(true);
  // Offline the driver's gas, brake and steering go straight into the car. A room's own car takes its inputs from
  // the player every frame, so there the same decisions press the driving keys as a player would.
  for (Key key : kDrivingKeys) Input::FeedKey(key, false);
  beforeFrame_ = [this, driver, pressed = std::array<bool, 4>{}]() mutable {
    std::array<bool, 4> wanted{};  // Nothing held once the car is gone with its scene.
    if (driver && autodriveStart_) {
      autodriveFarthest_ = std::max(autodriveFarthest_, Length(driver->Object().Position() - autodriveStart_->first));
    }
    if (driver) {
      // The speed limit as the driver applies it to the car's gas.
      const float limit = Clamp01(10 * (1 - driver->speed / driver->maximumSpeed));
      const float steer = driver->steerInput;
      wanted = {driver->gasInput * limit > 0.3f &&
                    driver->brakeInput<0.5f, driver->brakeInput >= 0.5f, -steer> kSteerDeadBand,
                steer > kSteerDeadBand};
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
      if (wanted[i] != pressed[i]) Input::FeedKey(kDrivingKeys[i], pressed[i] = wanted[i]);
    }
  };
  if (!autodriveStart_) {
    autodriveStart_.emplace(object.Position(), played_);
    autodriveFarthest_ = 0;
  }
  RunFrame();
}

namespace {

/// A closed course as points in driving order, with the distance along it at each.
class CourseLine {
 public:
  explicit CourseLine(std::vector<Vec3> points) : points_(std::move(points)) {
    along_.push_back(0);
    for (size_t i = 1; i <= points_.size(); ++i) along_.push_back(along_.back() + Flat(Point(i) - Point(i - 1)));
  }
  float Length() const { return along_.back(); }
  /// The distance along the course of the place nearest to the point, looking a few segments on from the last one.
  float Locate(Vec3 at) {
    float best = kInfinity, where = 0;
    for (size_t k = 0; k < points_.size(); ++k) {
      // Near the last place first; the whole course only when the car lost its way.
      const size_t i = (segment_ + points_.size() - 2 + k) % points_.size();
      const Vec3 a = Point(i), b = Point(i + 1);
      const Vec3 ab{b.x - a.x, 0, b.z - a.z};
      const float t = Clamp01(Dot(Vec3{at.x - a.x, 0, at.z - a.z}, ab) / std::max(Dot(ab, ab), 1e-3f));
      const float d = Flat(a + ab * t - at);
      if (d < best) best = d, where = along_[i] + t * Flat(ab), nearest_ = i;
      if (k >= 12 && best < 20) break;
    }
    segment_ = nearest_;
    return where;
  }
  Vec3 At(float s) const {
    s = std::fmod(std::fmod(s, Length()) + Length(), Length());
    const size_t i = static_cast<size_t>(std::upper_bound(along_.begin(), along_.end(), s) - along_.begin()) - 1;
    const float t = (s - along_[i]) / std::max(along_[i + 1] - along_[i], 1e-3f);
    return Point(i) + (Point(i + 1) - Point(i)) * t;
  }
  /// Degrees from +z towards +x of the course's way at s.
  float Heading(float s) const { return HeadingOf(At(s + 2) - At(s - 2)); }
  static float HeadingOf(Vec3 v) { return std::atan2(v.x, v.z) * kRadToDeg; }
  static float Flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

 private:
  Vec3 Point(size_t i) const { return points_[i % points_.size()]; }
  std::vector<Vec3> points_;
  std::vector<float> along_;
  size_t segment_ = 0, nearest_ = 0;
};

// How the ranked course's driver takes the bends.
constexpr float kGrip = 15.0f;     ///< m/s²: the sideways pull the car holds in a bend.
constexpr float kBraking = 6.5f;   ///< m/s²: what the brake takes off on the way to a bend.
constexpr float kLeastBend = 12;   ///< m/s: the slowest that the plan ever asks for.
constexpr float kTopSpeed = 60;    ///< m/s: more than any car reaches, so that a straight is taken flat out.
constexpr float kPlanAhead = 400;  ///< Metres: more than the longest braking, from the top speed of any car.
constexpr float kDeadBand = 1.5f;  ///< Degrees between the car's way and the aim that need no steering.

/// Degrees from heading a to heading b, -180 to 180; positive turns right.
float TurnBetween(float a, float b) { return std::remainder(b - a, 360.0f); }

}  // namespace

void ScriptPlayer::DriveRankedRace(const ScriptLine& line) {
  const Ref<OnlineRankedRaceReferenceController> references = OnlineRankedRaceReferenceController::Instance();
  const Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance();
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  if (!references || !references->aiWaypointContainer || !screens || !car) Fail("no ranked race with a car runs");
  std::vector<Vec3> points;
  for (const Ref<SceneObject>& point : references->aiWaypointContainer->waypoints) {
    if (point) points.push_back(point->Position());
  }
  if (points.size() < 3) Fail("the ranked course has no route");
  const auto over = [&] { return !screens || (screens->finishPanel && screens->finishPanel->ActiveInHierarchy()); };
  const auto released = [&] { return over() || (car && car->canControl && !car->NGear); };
  if (!RunUntil(released, TimeoutAt(line, 0, 420))) Fail("the car was never released");
  auto course = std::make_shared<CourseLine>(std::move(points));
  // The speed that the course allows here: the least, over the stretch ahead, of each bend's speed plus what braking
  // takes off on the way there.
  const auto allowed = [course](float s) {
    float v = kTopSpeed;
    for (float d = 0; d <= kPlanAhead; d += 5) {
      const float bend = std::abs(TurnBetween(course->Heading(s + d - 10), course->Heading(s + d + 10))) / kRadToDeg;
      const float radius = 20 / std::max(bend, 1e-3f);
      const float there = std::max(kLeastBend, std::sqrt(kGrip * radius));
      v = std::min(v, std::sqrt(there * there + 2 * kBraking * d));
    }
    return v;
  };
  struct Drive {
    float fastest = 0;    ///< m/s
    double standing = 0;  ///< Game seconds without moving.
  };
  auto drive = std::make_shared<Drive>();
  beforeFrame_ = [car, course, allowed, drive]() {
    float& fastest = drive->fastest;
    double& standing = drive->standing;
    std::array<bool, 4> wanted{};
    if (car) {
      const SceneObject& object = car->Object();
      const float v = car->speed / 3.6f;
      fastest = std::max(fastest, v);
      const float s = course->Locate(object.Position());
      const Vec3 ahead = course->At(s + Clamp(6 + 0.7f * v, 10.0f, 32.0f));
      const float error =
          TurnBetween(CourseLine::HeadingOf(object.Forward()), CourseLine::HeadingOf(ahead - object.Position()));
      const float target = allowed(s);
      // Standing against something with the throttle open: back off for a moment, then go on.
      standing = v < 1 ? standing + Clock::DeltaTime() : 0;
      const bool backing = standing > 3 && standing < 4.5;
      wanted = {!backing && v < target, backing || v > target + 1.5f, error < -kDeadBand, error > kDeadBand};
      if (backing) std::swap(wanted[2], wanted[3]);
      if (standing >= 4.5) standing = 0;
    }
    for (size_t i = 0; i < wanted.size(); ++i) Input::FeedKey(kDrivingKeys[i], wanted[i]);
  };
  const bool ended = RunUntil(over, TimeoutAt(line, 0, 420));
  beforeFrame_ = {};
  for (Key key : kDrivingKeys) Input::FeedKey(key, false);
  RunFrame();
  std::printf("drove the %.0f m course at up to %.0f km/h\n", course->Length(), drive->fastest * 3.6f);
  if (!ended) Fail("the race did not end");
}

void ScriptPlayer::DragRace(const ScriptLine& line) {
  Ref<DragRaceCar> own = DragRaceCar::Own();
  if (!own) Fail("the player's car takes no drag race here");
  Ref<PlayerManagerInGame> state = PlayerManagerInGame::Instance();
  if (!state || !state->IsReadyForDragRace()) Fail("the player is not ready for a drag race");
  IngamePlayerList::OnDragRaceAsked.Raise(line.arguments[0], "");
  if (!own->isRequestPlayer) Fail("no drag race request went out");
  RunFrame();
}

void ScriptPlayer::TakeRaceSpot(const ScriptLine& line) {
  const Ref<RacingSystem> race = RacingSystem::Instance();
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  if (!race || !car) Fail("the city has no street race or the player no car");
  Ref<SceneObject> free;
  if (!line.arguments.empty()) {
    const int n = static_cast<int>(NumberAt(line, 0));
    if (n < 1 || n > static_cast<int>(race->raceSpots.size())) Fail("there is no such start spot");
    free = race->raceSpots[n - 1];
  }
  for (const Ref<SceneObject>& spot : race->raceSpots) {
    if (free) break;
    const Ref<RaceSpot> place = spot ? spot->Get<RaceSpot>() : Ref<RaceSpot>{};
    if (place && !place->spotTaken && spot->ActiveInHierarchy()) {
      free = spot;
      break;
    }
  }
  if (!free) Fail("every start spot is taken or closed");
  SceneObject& object = car->Object();
  object.SetPosition(free->Position() + Vec3(0, 0.5f, 0));
  object.SetRotation(free->Rotation());
  if (const Ref<Rigidbody> body = object.Get<Rigidbody>()) body->Halt();
  if (!RunUntil([&] { return race->racer; }, 10)) Fail("the spot registered nobody");
}

namespace {

/// Plans the racer's way through a checkpoint from where its car stands: on along the lane it faces, else from the
/// nearest lane whichever way that runs (a car that passed its checkpoint, or spun, turns round onto it). Inside a
/// junction the car is on no lane for a moment: it drives on along the old route and plans again after. Still on
/// none a while later (`offTheRoad`), it was knocked off the road, and makes its way back to the nearest.
bool PlanStreetRaceWay(LevelAutopilot& pilot, const SceneObject& checkpoint, const SceneObject* then, bool offTheRoad) {
  constexpr auto kThrough = LevelAutopilot::Arrival::Through;
  if (pilot.Plan(checkpoint, kThrough, 0, then)) return true;
  pilot.anyStartHeading = true;
  if (pilot.Plan(checkpoint, kThrough, 0, then)) return true;
  pilot.anyStartHeading = false;
  if (!offTheRoad) return false;
  pilot.rejoinReach = 80;
  const bool planned = pilot.Plan(checkpoint, kThrough, 0, then);
  pilot.rejoinReach = 0;
  return planned;
}

}  // namespace

void ScriptPlayer::DriveStreetRace(const ScriptLine& line) {
  const Ref<RacingSystem> race = RacingSystem::Instance();
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  const Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  if (!race || !car || !lanes) Fail("the city has no street race, no car or no lanes");
  if (!race->racer) Fail("the player is not registered in a street race");
  const double timeout = TimeoutAt(line, 0, 420);
  const auto started = [&] { return !race->racer || (race->raceInProgress && car->Rigid && !car->Rigid->IsKinematic()); };
  if (!RunUntil(started, timeout)) Fail("the street race did not start");
  const auto track = [&]() -> Ref<RaceCheckpointSystem> {
    for (const Ref<SceneObject>& level : race->levels) {
      if (level && level->ActiveInHierarchy()) return level->Get<RaceCheckpointSystem>();
    }
    return {};
  };
  LevelAutopilot pilot(*car, *lanes);
  pilot.racing = true;
  pilot.fleeing = true;
  pilot.passStanding = true;
  // Knocked off its line by the other racers or the traffic, it plans again from where it is; held for good, as
  // against a wall or another car, it backs out first.
  BackOutManoeuvre backing(*car, pilot, "street race driver");
  constexpr int kOnNoLane = 60;  ///< Frames.
  constexpr float kMissedBy = 12;  ///< Metres past the end of its way at which a checkpoint was missed.
  Ref<SceneObject> planned;
  int unplanned = 0;
  std::string failure;
  double nextReport = Clock::PreciseRealTime() + 20;
  const bool finished = RunUntil(
      [&] {
        if (!race->racer) return true;
        const Ref<RaceCheckpointSystem> system = track();
        const Ref<SceneObject> next = system ? system->Current() : Ref<SceneObject>{};
        if (Clock::PreciseRealTime() > nextReport) {
          nextReport = Clock::PreciseRealTime() + 20;
          std::printf("street race driver: to %s: %s\n", next ? next->Name().c_str() : "nothing",
                      pilot.Describe().c_str());
        }
        if (backing.Step(false)) {
          if (backing.Done()) planned = {};
          return false;
        }
        // Its way ran out with the checkpoint still ahead of it on the list: passed beside it, or pushed off the
        // line just before it. It goes back to it, round the block or turned on the spot.
        const bool missed = next && next.Get() == planned.Get() && pilot.Remaining() < -kMissedBy;
        if (missed && unplanned == 0) {
          std::printf("street race driver: missed %s: %s\n", next->Name().c_str(), pilot.Describe().c_str());
        }
        if (next && (next.Get() != planned.Get() || pilot.OffRoute() || missed)) {
          const int at = system->currentIndex;
          const std::vector<Ref<SceneObject>>& points = system->raceCheckpoints;
          const SceneObject* then = at + 1 < static_cast<int>(points.size()) ? points[at + 1].Get() : nullptr;
          if (PlanStreetRaceWay(pilot, *next, then, unplanned > kOnNoLane)) {
            planned = next;
            unplanned = 0;
          } else if (++unplanned > 250) {
            failure = "no way leads to " + next->Name() + ": " + pilot.Describe();
            return true;
          }
        }
        pilot.Drive();
        return false;
      },
      timeout);
  const std::string where = pilot.Describe();
  if (finished && failure.empty() && planned) {
    // Clear of the finish line, where the others still have to cross.
    SceneObject& beyond = SceneObject::Create("BeyondTheFinish");
    beyond.SetPosition(planned->Position() + FlatDirection(planned->Forward()) * 150.0f);
    beyond.SetRotation(planned->Rotation());
    if (pilot.Plan(beyond, LevelAutopilot::Arrival::Stop)) {
      RunUntil(
          [&] {
            pilot.Drive();
            return pilot.Arrived() && car->speed < 1;
          },
          60);
    }
    beyond.Destroy();
  }
  pilot.Release();
  RunFrame();
  if (!failure.empty()) Fail(failure);
  if (!finished) Fail("the street race is still being driven: " + where);
  // The race can also end for the room, at its time limit, with this car still out on the track.
  const std::vector<std::string> home = race->rStandings ? race->rStandings->Names() : std::vector<std::string>{};
  if (std::find(home.begin(), home.end(), Database::Instance().Username()) == home.end()) {
    Fail("the street race ended before the car crossed its finish: " + where);
  }
}

void ScriptPlayer::UntilStreetRaceOver(const ScriptLine& line) {
  const Ref<RacingSystem> race = RacingSystem::Instance();
  if (!race) Fail("the city has no street race");
  if (!RunUntil([&] { return !race->raceInProgress; }, TimeoutAt(line, 0, 300))) Fail("the street race goes on");
}

void ScriptPlayer::DriveSpeedTrap(const ScriptLine& line) {
  constexpr float kRunUp = 450;  // metres before the trap
  constexpr float kBeyond = 120;  // metres after it, unless the line says
  constexpr float kLaunch = 150 / 3.6f;  // m/s at which a short run-up starts: what the whole one reaches
  const Ref<OnlineDriverPolicePursuit> police = OnlineDriverPolicePursuit::Instance();
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  const Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  if (!police || !police->policeTriggerObject || !car || !lanes) Fail("the city has no speed traps, no car or no lanes");
  const int index = static_cast<int>(NumberAt(line, 0));
  if (index < 0 || index >= police->policeTriggerObject->ChildCount()) Fail("there is no such trap");
  const SceneObject& trap = police->policeTriggerObject->Child(index);
  const float beyond = line.arguments.size() > 1 ? static_cast<float>(NumberAt(line, 1)) : kBeyond;
  const bool launched = line.arguments.size() > 3;
  const float runUp = launched ? static_cast<float>(NumberAt(line, 3)) : kRunUp;
  const Vec3 forward = FlatDirection(trap.Forward());
  const Vec3 right = Vec3(forward.z, 0, -forward.x) * 5.0f;
  // In the kerb lane, well before the trap, facing it.
  SceneObject& object = car->Object();
  object.SetPosition(trap.Position() - forward * runUp + right + Vec3(0, 0.5f, 0));
  object.SetRotation(LookRotation(forward));
  if (const Ref<Rigidbody> body = object.Get<Rigidbody>()) body->Halt();
  RunFrame();
  SceneObject& target = SceneObject::Create("TrapTarget");
  target.SetPosition(trap.Position() + forward * beyond + right);
  target.SetRotation(LookRotation(forward));
  LevelAutopilot pilot(*car, *lanes);
  pilot.racing = true;
  pilot.fleeing = true;
  pilot.passStanding = true;
  if (!pilot.Plan(target, LevelAutopilot::Arrival::Stop)) Fail("no way leads down the trap's straight");
  // A car held still since it came takes the driver's keys only once it is handed back.
  car->canControl = true;
  car->handbrakeInput = 0;
  // The driver's key toggles the engine, so it must not start one that is starting already.
  if (!RunUntil([&] { return car->engineRunning; }, 3)) {
    car->StartEngine();
    if (!RunUntil([&] { return car->engineRunning; }, 5)) Fail("the car's engine does not run");
  }
  // The run is about the trap, not the town's traffic: a town car in the way on a short run-up would hold the car
  // under the limit, and this driver keeps its distance rather than weaving past.
  if (launched) {
    for (const Ref<TrafficCar>& town : lanes->Cars()) {
      if (!town || !town->Object().ActiveInHierarchy()) continue;
      const Vec3 offset = town->Object().Position() - trap.Position();
      const float along = Dot(offset, forward);
      if (along > -runUp - 10 && along < 30 && Length(offset - forward * along) < 12) town->Object().SetActive(false);
    }
  }
  // A short run-up starts at speed, so that a slow machine's few frames need not build it up.
  if (const Ref<Rigidbody> body = object.Get<Rigidbody>(); launched && body) body->SetVelocity(forward * kLaunch);
  // The speed at which the car crossed the trap's line, which is what the trap judges.
  std::optional<float> crossing;
  // Past the trap and standing: at the place, or wherever the interceptor got in the way.
  const bool arrived = RunUntil(
      [&] {
        pilot.Drive();
        const bool past = Dot(object.Position() - trap.Position(), forward) > 0;
        if (past && !crossing) crossing = car->speed;
        return past && car->speed < 1 && (pilot.Arrived() || pilot.OffRoute());
      },
      TimeoutAt(line, 2, 240));
  pilot.Release();
  target.Destroy();
  RunFrame();
  std::printf("speed trap %d passed at %.0f km/h\n", index, crossing.value_or(0));
  if (!arrived) Fail("the car did not get past the trap: " + pilot.Describe());
}

void ScriptPlayer::QuizAnswer(const ScriptLine& line) {
  const std::string& which = line.arguments[0];
  if (which != "right" && which != "wrong") Fail("say right or wrong");
  Ref<MidGameState> state;
  const auto asked = [&] {
    state = FindComponent<MidGameState>(Inactive::Include);
    if (!state || !state->Instance || state->Instance->currentState != StateInfo::Midgame || state->didIPlayed) {
      return false;
    }
    for (const Ref<Button>& button : state->Buttons) {
      if (!button || !button->IsInteractable() || !WidgetQuery::Find(button->Object().Path())) return false;
    }
    return true;
  };
  if (!RunUntil(asked, TimeoutAt(line, 1, defaultTimeout))) Fail("no question is open");
  RunSeconds(0.4);  // the answers settle where they open
  const std::vector<std::string>& answers = state->info->shuffledAnswers;
  int index = -1;
  for (int i = 0; i < static_cast<int>(answers.size()); ++i) {
    if ((answers[i] == state->info->rightAnswer) == (which == "right")) index = i;
  }
  if (index < 0 || !state->Buttons.at(index)) Fail("the question has no such answer");
  Tap(ScriptLine{line.number, "tap", {state->Buttons.at(index)->Object().Path()}, line.file});
}

void ScriptPlayer::Queue(const ScriptLine& line) {
  const std::vector<Ref<MenuMatchmakingHelper>> screens = FindComponents<MenuMatchmakingHelper>(Inactive::Include);
  if (screens.empty()) Fail("there is no matchmaking screen here");
  const Ref<MenuMatchmakingHelper>& screen = screens.front();
  screen->Object().SetActive(true);
  RunFrame();
  // The mode's own button where the screen offers one, so that everything it sets going goes.
  const Ref<SceneObject> button = screen->Object().FindDescendant("Mode_" + line.arguments[0]);
  if (const Ref<Button> control = button ? button->Get<Button>() : Ref<Button>()) {
    control->Click();
  } else {
    screen->GetInQueue(line.arguments[0]);
  }
  RunFrame();
}

void ScriptPlayer::Zone(const ScriptLine& line) {
  const std::string& where = line.arguments[0];
  if (where != "in" && where != "out" && where != "off" && where != "stay" && where != "keep") {
    Fail("zone takes in, out, off, stay or keep");
  }
  if (where == "stay") return;
  if (where == "keep") {
    beforeFrame_ = [this, placed = -1]() mutable {
      const Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
      if (!match || !match->isGameStart || match->roundCount == placed || !local_car::Controller()) return;
      placed = match->roundCount;
      SetCarDown(*match, "in");
    };
    return;
  }
  const Ref<OBRCarInfoManager> match = OBRCarInfoManager::Running();
  if (!match || !local_car::Controller()) Fail("there is no battle royale or no car here");
  SetCarDown(*match, where);
  RunFrame();
}

void ScriptPlayer::SetCarDown(const OBRCarInfoManager& match, const std::string& where) {
  // Places on the arena's deck, its surface at height 0: the core's corners and the wings' tips.
  static constexpr Vec3 kDeckPlaces[] = {{42, 0, 42},  {-42, 0, 42}, {42, 0, -42}, {-42, 0, -42},
                                         {62, 0, 0},   {-62, 0, 0},  {0, 0, 62},   {0, 0, -62}};
  constexpr float kNearCentre = 2;  // metres, and one more for each actor: each takes its own side and distance
  constexpr Vec3 kBeyondTheEdge{0, 0, 90};
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  const auto& zones = match.currentLevelInfo.levelObject;
  const size_t round = static_cast<size_t>(std::clamp(match.roundCount, 0, OBRCarInfoManager::kZones - 1));
  if (round >= zones.size() || !zones[round]) Fail("the match has no zone yet");
  const Vec3 centre = zones[round]->Position();
  Vec3 place;
  if (where == "in") {
    const float angle = static_cast<float>(RelayClient::Client().ActorNumber()) * kPi / 2;
    const float near = kNearCentre + static_cast<float>(RelayClient::Client().ActorNumber());
    place = centre + Vec3(std::cos(angle), 0, std::sin(angle)) * near;
  } else if (where == "out") {
    place = *std::ranges::max_element(kDeckPlaces, {}, [&](Vec3 p) { return Distance(p, centre); });
  } else {
    place = kBeyondTheEdge;
  }
  SceneObject& object = car->Object();
  object.SetPosition(place + Vec3(0, 0.4f, 0));
  object.SetRotation(LookRotation(Vec3(centre.x - place.x, 0, centre.z - place.z) + Vec3(0, 0, 0.001f)));
  if (const Ref<Rigidbody> body = object.Get<Rigidbody>()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
}

void ScriptPlayer::QuitAbruptly(const ScriptLine&) {
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(0);
}

void ScriptPlayer::MonkeyFromHere(const ScriptLine& line) {
  const auto seed = static_cast<uint32_t>(NumberAt(line, 0));
  const double minutes = line.arguments.size() > 1 ? NumberAt(line, 1) : 3;
  MonkeyRun run;
  try {
    run = Monkey(seed, minutes * 60);
  } catch (const ScriptError& error) {
    Fail(error.what());
  }
  std::printf("monkey seed %u: %d steps (%d taps) in %g game minutes through %s\n", seed, run.steps, run.taps, minutes,
              Join(run.scenes, ", ").c_str());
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
    const double playedBefore = played_;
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
    passed += played_ - playedBefore;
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
      // Where a tap lands, in pixels from the top left, as a real window's input gives it.
      const Vec2 point = WidgetQuery::TapPoint(widget);
      controls += fmt::format("  {} \"{}\"  {}  at {:.0f},{:.0f}{}\n", widget.kind, widget.text, widget.path, point.x,
                              Screen::Height() - point.y, widget.interactable ? "" : "  (not interactable)");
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
  return usage + fmt::format("  {:<36} {}\n", "include \"FILE\"", "plays the lines of another script here") +
         "  # …                                  a comment\n";
}

}  // namespace zt
