/*
 * Checks the tagged values that travel between realtime clients. A table goes through writer and
 * reader and must come back equal with its types intact, Merge applies a change set to a table,
 * and damaged bytes may be read or refused, but only with a runtime_error.
 */
#include "platform/realtime/realtime_value.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"

namespace zt::realtime {
namespace {

TEST(RealtimeValueTest, TypesStayDistinctOnTheWire) {
  const Value table = ValueTable{
      {"bool", true},
      {"byte", uint8_t{7}},
      {"int", int32_t{-7}},
      {"long", int64_t{1} << 40},
      {"float", 1.5f},
      {"double", 2.25},
      {"text", "Ş text"},
      {"vector", Vec3(1, 2, 3)},
      {"quat", Quat(1, 0, 0, 0)},
      {"array", ValueArray{1, "a", nullptr}},
      {"bools", std::vector<bool>{true, false}},
      {"null", nullptr},
  };
  ValueWriter out;
  out.Write(table);
  ValueReader in(out.Bytes());
  const Value back = in.Read();
  // The reader must use up exactly the bytes written; a remainder would spoil whatever follows in
  // the same message.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(back, table);
  EXPECT_TRUE(back.Find("byte")->Is<uint8_t>());
  EXPECT_TRUE(back.Find("int")->Is<int32_t>());
  EXPECT_TRUE(back.Find("float")->Is<float>());
}

TEST(RealtimeValueTest, MergeSetsAndNullDeletes) {
  ValueTable table{{"a", 1}, {"b", 2}};
  // Applied to {a: 1, b: 2}, null removes b, c is added, and a changes from a number to text.
  Merge(table, {{"b", nullptr}, {"c", 3}, {"a", "x"}});
  EXPECT_EQ(table, (ValueTable{{"a", "x"}, {"c", 3}}));
}

TEST(RealtimeValueTest, MutatedInputIsRefusedOrReadButNeverCrashes) {
  ValueWriter out;
  out.Write(ValueTable{{"Map", "ocean_city_dusk"}, {"list", ValueArray{1, 2.0, ValueTable{{"x", Vec3()}}}}});
  const std::string seed = out.Take();
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += '\x0a', deep += '\x02';
  EXPECT_THROW(ValueReader(deep).Read(), std::runtime_error);
  EXPECT_THROW(ValueReader(std::string("\x0a\xff\xff\xff\xff\x0f", 6)).Read(), std::runtime_error);
  Random random(3);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes = seed;
    // One to four edits, as the upper bound of Range is exclusive; a cut to nothing ends them
    // early.
    for (int e = random.Range(1, 5); e > 0 && !bytes.empty(); --e) {
      const int at = random.Range(0, static_cast<int>(bytes.size()));
      if (random.Chance(0.3f)) {
        bytes.resize(at);
      } else {
        bytes[at] = static_cast<char>(random.Range(0, 256));
      }
    }
    // Only a runtime_error counts as a refusal. Any other exception leaves the loop and fails the
    // test.
    try {
      ValueReader(bytes).Read();
    } catch (const std::runtime_error&) {
    }
  }
}

}  // namespace
}  // namespace zt::realtime
