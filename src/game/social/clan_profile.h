#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/social/clan.h"

namespace zt {

class Button;
class ClanChat;
class Image;
struct OnChangeMyClanRankRespnse;
struct OnClanIconModifiedResponse;
struct OnClanNameModifiedResponse;
struct OnClanSettingsChanged;
struct OnKickOutClanResponse;
class Routine;
class Text;

/// The label of a clan rank on member rows.
const char* ClanRankLabel(int rank);
/// Members as the lists show them: by rank, highest first, then by experience, highest first.
std::vector<PlayerOfClan> OrderedMembers(std::vector<PlayerOfClan> members);

/// The player's own clan: emblem, name, description, country, weekly experience, the members with their ranks, the
/// applications waiting and the clan chat. It refreshes itself from the backend whenever it opens and on the clan's
/// pushes, and keeps the clan mirror in step.
class ClanProfile : public SingletonBehaviour<ClanProfile> {
 public:
  Ref<Image> clanIcon;
  Ref<Text> clanName;
  Ref<Text> description;
  Ref<Text> location;
  Ref<Text> totalClanExp;
  Ref<Text> applicantCount;
  Ref<SceneObject> grid;         ///< Member rows.
  Ref<SceneObject> clanReqGrid;  ///< Applicant rows.
  std::string prefab = "ClanMember";           ///< The member row template, and the name of its pool.
  std::string clanReqPrefab = "ClanApplicant";  ///< The applicant row template, and the name of its pool.
  Ref<SceneObject> emptySpace;  ///< Copied four times after the member rows.
  Ref<ClanChat> chat;
  int curretClanIcon = 0;           ///< The emblem of the last refresh; the emblem editor starts from it.
  std::vector<float> oldColor;      ///< The colour of the last refresh.
  std::vector<Ref<SceneObject>> onlyLeaderAccess;
  std::vector<Ref<SceneObject>> midleLeadAccess;
  int clanApplicantCount = 0;
  OrderedMap<std::string, Ref<SceneObject>> clanPlayers;  ///< Member id number -> row.

  void ShowClanProfile();
  void ShowClanRequest();
  void LeaveClan();
  void ChangePLayerUIRank(const std::string& playerId, int rank);
  void UpdateClanUI(const Clan& clan, int applicants);
  void UpdateAccessibility();

  void OnKickOutFromClan(const OnKickOutClanResponse& reply);
  void OnClanIconModified(const OnClanIconModifiedResponse& reply);
  void OnClanNameModified(const OnClanNameModifiedResponse& reply);
  void OnChangeMyClanRank(const OnChangeMyClanRankRespnse& reply);
  void OnNewMemberInClan();
  void OnClanSettingsChanged(const zt::OnClanSettingsChanged& reply);

 protected:
  void OnEnable() override;

 private:
  void Listeners();
  void EmptyMembers();
  void EmptyApplicants();
  Routine PlayerListing(Clan clan);
  Routine PlayerRequestListing(std::vector<PlayerOfClan> applicants);

  std::vector<Ref<SceneObject>> memberRows_;
  /// What the member rows were built from: the members in their order, each one's fields, and the own rank.
  std::string listed_;
  std::vector<Ref<SceneObject>> spacers_;
  std::vector<Ref<SceneObject>> applicantRows_;
};

/// One member row, of the own clan (with its management controls) or of another clan's profile (without).
class PlayerInCLan : public Component {
 public:
  Ref<Text> order;
  Ref<Text> playerName;
  Ref<Text> exp;
  Ref<Text> statusLabel;
  Ref<Image> playerIcon;
  Ref<Button> addFriend;
  Ref<Button> playerEdit;  ///< Opens the row's management controls.
  std::string playerId;
  Ref<Button> kick;
  Ref<Button> promoteToCoLead;
  Ref<Button> promoteToLead;
  Ref<Button> demoteToMember;

  void Initialize(int index, const PlayerOfClan& player) { Initialize(index, player, true); }
  void Initialize(int index, const PlayerOfClan& player, bool editable);
  void ChangeRank(int rankInt);
  void InviteFriend();

 private:
  void PlayerEditpermissions(int rank);
  void ShowRankButtons(int rank);
  void Kick();
  void SetRank(int rank);

  std::string username_;
};

/// One application to the clan.
class PlayerInReqClan : public Component {
 public:
  Ref<Text> order;
  Ref<Text> playerName;
  Ref<Text> exp;
  Ref<Image> playerIcon;
  Ref<Button> accept;
  Ref<Button> decline;
  std::string playerId;

  void Initialize(int index, const PlayerOfClan& player);

 private:
  void Accept();
  void Decline();
};

}  // namespace zt
