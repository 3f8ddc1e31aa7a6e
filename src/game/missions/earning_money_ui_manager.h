#pragma once

#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Text;

/// The online city's total income panel: what the player's shops have earned together.
class EarningMoneyUIManager : public Component {
 public:
  static inline Ref<EarningMoneyUIManager> instance;

  Ref<SceneObject> totalEarningMoneyPanel;
  Ref<Text> totalEarningMoneyText;

  /// Shows the shops' total while one counts, and hides the panel otherwise.
  void UpdateTotalEarningMoney();

 protected:
  void OnWake() override { instance = this; }
  void OnDestroy() override {
    if (instance.Get() == this) instance = {};
  }
};

}  // namespace zt
