#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "tools/script.h"

namespace zt {

class Engine;
class OBRCarInfoManager;
class Random;

/// Plays a script through a running game, one simulated frame at a time, as a player would: taps are pointer events
/// at the widget's place and keys are key events. `${NAME}` in an argument stands for the value of a variable that
/// `let`, `let-pref` or `until-shared` set.
class ScriptPlayer {
 public:
  /// Writes a picture of the screen as it stands to a PNG file; throws when it cannot.
  using Screenshot = std::function<void(const std::string& path)>;

  ScriptPlayer(Engine& engine, Screenshot screenshot);
  ~ScriptPlayer();

  /// Runs every line. Throws `ScriptError` for the first that fails, times out or lets the engine catch a failure.
  void Run(const std::vector<ScriptLine>& lines);
  /// Sets a variable before the script runs, as its `let` would.
  void SetVariable(const std::string& name, const std::string& value) { variables_[name] = value; }

  /// Plays at random for `gameSeconds` of game time from a seeded generator: taps on visible, interactable buttons
  /// (leaving the developer tools alone) and driving keys held for a short while, each followed by some frames.
  /// Throws `ScriptError` (its line is the step) when the engine catches a failure, cash or gold goes below zero, or
  /// the profile cannot be read back at the end. Stops early if the game quits.
  struct MonkeyRun {
    int steps = 0;
    int taps = 0;
    std::vector<std::string> scenes;  ///< The scenes it played in, in the order first seen.
    std::vector<std::string> panels;  ///< The first three parts of the tapped paths, in the order first tapped.
  };
  MonkeyRun Monkey(uint32_t seed, double gameSeconds);

  /// What is on the screen: the visible texts, and the buttons with their paths. For failure messages and `dump`.
  static std::string DescribeScreen();
  /// The commands with their arguments, one a line.
  static std::string Usage();

  double frameSeconds = 1.0 / 60;
  /// How long `until-…` waits when the script says nothing, in game seconds.
  double defaultTimeout = 60;
  /// Real seconds that an `until-…` waits at least before it times out, so that the servers' and the sockets' threads
  /// have had their time however fast the frames run, also on a machine that runs many games at once.
  double leastRealWait = 30;
  /// Runs each frame for as long as it really took, and no shorter than `frameSeconds`, so that game time keeps pace
  /// with the servers of other processes. Off, frames take `frameSeconds` of game time however fast they run.
  bool paced = false;
  /// Where the scripts of other processes meet this one, for `barrier`, `share` and `until-shared`; empty when the
  /// script plays alone.
  std::string sharedFolder;
  /// Called once, when the script's first `until-scene` has seen its scene.
  std::function<void()> atFirstScene;

 private:
  struct Command;
  static const std::vector<Command>& Commands();

  void RunLine(const ScriptLine& line);
  /// The line with each `${NAME}` of its arguments replaced.
  ScriptLine Substituted(const ScriptLine& line) const;
  /// Fails unless the script was given a shared folder.
  const std::string& SharedFolder() const;
  /// One random step of `Monkey`; says what it does in `doing` before it does it.
  /// Gives true for a tap.
  bool MonkeyStep(Random& random, std::string& doing, MonkeyRun& run);
  /// Gives the game seconds that the frame lasted.
  double RunFrame();
  void RunSeconds(double seconds);
  /// Runs frames until `condition` holds; false after `timeout` game seconds and `leastRealWait` real ones. Fails
  /// at once when another script of the shared folder has given up, as nothing it waits for is then sure to come.
  bool RunUntil(const std::function<bool()>& condition, double timeout);
  /// Tells the other scripts of the shared folder that this one failed, and why.
  void GiveUp(const std::string& why) const;
  /// Fails when another script of the shared folder has given up; looks at most twice a real second.
  void CheckOthersGoOn();

