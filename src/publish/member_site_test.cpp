/*
 * Checks one league site: the index page must show the score to beat, a standings row with its BBS
 * column, and the ten-best text in its own block, and standings.json must hold the score to beat
 * as an object.
 */
#include "publish/member_site.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace tovrak::publish {
namespace {

TEST(MemberSite, LeagueShowsTheScoreToBeatAndTheTenBest) {
  testing::TempWorkDir dir;
  MemberSite site{.bbsName = "Alpha", .league = true, .scoreToBeat = {"CAL", "Charlie BBS", 12}};
  site.tenBest = "The Ten Best\r\n 1. CAL";
  site.players.push_back({.name = "CAL", .won = 12, .lost = 1, .pct = " .923", .bbs = "Charlie BBS"});
  // The relative folder "site" is read back below through dir.Read with the same relative paths.
  WriteMemberSite("site", site);
  const std::string index = dir.Read("site/index.html");
  EXPECT_NE(index.find("Score to beat: <b>12</b> by CAL of Charlie BBS"), std::string::npos) << index;
  EXPECT_NE(index.find("<td>CAL</td><td>Charlie BBS</td><td class=\"n\">12</td>"), std::string::npos) << index;
  // The ten-best text's CR LF ends are expected as plain LF, with one more line end after its last
  // line.
  EXPECT_NE(index.find("<pre class=\"ten\">The Ten Best\n 1. CAL\n</pre>"), std::string::npos) << index;
  EXPECT_NE(dir.Read("site/standings.json").find("\"scoreToBeat\":{\"name\":\"CAL\",\"bbs\":\"Charlie BBS\",\"score\":12}"),
            std::string::npos);
}

}  // namespace
}  // namespace tovrak::publish
