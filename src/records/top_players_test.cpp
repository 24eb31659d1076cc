/*
 * Tests the top-players bulletins byte for byte in plain and ANSI form, their stop at a dotted
 * name, disabled and unwritable paths, and the empty table. It also tests the screen's listing,
 * paging, limit and Hall of Fame choice. Each test writes player records and loads the table
 * through Load, so the listed order is the loaded table's order.
 */
#include "records/top_players.h"

#include <gtest/gtest.h>

#include "testing/records_fixture.h"
#include "records/player_records.h"

namespace tovrak {
namespace {

using testing::Player;

const std::string kEsc = "\x1b[";
const std::string kNine(9, ' ');

// Joins lines with CR LF endings, because the expected file contents are compared byte for byte.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class TopPlayersTest : public testing::RecordsTest {
 protected:
  void Load(const std::vector<PlayerRecord>& players) {
    WritePlayers(players);
    LoadPlayerTable(records);
  }
};

TEST_F(TopPlayersTest, BulletinsListEveryPlayer) {
  // EVE gets her own last-on date so the date column is seen to come from the record; the other
  // expected lines carry 03-14-26.
  PlayerRecord odd = Player("EVE", 1, 3, " .250");
  odd.lastOnDate = "03-01-26";
  // A name with a control character is damage, never listed.
  Load({Player("ANN", 2, 2, " .500"), Player("TOVRAK", 9, 0, "1.000"), Player("BOB", 3, 0, "1.000"), odd,
        Player("MAL\x1b[31mLORY", 9, 0, "1.000"), Player("NEW")});
  s.options.topPlayersAscPath = "top.asc";
  s.options.topPlayersAnsPath = "top.ans";
  WriteTopPlayersBulletins(game.session, game.options, records.table);
  // The name is padded to 30, then come three blanks and won right-aligned in 3 ("     3"), then
  // five blanks and lost in 3 ("       0"). The percentage and date each follow three blanks.
  const std::string bob = "BOB" + std::string(27, ' ') + "     3       0   1.000   03-14-26";
  const std::string ann = "ANN" + std::string(27, ' ') + "     2       2    .500   03-14-26";
  const std::string eve = "EVE" + std::string(27, ' ') + "     1       3    .250   03-01-26";
  const std::string fresh = "NEW" + std::string(27, ' ') + "     0       0    .000   03-14-26";
  // Neither TOVRAK nor the name with the escape sequence appears. NEW, with no games, is still
  // listed: only the screen drops players who never finished a game.
  EXPECT_EQ(dir.Read("top.asc"),
            Lines({std::string(16, ' ') + "ZORVIK SLAMBO          TOP          PLAYERS", " ",
                   kNine + "Player Name                    " + "  Won    Lost    PCT    Last On", " ", kNine + bob,
                   kNine + ann, kNine + eve, kNine + fresh}));
  // Each ANSI player line is the nine blanks followed by the colour sequence the prefix adds.
  const std::string cyan = kNine + kEsc + "1;36;40m";
  EXPECT_EQ(dir.Read("top.ans"),
            Lines({kEsc + "2J", std::string(16, ' ') + kEsc + "1;32;40m" + "ZORVIK SLAMBO          TOP         PLAYERS",
                   " ", kNine + kEsc + "1;31;40m" + "Player Name..............      " + "  Won    Lost    PCT    Last On",
                   " ", cyan + bob, cyan + ann, cyan + eve, cyan + fresh}));
  EXPECT_TRUE(Sent(" Creating Bulletins...... "));
  EXPECT_TRUE(dir.Exists("TOPAS.LCK"));
}

TEST_F(TopPlayersTest, BulletinsStopAtADottedNameAndCanBeSwitchedOff) {
  // The test expects ANN, before the dotted name, to be written and BOB, after it, not.
  Load({Player("ANN", 2, 2, " .500"), Player("..END", 1, 2, " .333"), Player("BOB", 0, 1, "0.000")});
  s.options.topPlayersAscPath = "top.asc";
  s.options.topPlayersAnsPath = std::nullopt;
  WriteTopPlayersBulletins(game.session, game.options, records.table);
  EXPECT_EQ(dir.Read("top.asc").find("BOB"), std::string::npos);
  EXPECT_NE(dir.Read("top.asc").find("ANN"), std::string::npos);
  EXPECT_FALSE(dir.Exists("NoNe"));

  // In a second game with no plain path, no "Creating Bulletins" notice is expected, so no
  // bulletin was begun.
  testing::ScriptedGame none;
  none.options.topPlayersAscPath = std::nullopt;
  WriteTopPlayersBulletins(none.session(), none.options, none.records.table);
  EXPECT_EQ(none.Sent().find("Creating Bulletins"), std::string::npos);
  EXPECT_FALSE(dir.Exists("none"));
}

// A bulletin that cannot be written (here: its directory is missing) is
// named in TOVRAK.LOG and skipped; the other is written and the run goes on.
TEST_F(TopPlayersTest, AnUnwritableBulletinIsLoggedAndSkipped) {
  Load({Player("ANN", 2, 2, " .500")});
  s.options.topPlayersAscPath = "nodir/top.asc";
  s.options.topPlayersAnsPath = "top.ans";
  // The missing directory must not throw out of the call; the ANSI bulletin still gets ANN, and
  // TOVRAK.LOG names the failed path.
  EXPECT_NO_THROW(WriteTopPlayersBulletins(game.session, game.options, records.table));
  EXPECT_NE(dir.Read("top.ans").find("ANN"), std::string::npos);
  EXPECT_NE(dir.Read("TOVRAK.LOG").find("Bulletin nodir/top.asc not written"), std::string::npos)
      << dir.Read("TOVRAK.LOG");
}

TEST_F(TopPlayersTest, AnEmptyFileGivesTheHeaderAlone) {
  Load({});
  s.options.topPlayersAscPath = "top.asc";
  WriteTopPlayersBulletins(game.session, game.options, records.table);
  EXPECT_EQ(dir.Read("top.asc"), Lines({std::string(16, ' ') + "ZORVIK SLAMBO          TOP          PLAYERS", " ",
                                        kNine + "Player Name                    " + "  Won    Lost    PCT    Last On",
                                        " "}));
}

// The screen lists players who finished a game, in order, and stops at the
// first who has not.
TEST_F(TopPlayersTest, ScreenListsPlayersWhoFinishedAGame) {
  // In the table's order BOB, ANN and CY come first and are drawn on rows 5 to 7. NEW stops the
  // list, so DEE, after it, is never sent.
  Load({Player("ANN", 2, 2, " .500"), Player("BOB", 3, 1, " .750"), Player("CY", 0, 4, "0.000"), Player("NEW"),
        Player("DEE", 0, 2, "0.000")});
  s.Type("\r");
  ShowTopPlayers(game.session, records.table, game.options.topPlayersMax);
  EXPECT_EQ(s.t.ScreenText(1, 20, 58), "ZORVIK SLAMBO       TOP         PLAYERS");
  EXPECT_EQ(s.t.ScreenText(3, 10, 66), "Player Name..............   Won    Lost    PCT    Last On");
  // Columns 10 to 67 span 58 cells. The 30-cell name field at 10 is overlapped by won at 38, lost
  // sits at 46, the percentage at 52 and the date at 60.
  EXPECT_EQ(s.t.ScreenText(5, 10, 67), "BOB" + std::string(25, ' ') + "  3     " + "  1   " + " .750   " + "03-14-26");
  EXPECT_EQ(s.t.ScreenText(6, 10, 12), "ANN");
  EXPECT_EQ(s.t.ScreenText(7, 10, 11), "CY");
  EXPECT_EQ(s.t.ScreenText(8, 10, 67), std::string(58, ' '));  // NEW never finished a game: the list ends
  EXPECT_EQ(s.Sent().find("DEE"), std::string::npos);
  // An empty script means every typed key was read.
  EXPECT_EQ(s.Script(), "");
}

TEST_F(TopPlayersTest, ScreenPagesAndItsLimits) {
  std::vector<PlayerRecord> many;
  for (int i = 0; i < 20; ++i) many.push_back(Player("P" + std::to_string(100 + i), 1, 1, " .500"));
  struct Case {
    int topPlayersMax;
    std::string keys;
    int prompts;
    std::string lastShown;
  };
  // The 20 players run from P100 to P119. The first page holds 15 (P100 to P114), so the 16th
  // raises the one "to Exit" prompt. After ENTER, the second page shows P115 to P119 and the
  // second ENTER answers the closing prompt. A limit of 3 ends at P102 with no page prompt.
  const Case cases[] = {
      {32766, "E", 1, "P114"},     // E at the first page's prompt ends the list, no ENTER prompt
      {32766, "\r\r", 1, "P119"},  // the second page starts on row 4
      {3, "\r", 0, "P102"},
  };
  for (const Case& c : cases) {
    testing::ScriptedGame run;
    WritePlayers(many);
    LoadPlayerTable(run.records);
    run.options.topPlayersMax = c.topPlayersMax;
    run.Type(c.keys);
    ShowTopPlayers(run.session(), run.records.table, run.options.topPlayersMax);
    EXPECT_EQ(run.Script(), "") << c.keys;
    size_t prompts = 0;
    for (size_t at = run.Sent().find("to Exit"); at != std::string::npos; at = run.Sent().find("to Exit", at + 1)) {
      ++prompts;
    }
    EXPECT_EQ(prompts, static_cast<size_t>(c.prompts)) << c.keys;
    EXPECT_NE(run.Sent().find(c.lastShown), std::string::npos) << c.keys;
    // This is the name after the last one shown: "P114" gives "14", then 15, so "P115", which must
    // never be sent.
    const std::string next = "P1" + std::to_string(std::stoi(c.lastShown.substr(2)) + 1);
    EXPECT_EQ(run.Sent().find(next), std::string::npos) << c.keys;
  }
}

TEST_F(TopPlayersTest, TheHallOfFameFollowsInTheCallersColours) {
  dir.WriteLines("ZEFHOF.ASC", {"plain hall"});
  dir.WriteLines("ZEFHOF.ANS", {"colour hall"});
  // With colour on only ZEFHOF.ANS's text is sent, with colour off only ZEFHOF.ASC's.
  for (bool colourOn : {true, false}) {
    testing::ScriptedGame run;
    run.session().run.info.colourOn = colourOn;
    run.Type("\r\r");
    ShowTopPlayers(run.session(), run.records.table, run.options.topPlayersMax);
    EXPECT_EQ(run.Sent().find("colour hall") != std::string::npos, colourOn);
    EXPECT_EQ(run.Sent().find("plain hall") != std::string::npos, !colourOn);
    EXPECT_EQ(run.Script(), "");
  }
}

}  // namespace
}  // namespace tovrak
