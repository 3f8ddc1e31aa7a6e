#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class Routine;
class Text;

/// The short "has joined the game" notice of the online city: it shows the newcomer's name and fades out. A join
/// that arrives while a notice still fades is not shown.
class JoinedText : public Component {
 public:
  Ref<Text> text;  ///< The notice's label; the component's own one when empty.
  bool isBusy = false;

  void FadeToZero(const std::string& username);

 protected:
  void OnWake() override;
  /// A fade cut short by hiding the notice must not silence the later ones.
  void OnDisable() override { isBusy = false; }

 private:
  /// Shows "<user> has joined the game" at full opacity and lowers the alpha to 0 over `seconds` of game time.
  static Routine FadeTextToZeroAlpha(Ref<JoinedText> self, float seconds, Ref<Text> label, std::string user);
};

}  // namespace zt
