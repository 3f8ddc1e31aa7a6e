#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Routine;

namespace ranked {
/// The pending bot match ids (`Database.MatchGuidsToSend`): a bot race's id from its versus panel until the backend
/// confirms its result. Each change is stored at once.
void AddPendingMatch(const std::string& gameId);
void RemovePendingMatch(const std::string& gameId);
}  // namespace ranked

/// Reports every pending bot match to the backend as a loss against the bot, one after the other, from the main
/// menu: the races that were left, killed or unconfirmed. Each id leaves the pending list as soon as the backend
/// confirms it, so a pass that is cut short reports nothing twice.
class RankedRaceBotEarlyLeaveEmitter : public Component {
 public:
  static constexpr float kFirstWait = 5;    ///< Game seconds before a pass.
  static constexpr float kBetween = 1;      ///< Game seconds after each answer.
  static constexpr float kAnswerWait = 30;  ///< Real seconds an answer may take before the pass gives up.

  std::string oppId;  ///< The bot sentinel, the winner of every report.

  RankedRaceBotEarlyLeaveEmitter();

 protected:
  void OnStart() override { StartCheck(); }

 private:
  void StartCheck();
  Routine SendEmits();

  int sent_ = 0;      ///< The number of the last report sent.
  int answered_ = 0;  ///< The number of the last report answered.
  int failed_ = 0;    ///< The number of the last report that could not be sent.
};

}  // namespace zt
