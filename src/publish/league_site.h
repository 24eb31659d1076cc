// The hub's site: index.html (each BBS's players and games won and lost, a
// chart of games won per BBS, the score to beat and the ten best), a page per
// member BBS with its players, and league.json. Member pages are written as
// the members are read, so a big league is never held whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "publish/site_data.h"

namespace tovrak::publish {

// A member BBS's line of the league page.
struct LeagueMemberRow {
  std::string address;  // its FTN address, as text
  std::string bbsName;
  std::string page;     // its page's file name
  int64_t players = 0;
  int64_t won = 0;
  int64_t lost = 0;
};

struct LeagueSite {
  std::string leagueCode;
  SiteScoreToBeat scoreToBeat;
  std::vector<SitePlayer> tenBest;
  std::vector<LeagueMemberRow> members;
};

// Writes `row`'s page with its `players` (ranked here: most games won, then
// the better percentage, then by name). Returns whether the file was written.
bool WriteLeagueMemberPage(const std::filesystem::path& dir, const std::string& leagueCode, const LeagueMemberRow& row,
                           std::vector<SitePlayer> players);
// Writes index.html and league.json; returns how many were written.
int WriteLeagueSite(const std::filesystem::path& dir, const LeagueSite& site);

// The chart of games won per BBS: an inline SVG of horizontal bars, no script.
std::string WonChartSvg(const std::vector<LeagueMemberRow>& members);

}  // namespace tovrak::publish
