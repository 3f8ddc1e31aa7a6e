/*
 * Tests shared variables kept as assets, and references that read either their own value or a
 * shared variable. Variables are registered with a maker function, so loading one again after an
 * unload builds it afresh. References to the same variable see each other's writes.
 */
#include "game/core/global_variable.h"

#include "engine/base/color.h"
#include "engine/resources/resources.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using GlobalVariableTest = EngineTest;

TEST_F(GlobalVariableTest, LoadingBringsBackTheAuthoredValueOrTheDefault) {
  // The flag decides what a load gives: with false the authored 4 stays, with true "wave" and red
  // give way to the type's default.
  Resources::Register<IntVariable>("Data/Variables/laps", [] { return MakeAsset<IntVariable>(4, false); });
  Resources::Register<StringVariable>("Data/Variables/emote", [] { return MakeAsset<StringVariable>("wave", true); });
  Resources::Register<ColorVariable>("Data/Variables/tint",
                                     [] { return MakeAsset<ColorVariable>(colors::kRed, true); });
  EXPECT_EQ(Resources::Load<StringVariable>("Data/Variables/emote")->Value(), "");
  EXPECT_EQ(Resources::Load<ColorVariable>("Data/Variables/tint")->Value().a, 0);
  Resources::Load<IntVariable>("Data/Variables/laps")->SetValue(9);
  // No handle to laps is kept, so the changed asset is dropped, and the next load starts from 4
  // instead of 9.
  Resources::UnloadUnused();
  EXPECT_EQ(Resources::Load<IntVariable>("Data/Variables/laps")->Value(), 4);
}

TEST_F(GlobalVariableTest, ReferencesReadTheirOwnValueOrTheSharedOne) {
  auto shared = IntVariable::CreateInstance<IntVariable>(7);
  EXPECT_EQ(std::any_cast<int>(shared->UntypedValue()), 7);

  IntReference local(5);
  local.SetGlobalVariable(shared);
  // Assigning a variable does not switch the reference over; it reads its own 5 until it is told
  // to use the shared one.
  EXPECT_EQ(local.Value(), 5);
  local.SetUsingGlobal(true);
  EXPECT_EQ(local.Value(), 7);

  IntReference other(shared);
  other.SetValue(9);
  EXPECT_EQ(local.Value(), 9);

  IntReference dangling;
  // With no variable behind it, the reference reads the default, and the 3 does not show.
  dangling.SetUsingGlobal(true);
  dangling.SetValue(3);
  EXPECT_EQ(dangling.Value(), 0);
  EXPECT_EQ(ColorReference(Asset<ColorVariable>()).Value().a, 0);
}

}  // namespace
}  // namespace zt
