// The published pages in a real browser (headless Chromium): hostile names
// stay text and no script runs, the bulletin's colours are where the door
// put them, and the standings fit a phone's width.
#include "headless_chromium.h"
#include "png_pixels.h"
#include "publish/league_site.h"
#include "publish/member_site.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kHostile = {"<script>alert(1)</script>", "\"><img src=x onerror=alert(1)>",
                                           std::string("Ctl\x01\x1b[2J\x07", 9), "Gr\x81n \xdb\xb2 \x9b"};
// What each hostile name shows as, in the DOM's text.
const std::vector<std::string> kShown = {"&lt;script&gt;alert(1)&lt;/script&gt;",
                                         "\"&gt;&lt;img src=x onerror=alert(1)&gt;", "Ctl  [2J", "Grün █▓ ¢"};

class SiteBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(ChromiumProgram().empty()) << "chromium is not installed (Debian package chromium)"; }
  fs::path Site() const { return fs::path(dir_.Path()) / "site"; }
  fs::path Work() const { return fs::path(dir_.Path()) / "chromium"; }
  testing::TempWorkDir dir_;
};

publish::MemberSite HostileMemberSite() {
  publish::MemberSite site{.bbsName = kHostile[0], .league = true, .scoreToBeat = {kHostile[1], kHostile[0], 3}};
  site.tenBest = kHostile[1];
  for (const std::string& name : kHostile) site.players.push_back({.name = name, .won = 1, .pct = "1.000", .bbs = name});
  for (const std::string& name : kHostile) site.hallOfFame.push_back({"01/26", name, "1"});
  std::string bulletin;
  // Not the name with ESC [2J: on a terminal it clears what came before.
  for (const size_t i : {0, 1, 3}) bulletin += "\x1b[1;33m" + kHostile[i] + "\r\n";
  site.bulletins.push_back({"bulletin.html", kHostile[1], bulletin});
  return site;
}

void WriteHostileLeague(const fs::path& dir) {
  publish::LeagueSite site{.leagueCode = "<b", .scoreToBeat = {kHostile[0], kHostile[1], 2}};
  for (const std::string& name : kHostile) {
    site.members.push_back({.address = "1:100/2", .bbsName = name, .page = "bbs-1-100-2-0.html", .players = 1, .won = 1});
    site.tenBest.push_back({.name = name, .won = 1, .pct = "1.000", .bbs = name});
  }
  publish::WriteLeagueSite(dir, site);
  publish::WriteLeagueMemberPage(dir, "01", site.members[0], site.tenBest);
}

TEST_F(SiteBrowserTest, HostileNamesAreShownAsTextAndNoScriptRuns) {
  publish::WriteMemberSite(Site() / "member", HostileMemberSite());
  WriteHostileLeague(Site() / "hub");
  for (const fs::path& page : {Site() / "member/index.html", Site() / "member/hall-of-fame.html",
                              Site() / "member/bulletin.html", Site() / "hub/index.html",
                              Site() / "hub/bbs-1-100-2-0.html"}) {
    const ChromiumPage loaded = DumpDom(page, Work());
    ASSERT_TRUE(loaded.loaded) << page << '\n' << loaded.log;
    EXPECT_EQ(loaded.dom.find("<script"), std::string::npos) << page;
    EXPECT_EQ(loaded.dom.find("<img"), std::string::npos) << page;
    for (size_t i = 0; i < kShown.size(); ++i) {
      if (page.filename() == "bulletin.html" && i == 2) continue;  // the terminal shows the control bytes' glyphs
      EXPECT_NE(loaded.dom.find(kShown[i]), std::string::npos) << page << " lacks " << kShown[i] << '\n' << loaded.dom;
    }
    EXPECT_EQ(ConsoleLines(loaded.log), std::vector<std::string>{}) << page;
  }
}

