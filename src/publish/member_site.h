// The door's site: index.html (the month's top players, or the league's
// standings with the score to beat and the ten-best list), hall-of-fame.html,
// standings.json and a page for each bulletin, drawn as a terminal shows it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "publish/site_data.h"

namespace tovrak::publish {

struct MemberSite {
  std::string bbsName;
  bool league = false;                         // the league's standings, not the month's top players
  SiteScoreToBeat scoreToBeat;                 // league only
  std::optional<std::string> tenBest;          // TOVRAK.T10's text, league only
  std::vector<SitePlayer> players;             // in rank order
  std::vector<HallOfFameEntry> hallOfFame;     // oldest first
  std::vector<SiteBulletin> bulletins;
};

// Writes the site's files into `dir`; returns how many were written (files
// that already held the same bytes are left alone).
int WriteMemberSite(const std::filesystem::path& dir, const MemberSite& site);

// The Hall of Fame's month lines from ZEFHOF.ASC's lines (its header of
// three lines skipped): "mm/yy  NAME.......... number", centred.
std::vector<HallOfFameEntry> ParseHallOfFame(const std::vector<std::string>& lines);

}  // namespace tovrak::publish
