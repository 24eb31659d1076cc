/*
 * Checks the table's descending sort by percentage text and how ListPct reshapes stored
 * percentages.
 */
#include "tovrak/records/player_table.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

PlayerTableEntry Entry(const std::string& name, const std::string& pct) {
  return {.excluded = pct.empty(), .name = name, .pct = pct};
}

std::string Names(const PlayerTable& table) {
  std::string names;
  for (const PlayerTableEntry& entry : table.entries) names += entry.name + " ";
  return names;
}

TEST(PlayerTableTest, SortsDescendingKeepingTiesInFileOrder) {
  PlayerTable table{{Entry("A", " .500"), Entry("X", ""), Entry("B", " .750"), Entry("C", " .500"),
                     Entry("D", "1.000"), Entry("E", " .000"), Entry("F", " .091")}};
  SortPlayerTable(table);
  // A and C tie at " .500" and keep their order; X's empty percentage compares below every other
  // text and so lands last, after " .000".
  EXPECT_EQ(Names(table), "D B A C F E X ");
}

TEST(PlayerTableTest, ListPercentage) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {
      {"0.500", " .500"}, {" .500", " .500"}, {"1.000", "1.000"}, {"0.000", " .000"},
      {"0,250", " .250"},  // the second character is always the point
      {"", " .   "},       // a short text is padded first
  };
  // Each failing case is reported with its stored text.
  for (const Case& c : cases) EXPECT_EQ(ListPct(c.stored), c.shown) << c.stored;
}

}  // namespace
}  // namespace tovrak
