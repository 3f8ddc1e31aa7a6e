#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

struct Clan;
struct EmitQueueElement;
struct OVFriendPlayerData;
template <class Key, class Value>
class OrderedMap;

/// The main-menu theme that the backend switches on.
enum class MenuTypeEnum { normal = 0, hunderedyears = 1, hallowen = 2 };

/// What the backend owns and the device only mirrors: the clan card, friends, ranked counts, the ban end, invitation
/// results, the daily-quest countdown and the backend's information dictionary with its switches. Every property
/// reads or writes the key/value store on each access and never commits. Stored text that does not read gives the
/// default and is kept aside.
class ExternalDatabase {
 public:
  using Infos = OrderedMap<std::string, std::string>;
  using EmitQueue = OrderedMap<int64_t, EmitQueueElement>;

  static ExternalDatabase& Instance();

  std::vector<OVFriendPlayerData> FriendInfos() const;
  void SetFriendInfos(const std::vector<OVFriendPlayerData>& friends);
  std::string clanId() const;
  void SetClanId(const std::string& value);
  std::string clanName() const;
  void SetClanName(const std::string& value);
  int clanRank() const;  ///< Member 0, co-leader 1, leader 2; -1 none.
  void SetClanRank(int value);
  std::string clanIcon() const;
  void SetClanIcon(const std::string& value);
  int clanMaxCount() const;
  void SetClanMaxCount(int value);
  std::vector<float> clanColor() const;
  void SetClanColor(const std::vector<float>& value);
  std::string clanDescription() const;
  void SetClanDescription(const std::string& value);
  std::string clanCountry() const;
  void SetClanCountry(const std::string& value);
  bool clanHasPrivate() const;
  void SetClanHasPrivate(bool value);
  bool clanVisibility() const;
  void SetClanVisibility(bool value);
  int winCount() const;
  void SetWinCount(int value);
  int loseCount() const;
  void SetLoseCount(int value);
  std::string BanEndDate() const;
  void SetBanEndDate(const std::string& value);
  int inviteCompleteFriendCount() const;
  void SetInviteCompleteFriendCount(int value);
  Infos infosFromServer() const;
  void SetInfosFromServer(const Infos& value);
  EmitQueue emitQueue() const;
  void SetEmitQueue(const EmitQueue& value);
  std::vector<int64_t> elemsToDelete() const;
  void SetElemsToDelete(const std::vector<int64_t>& value);
  float dailyQuestCounter() const;  ///< Seconds.
  void SetDailyQuestCounter(float value);

  // Read on every access from the information dictionary.
  std::vector<std::string> OVFriends() const;
  std::vector<std::string> OVFriendIds() const;
  bool IsCarShopActive() const;
  std::vector<std::string> NotSaleCars() const;
  int menuTypeValue() const;
  MenuTypeEnum menuType() const { return static_cast<MenuTypeEnum>(menuTypeValue()); }
  bool isHallowenActive() const { return menuTypeValue() == 2; }
  bool is100yearsActive() const { return menuTypeValue() == 1; }

  /// Empties the clan card after the player left the clan; the description and country stay.
  void ResetClanInfos();
  /// Copies a clan's card; the rank stays.
  void SetClanInfos(const Clan& clan);

 private:
  ExternalDatabase();
};

}  // namespace zt
