// What the published pages show, gathered from the door's or the hub's files.
// Text fields are CP437 as stored; the pages escape them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovrak::publish {

// The site's JSON files say which shape of fields they hold.
inline constexpr int kSiteJsonVersion = 1;

// A player as a table row: the month's top players (no BBS) or the league's
// standings (with his BBS).
struct SitePlayer {
  std::string name;
  int won = 0;
  int lost = 0;
  std::string pct;     // the winning percentage as the door lists it (" .500")
  std::string bbs;     // league standings only
  std::string lastOn;  // top players only: mm-dd-yy
};

// The league's leader: who holds the score to beat.
struct SiteScoreToBeat {
  std::string name;
  std::string bbs;
  double score = 0.0;
};

// A closed month's best player, from the Hall of Fame.
struct HallOfFameEntry {
  std::string month;  // mm/yy
  std::string name;
  std::string number;
};

// A bulletin file to show as its page.
struct SiteBulletin {
  std::string page;   // the page's file name, such as "zefhof.html"
  std::string title;  // the link's text
  std::string bytes;  // the bulletin's bytes as the door wrote them
};

}  // namespace tovrak::publish
