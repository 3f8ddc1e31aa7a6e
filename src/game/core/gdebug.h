/*
 * Filters and formats debug lines on their way to the engine log. Calls that take an object first
 * check its class against the list that Add and Remove edit, then wrap the message and hand it to
 * the plain Log. That one and its warning and error forms end in Write, which drops the message
 * while IsEnabled is false. Bold, italic and colour are rich-text tags put into the message
 * itself.
 */
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/log.h"

namespace zt {

/// A log front end with an on/off switch, a size style and per-class lines that show only for the classes added.
class GDebug {
 public:
  static constexpr int DEFAULT_SIZE = 12;
  static inline bool IsEnabled = true;
  static inline int FontSize = 12;

  template <class T>
  static void Add(const T&) {
    // T is the static type of the argument, so an object passed through a base reference adds the
    // base class.
    Allow(typeid(T).name(), true);
  }
  template <class T>
  static void Remove(const T&) {
    Allow(typeid(T).name(), false);
  }
  template <class T>
  static void Log(const T&, std::string_view message) {
    if (Allowed(typeid(T).name())) Log(fmt::format("[{}]: {}", Name<T>(), message));
  }
  template <class T>
  static void LogBold(const T&, std::string_view message) {
    if (Allowed(typeid(T).name())) Log(fmt::format("[{}]: <b>{}</b>", Name<T>(), message));
  }
  template <class T>
  static void LogColor(const T&, std::string_view message, std::string_view color) {
    if (Allowed(typeid(T).name())) Log(fmt::format("[{}]: <color={}>{}</color>", Name<T>(), color, message));
  }

  static void Log(std::string_view message) { Write(LogLevel::Info, message); }
  static void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void LogError(std::string_view message) { Write(LogLevel::Error, message); }
  static void LogBold(std::string_view message) { Log(fmt::format("<b>{}</b>", message)); }
  static void LogItalic(std::string_view message) { Log(fmt::format("<i>{}</i>", message)); }
  static void LogColor(std::string_view message, std::string_view color) {
    Log(fmt::format("<color={}>{}</color>", color, message));
  }
  /// The size tag when the size is not the default, and one line break.
  static std::string ApplyStyle(std::string_view message);

 private:
  template <class T>
  static std::string Name();
  static void Allow(const std::string& type, bool allowed);
  static bool Allowed(const std::string& type);
  static void Write(LogLevel level, std::string_view message);
};

std::string BareTypeName(const std::type_info& type);

// Defined after BareTypeName is declared: typeid(T) does not make the call depend on T, so the
// name must already be known here.
template <class T>
std::string GDebug::Name() {
  return BareTypeName(typeid(T));
}

}  // namespace zt
