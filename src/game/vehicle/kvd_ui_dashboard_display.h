#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class KVD_DashboardInputs;
class Routine;
class Text;
class Widget;

/// The dashboard's texts and lamps, refreshed 25 times a second from the gauge driver on the same object: speed (in
/// km/h or mph), revs, the gear ("R" in reverse, "P" in neutral at a standstill gear), and the assist, parking,
/// headlight, indicator, heat and rev lamps.
class KVD_UIDashboardDisplay : public Component {
 public:
  Ref<KVD_DashboardInputs> inputs;
  Ref<Text> RPMLabel;
  Ref<Text> KMHLabel;
  Ref<Text> GearLabel;
  Ref<Text> recordingLabel;  ///< Shown only while a drive is recorded or played back.
  Ref<Widget> ABS, ESP, Park, Headlights, leftIndicator, rightIndicator, heatIndicator, rpmIndicator;
  Color NoColor{1, 0.5f, 0, 1};        ///< A lit indicator.
  Color FullColor{0.5f, 0.25f, 0, 1};  ///< An unlit one.
  std::string KMHString;
  std::string MPHString = "\nMPH";

  /// One refresh; the display routine runs it every 0.04 s.
  void Refresh();

 protected:
  void OnWake() override;
  void OnEnable() override;

 private:
  Routine Display();
};

}  // namespace zt
