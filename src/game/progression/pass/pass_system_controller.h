#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class Button;
class PassBaseInfos;
class PassGift;
class RectTransform;
class SceneObject;
class Text;

/// The popups of the pass panel.
class ZtPassPopupManager : public SingletonBehaviour<ZtPassPopupManager> {
 public:
  Ref<SceneObject> notEnoughtMoney;
  Ref<SceneObject> areYouSure;  ///< Confirms the gold pass.
  Ref<SceneObject> infoPanel;
  Ref<Text> infoText;
  Ref<SceneObject> giftClaimed;
  Ref<SceneObject> skipLevelSure;
  Ref<Text> skipLevelText, skipPriceText;

  /// Shows a message, translated.
  void ShowInfo(const std::string& text);
  void ShowSkipLevelSure(int level, int price);
};

/// The paid level skip: buys the points of the next pass level for gold. One request at a time.
class PassSkipLevelSystem : public Component {
 public:
  Ref<Button> skipLevelButton;
  Ref<Text> goldPrice;
  std::string serverErrorText = "Something went wrong please try again!";

  /// Shows the button with the current level's price, or hides it at the last level.
  void Refresh();
  void AskSkipLevel();
  /// The confirmation's yes: pays for the next level once the backend has added its points.
  void GivePassPoint();
  bool Pending() const { return pending_; }

 private:
  bool pending_ = false;
};

/// The season pass panel of the main menu, the menu's pass button and the gold pass.
class PassSystemController : public Component {
 public:
  std::vector<Ref<PassGift>> normalGiftObjs, goldGiftObjs;
  Ref<Text> ztPassEndDateDay, ztPassEndDateHour;
  Ref<RectTransform> menuLoadingBar;
  Ref<SceneObject> activateButton;
  Ref<SceneObject> buyedZTpass;
  Ref<SceneObject> loginPanel;
  Ref<SceneObject> ztPassMainObject;
  Ref<Text> currentPoint, nextPoint, level;
  Ref<Text> ztfinishTime;
  Ref<RectTransform> pointBar, giftBar;
  Ref<SceneObject> ProfileTopPanel;
  Ref<PassBaseInfos> info;
  Ref<ZtPassPopupManager> popups;
  bool createdDatas = false;
  /// Raised with true when the panel shows and false when it closes, for the menu's standing buttons.
  Event<bool> shown;
  std::string EndofSeazon = "{day} day\n{hour} hours";
  int passOpenType = 0;  ///< 0: from the menu, with the profile strip.
  int passCost = 10000;  ///< Gold.

  void OpenPassPanel(int opentype);
  void ClosePassPanel();
  void ShowPassContent();
  void ShowPassInfos();
  void CreateGifts();
  void RefreshGifts();
  void DrawZTButton();
  /// Buys the gold pass once the backend has activated it. One request at a time.
  void ActivateGoldPass();
  /// Adds pass points on the backend; the season's next load shows them.
  void GetPassPoint(int point);
  /// Opens the gold pass confirmation, or says the pass is held already.
  void AskGoldPass();

  /// Whole days and the hours beyond them until the season ends; nothing once it has ended.
  static bool TimeLeft(const PassBaseInfos& info, int& days, int& hours);

  void OnStart() override;

 private:
  bool activating_ = false;
  bool open_ = false;
};

}  // namespace zt
