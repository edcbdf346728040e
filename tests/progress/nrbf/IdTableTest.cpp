/*
 * Fills an id table with extreme and evenly spaced ids, then checks that lookups return the stored
 * positions and that a repeated id is refused.
 */
#include "progress/nrbf/IdTable.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(NrbfIdTable, FindsEveryIdThroughGrowthAndRefusesRepeats) {
  Nrbf::IdTable table;
  EXPECT_FALSE(table.Find(1));
  const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
                                   0, -1};
  std::uint32_t position = 0;
  for (const std::int32_t id : extremes) ASSERT_TRUE(table.Insert(id, position++));
  // The extremes took positions 0 to 3, so 1 * 65536 gets 4, hence id + 3 below. The low 16 bits
  // of these ids are all zero.
  for (std::int32_t id = 1; id <= 1000; ++id) ASSERT_TRUE(table.Insert(id * 65536, position++));
  EXPECT_EQ(table.Size(), 1004u);
  EXPECT_FALSE(table.Insert(-1, 99));
  EXPECT_FALSE(table.Insert(500 * 65536, 99));
  EXPECT_EQ(table.Find(std::numeric_limits<std::int32_t>::min()), 1u);
  EXPECT_EQ(table.Find(-1), 3u);
  for (std::int32_t id = 1; id <= 1000; ++id) EXPECT_EQ(table.Find(id * 65536), static_cast<std::uint32_t>(id + 3));
  EXPECT_FALSE(table.Contains(12345));
}

}  // namespace
