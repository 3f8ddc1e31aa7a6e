#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"

namespace zt {

class JsonFields;

/// The base of every request: the player's identity, read from the profile when the request is written, that is when
/// it is emitted.
struct Request {
  virtual ~Request() = default;
  /// Writes the record; derived records list their own keys and then call this.
  virtual void Fields(JsonFields& f);
  /// The record as it is sent now.
  Json ToJson();
};

/// The challenge of "TEST" and "VERIFYNEWTOKEN".
struct TestEmitResponse {
  std::string jwt;
  void Fields(JsonFields& f);
};

/// The answer to the challenge.
struct VerificationRequest : Request {
  std::string encrypted;
  void Fields(JsonFields& f) override;
};

/// Keeps the player's presence for `time` seconds.
struct RedisExpireRequest : Request {
  int time = 10;
  Json player_status;  ///< The presence record; null while the menu's presence does not exist.
  void Fields(JsonFields& f) override;
};

/// The whole profile, written when sent.
struct SetDataRequest : Request {
  void Fields(JsonFields& f) override;
};

/// A profile JSON kept as a backup.
struct DataBackupRequest : Request {
  std::string gameData;
  void Fields(JsonFields& f) override;
};

/// The workshop's diagnostic report: every car record of the player and where the change came from. The queue
/// replays stored reports; nothing builds a new one.
struct WorkshopSaveStacktraceRequest : Request {
  Json car_customization_infos = Json::Object{};  ///< Car id -> its customization record.
  std::string stacktrace;
  bool before_change = false;
  std::vector<std::string> open_scenes;
  void Fields(JsonFields& f) override;
};

/// Reports a reset of the local profile: the caller's name and the profile as it was when sent.
struct DatabaseReset : Request {
  std::string StackTrace;
  void Fields(JsonFields& f) override;
};

/// A finished traffic level: its experience and the rule counts as short ids.
struct TrafficResultRequest : Request {
  int xp = 0;
  Json p = Json::Object{};  ///< Rules kept: rule -> short id of the count.
  Json f = Json::Object{};  ///< Rules broken.
  std::string levelName;    ///< The object that holds the level's start point.
  void Fields(JsonFields& fields) override;
};

/// A finished online traffic-driving race: the race's rule counts and experience, with the final rank.
struct OTDResultRequest : TrafficResultRequest {
  int ranking = 0;  ///< 1 to 4.
  OTDResultRequest() { levelName = "OTD"; }
  void Fields(JsonFields& fields) override;
};

/// A finished time-attack or race level.
struct TimeAttackResultRequest : Request {
  int levelName = 0;
  void Fields(JsonFields& f) override;
};

/// Experience and gold won in a quiz or a level.
struct QuizResultRequest : Request {
  int xp = 0;
  int gold = 0;
  void Fields(JsonFields& f) override;
};

}  // namespace zt
