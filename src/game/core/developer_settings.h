#pragma once

#include <string>

namespace zt {

/// The settings of the developer tools, generated at the first run into "developer.json" of the data folder, which
/// only its owner may read. Nothing of it is built into the game.
struct DeveloperSettings {
  /// Opens the developer console with the ` key. Off unless a developer turns it on in the file.
  bool console = false;
  /// Six digits and two lower-case letters; the hidden console commands are "<prefix>_cheat" and so on.
  std::string accessPrefix;
  /// What opens the cheat panel: six digits, two lower-case letters and "_cheat".
  std::string cheatCode;
  /// Where the support button sends mail when the backend names no address.
  std::string supportAddress = "support@zentaro.invalid";
  /// The push service's application id.
  std::string pushAppId;
  /// Players on the relay at which the menu turns the player away as "server full"; 0 keeps the menu's own limit.
  /// Lowered to try that panel with a handful of players.
  int relayPlayerLimit = 0;

  /// The settings of the data folder in use, read once and made when missing; in memory only without a folder.
  static const DeveloperSettings& Current();
  /// Reads `folder`'s settings, adding and storing whatever is missing.
  static DeveloperSettings Load(const std::string& folder);
  /// Fresh settings with new codes.
  static DeveloperSettings Generate();
  /// For tests: forget the settings read, so that the next `Current` reads again.
  static void Forget();
};

}  // namespace zt
