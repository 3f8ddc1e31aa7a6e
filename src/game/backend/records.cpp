/*
 * Maps the base request and response and several derived records to JSON keys, and fills
 * constructor values of the room and game requests from stored state. A request's identity keys
 * are read from `Database` when `ToJson` runs, while an answer's ids are stored there, so an id
 * assigned by one answer appears in the next request written. Derived records list their own keys
 * and then call the base for the shared ones.
 */
#include "game/backend/records.h"
#include "engine/application.h"
#include "engine/base/json_fields.h"
#include "engine/prefs/prefs.h"
#include "game/backend/request.h"
#include "game/backend/response.h"
#include "game/backend/room_records.h"
#include "game/backend/social_records.h"
#include "game/data/database.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/relay_client.h"
#include "platform/device/device.h"

namespace zt {

void Response::Fields(JsonFields& f) {
  f("status", status);
  f("description", description);
  f("code", code);
  // The ids have no member in the record: the getter and setter go straight to the profile. An
  // empty id is skipped so that it can't wipe the stored one.
  f.Property(
      "user_id", [] { return Database::Instance().UserId(); },
      [](const std::string& id) {
        if (!id.empty()) Database::Instance().SetUserId(id);
      });
  f.Property(
      "idnumber", [] { return Database::Instance().IdNumber(); },
      [](const std::string& id) {
        if (!id.empty()) Database::Instance().SetIdNumber(id);
      });
}

void Request::Fields(JsonFields& f) {
  const Database& db = Database::Instance();
  f.Write("user_id", Json(db.UserId()));
  f.Write("idnumber", Json(db.IdNumber()));
  f.Write("cihaz_id", Json(Device::UniqueIdentifier()));
  f.Write("google_play_id", Json(db.GooglePlayId()));
  f.Write("apple_game_center_id", Json(db.GameCenterId()));
  f.Write("orvane_id", Json(db.OrvaneId()));
  f.Write("save_number", Json(db.LocalKayitVersiyon()));
  f.Write("game_version", Json(std::string(Application::Version())));
  f.Write("username", Json(db.Username()));
}

// `Fields` is virtual, so a call through the base still collects the derived record's keys.
Json Request::ToJson() {
  JsonFields f;
  Fields(f);
  return f.TakeWritten();
}

void SetDataRequest::Fields(JsonFields& f) {
  f.Write("game_data", Json(Database::Instance().ToJson()));
  Request::Fields(f);
}

void DatabaseReset::Fields(JsonFields& f) {
  f("StackTrace", StackTrace);
  f.Write("game_data", Json(Database::Instance().ToJson()));
  Request::Fields(f);
}

}  // namespace zt

namespace zt {

// The region, relay id and icon are fixed here, unlike the identity keys of `Request`, which are
// read at writing: an icon changed afterwards does not reach this record.
GenericRoomRequest::GenericRoomRequest(std::string type, int name, bool startSingle)
    : roomName(name),
      region(Prefs::GetString("RelayCloudBestRegion")),
      roomType(std::move(type)),
      // The relay knows the player by the username on the admission ticket, in the world of the game's version.
      relayID(RelayClient::PlayerName()),
      relayVersion(std::string(AuthenticationRelay::VERSION)),
      icon(Database::Instance().CurrentIcon()),
      willStartSingle(startSingle) {}

}  // namespace zt

namespace zt {

GameRequestInfo::GameRequestInfo(std::string roomName, std::string name, std::string id, std::string iconId, int xp,
                                 bool sub)
    : FriendReqInfo(std::move(name), std::move(id), std::move(iconId), xp, sub),
      room(std::move(roomName)),
      region(Prefs::GetString("bestRegion")) {}

// `Response::Fields` is not virtual, so this must be called on the concrete type; through a
// `Response&` the `time` key would be passed over.
void GetServerTimeResponse::Fields(JsonFields& f) {
  f("time", time);
  Response::Fields(f);
}

void TrafficResultResponse::Fields(JsonFields& f) {
  f("xp", xp);
  f("gold", gold);
  Response::Fields(f);
}

void InfosResponse::Fields(JsonFields& f) {
  f("infos", infos);
  Response::Fields(f);
}

}  // namespace zt
