#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"

namespace zt {

class Image;
class ScrollView;
class Text;

enum class OnlineOptionsType { Driving = 0, Sound = 1, Graphic = 2, Game = 3, Weather = 4 };

/// One tab of a room's options: its button, the button's selection frame and its page.
struct OnlineOptionFields {
  Ref<SceneObject> Selection;
  Ref<SceneObject> SelectBorder;
  Ref<SceneObject> MainPanel;

  void OpenObjects() const;
  void CloseObjects() const;
};

/// The options panel's tabs, by kind.
using OptionGameSettings = std::map<OnlineOptionsType, OnlineOptionFields>;

/// The tabbed options of a realtime scene: one page shows, and its tab is framed.
class OnlineGameSettings : public Component {
 public:
  OptionGameSettings options;

  /// Closes every tab, then opens the chosen one; a type without a tab leaves them all closed.
  void ChangeOptions(OnlineOptionsType type);
};

/// The multiplayer lobby's player card: the name is read again each time the lobby shows.
class MultiplayerLobbyUi : public Component {
 public:
  Ref<Text> usernameText;
  Ref<Image> profileImg;

 protected:
  void OnEnable() override;
};

/// Scrolls a horizontal list back to its start.
class ResetLevelScroll : public Component {
 public:
  Ref<ScrollView> scroll;

  void ResetScroll();
};

}  // namespace zt
