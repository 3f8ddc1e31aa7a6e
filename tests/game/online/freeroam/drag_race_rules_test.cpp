// The drag race's rules that both racers' games must apply alike: who may send which message, who wins, what a
// crossed finish keeps, and which ghosting a race gives back.
#include <gtest/gtest.h>

#include "game/online/freeroam/drag_race_rpc_info.h"
#include "game/online/freeroam/drag_race_test.h"

namespace zt {
namespace {

DragRaceRPCInfo Race(DragRaceRPCType type, bool answer = false) {
  return DragRaceRPCInfo("ayla", "bora", 1, 0, "7", "", type, answer, 0, 0, 0, false, false);
}

TEST(DragRaceRules, OnlyTheRacerWhoseMessageItIsMaySendIt) {
  struct Case {
    DragRaceRPCType type;
    bool answer;
    bool fromRequester, fromChallenged, fromBystander;
  };
  const Case cases[] = {
      {DragRaceRPCType::RaceRequest, false, true, false, false},
      {DragRaceRPCType::RaceRequestAnswer, true, false, true, false},
      // An automatic decline may come from either side.
      {DragRaceRPCType::RaceRequestAnswer, false, true, true, false},
      {DragRaceRPCType::RaceStart, false, true, false, false},
      {DragRaceRPCType::FinishTime, false, true, true, false},
      {DragRaceRPCType::RaceQuit, false, true, true, false},
      {DragRaceRPCType::RaceFinish, false, false, false, false},
  };
  for (const Case& c : cases) {
    const DragRaceRPCInfo info = Race(c.type, c.answer);
    SCOPED_TRACE(std::string(DragRaceRPCTypeName(c.type)) + (c.answer ? " yes" : ""));
    EXPECT_EQ(info.MaySend("ayla"), c.fromRequester);
    EXPECT_EQ(info.MaySend("bora"), c.fromChallenged);
    EXPECT_EQ(info.MaySend("cem"), c.fromBystander);
    EXPECT_FALSE(info.MaySend(""));
  }
}

TEST(DragRaceRules, TheFasterWinsAndEqualTimesGoToTheRequester) {
  DragRaceRPCInfo info = Race(DragRaceRPCType::FinishTime);
  info.SetFinish(true, 20.5f, 110);
  info.SetFinish(false, 20.5f, 120);
  EXPECT_EQ(info.Winner(), "ayla");
  EXPECT_EQ(info.WinnerSpeed(), 110);
  info.SetFinish(false, 20.4f, 120);
  EXPECT_EQ(info.Winner(), "bora");
  // A side that never crossed keeps a time that loses to any finish.
  DragRaceRPCInfo alone = Race(DragRaceRPCType::FinishTime);
  alone.SetFinish(false, 30, 90);
  EXPECT_EQ(alone.Winner(), "bora");
  // The own side's default, which a game writes back before it crossed, loses to a finish too.
  alone.SetFinish(true, 30, 90);
  alone.SetFinish(false, DragRaceTest::kNotFinishedTime, 0, false);
  EXPECT_EQ(alone.Winner(), "ayla");
}

TEST(DragRaceRules, CrossedFinishMessagesKeepTheOwnSpeedAndFlag) {
  // Each racer sent its finish before the other's arrived: the record that comes in lacks the own side.
  DragRaceRPCInfo fromBora = Race(DragRaceRPCType::FinishTime);
  fromBora.SetFinish(false, 21.0f, 118);
  fromBora.SetFinish(true, 20.0f, 126, true);  // What ayla's game writes back from its own finish.
  EXPECT_TRUE(fromBora.sendRequestFinished && fromBora.receivePlayerFinished);
  EXPECT_EQ(fromBora.Winner(), "ayla");
  EXPECT_EQ(fromBora.WinnerSpeed(), 126);
}

TEST(DragRaceRules, TheRecordSurvivesTheWire) {
  DragRaceRPCInfo info = Race(DragRaceRPCType::RaceStart);
  info.dragRaceStartTimer = 105.25f;
  info.SetFinish(false, 117.5f, 99.5f);
  const std::optional<DragRaceRPCInfo> back = DragRaceRPCInfo::Parse(info.ToJsonText());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rpcType, DragRaceRPCType::RaceStart);
  EXPECT_EQ(back->dragRaceStartTimer, 105.25f);
  EXPECT_EQ(back->receivePlayerFinishTime, 117.5f);
  EXPECT_EQ(back->sendRequestPlayerFinishTime, DragRaceRPCInfo::kNotFinished);
  EXPECT_TRUE(back->receivePlayerFinished);
  EXPECT_TRUE(back->SameRacers(info));
  EXPECT_FALSE(DragRaceRPCInfo::Parse("{\"rpcType\": \"start\"}"));
  EXPECT_FALSE(DragRaceRPCInfo::Parse("not json"));
}

TEST(DragRaceRules, ARaceGivesBackExactlyTheGhostingItAdded) {
  DragRaceGhosting ghosting;
  // Cem was ghosted before the race and stays so; bora and dana are ghosted for it and given back after it.
  EXPECT_EQ(ghosting.Begin({"bora", "cem", "dana"}, {"cem"}), (std::vector<std::string>{"bora", "dana"}));
  EXPECT_EQ(ghosting.End(), (std::vector<std::string>{"bora", "dana"}));
  // The next race starts from the same state, so it does the same, and ending twice gives back nothing.
  EXPECT_EQ(ghosting.Begin({"bora", "cem", "dana"}, {"cem"}), (std::vector<std::string>{"bora", "dana"}));
  EXPECT_EQ(ghosting.End().size(), 2u);
  EXPECT_TRUE(ghosting.End().empty());
}

}  // namespace
}  // namespace zt
