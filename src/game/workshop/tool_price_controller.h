#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Text;

/// The fixed price beside the parts page's categories: the plate, the police lights and the neon have one price
/// each; the part lists price their own items, and the other categories show none.
class ToolPriceController : public Component {
 public:
  Ref<Text> price;
  Ref<SceneObject> gold;
  Ref<SceneObject> cash;
  /// The categories' panels: which one is shown decides the price.
  Ref<SceneObject> PlatePan, CakarPan, JantPan, NeonPan, HornPan, SpoilerPan, RoofPan, ExhaustPan;
  std::string platePric = "30000";
  std::string sirenPric = "475";
  std::string neonPric = "50000";

  void plate();
  void cakar();
  void neon();
  void Noprice();
  /// After the category steps forward or back.
  void ChangeForw();
  void ChangeBack();

 protected:
  void OnEnable() override;

 private:
  void Show(const std::string& amount, bool isGold);
  bool PartPanelShown() const;
};

}  // namespace zt
