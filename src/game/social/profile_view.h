#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class GameEvent;
class Image;
class RectTransform;
class Text;
struct WhoIsThisPersonResponse;

/// One player's public profile as the profile screen draws it.
struct ProfileInfos {
  OrderedMap<std::string, int> stats;  ///< Multiplayer statistics by key.
  OrderedMap<std::string, int> mostUsedCarDict;
  std::string icon;
  int carCount = 0;
  int totalXp = 0;
  std::string username;
  bool self = false;
  int rankScore = 0;
  int totalMatch = 0;
  int reputationPoint = 0;
  int dragRaceWinCount = 0;
  bool hasClan = false;
  std::string clanName;
  std::string clanIcon;
  std::vector<float> clanColor;  ///< Red, green and blue first.
};

/// Fills a `ProfileInfos` one field at a time.
class ProfileInfosBuilder {
 public:
  ProfileInfosBuilder& AddStats(OrderedMap<std::string, int> value) { return Set(&ProfileInfos::stats, value); }
  ProfileInfosBuilder& AddMostUsedCars(OrderedMap<std::string, int> value) {
    return Set(&ProfileInfos::mostUsedCarDict, value);
  }
  ProfileInfosBuilder& AddProfIcon(std::string value) { return Set(&ProfileInfos::icon, value); }
  ProfileInfosBuilder& AddCarCount(int value) { return Set(&ProfileInfos::carCount, value); }
  ProfileInfosBuilder& AddUsername(std::string value) { return Set(&ProfileInfos::username, value); }
  ProfileInfosBuilder& AddTotalXP(int value) { return Set(&ProfileInfos::totalXp, value); }
  ProfileInfosBuilder& AddRankScore(int value) { return Set(&ProfileInfos::rankScore, value); }
  ProfileInfosBuilder& AddRankMatchs(int value) { return Set(&ProfileInfos::totalMatch, value); }
  ProfileInfosBuilder& AddReputationScore(int value) { return Set(&ProfileInfos::reputationPoint, value); }
  ProfileInfosBuilder& AddDragRaceScore(int value) { return Set(&ProfileInfos::dragRaceWinCount, value); }
  ProfileInfosBuilder& SetIsSelf(bool value) { return Set(&ProfileInfos::self, value); }
  ProfileInfosBuilder& AddHasClan(bool value) { return Set(&ProfileInfos::hasClan, value); }
  ProfileInfosBuilder& AddClanName(std::string value) { return Set(&ProfileInfos::clanName, value); }
  ProfileInfosBuilder& AddClanIcon(std::string value) { return Set(&ProfileInfos::clanIcon, value); }
  ProfileInfosBuilder& AddClanColor(std::vector<float> value) { return Set(&ProfileInfos::clanColor, value); }
  /// "r,g,b": empty parts are skipped.
  ProfileInfosBuilder& AddClanColor(const std::string& text);
  /// Every field of another player's profile, in the order the backend's answer lists them.
  ProfileInfosBuilder& FromAnswer(const WhoIsThisPersonResponse& answer);
  ProfileInfos BuildProfInfos() const { return infos_; }

 private:
  template <class T>
  ProfileInfosBuilder& Set(T ProfileInfos::*field, T value) {
    infos_.*field = std::move(value);
    return *this;
  }
  ProfileInfos infos_;
};

/// A profile screen's statistic: the key and the text that shows its count.
struct StatUIPair {
  std::string key;
  Ref<Text> text;
};

/// The profile screen: name, level and its bar, cars, the most used car, statistics, drag races won and the clan.
class ProfileView : public Component {
 public:
  static constexpr float kBarWidth = 140;

  Ref<SceneObject> idNumberPanel;
  Ref<SceneObject> changeNameButton;
  Ref<SceneObject> missionCountObject;
  Ref<Text> idNumberText;
  Ref<Text> missionCountText;
  Ref<Text> banText;
  Ref<Text> nameText;
  Ref<Image> profileIcon;  ///< The player's icon; may be absent.
  Ref<Text> levelText;
  Ref<Text> carCountText;
  Ref<RectTransform> levelBar;
  Ref<Image> mostUsedCarImage;
  Ref<Text> dragRaceWinsText;  ///< May be absent.
  Ref<Text> clanNameText;
  Ref<Image> clanIconImage;
  Ref<SceneObject> clanPanel;
  std::vector<StatUIPair> statUIPair;
  Asset<GameEvent> closetoppanelProfile;
  ProfileInfos infos;

  void UpdateProfile();
  void UpdateNickname();
  void ClanPanelRefresh();
  void SelfCheck();
  void GenerateStats();
  void createCarPanel();
};

/// Marks where new profile screens are made when their opener names no parent.
class ProfileHandler : public Component {};

}  // namespace zt
