/*
 * Checks GatherMemberSite against a scratch directory. The directory holds four player records
 * (one named after the door), a Hall of Fame with lines that are not entries, and one ANSI
 * bulletin. The test then writes the site and checks the JSON, each page's content security policy
 * and the bulletin's colour span. It also checks that writing the same site again writes no file.
 */
#include "app/member_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/format_win_pct.h"
#include "formats/records/player_record.h"
#include "platform/clock.h"
#include "publish/page_frame.h"
#include "testing/temp_dir.h"

namespace tovrak::publish {
namespace {

// Encodes one player record as a string so that records can be joined into the file's bytes; its
// percentage comes from WinPctText.
std::string Record(const std::string& name, int won, int lost) {
  PlayerRecord record{.playerName = name, .gamesWon = won, .gamesLost = lost, .winPct = WinPctText(won, lost),
                      .lastOnDate = "12-01-26"};
  const std::vector<uint8_t> bytes = EncodePlayerRecord(record);
  return {bytes.begin(), bytes.end()};
}

// A door directory with the month's players, the Hall of Fame and a bulletin.
void WriteDoorFiles(const testing::TempWorkDir& dir) {
  // BEN at 1.000 and CAL at .500 lead. ANN at .250 falls past the limit of 2, and the record named
  // after the door is expected to be left out.
  dir.Write("TOVRAK.USR", Record("TOVRAK", 0, 0) + Record("ANN", 1, 3) + Record("BEN", 4, 0) + Record("CAL", 2, 2));
  // Only the fourth line is a Hall of Fame entry. The headings, the blank line and "garbage" add
  // none, as the size check of 1 shows.
  dir.WriteLines("ZEFHOF.ASC", {"        The Dugout BBS", "   Zorvik Slambo  Hall of Fame", " ",
                                "         11/26  BEN...........................        4", "garbage"});
  dir.Write("TOP.ANS", "\x1b[1;33mTop players\r\n");
}

TEST(MemberSite, TopPlayersHallOfFameAndBulletinFromTheDoorsFiles) {
  testing::TempWorkDir dir;
  WriteDoorFiles(dir);
  GameOptions options;
  options.topPlayersAnsPath = "TOP.ANS";
  options.topPlayersMax = 2;
  platform::SystemClock clock;
  const MemberSite site = GatherMemberSite(options, "The Dugout BBS", clock);
  ASSERT_EQ(site.players.size(), 2u);  // the door's own record left out, TopPlayersMax kept
  EXPECT_EQ(site.players[0].name.substr(0, 3), "BEN");
  EXPECT_EQ(site.players[1].name.substr(0, 3), "CAL");
  ASSERT_EQ(site.hallOfFame.size(), 1u);
  EXPECT_EQ(site.hallOfFame[0].month, "11/26");
  EXPECT_EQ(site.hallOfFame[0].name, "BEN");
  EXPECT_EQ(site.hallOfFame[0].number, "4");
  ASSERT_EQ(site.bulletins.size(), 1u);  // ZEFHOF.ANS is not there
  EXPECT_EQ(site.bulletins[0].page, "bulletin.html");

  // The count of 4 matches the JSON and the three pages read below.
  EXPECT_EQ(WriteMemberSite("site", site), 4);
  const std::string json = dir.Read("site/standings.json");
  EXPECT_NE(json.find("\"version\":1"), std::string::npos) << json;
  EXPECT_NE(json.find("{\"rank\":1,\"name\":\"BEN\",\"won\":4,\"lost\":0,\"pct\":\"1.000\",\"lastOn\":\"12-01-26\"}"),
            std::string::npos) << json;
  EXPECT_NE(json.find("\"hallOfFame\":[\n{\"month\":\"11/26\",\"name\":\"BEN\",\"number\":\"4\"}]"), std::string::npos);
  for (const char* page : {"site/index.html", "site/hall-of-fame.html", "site/bulletin.html"}) {
    EXPECT_NE(dir.Read(page).find(kContentSecurityPolicy), std::string::npos) << page;
  }
  // The bold colour-33 escape in TOP.ANS shows as the f14 class on background b0.
  EXPECT_NE(dir.Read("site/bulletin.html").find("<span class=\"f14 b0\">Top players"), std::string::npos);
  EXPECT_EQ(WriteMemberSite("site", site), 0);  // nothing changed
}

}  // namespace
}  // namespace tovrak::publish
