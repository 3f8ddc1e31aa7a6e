#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "game/core/singleton.h"

namespace zt {

class Button;
class Text;
namespace Orvane {
class DialogBox;
}

/// Lets the player choose between the profile on the device and a cloud copy: both columns show cash, gold, cars and
/// a level score, and the choice asks for a confirmation.
class ChooseCloudOrLocalData : public SingletonBehaviour<ChooseCloudOrLocalData> {
 public:
  using Chosen = std::function<void(bool tookCloud)>;

  Ref<Text> LocalMoney, LocalGold, LocalCarAmount, LocalUnlockedLevels;
  Ref<Button> LocalChoose;
  Ref<Text> CloudMoney, CloudGold, CloudCarAmount, CloudUnlockedLevels;
  Ref<Button> CloudChoose;
  Ref<Orvane::DialogBox> AreYouSure;

  /// Fills and opens the popup for a cloud copy given as profile JSON.
  void Show(const std::optional<std::string>& serverDataJson, Chosen callBack);
  /// The sum of the numbers written in the ids: ["st1", "ti12", "co20"] gives "33".
  static std::string getLevelCount(const std::vector<std::string>& levels);
  void OpenFreshDesk();

 private:
  void KeepDevice();
  void TakeCloud();
  void Close();

  std::string cloudJson_;
  Chosen callBack_;
};

}  // namespace zt
