#pragma once

#include <string>
#include <vector>

#include "game/core/serialized_dictionary.h"
#include "game/core/singleton.h"
#include "game/online/freeroam/map_manager.h"

namespace zt {

class Dropdown;
class Image;
class InputField;
class Text;
class Toggle;

/// The settings panel of a player-made city room, which its master edits in the room lobby: display name, password,
/// map and police. Every change goes at once into the room's properties and is announced to the others with the
/// room-settings event, on which they redraw the map's picture.
class RLobbyGameSettings : public SingletonBehaviour<RLobbyGameSettings> {
 public:
  Ref<InputField> roomNameInputTxt;
  Ref<InputField> passwordInputTxt;
  Ref<SceneObject> cDayTick;
  Ref<SceneObject> cNightTick;
  Ref<SceneObject> cPoliceTick;  ///< Its grandparent is the police option's row, unless `policeRow` names it.
  Ref<SceneObject> policeRow;
  Ref<Toggle> policeToggle;
  Ref<Dropdown> maplist;
  Ref<Dropdown> maxPlayerDD;  ///< Option texts are decimal numbers.
  Ref<SceneObject> maxPlayerAdvicePopup;
  Ref<Text> playerName;
  Ref<Text> playerLevel;
  Ref<Text> currentLevel;

  /// The chosen map; other map indexes than those of `Weather` travel as plain numbers.
  static inline int currentWeather = static_cast<int>(Weather::BigCity);
  static inline bool isPolice = false;
  static constexpr int kAdvisedMaxPlayers = 21;  ///< From here on the advice is shown instead.

  /// Writes map, scene, password and display name (a fresh one when the typed one is taken) and tells the others.
  void SaveSettings();
  /// As `SaveSettings` with the police option, but writes nothing when the typed name is taken.
  void Save();
  void OnRoomNameChange(const std::string& room);
  void OnPassChange(const std::string& pass);
  void CheckOnTextChanging() { SaveSettings(); }
  void SelectMap(int wt);
  void SelectMapAndScene(int wt);
  void SelectMapFromDropDown();
  void SelectPolice();
  /// On the other members, when the room's settings changed.
  void OnChangesMap();
  void CheckMaxPlayerAndSet();
  void SetMaxPlayerCount();
  void ResetMaxPlayers();
  void TestSetMaxPlayerCount(int maxNumber);
  void PrintRoomOpt() const;

 protected:
  void OnEnable() override;

 private:
  /// The name that the settings publish, or nothing when another listed room bears the typed one.
  bool CheckedName(std::string& name) const;
  std::string PasswordText() const;
  Ref<SceneObject> PoliceRow() const;
  void Announce() const;
};

/// The map dropdown of the room settings: option texts to maps, the chosen map's picture, and the maximum-players
/// choice that the map allows.
class DropDownMapSelects : public Component {
 public:
  Ref<RLobbyGameSettings> LobbyGameSettings;
  Ref<Dropdown> maplist;
  Ref<Dropdown> maxPlayerDD;
  HolderMapSelection maps;
  MapSpriteSelection mapBgs;
  MapMaxPlayerCount mapPaxPlayersDict;
  int currentMap = static_cast<int>(Weather::BigCity);
  /// Option texts of the maps marked new.
  std::vector<std::string> newsMaps;
  Ref<SceneObject> isNewObj;
  Ref<Image> bgSp;
  int maxPlayerDefault = 10;
  int maxPlayerVal = 10;

  void ChangeDropDown();
  void ChangeBackgorundforMap();
  void SetMaxPLayer();
  void ChangeMapOtherPlayer(int index);
};

}  // namespace zt
