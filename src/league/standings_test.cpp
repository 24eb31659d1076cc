#include "league/standings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/league_name.h"
#include "core/text_util.h"
#include "testing/records_fixture.h"
#include "formats/league/standings_table.h"
#include "records/player_records.h"
#include "testing/record_bytes.h"

namespace tovrak {
namespace {

using testing::Player;

const std::string kEsc = "\x1b[";
const std::string kBbs = "Night Owl BBS";
const std::string kLong = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";  // 30 characters

std::string Pad(const std::string& text, size_t width) {
  std::string padded = text;
  padded.resize(width, ' ');
  return padded;
}

using testing::Word;

// Record 1 as the door makes it.
const std::string kNewTop = std::string(22, '\0') + "00" + "No Prior Score-To-Beat As" + std::string(27, '\0') +
                            std::string(35, ' ') + std::string(140, '\0');

struct Fields {
  std::string bbs;
  std::string name;
  int won;
  int lost;
  std::string pct;
  std::string lastOn = "03-14";
  std::string monthGames = "    1";
};

// A standing record as a sync writes it, with the parts the league keeps.
std::string Entry(const Fields& f, const std::string& score = std::string(8, '\0'), const std::string& location = "   ") {
  return Pad(f.bbs, 35) + Pad(f.name, 25) + score + "TOVRAK0 " + f.lastOn + " " + location + f.monthGames +
         Word(f.won) + Word(f.lost) + f.pct + std::string(152, ' ');
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class StandingsTest : public testing::RecordsTest {
 protected:
  StandingsTest() { s.session().run.info.bbsName = kBbs; }

  std::string File() { return dir.Read("TOVRAK.ISC"); }
  size_t Prompts(const std::string& sent) {
    size_t prompts = 0;
    for (size_t at = sent.find("to Exit"); at != std::string::npos; at = sent.find("to Exit", at + 1)) ++prompts;
    return prompts;
  }
};

// First use makes the file; a later sync updates the same records in place
// and keeps what the league's exchange wrote into them.
TEST_F(StandingsTest, SyncCreatesThenUpdatesTheFile) {
  PlayerRecord damaged = Player("MAL\x07LORY", 3, 0, "1.000");
  WritePlayers({Player("ANN", 2, 2, " .500"), Player("TOVRAK", 9, 0, "1.000"), damaged, Player(kLong, 1, 0, "1.000")});
  SyncInterBbsFile(game.session.out, game.session.run, records);  // the damaged record is never sent to the league
  const std::string ann = Entry({kBbs, "ANN", 2, 2, " .500"});
  const std::string longName = Entry({kBbs, LeagueName(kLong), 1, 0, "1.000"});
  EXPECT_EQ(File(), kNewTop + ann + longName);
  EXPECT_TRUE(Sent(" One Moment Please.... "));
  EXPECT_TRUE(dir.Exists("TOVRAKIS.LCK"));

  // The exchange sets ANN's score and location and adds a player elsewhere.
  const std::string score = "\x01\x02\x03\x04\x05\x06\x07\x08";
  const std::string elsewhere = Entry({"Far BBS", "ZED", 5, 5, " .500"});
  dir.Write("TOVRAK.ISC", kNewTop + Entry({kBbs, "ANN", 2, 2, " .500"}, score, "NYC") + longName + elsewhere);
  PlayerRecord later = Player("ANN", 3, 2, " .600");
  later.lastOnDate = "03-15-26";
  later.monthGames = 12;
  WritePlayers({later, Player("TOVRAK", 9, 0, "1.000"), Player(kLong, 1, 0, "1.000")});
  SyncInterBbsFile(game.session.out, game.session.run, records);
  EXPECT_EQ(File(), kNewTop + Entry({kBbs, "ANN", 3, 2, " .600", "03-15", "   12"}, score, "NYC") + longName + elsewhere);
}

// Names match exactly, BBS names whatever their case; the first match wins,
// records added during the sync included. Two names that share their first
// 25 characters keep a record each.
TEST_F(StandingsTest, SyncFindsTheFirstRecordOfTheNameAtThisBbs) {
  const std::string lower = Entry({kBbs, "ann", 0, 0, "0.000"});
  const std::string other = Entry({"Far BBS", "ANN", 0, 0, "0.000"});
  const std::string mine = Entry({"NIGHT OWL BBS  ", "ANN", 0, 0, "0.000"});
  const std::string again = Entry({kBbs, "ANN", 7, 7, " .500"});
  const std::string kLong2 = kLong.substr(0, 25) + "VWXYZ";
  dir.Write("TOVRAK.ISC", kNewTop + lower + other + mine + again);
  WritePlayers({Player("ANN", 1, 1, " .500"), Player(kLong, 1, 0, "1.000"), Player(kLong2, 0, 1)});
  SyncInterBbsFile(game.session.out, game.session.run, records);
  const std::string tail = Entry({kBbs, LeagueName(kLong), 1, 0, "1.000"}) + Entry({kBbs, LeagueName(kLong2), 0, 1, "0.000"});
  EXPECT_EQ(File(), kNewTop + lower + other + Entry({kBbs, "ANN", 1, 1, " .500"}) + again + tail);
}

// A record written before the check letter (a long name's first 25
// characters) is still found: the first long name of the player file that it
// stands for takes it over under its league name. A player whose own name is
// those 25 characters keeps it.
TEST_F(StandingsTest, ARecordOfTheOldRuleIsStillFound) {
  const std::string kLong2 = kLong.substr(0, 25) + "VWXYZ";
  const std::string old = Entry({kBbs, kLong.substr(0, 25), 4, 4, " .500"});
  dir.Write("TOVRAK.ISC", kNewTop + old);
  WritePlayers({Player(kLong, 5, 4, " .556"), Player(kLong2, 0, 1)});
  SyncInterBbsFile(game.session.out, game.session.run, records);
  EXPECT_EQ(File(), kNewTop + Entry({kBbs, LeagueName(kLong), 5, 4, " .556"}) +
                        Entry({kBbs, LeagueName(kLong2), 0, 1, "0.000"}));

  dir.Write("TOVRAK.ISC", kNewTop + old);
  WritePlayers({Player(kLong, 5, 4, " .556"), Player(kLong.substr(0, 25), 2, 0, "1.000")});
  SyncInterBbsFile(game.session.out, game.session.run, records);
  EXPECT_EQ(File(), kNewTop + Entry({kBbs, kLong.substr(0, 25), 2, 0, "1.000"}) +
                        Entry({kBbs, LeagueName(kLong), 5, 4, " .556"}));
}

// The rare second collision: two long names with the same 24 characters and
// the same check letter share one record, and the sysop is told in TOVRAK.LOG.
TEST_F(StandingsTest, TwoNamesWithOneLeagueNameAreNamedInTheLog) {
  const std::string first = kLong.substr(0, 24) + "AJ";
  const std::string second = kLong.substr(0, 24) + "AP";
  ASSERT_EQ(LeagueName(first), LeagueName(second));
  WritePlayers({Player(first, 1, 0, "1.000"), Player(second, 0, 1)});
  SyncInterBbsFile(game.session.out, game.session.run, records);
  EXPECT_EQ(File(), kNewTop + Entry({kBbs, LeagueName(first), 0, 1, "0.000"}));
  EXPECT_NE(dir.Read("TOVRAK.LOG").find("\"" + first + "\" and \"" + second + "\" share the league name \"" +
                                        LeagueName(first) + "\""),
            std::string::npos)
      << dir.Read("TOVRAK.LOG");
}

// The bulletins of a new file: the placeholder holder cut to 25, an empty
// BBS, a score of 0, then the local players.
TEST_F(StandingsTest, BulletinsOfANewFile) {
  WritePlayers({Player("ANN", 2, 2, " .500"), Player("BOB", 3, 0, "1.000")});
  SyncInterBbsFile(game.session.out, game.session.run, records);
  LoadPlayerTable(records);
  s.options.topPlayersAscPath = "top.asc";
  s.options.topPlayersAnsPath = "top.ans";
  WriteStandingsBulletins(game.session, game.options, records.table);
  const std::string title = "Zorvik Slambo    I n t e r - B B S    S T A N D I N G S ";
  const std::string scoreLine = "Score-To-Beat> No Prior Score-To-Beat As,  0";
  const std::string columns = "Player Name                    " + std::string("  Won    Lost    PCT    Last On");
  const std::string bob = "BOB" + std::string(27, ' ') + "     3       0   1.000   03-14-26";
  const std::string ann = "ANN" + std::string(27, ' ') + "     2       2    .500   03-14-26";
  const std::string nine(9, ' ');
  EXPECT_EQ(dir.Read("top.asc"), Lines({std::string(13, ' ') + title, " ", std::string(19, ' ') + scoreLine, " ",
                                        nine + columns, " ", nine + bob, nine + ann}));
  const std::string cyan = kEsc + "1;36;40m";
  EXPECT_EQ(dir.Read("top.ans"),
            Lines({kEsc + "2J", std::string(12, ' ') + kEsc + "1;37;41m" + " " + title, kEsc + "1;37;40m" + " ",
                   std::string(19, ' ') + kEsc + "1;33;40m" + scoreLine, kEsc + "1;37;40m" + " ",
                   nine + kEsc + "1;31;40m" + columns, " ", cyan + nine + cyan + bob, cyan + nine + cyan + ann}));
}

// Text from the league's file reaches the screen and the bulletins with its
// control characters blanked; the file keeps them.
TEST_F(StandingsTest, ControlCharactersFromTheFileAreBlanked) {
  std::string top = kNewTop;
  top.replace(24, 25, Pad("BAD\x1b[2JGUY", 25));
  top.replace(76, 35, Pad("Evil\x07\x7f" "BBS", 35));
  const std::string evil = Entry({"Far\x1b[5m BBS", "MAL\x1b[31mLORY", 1, 0, "1.000"});
  dir.Write("TOVRAK.ISC", top + evil);
  s.options.topPlayersAscPath = "top.asc";
  WriteStandingsBulletins(game.session, game.options, records.table);
  EXPECT_NE(dir.Read("top.asc").find("Score-To-Beat> BAD [2JGUY, Evil  BBS 0"), std::string::npos);
  s.Type("\r");
  ShowStandings(game.session, game.options);
  EXPECT_EQ(s.t.ScreenText(7, 1, 25), Pad("MAL [31mLORY", 25));
  EXPECT_EQ(s.t.ScreenText(7, 42, 75), Pad("Far [5m BBS", 34));
  EXPECT_EQ(s.Sent().find("\x1b[31m"), std::string::npos);
  EXPECT_EQ(s.Sent().find("\x1b[2JGUY"), std::string::npos);
  EXPECT_TRUE(Sent("BAD [2JGUY"));
  EXPECT_EQ(File(), top + evil);
}

// The screen: best percentage first, the caller's own entry blinking (not a
// namesake at another BBS).
TEST_F(StandingsTest, ScreenShowsTheStandings) {
  s.options.playerName = testing::Padded(kLong);
  const std::string namesake = Entry({"Far BBS", kLong.substr(0, 25), 1, 1, " .500"});
  const std::string mine = Entry({kBbs, kLong.substr(0, 25), 1, 3, " .250"}, std::string(8, '\0'), "NYC");
  const std::string best = Entry({"Far BBS", "ZED", 4, 0, "1.000"});
  dir.Write("TOVRAK.ISC", kNewTop + namesake + mine + best);
  s.Type("\r");
  ShowStandings(game.session, game.options);
  EXPECT_EQ(s.Script(), "");
  EXPECT_EQ(s.t.ScreenText(1, 22, 56), " Zorvik Slambo Inter-BBS Standings ");
  EXPECT_NE(s.t.ScreenText(3).find("Score-To-Beat> No Prior Score-To-Beat As,  0"), std::string::npos);
  EXPECT_EQ(s.t.ScreenText(5), "Player Name.............. Won Lost  PCT  BBS Name.......................... LOC ");
  EXPECT_EQ(s.t.ScreenText(7, 1, 41), Pad("ZED", 26) + "  4   0  1.000 ");
  EXPECT_EQ(s.t.ScreenText(8, 36, 48), " .500 Far BBS");
  EXPECT_EQ(s.t.ScreenText(9, 1, 41), kLong.substr(0, 25) + "   1   3   .250 ");
  EXPECT_EQ(s.t.ScreenText(9, 77, 79), "NYC");
  EXPECT_EQ(s.t.ScreenAttr(8, 1), 0x0F);  // the namesake at another BBS
  EXPECT_EQ(s.t.ScreenAttr(9, 1), 0x8C);  // the caller: light red, blinking
}

TEST_F(StandingsTest, ScreenPagesAndItsLimits) {
  std::string file = kNewTop;
  for (int i = 0; i < 16; ++i) file += Entry({"Far BBS", "P" + std::to_string(100 + i), 1, 1, " .500"});
  dir.Write("TOVRAK.ISC", file);
  struct Case {
    int topPlayersMax;
    std::string keys;
    size_t prompts;
    std::string lastShown;
  };
  const Case cases[] = {
      {32766, "E", 1, "P114"},     // E at the first page's prompt ends the list, no ENTER prompt
      {32766, "\r\r", 1, "P115"},  // rows 7 to 21 hold 15 entries
      {15, "\r", 0, "P114"},       // a full page that is also the last: no page prompt
      {3, "\r", 0, "P102"},
  };
  for (const Case& c : cases) {
    testing::ScriptedGame run;
    run.options.topPlayersMax = c.topPlayersMax;
    run.Type(c.keys);
    ShowStandings(run.session(), run.options);
    EXPECT_EQ(run.Script(), "") << c.keys;
    EXPECT_EQ(Prompts(run.Sent()), c.prompts) << c.keys;
    EXPECT_NE(run.Sent().find(c.lastShown), std::string::npos) << c.keys;
    const std::string next = "P1" + std::to_string(std::stoi(c.lastShown.substr(2)) + 1);
    EXPECT_EQ(run.Sent().find(next), std::string::npos) << c.keys;
  }
}

// A league of many records, read a part at a time: the standings keep the
// file order among equal percentages across the whole file, the screen's
// share is their head, and a sync finds the local player far into the file.
TEST_F(StandingsTest, ALongFileIsRankedAndSyncedWhole) {
  const char* pcts[] = {"0.500", " .750", "1.000", "0.000", " .500"};
  std::string file = kNewTop;
  std::vector<std::pair<std::string, std::string>> expected;  // shown percentage and name, in file order
  for (int i = 0; i < 1500; ++i) {
    const std::string name = i == 1298 ? "ANN" : "P" + std::to_string(i);
    const std::string pct = pcts[i % 5];
    file += Entry({i == 1298 ? kBbs : "Far BBS", name, 1, 1, pct});
    expected.emplace_back(pct[0] == '0' ? " " + pct.substr(1) : pct, name);
  }
  dir.Write("TOVRAK.ISC", file);
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const size_t most : {size_t{20}, expected.size()}) {
    const Standings standings = LoadStandings(game.session.run.clock, most);
    ASSERT_EQ(standings.entries.size(), most);
    for (size_t i = 0; i < most; ++i) {
      ASSERT_EQ(TrimRight(standings.entries[i].playerName), expected[i].second) << i;
      ASSERT_EQ(standings.entries[i].winPct, expected[i].first) << i;
    }
  }

  WritePlayers({Player("ANN", 5, 5, " .500")});
  SyncInterBbsFile(game.session.out, game.session.run, records);
  const std::string after = File();
  ASSERT_EQ(after.size(), file.size());
  EXPECT_EQ(after.substr(1299 * kStandingRecordLength, kStandingRecordLength), Entry({kBbs, "ANN", 5, 5, " .500"}));
}

// The league's ten-best file follows the standings when there is one; a
// missing standings file reads as a new one and is not made.
TEST_F(StandingsTest, TheTenBestFollowsWhenPresent) {
  dir.WriteLines("TOVRAK.T10", {"the league's ten best"});
  s.Type("\r\r");
  ShowStandings(game.session, game.options);
  EXPECT_EQ(s.Script(), "");
  EXPECT_TRUE(Sent("the league's ten best"));
  EXPECT_TRUE(Sent("No Prior Score-To-Beat As"));
  EXPECT_FALSE(dir.Exists("TOVRAK.ISC"));
}

}  // namespace
}  // namespace tovrak
