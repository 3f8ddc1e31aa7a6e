#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class Image;
class MenuMuzik;
class SceneObject;
class Text;
class Widget;

/// The options window: its two tabs (options and game information) and the sub-panels they hold.
class MenuOptionsManager : public SingletonBehaviour<MenuOptionsManager> {
 public:
  /// The two tab headers; the first child of each is its selected-state marker.
  Ref<SceneObject> optionsObject;
  Ref<SceneObject> gameInformationObject;
  Ref<MenuMuzik> menuMusic;
  /// Its direct children are closed at every tab change.
  Ref<SceneObject> generalObject;
  /// Tab index to the objects shown for it.
  std::vector<std::pair<int, std::vector<Ref<SceneObject>>>> mainPanelChange;
  Ref<Widget> optionsIcon;
  Ref<Widget> gameInfoIcon;
  Ref<Text> optionText;
  Ref<Text> gameInfoText;
  Color activeStateColor = colors::kWhite;
  Color disableStateColor{1, 1, 1, 0.5f};
  /// Raised each time the window is shown.
  Event<> optionsEnabled;

  void MainPanelChange(int state);

 protected:
  void OnEnable() override;
};

/// One entry of the options' column: its highlight border and its sub-panel.
struct MenuOptionPanelUIInfo {
  Ref<SceneObject> selectedBorder;
  Ref<SceneObject> panel;
};

/// Opens one sub-panel of the options by id; "profile" is open first.
class MenuOptionsPanelHandler : public Component {
 public:
  std::vector<std::pair<std::string, MenuOptionPanelUIInfo>> optionPanelDict;

  void OpenPanel(const std::string& panelId);
  const std::string& LastOpened() const { return lastOpened_; }

 protected:
  void OnWake() override;

 private:
  MenuOptionPanelUIInfo* Find(const std::string& id);

  std::string lastOpened_;
};

/// One item of a settings list, with its two looks.
class GeneralSettingsItem : public Component {
 public:
  Ref<Text> itemText;
  Ref<Image> itemIcon;
  Ref<SceneObject> contentPanel;

  void Active();
  void Deactive();
};

class OptionsSettings : public Component {
 public:
  std::vector<Ref<GeneralSettingsItem>> items;

  void CloseAllPanels();
  void SetSettingTexts() {}
};

}  // namespace zt
