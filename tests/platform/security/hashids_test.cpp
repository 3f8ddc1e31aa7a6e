/*
 * Checks that number lists become short texts and back under one salt, and that texts the encoder
 * would not have produced are refused.
 */
#include "platform/security/hashids.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(HashidsTest, EncodesKnownValuesAndReadsThemBack) {
  const Hashids ids("zentaro");
  // Fixed texts catch a change of the encoding itself, which a round trip alone would not show.
  EXPECT_EQ(ids.Encode({1, 2, 3}), "7ohZsp");
  EXPECT_EQ(ids.Encode({0}), "mP");
  EXPECT_EQ(ids.Encode({}), "");
  for (const std::vector<int64_t>& numbers :
       {std::vector<int64_t>{0}, {1, 2, 3}, {123456789, 0, 42}, {INT64_MAX / 3}, {5, 5, 5, 5, 5, 5, 5, 5}}) {
    EXPECT_EQ(ids.Decode(ids.Encode(numbers)), numbers);
  }
  const Hashids padded("zentaro", 12);
  // The second argument sets a minimum length; the filler must vanish again on decoding.
  EXPECT_EQ(padded.Encode({1}).size(), 12u);
  EXPECT_EQ(padded.Decode(padded.Encode({1, 2})), (std::vector<int64_t>{1, 2}));
}

TEST(HashidsTest, RefusesForeignAndNegativeInput) {
  const Hashids ids("zentaro");
  EXPECT_FALSE(ids.Decode(""));
  // One last letter away from the valid text for {1, 2, 3}.
  EXPECT_FALSE(ids.Decode("7ohZsq"));
  EXPECT_FALSE(ids.Decode("!!!"));
  EXPECT_FALSE(Hashids("other salt").Decode("7ohZsp"));
  EXPECT_THROW(ids.Encode({-1}), std::invalid_argument);
}

}  // namespace
}  // namespace zt