  void Wait(const ScriptLine& line);
  void UntilScene(const ScriptLine& line);
  void UntilText(const ScriptLine& line);
  void ExpectText(const ScriptLine& line);
  void ExpectNoText(const ScriptLine& line);
  void ExpectOnTop(const ScriptLine& line);
  void UntilNoText(const ScriptLine& line);
  void Tap(const ScriptLine& line);
  void Drag(const ScriptLine& line);
  void KeyDown(const ScriptLine& line);
  void KeyUp(const ScriptLine& line);
  void KeyPress(const ScriptLine& line);
  void Hold(const ScriptLine& line);
  void Type(const ScriptLine& line);
  void TakeScreenshot(const ScriptLine& line);
  void Dump(const ScriptLine& line);
  void PrintPref(const ScriptLine& line);
  void ExpectPref(const ScriptLine& line);
  void SetPref(const ScriptLine& line);
  void Backend(const ScriptLine& line);
  void SetWeather(const ScriptLine& line);
  void DriveLevel(const ScriptLine& line);
  void UntilPref(const ScriptLine& line);
  void UntilLog(const ScriptLine& line);
  void ExpectLogCount(const ScriptLine& line);
  void LetLog(const ScriptLine& line);
  void UntilLogCount(const ScriptLine& line);
  void UntilNewLog(const ScriptLine& line);
  void ForgetLog(const ScriptLine& line);
  void UploadProfile(const ScriptLine& line);
  void UntilResultsAnswered(const ScriptLine& line);
  void Print(const ScriptLine& line);
  void Let(const ScriptLine& line);
  void LetPref(const ScriptLine& line);
  void Share(const ScriptLine& line);
  void UntilShared(const ScriptLine& line);
  void Barrier(const ScriptLine& line);
  void MoveCar(const ScriptLine& line);
  void Autodrive(const ScriptLine& line);
  void DriveMission(const ScriptLine& line);
  void DriveStop(const ScriptLine& line);
  void DriveDrift(const ScriptLine& line);
  void CrashUntil(const ScriptLine& line);
  void LetGiver(const ScriptLine& line);
  void LetCarPlace(const ScriptLine& line);
  void Follow(const ScriptLine& line);
  void LetCarBehind(const ScriptLine& line);
  void DriveTo(const ScriptLine& line);
  void DriveRaceFinish(const ScriptLine& line);
  void DriveRankedRace(const ScriptLine& line);
  void QuitAbruptly(const ScriptLine& line);
  void MonkeyFromHere(const ScriptLine& line);
  void DragRace(const ScriptLine& line);
  void TakeRaceSpot(const ScriptLine& line);
  void DriveStreetRace(const ScriptLine& line);
  void UntilStreetRaceOver(const ScriptLine& line);
  void DriveSpeedTrap(const ScriptLine& line);
  void Queue(const ScriptLine& line);
  void Zone(const ScriptLine& line);
  /// Sets the own car down in, outside or off the match's current zone.
  void SetCarDown(const OBRCarInfoManager& match, const std::string& where);
  void QuizAnswer(const ScriptLine& line);

  Engine& engine_;
  Screenshot screenshot_;
  double played_ = 0;        ///< Game seconds run so far.
  double lastFrameEnd_ = 0;  ///< On the steady clock, in seconds, for paced frames.
  double othersCheckedAt_ = 0;  ///< On the steady clock, in seconds: when the shared folder was last looked at.
  std::map<std::string, std::string> variables_;
  std::map<std::string, int> barriersPassed_;  ///< How often each barrier was passed, so that a name may be reused.
  struct LogLines;
  std::shared_ptr<LogLines> log_;  ///< What the game logged since the player started.
  int logListener_ = 0;
  /// Where the car was and the game time when `autodrive` took it, while it drives.
  std::optional<std::pair<Vec3, double>> autodriveStart_;
  float autodriveFarthest_ = 0;  ///< Metres: the farthest the car got from there during the drive.
  /// Runs before each frame while `autodrive` drives: presses the driving keys that its driver asks for.
  std::function<void()> beforeFrame_;
};

}  // namespace zt
