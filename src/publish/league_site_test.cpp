/*
 * Writes the league site and a member page into a temporary directory and reads the files back.
 * The first test checks the member table row, bar widths in proportion to games won, the absence
 * of script, and the member and ten-best objects in league.json. The second checks the member
 * page's ranking order.
 */
#include "publish/league_site.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace tovrak::publish {
namespace {

TEST(LeagueSite, TotalsChartAndJson) {
  testing::TempWorkDir dir;
  LeagueSite site{.leagueCode = "01", .scoreToBeat = {"CAL", "Charlie BBS", 9}};
  // Positional fields: address, BBS name, page, players, won, lost; Alpha won 4 and Bravo 8.
  site.members = {{"1:100/2", "Alpha BBS", "bbs-1-100-2-0.html", 3, 4, 5}, {"1:100/3", "Bravo BBS", "b.html", 1, 8, 0}};
  site.tenBest = {{.name = "CAL", .won = 9, .lost = 1, .pct = " .900", .bbs = "Charlie BBS"}};
  EXPECT_EQ(WriteLeagueSite("site", site), 2);
  const std::string index = dir.Read("site/index.html");
  EXPECT_NE(index.find("<tr><td><a href=\"bbs-1-100-2-0.html\">Alpha BBS</a></td><td>1:100/2</td><td class=\"n\">3</td>"
                       "<td class=\"n\">4</td><td class=\"n\">5</td></tr>"),
            std::string::npos) << index;
  // Bars in proportion to games won: the most has the whole width.
  EXPECT_NE(index.find("width=\"180\" height=\"16\""), std::string::npos) << index;
  // Bravo's 8 games is the most, so its bar has the whole width; Alpha's 4 gives half, 180.
  EXPECT_NE(index.find("width=\"360\" height=\"16\""), std::string::npos);
  EXPECT_EQ(index.find("<script"), std::string::npos);
  const std::string json = dir.Read("site/league.json");
  EXPECT_NE(json.find("{\"address\":\"1:100/3\",\"bbs\":\"Bravo BBS\",\"page\":\"b.html\",\"players\":1,\"won\":8,\"lost\":0}"),
            std::string::npos) << json;
  // The ten best are written with a rank, starting at 1.
  EXPECT_NE(json.find("\"tenBest\":[\n{\"rank\":1,\"name\":\"CAL\""), std::string::npos) << json;
}

TEST(LeagueSite, MemberPageRanksByGamesWon) {
  testing::TempWorkDir dir;
  const LeagueMemberRow row{"1:100/2", "Alpha BBS", "alpha.html", 3, 6, 3};
  // Given in an order unlike the ranking, so the test shows WriteLeagueMemberPage sorts them
  // itself.
  EXPECT_TRUE(WriteLeagueMemberPage("site", "01", row,
                                    {{.name = "ANN", .won = 1, .lost = 0, .pct = "1.000"},
                                     {.name = "ABE", .won = 5, .lost = 3, .pct = " .625"},
                                     {.name = "AL", .won = 0, .lost = 0, .pct = " .000"}}));
  const std::string page = dir.Read("site/alpha.html");
  const size_t abe = page.find("<td>ABE</td>");
  const size_t ann = page.find("<td>ANN</td>");
  const size_t al = page.find("<td>AL</td>");
  ASSERT_NE(al, std::string::npos);
  // ABE's 5 games won put it first, ahead of ANN's better percentage.
  EXPECT_LT(abe, ann);
  EXPECT_LT(ann, al);
  // The same page a second time is expected to fail, so a page already in the directory is not
  // written over.
  EXPECT_FALSE(WriteLeagueMemberPage("site", "01", row, {{.name = "ANN", .won = 1, .lost = 0, .pct = "1.000"},
                                                         {.name = "ABE", .won = 5, .lost = 3, .pct = " .625"},
                                                         {.name = "AL", .won = 0, .lost = 0, .pct = " .000"}}));
}

}  // namespace
}  // namespace tovrak::publish
