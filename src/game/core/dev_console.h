#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class InputField;
class SceneObject;
class ScrollView;
class Text;

/// The developer console: every log line of the process, from any thread, with a level prefix and colour, and a
/// command line that runs the commands other components put in its two tables. It stays hidden from a normal
/// player: it opens with the ` key only when the developer settings turn it on.
class DevConsole : public Component {
 public:
  static inline OrderedMap<std::string, std::function<void()>> ActionsNoArg;
  static inline OrderedMap<std::string, std::function<void(const std::string&)>> ActionsWithArg;

  Ref<SceneObject> UIObject;  ///< The window; shown and hidden.
  Ref<InputField> CmdInput;
  Ref<ScrollView> Lines;  ///< Holds the line labels in its content.
  Ref<Text> ExampleText;  ///< The look of a line label.
  bool ShowOnWarning = false;
  bool ShowOnError = false;
  bool ShowOnException = true;
  int FontSize = 24;
  int MaxVisibleCmdCount = 200;
  int TruncateStringLength = 5000;
  Color ErrorColor{1, 0.5f, 0, 1};
  Color ExceptionColor{1, 0, 0, 1};
  Color WarningColor{1, 1, 0, 1};
  std::string LastInput;

  static Ref<DevConsole> Instance() { return instance_; }
  bool IsVisible() const;

  /// Queue a line for the window; any thread. Nothing happens without a console.
  static void Log(std::string_view cmd, Color c = colors::kWhite);
  /// Shows the console, then queues the line in red.
  static void LogError(std::string_view cmd);
  static void Show();
  static void Hide();
  /// Removes every line shown.
  static void Clear();
  /// The lines shown, as a JSON object from their index to their text.
  static std::string GetCurrentLogs();

  /// Runs the command line's text.
  void Send();
  /// Runs a command line: the first word, in lower case, names the command; the rest, when there is any, is its
  /// argument.
  static void Send(std::string_view cmd);
  static bool RunCmd(std::string_view key, const std::optional<std::string>& arg);

  /// Lines waiting for the window, newest first.
  std::vector<std::pair<std::string, Color>> Pending() const;

  /// Writes an exception that no code of a thread caught, before it ends the process: `sender` names the thread.
  static void UnhandledThreadException(std::string_view sender, std::string_view exception);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;
  void Receive(LogLevel level, std::string_view message);
  void CreateTextLabel(const std::string& line, Color c);

  static inline Ref<DevConsole> instance_;
  static inline std::mutex lock_;
  mutable std::vector<std::pair<std::string, Color>> CMDsToRun;  ///< Guarded by `lock_`.
  std::vector<Ref<SceneObject>> AllCalledCmds;
  int listener_ = -1;
  bool showRequested_ = false;  ///< Guarded by `lock_`: a line whose level shows the console arrived.
};

/// Adds a command, named in the scene, that raises `OnCalled`.
class DevConsoleCommand : public Component {
 public:
  std::string cmd;
  Event<> OnCalled;

 protected:
  void OnWake() override;
};

}  // namespace zt
