#pragma once

#include <string>
#include <vector>

#include "engine/base/json_fields.h"

namespace zt {

/// A clan's card as the backend sends it.
// TODO(online): the member list and the rest of the clan record belong to the clan screens.
struct Clan {
  std::string clanId;
  std::string clanName;
  int icon = 0;
  std::vector<float> color;  ///< Colour components.
  std::string clanDescription;
  std::string clanLocation;  ///< A country of `Constants::CountryNames`.
  int maxplayerCount = 30;
  bool clanHasPrivate = false;
  bool clanVisibility = true;

  void Fields(JsonFields& f) {
    f("clanId", clanId);
    f("clanName", clanName);
    f("icon", icon);
    f("color", color);
    f("clanDescription", clanDescription);
    f("clanLocation", clanLocation);
    f("maxplayerCount", maxplayerCount);
    f("clanHasPrivate", clanHasPrivate);
    f("clanVisibility", clanVisibility);
  }
};

}  // namespace zt
