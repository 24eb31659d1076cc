#include "game/play_menus.h"

#include <map>
#include <string>

#include "game/bases.h"
#include "testing/game_fixture.h"

namespace tovrak {
namespace {

class PlayMenusTest : public testing::GameTest {
 protected:
  // The keys the menu shows numbered on rows 17 to 19 ("1-", "2) "), by row.
  std::map<std::string, int> ShownKeys() {
    std::map<std::string, int> keys;
    for (int row = 17; row <= 19; ++row) {
      const std::string key = t.ScreenText(row, 42, 42);
      if (key != " " && t.ScreenText(row, 43, 43) != " ") keys[key] = row;
    }
    return keys;
  }
};

// With everything offered, each key the bunt menu shows chooses its line's
// bunt, ENTER none, any other key nothing.
TEST_F(PlayMenusTest, BuntKeysShownAreTheChoices) {
  SetBases(s, kFirst | kThird);
  ShowBuntMenu(t.session().out, s);
  const std::map<std::string, int> shown = ShownKeys();
  EXPECT_EQ(shown.size(), 2u);
  for (int code = 1; code < 256; ++code) {
    const std::string key(1, static_cast<char>(code));
    const auto it = shown.find(key);
    const std::optional<BuntChoice> expected =
        it == shown.end() ? std::nullopt : std::optional(kBuntMenu[static_cast<size_t>(it->second - 17)].choice);
    EXPECT_EQ(BuntChoiceOf(key), expected) << code;
  }
  EXPECT_EQ(BuntChoiceOf(""), BuntChoice::kNone);
  EXPECT_EQ(t.ScreenText(17, 42, 52), "1-Sacrifice");
}

// Each key the steal menu shows chooses the steal of the line it stands on
// (row 17: second base); a key outside the menu none.
TEST_F(PlayMenusTest, StealKeysShownAreTheChoices) {
  struct Case {
    int bases;
    std::string keys;  // shown
  };
  const Case cases[] = {{kFirst, "1"}, {kFirst | kThird, "13"}, {kSecond, "2"}, {kFirst | kSecond | kThird, "3"}};
  for (const Case& c : cases) {
    SetBases(s, c.bases);
    ShowStealMenu(t.session().out, s);
    std::string keys;
    for (const auto& [key, row] : ShownKeys()) {
      keys += key;
      EXPECT_EQ(StealChoiceOf(key), row - 16) << c.bases << " " << key;
    }
    EXPECT_EQ(keys, c.keys) << c.bases;
  }
  for (int code = 1; code < 256; ++code) {
    const std::string key(1, static_cast<char>(code));
    if (key < "1" || key > "3") {
      EXPECT_EQ(StealChoiceOf(key), 0) << code;
    }
  }
}

}  // namespace
}  // namespace tovrak
