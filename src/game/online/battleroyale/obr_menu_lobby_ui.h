#pragma once

#include "engine/base/date_time.h"
#include "engine/scene/component.h"

namespace zt {

class Text;

/// The battle royale's searching panel in the menu: while the player searches for a match it shows how long he has
/// been searching, in minutes and seconds (the hours are not shown).
class OBRMenuLobbyUI : public Component {
 public:
  static constexpr float kRefresh = 0.5f;  ///< Seconds between two refreshes of the time.

  Ref<SceneObject> searchObj;
  Ref<Text> minute;
  Ref<Text> second;

  void StartSearchingUI();
  void StopSearchingUI();
  bool Searching() const { return searching_; }

 protected:
  void OnDisable() override;

 private:
  void Timing();

  DateTime start_;
  bool searching_ = false;
};

}  // namespace zt
