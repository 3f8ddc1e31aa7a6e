/*
 * Shows one player's profile, and turns a backend answer into the record the screen is drawn from.
 * The builder copies the answer field by field into a `ProfileInfos`; once that is stored in
 * `infos`, UpdateProfile writes it to the widgets and calls the other drawing steps. `infos`
 * therefore has to be set before a redraw. The rows for the player's own account are the
 * exception: they read the local databases and missions instead, and only when `infos.self` is
 * true.
 */
#include "game/social/profile_view.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/backend/social_records.h"
#include "game/core/game_event.h"
#include "game/core/language_handler.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/player_level.h"
#include "game/progression/game_mission_manager.h"
#include "game/social/friend_panel.h"

namespace zt {

// Channels are kept as written, with no scaling. A dropped empty part moves the later ones
// forward: "0.2,,1" gives {0.2, 1}, not {0.2, 0, 1}. std::stof throws on a part that does not
// start with a number, and that exception reaches the caller.
ProfileInfosBuilder& ProfileInfosBuilder::AddClanColor(const std::string& text) {
  std::vector<float> channels;
  for (const std::string& part : Split(text, ',')) {
    if (part.empty()) continue;
    channels.push_back(std::stof(part));
  }
  return AddClanColor(std::move(channels));
}

// Leaves `self` alone, so it stays false unless SetIsSelf is also called, and the view then hides
// the own-player rows.
ProfileInfosBuilder& ProfileInfosBuilder::FromAnswer(const WhoIsThisPersonResponse& answer) {
  return AddStats(answer.multiplayerStats)
      .AddMostUsedCars(answer.mostUsedCar)
      .AddProfIcon(answer.currentIcon)
      .AddCarCount(answer.carCount)
      .AddUsername(answer.username)
      .AddTotalXP(answer.totalXP)
      .AddRankScore(answer.rankScore)
      .AddRankMatchs(answer.totalMatches)
      .AddReputationScore(answer.reputationPoint)
      .AddDragRaceScore(answer.dragRaceWinCount)
      .AddHasClan(answer.hasClan)
      .AddClanName(answer.clanName)
      .AddClanIcon(answer.clanIcon)
      .AddClanColor(answer.clanColor);
}

void ProfileView::UpdateProfile() {
  Log::Info("The profile shows: {}", infos.username);
  SelfCheck();
  GenerateStats();
  if (carCountText) carCountText->text = std::to_string(infos.carCount);
  if (profileIcon) profileIcon->sprite = ProfileIcon(infos.icon.empty() ? "0" : infos.icon);
  if (nameText) {
    // With rich text off, markup typed into a player's name is shown as plain characters.
    nameText->richText = false;
    nameText->text = infos.username;
  }
  const int level = PlayerLevel().CalculateLevel(infos.totalXp);
  if (levelText) levelText->text = LanguageHandler::LevelText(level);
  if (levelBar) {
    const std::vector<int>& thresholds = PlayerLevelThresholds();
    float width = kBarWidth;
    // The bar shows progress within the current level: thresholds[level - 2] is where the level
    // begins (0 for level 1) and thresholds[level - 1] where it ends. At level 2 with thresholds
    // 100 and 300, 150 XP gives (150 - 100) / 200 * 140 = 35. At the top level, or without
    // thresholds, the bar stays full.
    if (level < PlayerLevel::kMaxLevel && !thresholds.empty()) {
      const int count = static_cast<int>(thresholds.size());
      const float upper = static_cast<float>(level < count ? thresholds[level - 1] : thresholds.back());
      const float lower = level >= 2 ? static_cast<float>(thresholds[level - 2]) : 0.0f;
      // Equal bounds would divide by zero, so they give an empty bar.
      width = upper > lower ? (static_cast<float>(infos.totalXp) - lower) / (upper - lower) * kBarWidth : 0;
    }
    levelBar->SetSizeDelta({width, 10});
  }
  if (dragRaceWinsText) dragRaceWinsText->text = std::to_string(infos.dragRaceWinCount);
  createCarPanel();
  ClanPanelRefresh();
}

void ProfileView::UpdateNickname() {
  // The local name must not overwrite another player's profile.
  if (!infos.self) return;
  // Kept in the shown profile too, which a later redraw, as for a new icon, writes out again.
  infos.username = Database::Instance().Username();
  if (nameText) nameText->text = infos.username;
}

void ProfileView::SelfCheck() {
  // Set in both directions, so a view that changes from the own profile to another player's hides
  // these again.
  for (const Ref<SceneObject>& own : {idNumberPanel, missionCountObject, changeNameButton}) {
    if (own) own->SetActive(infos.self);
  }
  if (!infos.self) return;
  const Database& profile = Database::Instance();
  if (idNumberText) idNumberText->text = profile.IdNumber().empty() ? "-------------" : "#" + profile.IdNumber();
  if (missionCountText) {
    if (Ref<GameMissionManager> missions = GameMissionManager::Instance()) {
      int completed = 0;
      // The two numbers come from different collections: completed ones from the saved records,
      // the total from the mission list. Four completed records and twenty missions read "4/20".
      for (const auto& [key, saved] : missions->gameMissionInfo) completed += saved.missionIsCompleted ? 1 : 0;
      missionCountText->text = std::to_string(completed) + "/" + std::to_string(missions->Missions.size());
    }
  }
  if (banText) {
    const bool chatBan = profile.BanType() == 2;
    banText->Object().SetActive(chatBan);
    if (chatBan) {
      banText->text = ReplaceAll(LanguageHandler::GetString("Your chat ban will be removed at: {0}"), "{0}",
                                 ExternalDatabase::Instance().BanEndDate());
    }
  }
}

void ProfileView::GenerateStats() {
  for (const StatUIPair& pair : statUIPair) {
    // The pairs on the screen decide what is shown: a statistic without a pair is left out, and a
    // pair without a statistic reads "0".
    if (!pair.text) continue;
    const auto found = infos.stats.find(pair.key);
    pair.text->text = found == infos.stats.end() ? "0" : std::to_string(found->second);
  }
}

void ProfileView::createCarPanel() {
  // The largest count wins; of equal counts, the later entry.
  std::string most;
  // Starting below zero lets a car with a count of 0 win. For {A: 3, B: 5, C: 5} the result is C.
  int uses = -1;
  for (const auto& [car, count] : infos.mostUsedCarDict) {
    if (count >= uses) {
      most = car;
      uses = count;
    }
  }
  if (mostUsedCarImage) {
    Asset<Sprite> picture;
    if (!most.empty()) {
      // A failed lookup must not stop the rest of the redraw; the picture stays empty and the
      // image is switched off below.
      try {
        picture = ResourceHandler::Get<Sprite>(RT::CarSpr, most);
      } catch (const std::exception&) {
      }
    }
    // A fresh player has used no car yet: the picture stays empty.
    mostUsedCarImage->sprite = picture;
    mostUsedCarImage->SetEnabled(static_cast<bool>(picture));
  }
  // Raised on each redraw, even when there is no car image.
  if (closetoppanelProfile) closetoppanelProfile->Raise();
}

void ProfileView::ClanPanelRefresh() {
  if (clanPanel) clanPanel->SetActive(infos.hasClan);
  // Without a clan the old name and emblem stay in the widgets, out of sight in the hidden panel.
  if (!infos.hasClan) return;
  if (clanNameText) {
    clanNameText->richText = false;
    clanNameText->text = infos.clanName;
  }
  if (!clanIconImage) return;
  if (!infos.clanIcon.empty()) {
    try {
      clanIconImage->sprite = ResourceHandler::Get<Sprite>(RT::ClanIcons, infos.clanIcon);
    } catch (const std::exception&) {
    }
  }
  // A colour of fewer than three channels cannot be drawn: the emblem keeps its own.
  if (infos.clanColor.size() >= 3) {
    // Channels past the third are ignored, and the emblem is drawn opaque.
    clanIconImage->color = Color(infos.clanColor[0], infos.clanColor[1], infos.clanColor[2], 1);
  }
}

}  // namespace zt
