/*
 * Sends a win's experience to the backend and copies the total from a successful answer into the
 * local profile; a refused or failed request leaves the profile as it was.
 */
#include "game/backend/experience_report.h"

#include <string>

#include "engine/base/log.h"
#include "game/backend/api.h"
#include "game/data/database.h"

namespace zt {

void ReportWinExperience(int xp, std::string_view what) {
  QuizResultRequest request;
  request.xp = xp;
  request.gold = 0;
  // Each handler owns a copy of the name, since the text behind `what` may be gone when the answer
  // comes.
  API::EmitQuizResult(request)
      .Then([name = std::string(what)](const QuizResultResponse& answer) {
        if (!answer.Success()) {
          Log::Info("Response fail");
          return;
        }
        Database::Instance().SetXp(static_cast<int>(answer.xp));
        Log::Info("[{}] experience reported: {}", name, answer.xp);
      })
      .Catch([name = std::string(what)](const std::exception& error) {
        Log::Error("[{}] the experience was not reported: {}", name, error.what());
      });
}

}  // namespace zt
