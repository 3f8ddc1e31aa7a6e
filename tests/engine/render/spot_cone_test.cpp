#include "engine/render/internal/spot_cone.h"

#include <gtest/gtest.h>

namespace zt::render {
namespace {

TEST(SpotConeTest, ABoxIsLeftUnlitOnlyWhenItLiesWhollyOutsideTheCone) {
  // A spot at the origin shining along +z, 80 degrees wide (a car's dipped beam).
  const float cosHalf = std::cos(40 * kDegToRad);
  struct Case {
    const char* what;
    Bounds box;
    bool reached;
  };
  const Case cases[] = {
      {"straight ahead", Bounds::Around({0, 0, 10}, Vec3(1)), true},
      {"behind the lamp", Bounds::Around({0, 0, -10}, Vec3(1)), false},
      {"beside it, at right angles", Bounds::Around({10, 0, 0}, Vec3(1)), false},
      {"just outside the edge", Bounds::Around({10 * std::sin(45 * kDegToRad), 0, 10 * std::cos(45 * kDegToRad)},
                                               Vec3(0.5f)),
       false},
      // Its middle lies 50 degrees off the axis, but its near corner reaches into the cone.
      {"across the edge", Bounds::Around({10 * std::sin(50 * kDegToRad), 0, 10 * std::cos(50 * kDegToRad)}, Vec3(4)),
       true},
      // A long road chunk beside and behind the lamp that runs on ahead of it.
      {"a long strip from behind to ahead", Bounds{{-6, -1, -40}, {-2, 0, 40}}, true},
      {"round the lamp", Bounds::Around({0, 0, -1}, Vec3(3)), true},
      {"nothing at all", Bounds{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ConeReaches({0, 0, 0}, {0, 0, 1}, cosHalf, c.box), c.reached) << c.what;

  // A narrow beam tilted down towards the road reaches the road ahead, not the roof above the lamp.
  const Vec3 down = Normalized(Vec3(0, -1, 4));
  const float narrow = std::cos(15 * kDegToRad);
  EXPECT_TRUE(ConeReaches({0, 1, 0}, down, narrow, Bounds{{-2, -0.1f, 3}, {2, 0, 6}}));
  EXPECT_FALSE(ConeReaches({0, 1, 0}, down, narrow, Bounds{{-1, 3, -0.5f}, {1, 3.2f, 0.5f}}));
}

}  // namespace
}  // namespace zt::render
