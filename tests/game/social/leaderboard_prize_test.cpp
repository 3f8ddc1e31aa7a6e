/*
 * Claims one prize twice through promises that are already answered, first with a refusal and then
 * with an acceptance. ClaimPrize ties the profile's gold, the popup and the waiting gift together:
 * all three stay as they were on status 0 and change on status 1. The second claim reuses the same
 * popup and gift, as a player's next try would.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/scene_object.h"
#include "game/backend/response.h"
#include "game/data/database.h"
#include "game/social/leaderboard_reward_popup.h"
#include "platform/promise.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using LeaderboardPrize = EngineTest;

TEST_F(LeaderboardPrize, AnAcceptedClaimPaysAndClosesThePopupWhileARefusedOneKeepsItOpen) {
  LeaderboardRewardPopup& popup = SceneObject::Create("Popup").Add<LeaderboardRewardPopup>();
  const Gift gift{"Gold", "150", 2};
  const Hediye prize = gift.ToHediye();
  std::optional<Gift> waiting = gift;
  Database& profile = Database::Instance();
  // The balance before the claims, so the test holds whatever gold the profile starts with.
  const int gold = profile.Gold();

  Response refused;
  refused.status = 0;
  ClaimPrize(popup, Promise<Response>::Resolved(refused), gift, prize, waiting, "weekly prize");
  // The answer is given a frame to be handled before the outcome is read.
  RunFrames(1);
  EXPECT_EQ(profile.Gold(), gold);
  EXPECT_TRUE(popup.Object().ActiveSelf()) << "open for another try";
  EXPECT_TRUE(waiting);

  Response accepted;
  accepted.status = 1;
  ClaimPrize(popup, Promise<Response>::Resolved(accepted), gift, prize, waiting, "weekly prize");
  RunFrames(1);
  EXPECT_EQ(profile.Gold(), gold + 150);
  EXPECT_FALSE(popup.Object().ActiveSelf());
  EXPECT_FALSE(waiting) << "the next profile load offers it only if the backend still holds it";
}

}  // namespace
}  // namespace zt
