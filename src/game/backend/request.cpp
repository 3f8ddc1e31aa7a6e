/*
 * Lists the JSON keys of the backend requests; each adds its own and ends in `Request::Fields` for
 * the player's identity, except the challenge, which carries only its `jwt`.
 */
#include "game/backend/request.h"

#include "engine/base/json_fields.h"

namespace zt {

void TestEmitResponse::Fields(JsonFields& f) { f("jwt", jwt); }

void VerificationRequest::Fields(JsonFields& f) {
  f("encrypted", encrypted);
  Request::Fields(f);
}

void RedisExpireRequest::Fields(JsonFields& f) {
  f("time", time);
  f("player_status", player_status);
  Request::Fields(f);
}

void DataBackupRequest::Fields(JsonFields& f) {
  f("game_data", gameData);
  Request::Fields(f);
}

void WorkshopSaveStacktraceRequest::Fields(JsonFields& f) {
  f("car_customization_infos", car_customization_infos);
  f("stacktrace", stacktrace);
  f("before_change", before_change);
  f("open_scenes", open_scenes);
  Request::Fields(f);
}

// The level is a number here, while `TrafficResultRequest` puts text under the same key.
void TimeAttackResultRequest::Fields(JsonFields& f) {
  f("level_name", levelName);
  Request::Fields(f);
}

void QuizResultRequest::Fields(JsonFields& f) {
  f("xp", xp);
  f("gold", gold);
  Request::Fields(f);
}

// The parameter is not named `f` as elsewhere because it would hide the member `f`.
void TrafficResultRequest::Fields(JsonFields& fields) {
  fields("xp", xp);
  fields("p", p);
  fields("f", f);
  fields("level_name", levelName);
  Request::Fields(fields);
}

// Goes through both bases: the rank, then the traffic keys, then the identity.
void OTDResultRequest::Fields(JsonFields& fields) {
  fields("ranking", ranking);
  TrafficResultRequest::Fields(fields);
}

}  // namespace zt
