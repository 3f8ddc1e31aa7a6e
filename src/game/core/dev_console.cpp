/*
 * Collects log lines from any thread into one queue and turns them into coloured labels during the
 * update, next to a command line that looks typed words up in two static tables. A line goes from
 * the log listener through Receive and Log into the pending list; OnUpdate then takes the whole
 * list and builds the labels. The pending list and the show request are shared between threads
 * under one lock, while the labels are handled outside it. Log, Show, Hide and Clear work on the
 * registered instance and do nothing before OnWake has set it.
 */
#include "game/core/dev_console.h"

#include <cstdlib>
#include <exception>
#include <sstream>
#include <thread>

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "game/core/developer_settings.h"
#include "game/core/json_utils.h"

namespace zt {

namespace {

constexpr Color kGreeting{0, 1, 0, 1};
constexpr Color kNotFound{1, 1, 0, 1};
constexpr Color kErrorLine{1, 0, 0, 1};

std::terminate_handler previousTerminate = nullptr;

// An exception that escapes a thread ends the process; the console's instance has it written down first.
[[noreturn]] void LogUncaughtThenTerminate() {
  // Terminate can also run with no exception in flight, for example when a joinable std::thread is
  // destroyed; nothing is logged then.
  if (const std::exception_ptr uncaught = std::current_exception()) {
    std::string text;
    try {
      // An exception_ptr gives no direct access to its object, so it is thrown again and caught to
      // read the message.
      std::rethrow_exception(uncaught);
    } catch (const std::exception& error) {
      text = error.what();
    } catch (...) {
      text = "an exception of an unknown kind";
    }
    std::ostringstream thread;
    thread << std::this_thread::get_id();
    DevConsole::UnhandledThreadException(thread.str(), text);
  }
  // A terminate handler must not return, so the abort covers both a missing previous handler and
  // one that comes back.
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

void DevConsole::UnhandledThreadException(std::string_view sender, std::string_view exception) {
  Log::Error("Exception from Another Thread{} {}", sender, exception);
}

void DevConsole::OnWake() {
  // The first console stays: a later one destroys itself before it adds a listener or replaces the
  // terminate handler.
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = this;
  if (UIObject) UIObject->SetActive(false);
  if (CmdInput) CmdInput->onSubmit.Add(this, [this](const std::string&) { Send(); });
  listener_ = Log::AddListener([this](LogLevel level, std::string_view message) { Receive(level, message); });
  previousTerminate = std::set_terminate(LogUncaughtThenTerminate);
}

void DevConsole::OnStart() { Log("For Help: \"?\"", kGreeting); }

void DevConsole::OnDestroy() {
  // A duplicate that left OnWake early still has -1 here, so its destruction leaves the first
  // console's listener and the terminate handler in place.
  if (listener_ >= 0) {
    Log::RemoveListener(listener_);
    std::set_terminate(previousTerminate);
  }
  listener_ = -1;
}

bool DevConsole::IsVisible() const { return UIObject && UIObject->ActiveInHierarchy(); }

// Any thread: only the pending list is touched, under its lock.
void DevConsole::Receive(LogLevel level, std::string_view message) {
  struct Style {
    std::string_view prefix;
    Color color;
    bool show;
  };
  const Style style = level == LogLevel::Error     ? Style{"Err: ", ErrorColor, ShowOnError}
                      : level == LogLevel::Warning ? Style{"Wrg: ", WarningColor, ShowOnWarning}
                      : level == LogLevel::Failure ? Style{"Exc: ", ExceptionColor, ShowOnException}
                                                   : Style{"", colors::kWhite, false};
  Log(fmt::format("{}{}", style.prefix, message), style.color);
  // Log has already released the lock at this point. Taking it around that call as well would lock
  // a non-recursive mutex twice on one thread.
  if (style.show) {
    std::lock_guard guard(lock_);
    showRequested_ = true;
  }
}

void DevConsole::Log(std::string_view cmd, Color c) {
  const Ref<DevConsole> console = instance_;
  if (cmd.empty() || !console) return;
  const int limit = console->TruncateStringLength;
  // With a limit of 5000, a line of 5000 bytes passes unchanged, while one of 5001 is cut to its
  // first 5000 and gets the marker.
  std::string line = static_cast<int>(cmd.size()) > limit
                         ? fmt::format("{}\n ---------- TRUNCATED ---------- (text > {})", cmd.substr(0, limit), limit)
                         : std::string(cmd);
  std::lock_guard guard(lock_);
  auto& pending = console->CMDsToRun;
  pending.insert(pending.begin(), {std::move(line), c});
  // Nothing draws the lines while the window is closed; keep only what it could show.
  if (static_cast<int>(pending.size()) > console->MaxVisibleCmdCount) pending.pop_back();
}

void DevConsole::LogError(std::string_view cmd) {
  Show();
  Log(cmd, kErrorLine);
}

void DevConsole::Show() {
  if (instance_ && instance_->UIObject) instance_->UIObject->SetActive(true);
}

void DevConsole::Hide() {
  if (instance_ && instance_->UIObject) instance_->UIObject->SetActive(false);
}

// Lines still waiting in the pending list are kept and become labels at a later update.
void DevConsole::Clear() {
  if (!instance_) return;
  for (const Ref<SceneObject>& label : instance_->AllCalledCmds) DestroyIfAny(label);
  instance_->AllCalledCmds.clear();
}

std::string DevConsole::GetCurrentLogs() {
  OrderedMap<std::string, std::string> logs;
  if (instance_) {
    for (size_t i = 0; i < instance_->AllCalledCmds.size(); ++i) {
      const Ref<SceneObject>& label = instance_->AllCalledCmds[i];
      // A label that is gone or has no text still gets an entry, an empty string, so the indices
      // stay without gaps.
      logs[std::to_string(i)] = label && label->Get<Text>() ? label->Get<Text>()->text : "";
    }
  }
  return Utils::ToJson(logs);
}

std::vector<std::pair<std::string, Color>> DevConsole::Pending() const {
  std::lock_guard guard(lock_);
  return CMDsToRun;
}

void DevConsole::Send() {
  if (!CmdInput || CmdInput->GetText().empty()) return;
  Send(CmdInput->GetText());
  CmdInput->ActivateInputField();
}

void DevConsole::Send(std::string_view cmd) {
  const Ref<DevConsole> console = instance_;
  if (!console) return;
  // An empty command falls back to the text of the input field. LastInput keeps its own copy
  // because the field is cleared before the command runs.
  console->LastInput = !cmd.empty() || !console->CmdInput ? std::string(cmd) : console->CmdInput->GetText();
  const std::vector<std::string> parts = Split(console->LastInput, ' ');
  const std::string key = ToLower(parts.at(0));
  std::optional<std::string> argument;
  // "Give 100 gold" becomes the key "give" and the argument "100 gold"; a single word leaves the
  // argument unset.
  if (parts.size() >= 2) argument = Join(std::vector<std::string>(parts.begin() + 1, parts.end()), " ");
  Log(fmt::format("< {}", console->LastInput));
  if (console->CmdInput) console->CmdInput->SetTextWithoutNotify("");
  if (!RunCmd(key, argument)) Log("> Cmd Not Found !!!", kNotFound);
}

bool DevConsole::RunCmd(std::string_view key, const std::optional<std::string>& arg) {
  const std::string name = ToLower(key);
  // The presence of an argument picks the table, with no fallback to the other: a command known
  // only without an argument is not found when more words follow it.
  if (arg) {
    const auto found = ActionsWithArg.find(name);
    if (found == ActionsWithArg.end()) return false;
    const auto action = found->second;  // The action may change the table.
    action(*arg);
    return true;
  }
  const auto found = ActionsNoArg.find(name);
  if (found == ActionsNoArg.end()) return false;
  const auto action = found->second;
  action();
  return true;
}

void DevConsole::OnUpdate() {
  if (DeveloperSettings::Current().console && Input::KeyDown(Key::Backquote) && !Input::IsTyping()) {
    if (IsVisible()) {
      Hide();
    } else {
      Show();
    }
  }
  std::vector<std::pair<std::string, Color>> lines;
  bool show = false;
  {
    std::lock_guard guard(lock_);
    // The swap keeps the lock short and lets the labels be built after its release, so a line
    // logged while building them can take the lock again. A hidden window leaves the lines queued
    // unless a show was requested.
    if (IsVisible() || showRequested_) lines.swap(CMDsToRun);
    show = std::exchange(showRequested_, false);
  }
  if (show && DeveloperSettings::Current().console) Show();
  // The list is newest first, so walking it backwards adds the labels in the order the lines were
  // logged.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) CreateTextLabel(line->first, line->second);
}

void DevConsole::CreateTextLabel(const std::string& line, Color c) {
  if (!Lines || !Lines->content) return;
  SceneObject& label = AddRectChild(Lines->content->Object(), "Line", {1600, static_cast<float>(FontSize) * 1.4f});
  Text& text = ExampleText ? label.Add<Text>(*ExampleText) : label.Add<Text>();
  text.text = line;
  text.color = c;
  text.fontSize = FontSize;
  text.richText = false;
  text.alignment = TextAnchor::MiddleLeft;
  // A long line wraps; it takes the height of its lines, so that the next one starts below it.
  label.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  AllCalledCmds.push_back(label);
  // The oldest label is at the front. The loop, unlike a single removal, also catches up after the
  // maximum has been lowered by more than one.
  while (static_cast<int>(AllCalledCmds.size()) > MaxVisibleCmdCount) {
    DestroyIfAny(AllCalledCmds.front());
    AllCalledCmds.erase(AllCalledCmds.begin());
  }
  Lines->SetNormalizedPosition({0, 0});
}

void DevConsoleCommand::OnWake() {
  if (cmd.empty()) return;
  // The table is static and its entry outlives this component, so the captured Ref is tested
  // before the event is raised. A second component with the same name replaces the first one's
  // entry.
  DevConsole::ActionsNoArg[cmd] = [this, self = Ref<DevConsoleCommand>(this)] {
    if (self) OnCalled.Raise();
  };
}

}  // namespace zt
