#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "game/online/freeroam/map_manager.h"
#include "game/online/net/relay_callbacks.h"

namespace zt {

class Button;
class GameEvent;
class Image;
class InputField;
class RJoinablePanel;
class Routine;
class Text;

/// The room browser of the menu: the player-made city rooms of the current lobby, one pooled row each, filtered by
/// name, with the selected row as the target of the join buttons. A room with a password asks for it first; the relay
/// alone knows and checks it, so the list only shows that one is set.
class RealtimeJoinHandler : public RelayCallbacks {
 public:
  static constexpr const char* PanelPoolName = "RJoinableRoomPanel";
  static constexpr const char* DataStr = "data";
  static constexpr float kFirstRowsPause = 0.15f;  ///< Seconds before each of the first five rows.
  static constexpr float kLaterRowsPause = 0.5f;   ///< Seconds before each later row.

  Ref<SceneObject> grid;  ///< Where the rows go.
  Ref<SceneObject> passwordPanel;
  Ref<InputField> passwordText;
  Ref<Text> passwordRefusal;  ///< Tells that the typed password was wrong.
  Ref<SceneObject> maxPlayerPopup;
  Ref<SceneObject> emptyList;  ///< Says that no room is listed.
  Ref<InputField> inputSearch;
  Ref<GameEvent> onTextFade;  ///< Raised when no room is listed.
  std::vector<realtime::RoomInfo> rInfos;
  OrderedMap<std::string, Ref<RJoinablePanel>> rooms;

  static inline std::string cachedRoomName;
  static inline std::function<void()> JoinRoom, GoToRoom, JoinRoomWithPass;

  void OnClick_JoinRoom();
  void OnClick_GoToRoom();
  void OnClick_JoinWithPassword();
  void JoinRoomWithPassword();
  void MaxplayerChecking();
  void OnUnselectRoom(const std::string& newRoom);
  void OnChangedSearchFilter();
  Routine GenerateRoomUI();
  void CheckRoomInfos();
  void CreateOrUpdateRoom(size_t index);
  void RemoveUnnecessaryPanels();
  void PrintRoomList() const;

  static RealtimeJoinHandler* Active() { return active_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnRoomListUpdate() override;
  void OnJoinRoomFailed(int code, const std::string& message) override;

 private:
  void UpdateList();
  void Release(const std::string& name);
  static inline RealtimeJoinHandler* active_ = nullptr;
};

/// One room of the browser: its name, players, map, police and club marks, and whether it has a password.
class RJoinablePanel : public Component {
 public:
  Ref<Text> roomName, playerCount, maxPlayerCountTxt;
  Ref<Image> fullness, mainImage, lockImage, daynNight, policeImage;
  Color fullColor = Color::Hex(0xE5484D), availableColor = Color::Hex(0x46D36B);
  Ref<Button> button;
  Ref<SceneObject> selected;
  Ref<SceneObject> vipUIs;
  MapSpriteSelection maps;  ///< The picture of each city.
  realtime::RoomInfo room;

  void Initialize(const realtime::RoomInfo& shown);
  void SelectRoom();
  void UnselectRoom();
  void Select(bool open);
  void JoinRoom();
  void GoToRoom();
  bool ContainsSearchFilter(const std::string& value) const;
};

}  // namespace zt
