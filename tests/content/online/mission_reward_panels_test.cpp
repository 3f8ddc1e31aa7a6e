/*
 * Opens the online city and checks two of its mission panels: a reward panel must stay usable when
 * the fuel panel opens beside it, and the confirmation panel must show a different picture and the
 * right colour for each kind of mission. The reward test runs a table of openers through the same
 * steps: show the reward, raise the empty-tank event, run a frame, then test what a tap would hit.
 * The confirmation test goes through the scheduler's current mission, which it sets before asking
 * for the panel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/image.h"
#include "engine/widgets/widget_query.h"
#include "game/missions/drift/driver_drift_mission_system.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/vehicle/fuel_panels.h"
#include "game/vehicle/ov_fuel.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The online city's screens and mission panels.
class OnlineCityScreens : public ContentTest {
 protected:
  void SetUp() override { OpenOnlineCity(); }
};

/// The online city's screens, with a mission's reward panel up when the tank runs dry.
class MissionRewardOverEmptyTank : public OnlineCityScreens {
 protected:
  // A failed assertion here makes gtest skip the test body, so the test can use `fuel->panel`
  // without checking it again.
  void SetUp() override {
    OnlineCityScreens::SetUp();
    fuel = FindComponent<OVFillFuelUI>(Inactive::Include);
    ASSERT_TRUE(fuel && fuel->panel);
  }

  /// Whether a tap on the visible `label` reaches its button first.
  static bool Tappable(const std::string& label) {
    const std::optional<WidgetInfo> found = WidgetQuery::Find(label);
    if (!found) return false;
    // A label that belongs to a control is judged by that control, and a label without one by its
    // own object.
    const Ref<SceneObject> target = found->control ? found->control : found->object;
    return target && WidgetQuery::HitsFirst(WidgetQuery::TapPoint(*found), *target);
  }

  Ref<OVFillFuelUI> fuel;
};

TEST_F(MissionRewardOverEmptyTank, TheRewardStaysOnTopAndUsableWithTheFuelPanelLeftBelowIt) {
  struct Case {
    const char* name;
    std::function<Ref<SceneObject>()> open;  ///< Shows the reward panel; gives it.
  };
  const Case cases[] = {
      {"city mission",
       [] {
         const Ref<DriverMissionUISystem> panels = FindComponent<DriverMissionUISystem>(Inactive::Include);
         // An empty result fails the caller's assertion under the case's name, instead of
         // dereferencing a missing panel.
         if (!panels || !panels->parentPanel || !panels->rewardPanel) return Ref<SceneObject>{};
         panels->parentPanel->SetActive(true);
         panels->rewardPanel->SetActive(true);
         return panels->rewardPanel;
       }},
      {"drift mission",
       [] {
         const Ref<DriverDriftMissionSystem> drift = FindComponent<DriverDriftMissionSystem>(Inactive::Include);
         if (!drift || !drift->driftMissionRewardPanel) return Ref<SceneObject>{};
         // An active object stays hidden while any ancestor is inactive, so every parent up to the
         // root is switched on.
         for (Ref<SceneObject> up = drift->driftMissionRewardPanel->Parent(); up; up = up->Parent())
           up->SetActive(true);
         drift->driftMissionRewardPanel->SetActive(true);
         return drift->driftMissionRewardPanel;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ref<SceneObject> reward = c.open();
    ASSERT_TRUE(reward);
    // The car runs dry with the reward up.
    OVFuel::FuelState.Raise(OVFuelState::EmptyFuel);
    RunFrames(1);
    ASSERT_TRUE(fuel->panel->ActiveInHierarchy());
    for (const char* button : {"DOUBLE IT", "CLAIM"})
      EXPECT_TRUE(Tappable(button)) << button << " is covered by the fuel panel";
    // Claimed, the fuel panel is there to be answered.
    reward->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(Tappable("FILL THE TANK"));
    // Left open, the panel would let the next case's active check pass without the event having
    // opened it.
    fuel->panel->SetActive(false);
  }
}

using MissionConfirmation = OnlineCityScreens;

TEST_F(MissionConfirmation, EachKindOffersItsOwnPictureInItsOwnColour) {
  const Ref<DriverMissionUISystem> panels = FindComponent<DriverMissionUISystem>(Inactive::Include);
  const Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  ASSERT_TRUE(panels && scheduler && panels->showMissionImage);
  std::set<const Sprite*> pictures;
  std::set<DriverMissionType> kinds;
  for (const Ref<DriverMission>& mission : FindComponents<DriverMission>(Inactive::Include)) {
    const DriverMissionType kind = mission->missionInfo.driverMissionType;
    // Only the first mission of each kind is tried: for kinds 2, 2, 5 the second is skipped.
    if (!kinds.insert(kind).second) continue;
    SCOPED_TRACE(static_cast<int>(kind));
    // MissionConfirmPanel takes no argument, so the mission is handed over here first.
    scheduler->currentMission = mission;
    panels->MissionConfirmPanel();
    const Asset<Sprite>& shown = panels->showMissionImage->sprite;
    ASSERT_TRUE(shown);
    pictures.insert(shown.get());
    ASSERT_FALSE(panels->showMissionBG.empty());
    EXPECT_EQ(panels->showMissionBG.front()->color, panels->missionInfoColor.at(kind).bgColor);
  }
  EXPECT_EQ(kinds.size(), 7u);
  // Sprites are compared by address, so two kinds sharing one would leave 6 pictures for 7 kinds.
  EXPECT_EQ(pictures.size(), kinds.size()) << "two kinds show the same picture";
  scheduler->currentMission = {};
}

}  // namespace
}  // namespace zt
