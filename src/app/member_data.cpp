/*
 * Gathers what a member site shows from the door's files. In league mode that is the standings,
 * the score to beat and the ten-best file; otherwise it is the local player table, cut to
 * topPlayersMax. The plain Hall of Fame is parsed when found, and each bulletin file that exists
 * becomes a page carrying its raw bytes. Files are looked up in any letter case, and a missing one
 * leaves its part empty.
 */
#include "app/member_data.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "formats/league/standing_record.h"
#include "formats/league/standings_table.h"
#include "platform/files/dos_path.h"
#include "platform/files/text_file.h"
#include "records/hall_of_fame.h"
#include "records/player_records.h"
#include "records/player_file_state.h"

namespace tovrak::publish {

namespace {

// A name not found in any case, or a file that will not open, gives nothing. An empty file gives
// an empty string.
std::optional<std::string> FileBytes(const std::string& name) {
  const std::optional<std::string> found = platform::FindFileAnyCase(name);
  if (!found) return std::nullopt;
  std::ifstream file(*found, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void GatherLeague(MemberSite& site, platform::Clock& clock) {
  Standings standings = LoadStandings(clock);
  site.scoreToBeat = {standings.top.holderName, standings.top.holderBbs, standings.top.score};
  site.players.reserve(standings.entries.size());
  for (const StandingsEntry& entry : standings.entries) {
    site.players.push_back({.name = entry.playerName, .won = entry.won, .lost = entry.lost,
                            .pct = entry.winPct, .bbs = entry.playerBbs});
  }
  site.tenBest = FileBytes(kTenBestFileName);
}

void GatherTopPlayers(MemberSite& site, platform::Clock& clock, int most) {
  PlayerFileState records(clock);
  LoadPlayerTable(records);
  for (const PlayerTableEntry& entry : records.table.entries) {
    // Stops at the first excluded entry, taking none after it, or once `most` players are in. With
    // most set to 2 and a table led by BEN and CAL, only those two are kept.
    if (entry.excluded || static_cast<int>(site.players.size()) >= most) break;
    site.players.push_back(
        {.name = entry.name, .won = entry.won, .lost = entry.lost, .pct = entry.pct, .lastOn = entry.lastOn});
  }
}

void GatherBulletins(MemberSite& site, const GameOptions& options) {
  // The top-players path is optional and skipped when unset, while the Hall of Fame ANSI name is
  // always tried. The first page's title follows site.league, which must already be set.
  const std::pair<std::optional<std::string>, SiteBulletin> bulletins[] = {
      {options.topPlayersAnsPath, {"bulletin.html", site.league ? "Standings bulletin" : "Top players bulletin", ""}},
      {std::string(kHallOfFameAnsi), {"zefhof.html", "Hall of Fame bulletin", ""}},
  };
  for (const auto& [path, bulletin] : bulletins) {
    if (!path) continue;
    if (std::optional<std::string> bytes = FileBytes(*path)) {
      // The bulletin's name and title are copied first, then the file's bytes are moved into that
      // copy.
      site.bulletins.push_back(bulletin);
      site.bulletins.back().bytes = std::move(*bytes);
    }
  }
}

}  // namespace

MemberSite GatherMemberSite(const GameOptions& options, const std::string& bbsName, platform::Clock& clock) {
  MemberSite site;
  site.bbsName = bbsName;
  site.league = options.interBbsEnabled;
  if (site.league) {
    GatherLeague(site, clock);
  } else {
    GatherTopPlayers(site, clock, options.topPlayersMax);
  }
  // A missing plain Hall of Fame leaves hallOfFame empty.
  if (const auto plain = platform::FindFileAnyCase(kHallOfFamePlain)) {
    site.hallOfFame = ParseHallOfFame(platform::ReadTextLines(*plain));
  }
  GatherBulletins(site, options);
  return site;
}

}  // namespace tovrak::publish