// A bulletin of coloured rows: row 1 red to find the canvas, then the eight
// backgrounds on blanks, then the sixteen foregrounds as full blocks.
std::string ColourBulletin() {
  std::string bulletin = "\x1b[41m" + std::string(80, ' ') + "\r\n";
  for (int bg = 0; bg < 8; ++bg) bulletin += "\x1b[0;4" + std::to_string(bg) + "m" + std::string(80, ' ') + "\r\n";
  for (int fg = 0; fg < 16; ++fg) {
    bulletin += "\x1b[0;" + std::string(fg >= 8 ? "1;" : "") + "3" + std::to_string(fg % 8) + "m" +
                std::string(80, '\xdb') + "\r\n";
  }
  return bulletin;
}

TEST_F(SiteBrowserTest, BulletinColoursAreThePcColoursAtTheirCells) {
  const Rgb kPc[16] = {{0, 0, 0},       {0, 0, 0xaa},     {0, 0xaa, 0},     {0, 0xaa, 0xaa},
                       {0xaa, 0, 0},    {0xaa, 0, 0xaa},  {0xaa, 0x55, 0},  {0xaa, 0xaa, 0xaa},
                       {0x55, 0x55, 0x55}, {0x55, 0x55, 0xff}, {0x55, 0xff, 0x55}, {0x55, 0xff, 0xff},
                       {0xff, 0x55, 0x55}, {0xff, 0x55, 0xff}, {0xff, 0xff, 0x55}, {0xff, 0xff, 0xff}};
  publish::MemberSite site;
  site.bulletins.push_back({"colours.html", "Colours", ColourBulletin()});
  publish::WriteMemberSite(Site(), site);
  const fs::path png = fs::path(dir_.Path()) / "colours.png";
  ASSERT_TRUE(Screenshot(Site() / "colours.html", png, 900, 700, Work()));
  const PngPixels pixels = ReadPng(png);
  ASSERT_GT(pixels.width, 0);
  constexpr int kX = 48;  // a few cells into each row
  int top = 0;
  while (top < pixels.height && !(pixels.At(kX, top) == kPc[4])) ++top;
  ASSERT_LT(top, pixels.height) << "no red row";
  constexpr int kRowHeight = 20;  // the page's line height for a bulletin
  // ANSI's colour n is the PC's kAnsiToPc[n]; bold adds 8.
  constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int row = 2; row <= 25; ++row) {
    const int ansi = row <= 9 ? row - 2 : row - 10;
    const Rgb expected = kPc[kAnsiToPc[ansi % 8] + (ansi >= 8 ? 8 : 0)];
    const int y = top + (row - 1) * kRowHeight + kRowHeight / 2;
    EXPECT_EQ(ToString(pixels.At(kX, y)), ToString(expected)) << "row " << row;
    EXPECT_EQ(ToString(pixels.At(kX + 400, y)), ToString(expected)) << "row " << row;
  }
}

TEST_F(SiteBrowserTest, StandingsFitAPhoneWithoutScrollingSideways) {
  publish::MemberSite member{.bbsName = std::string(35, 'B'), .league = true};
  for (int i = 0; i < 30; ++i) {
    member.players.push_back({.name = std::string(25, 'N'), .won = 12345, .lost = 6789, .pct = " .645",
                              .bbs = "The Longest Named Bulletin Board Sy"});
  }
  publish::WriteMemberSite(Site(), member);
  publish::LeagueSite league{.leagueCode = "01"};
  for (int i = 0; i < 30; ++i) {
    league.members.push_back({.address = "1:100/" + std::to_string(i), .bbsName = std::string(35, 'L'),
                              .page = "bbs.html", .players = 1000, .won = 99999, .lost = 99999});
  }
  league.tenBest = member.players;
  fs::create_directories(Site() / "hub");
  publish::WriteLeagueSite(Site() / "hub", league);
  for (const fs::path& page : {Site() / "index.html", Site() / "hub/index.html"}) {
    const LaidOut laidOut = LaidOutWidth(page, 360, Work());
    EXPECT_GT(laidOut.client, 300) << page;                     // the frame's width, less a vertical scroll bar
    EXPECT_EQ(laidOut.scroll, laidOut.client) << page;          // nothing wider than the frame
    EXPECT_GT(laidOut.tableRight, laidOut.client - 30) << page; // the table takes the width
    EXPECT_LE(laidOut.tableRight, laidOut.client) << page;
  }
}

}  // namespace
}  // namespace tovrak::e2e
