#pragma once

#include <deque>
#include <string>

#include "game/backend/social_records.h"
#include "game/core/singleton.h"
#include "game/online/net/matchmaking_system.h"

namespace zt {

class CarUI;
class Image;
class Routine;
class Text;

/// The invitations that friends send: into their city room, or into a party of the two-against-two battle royale.
/// They wait in two queues that outlive the scene, and the popup shows one at a time with the inviter's name, level
/// and picture, and carries out the answer.
class RJoinRequestManager : public SingletonBehaviour<RJoinRequestManager> {
 public:
  enum class OnlineRoomType { FreeRoam = 0, OnlineBattleRoyale = 1 };

  Ref<Text> lvlTxt, nameTxt, infoTxt;
  Ref<Image> playerIcon;
  Ref<SceneObject> panel;
  Ref<SceneObject> waiting;
  Ref<CarUI> carUI;
  std::string freeDriveInfo = "You have a free drive request";
  std::string obrInfo = "You have a Veza Deriro Zovida request";
  Ref<MatchmakingSystem> matchmakingSystem;
  OnlineRoomType lastInvitePopupType = OnlineRoomType::FreeRoam;

  static inline std::deque<GameRequestInfo> FrQue;
  static inline std::deque<ObrRequestInfo> ObrQue;

  void PopUpRequest(const GameRequestInfo& invitation);
  void PopUpObrRequest(const ObrRequestInfo& invitation);
  void OnClick_Reply(bool accept);
  void Parse(const FriendReqInfo& from, bool forObr);
  Routine CheckRelay(bool accept, std::string roomName, std::string username, std::string idnumber);
  void AcceptDuel(bool accept, const std::string& roomName, const std::string& username, const std::string& idnumber);

 protected:
  void OnWake() override;
  void OnDisable() override;

 private:
  bool PopupShown() const;
};

}  // namespace zt
