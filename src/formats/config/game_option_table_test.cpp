#include "formats/config/game_option_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/config/game_options.h"

namespace tovrak {
namespace {

std::string Trimmed(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? "" : text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// "G4, G5" or "G23 to G27" (and the names the same way: "Blackout1 to
// Blackout5"): each item, a range counted on its trailing number.
std::vector<std::string> Items(const std::string& cell) {
  const size_t to = cell.find(" to ");
  if (to != std::string::npos) {
    const std::string first = cell.substr(0, to), last = cell.substr(to + 4);
    const size_t digits = first.find_first_of("0123456789");
    std::vector<std::string> items;
    for (int n = std::stoi(first.substr(digits)); n <= std::stoi(last.substr(digits)); ++n) {
      items.push_back(first.substr(0, digits) + std::to_string(n));
    }
    return items;
  }
  std::vector<std::string> items;
  std::istringstream parts(cell);
  for (std::string part; std::getline(parts, part, ',');) items.push_back(Trimmed(part));
  return items;
}

struct ReadmeRow {
  std::string name, meaning;
};

// The README's configuration table, found by its header row, by game line (G1 is 1).
std::multimap<int, ReadmeRow> ReadmeGameLines() {
  std::ifstream readme(TOVRAK_README);
  std::string line;
  while (std::getline(readme, line) && line != "| line | name | meaning |") {
  }
  std::getline(readme, line);  // |---|---|---|
  std::multimap<int, ReadmeRow> rows;
  while (std::getline(readme, line) && line.starts_with("|")) {
    if (!line.starts_with("| G")) continue;  // the framework's lines
    const size_t nameStart = line.find(" | ") + 3, meaningStart = line.find(" | ", nameStart) + 3;
    const std::vector<std::string> lines = Items(line.substr(2, nameStart - 5));
    std::vector<std::string> names = Items(line.substr(nameStart, meaningStart - nameStart - 3));
    if (names.size() == 1) names.resize(lines.size(), names[0]);  // "reserved" for a range of lines
    const std::string meaning = line.substr(meaningStart, line.size() - meaningStart - 2);
    for (size_t i = 0; i < lines.size() && i < names.size(); ++i) {
      rows.insert({std::stoi(lines[i].substr(1)), {names[i], meaning}});
    }
  }
  return rows;
}

// The README's table says the same as this one: each game line once, under
// its name, with its range.
TEST(GameOptionTableTest, ReadmeConfigurationTableAgrees) {
  const std::multimap<int, ReadmeRow> readme = ReadmeGameLines();
  ASSERT_FALSE(readme.empty()) << "no configuration table in " << TOVRAK_README;
  EXPECT_EQ(readme.size(), kGameOptions.size());
  for (const GameOptionRow& row : kGameOptions) {
    ASSERT_EQ(readme.count(row.line), 1u) << "G" << row.line;
    const ReadmeRow& said = readme.find(row.line)->second;
    EXPECT_EQ(said.name, row.name) << "G" << row.line;
    EXPECT_NE(said.meaning.find(RangeText(row)), std::string::npos) << row.name << ": " << RangeText(row);
  }
}

// The table's rows are its lines in order: line N is the Nth row.
TEST(GameOptionTableTest, RowsAreTheLinesInOrder) {
  for (size_t i = 0; i < kGameOptions.size(); ++i) EXPECT_EQ(kGameOptions[i].line, static_cast<int>(i) + 1);
}

TEST(GameOptionTableTest, RangeAsTheSysopReadsIt) {
  EXPECT_EQ(RangeText(GameOption("GamesPerDay")), "at least 1");
  EXPECT_EQ(RangeText(GameOption("CarryOverDays")), "1 to 27");
  EXPECT_EQ(RangeText(GameOption("ContentRating")), "1 to 5 characters");
  EXPECT_EQ(RangeText(GameOption("TopPlayersMax")), "");
  EXPECT_EQ(RangeText(GameOption("UseAlias")), "");
}

// The README's list of the lines a local run uses without a configuration
// file ("GamesPerDay 3, ...") names the table's built-in lines.
TEST(GameOptionTableTest, ReadmeBuiltInLinesAgree) {
  std::ifstream readme(TOVRAK_README);
  std::string text, line;
  while (std::getline(readme, line) && line.find("uses these game") == std::string::npos) {
  }
  for (text = line; std::getline(readme, line) && !line.empty();) text += " " + line;
  ASSERT_FALSE(text.empty()) << "no list of the built-in lines in " << TOVRAK_README;
  const std::vector<std::string>& lines = DefaultGameLines();
  ASSERT_EQ(lines.size(), kGameOptions.size());
  for (const GameOptionRow& row : kGameOptions) {
    EXPECT_EQ(lines[static_cast<size_t>(row.line - 1)], row.builtIn);
    const bool named = row.type != OptionType::kReserved && row.type != OptionType::kPath && row.type != OptionType::kBlackout;
    if (!named) continue;
    const size_t at = text.find(std::string(row.name) + " ");
    ASSERT_NE(at, std::string::npos) << row.name;
    const size_t value = at + row.name.size() + 1;
    EXPECT_EQ(text.substr(value, text.find_first_of(",. ", value) - value), row.builtIn) << row.name;
  }
}

}  // namespace
}  // namespace tovrak
