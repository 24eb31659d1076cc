/*
 * Tests SortPlayerTable against a plain descending stable sort of the percentage texts, including
 * texts that the seven-character keys cannot tell apart. It also checks that ListPct gives the
 * five-character list form.
 */
#include "formats/records/player_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tovrak {
namespace {

PlayerTableEntry Entry(const std::string& name, const std::string& pct) {
  // An empty percentage marks the entry excluded, the entry the header says sorts last.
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
  // A and C tie at " .500" and stay in input order. X, with no text, ends the table.
  EXPECT_EQ(Names(table), "D B A C F E X ");
}

// Texts that only a character-by-character comparison orders: prefixes, NULs,
// high characters, and differences past the seventh character.
TEST(PlayerTableTest, SortsAsThePlainComparisonOfTheTexts) {
  using namespace std::string_literals;
  // "1234567a" and "1234567b" differ only past the key. "123456" and "123456\0" share key
  // characters and differ only in the length byte. The bytes above 0x7F must order as unsigned.
  const std::vector<std::string> texts = {
      " .500"s, "1234567a"s, "1234567b"s, "1234567"s, "123456"s, "123456\0"s, "\xFF.000"s, "\x7F.000"s, ""s,
      " .500"s, "1234567b"s, "\0"s, "\0\0"s, "12345678901"s, "1234567a"s, " .50"s, " .5000"s, "\xE9"s,
  };
  PlayerTable table;
  for (size_t i = 0; i < texts.size(); ++i) table.entries.push_back(Entry(std::to_string(i), texts[i]));
  std::vector<PlayerTableEntry> expected = table.entries;
  // A stable sort with > gives the reference order: descending, with equal texts kept in input
  // order and the empty text last.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const PlayerTableEntry& a, const PlayerTableEntry& b) { return a.pct > b.pct; });
  SortPlayerTable(table);
  EXPECT_EQ(Names(table), Names(PlayerTable{expected}));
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
  for (const Case& c : cases) EXPECT_EQ(ListPct(c.stored), c.shown) << c.stored;
}

}  // namespace
}  // namespace tovrak
