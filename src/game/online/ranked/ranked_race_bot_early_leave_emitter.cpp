/*
 * Keeps the stored list of pending bot matches and reports its entries one at a time through the
 * routine SendEmits. Each report takes its number from sent_, and the callbacks raise answered_ or
 * failed_ to that number, which is what the routine waits for. A confirmed id leaves the stored
 * list at once. A pass that ends early calls StartCheck again, so the ids still stored get another
 * pass.
 */
#include "game/online/ranked/ranked_race_bot_early_leave_emitter.h"

#include <algorithm>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "game/backend/api.h"
#include "game/data/database.h"
#include "game/data/player_level.h"
#include "game/online/ranked/online_ranked_race_state.h"

namespace zt {

namespace ranked {

void AddPendingMatch(const std::string& gameId) {
  Database& database = Database::Instance();
  std::vector<std::string> pending = database.MatchGuidsToSend();
  pending.push_back(gameId);
  database.SetMatchGuidsToSend(pending);
}

void RemovePendingMatch(const std::string& gameId) {
  Database& database = Database::Instance();
  std::vector<std::string> pending = database.MatchGuidsToSend();
  // An id that is not on the list causes no write; one that was added twice is removed twice over.
  if (std::erase(pending, gameId) > 0) database.SetMatchGuidsToSend(pending);
}

}  // namespace ranked

RankedRaceBotEarlyLeaveEmitter::RankedRaceBotEarlyLeaveEmitter() : oppId(ranked::kBotSentinel) {}

void RankedRaceBotEarlyLeaveEmitter::StartCheck() {
  if (!Database::Instance().MatchGuidsToSend().empty()) StartRoutine(SendEmits(), "SendEmits");
}

Routine RankedRaceBotEarlyLeaveEmitter::SendEmits() {
  Log::Error("Will wait for 5 seconds");
  co_await Seconds(kFirstWait);
  for (const std::string& id : Database::Instance().MatchGuidsToSend()) {
    const int number = ++sent_;
    API::EmitMatchResult(MatchResultRequest(id, oppId, oppId))
        .Then(this,
              [this, number, id](const MatchResultResponse& reply) {
                if (reply.Success()) {
                  // Stored at once: a pass cut short after this must not report the same loss again.
                  ranked::RemovePendingMatch(id);
                  // A reply of -1 leaves the stored rank points as they are.
                  if (reply.rankedPoints != -1) Database::Instance().SetRankPoint(reply.rankedPoints);
                }
                // Raised for an unsuccessful reply too: that id stays pending, but the pass moves
                // on. The maximum keeps a late reply to report 2 from lowering the count once
                // report 3 is answered.
                answered_ = std::max(answered_, number);
              })
        .Catch(this, [this, number](const std::exception& error) {
          Log::Info("A pending bot match was not sent: {}", error.what());
          failed_ = std::max(failed_, number);
        });
    const float deadline = Clock::RealTime() + kAnswerWait;
    co_await Until([this, number, deadline] {
      return answered_ >= number || failed_ >= number || Clock::RealTime() > deadline;
    });
    if (answered_ < number) {
      // Not sent, or no answer: the ids left stay pending for the next pass, which starts again while any are left.
      StartCheck();
      co_return;
    }
    co_await Seconds(kBetween);
  }
  if (Ref<PlayerLevel> level = PlayerLevel::Instance()) level->ReflectUI();
}

}  // namespace zt
