#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "platform/realtime/network_views.h"

namespace zt {

class Text;

/// The menu panel on which the player picks a realtime region, or the automatic choice ("bestRegion").
class RelayRegionSelector : public Component {
 public:
  static constexpr std::string_view prefsKey = "RelayCloudBestRegion";
  static constexpr std::string_view kBestRegion = "bestRegion";

  /// Region key to its entry: a button with an image and a label below it.
  OrderedMap<std::string, Ref<SceneObject>> regionObjectDict;
  Ref<Text> regionTxt;
  Ref<SceneObject> regionPanel;
  bool alreadyUpdated = false;
  Color selectedColor = Color::Hex(0xFFB020);
  /// The chosen entry's label, which sits on its `selectedColor` image and must stay readable there.
  Color selectedLabelColor = Color::Hex(0xFFB020);

  void OpenCloseRegionPanel();
  void OnRegionPanelOpen();
  void UpdateRegionTxt();
  void ChangeRegion(const std::string& region, Ref<SceneObject> entry);
  /// A region change needs a fresh connection.
  static void DisconnectIfNotDisconnected();

 protected:
  void OnEnable() override { UpdateRegionTxt(); }

 private:
  /// The entries' own colours, which an entry that is not chosen shows.
  struct Look {
    Color image = colors::kWhite;
    Color label = colors::kWhite;
  };
  void Paint(const std::string& key, bool chosen);
  std::map<std::string, Look> plainLooks_;
};

/// Marks an area of a city: its interest group, from 1 to 20.
class RelayInterestArea : public Component {
 public:
  int AreaNo = 1;
};

/// Keeps the local car's network traffic to the city areas it is near, through the relay's interest groups.
class RelayNetworkCulling : public Component {
 public:
  static constexpr int TotalArea = 20;
  static constexpr float kNear = 200;  ///< Metres; an area at exactly this distance counts.

  std::vector<Ref<SceneObject>> Areas;
  Ref<SceneObject> MyCar;
  Ref<SceneObject> MyGroup;
  int MyArea = 0;

  void FindMyCar();
  void AssignMyGroup();
  void EnableSending(uint8_t group);
  void DisableSending(uint8_t group);

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void OnWake() override;
  void OnUpdate() override { AssignMyGroup(); }

 private:
  bool waitingForCar_ = false;
};

/// A tool of the developers: puts the local car into interest group 2.
class RelayInterestGroups : public Component {
 public:
  void SetMyGroup(int DesiredGroup);
  void EnableSending();
  void DisableSending();
};

/// A tool of the developers: hands a networked object to the player who asks for it.
class RelayTransferOwnerDemo : public Component, public realtime::RemoteCallReceiver {
 public:
  Ref<realtime::NetworkView> owner;
  float thrust = 20;

  void TestTransfer();
  void AddForce();
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;
};

}  // namespace zt
