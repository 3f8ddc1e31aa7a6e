/*
 * Holds three small layout behaviours that work independently: switching the gift panel's tabs,
 * shifting a board with the screen's orientation, and keeping a user block clear of a rank text.
 */
#include "game/social/leaderboard_layout.h"

#include "engine/application.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"

namespace zt {

// ---- LeaderPanelHandler

void LeaderPanelHandler::OnEnable() {
  ChagePanel(static_cast<int>(LeaderboardPanelSelection::leaderboard));
  if (bg) bg->SetActive(true);
}

void LeaderPanelHandler::OnDisable() {
  if (bg) bg->SetActive(false);
}

void LeaderPanelHandler::ChagePanel(int typeNum) {
  // `currentType` starts at 1, so the first opening does get past this check and shows tab 0.
  if (typeNum == currentType) return;
  currentType = typeNum;
  for (const LeaderboardPanelTextGameObject& tab : panels) {
    if (tab.txt) tab.txt->color = normalTextColor;
    if (tab.selected) tab.selected->SetActive(false);
    if (tab.Panel) tab.Panel->SetActive(false);
  }
  // A number outside the list leaves every tab unselected and every page hidden.
  if (typeNum < 0 || typeNum >= static_cast<int>(panels.size())) return;
  const LeaderboardPanelTextGameObject& chosen = panels[typeNum];
  if (chosen.txt) chosen.txt->color = selectedTextColor;
  if (chosen.selected) chosen.selected->SetActive(true);
  if (chosen.Panel) chosen.Panel->SetActive(true);
}

// ---- LeaderboardSlider

void LeaderboardSlider::OnUpdate() {
  const ScreenOrientation orientation = Screen::Orientation();
  // `Fixed` makes each shift happen once per turn; in any other orientation the board stays where
  // it is.
  if (!Fixed && orientation == ScreenOrientation::LandscapeRight) {
    Object().SetPosition(Object().Position() - Vec3(kShift, 0, 0));
    Fixed = true;
  } else if (Fixed && orientation == ScreenOrientation::LandscapeLeft) {
    Object().SetPosition(Object().Position() + Vec3(kShift, 0, 0));
    Fixed = false;
  }
}

// ---- localRank

// In the block's parent's space: a row that a layout or a scroll moves carries the block along.
void localRank::OnStart() {
  if (userInf) startX = userInf->LocalPosition().x;
}

void localRank::OnUpdate() {
  if (!rank || !userInf) return;
  Vec3 position = userInf->LocalPosition();
  // Measured from `startX`, not from the current place, so the offset does not add up over frames.
  // From 100, "#7" gives 114 and "#1204" gives 135.
  position.x = startX + kPerCharacter * static_cast<float>(Utf8Length(rank->text));
  userInf->SetLocalPosition(position);
}

}  // namespace zt
