#pragma once

#include <string>

namespace zt {

class JsonFields;

/// A friend as the friend list and the friend requests show one.
struct OVFriendPlayerData {
  std::string username;
  std::string idnumber;
  std::string icon;
  int Xp = 0;
  bool issub = false;  ///< A club member.

  void Fields(JsonFields& f);
};

}  // namespace zt
