#pragma once

#include <string>

#include "engine/base/json_fields.h"

namespace zt {

/// A friend as the friend list and the friend requests show one.
struct OVFriendPlayerData {
  std::string username;
  std::string idnumber;
  std::string icon;
  int Xp = 0;
  bool issub = false;  ///< A club member.

  void Fields(JsonFields& f) {
    f("username", username);
    f("idnumber", idnumber);
    f("icon", icon);
    f("Xp", Xp);
    f("issub", issub);
  }
};

}  // namespace zt
