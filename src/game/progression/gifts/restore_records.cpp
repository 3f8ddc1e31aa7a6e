/*
 * Ties the restore and code reply records to their JSON keys, keeping Response's own fields.
 */
#include "game/progression/gifts/restore_records.h"

#include "engine/base/json_fields.h"

namespace zt {

void DataToRestore::Fields(JsonFields& f) {
  f("cars", cars);
  f("gold", gold);
  f("cash", cash);
  f("xp", xp);
}

void RedeemCodeResponse::Fields(JsonFields& f) {
  f("gift", gift);
  Response::Fields(f);
}

}  // namespace zt
