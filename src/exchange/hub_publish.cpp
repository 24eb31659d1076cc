/*
 * Writes the league's web pages from the hub's stored standings. RunHubPublish seeds one row per
 * configured member, then walks every address in the store through ReadMember. ReadMember totals
 * each member's wins and losses, writes its page, and keeps its own ten leaders as re-encoded
 * records. Those candidates are then ranked again for the league's ten best and score-to-beat, and
 * the site page lists every row. Any exception is reported on stderr with result 1.
 */
#include "exchange/hub_publish.h"

#include <cstdio>
#include <exception>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "exchange/hub_ranking.h"
#include "exchange/hub_store.h"
#include "formats/league/standing_record.h"
#include "publish/league_site.h"
#include "formats/records/player_table.h"

namespace tovrak::exchange {

namespace {

// Used both for each member's leaders and for the league's, which suffices because the league's
// ten best must lie within some member's ten best.
constexpr size_t kTenBest = 10;

std::span<const uint8_t> Bytes(const std::string& record) {
  return {reinterpret_cast<const uint8_t*>(record.data()), record.size()};
}

publish::SitePlayer SitePlayerOf(const Standing& standing) {
  return {.name = standing.playerName, .won = standing.won, .lost = standing.lost,
          .pct = ListPct(standing.winPct), .bbs = standing.playerBbs, .lastOn = standing.lastOn};
}

// Every part is included, even a zero point; for example, 2:5020/1042.7 becomes
// "bbs-2-5020-1042-7.html".
std::string PageName(const FtnAddress& a) {
  return "bbs-" + std::to_string(a.zone) + "-" + std::to_string(a.net) + "-" + std::to_string(a.node) + "-" +
         std::to_string(a.point) + ".html";
}

// The league as it is read: the members' rows, and each member's best ten,
// from which the league's ten best are taken at the end.
struct LeagueReading {
  const LeagueConfig& config;
  std::filesystem::path dir;
  // Keyed by FtnAddress, whose defaulted ordering sorts by zone, net, node, then point; that sets
  // the order of members on the site.
  std::map<FtnAddress, publish::LeagueMemberRow> rows;
  // Standing records re-encoded from each member's leaders, to be ranked once more across the
  // league.
  std::vector<std::string> candidates;
  int written = 0;
};

publish::LeagueMemberRow RowOf(const FtnAddress& address, const std::string& bbsName) {
  return {.address = ToString(address), .bbsName = bbsName, .page = PageName(address)};
}

void ReadMember(LeagueReading& reading, const FtnAddress& address, const std::vector<std::string>& records) {
  // A configured member keeps its configured name. An address found only in the store gets a row
  // whose name is taken from its first record's BBS field.
  auto [at, added] = reading.rows.try_emplace(address, RowOf(address, ""));
  publish::LeagueMemberRow& row = at->second;
  std::vector<publish::SitePlayer> players;
  players.reserve(records.size());
  std::vector<const std::string*> pointers;
  for (const std::string& record : records) {
    const Standing standing = DecodeStanding(Bytes(record));
    players.push_back(SitePlayerOf(standing));
    row.won += standing.won;
    row.lost += standing.lost;
    pointers.push_back(&record);
  }
  // Set even for an empty record list, so such a row gets 0 players.
  row.players = static_cast<int64_t>(records.size());
  if (added && !players.empty()) row.bbsName = players.front().bbs;
  // Only a member's own best ten can be among the league's.
  for (const Standing& leader : Leaders(pointers, kTenBest)) {
    // Each leader is encoded into a fixed-length record so the league ranking can decode it the
    // same way as stored records.
    std::string& candidate = reading.candidates.emplace_back(kStandingRecordLength, '\0');
    EncodeStandingInto(leader, std::span<uint8_t>(reinterpret_cast<uint8_t*>(candidate.data()), candidate.size()));
  }
  reading.written += publish::WriteLeagueMemberPage(reading.dir, reading.config.leagueCode, row, std::move(players));
}

}  // namespace

int RunHubPublish(const LeagueConfig& config, const std::filesystem::path& dir) {
  try {
    LeagueReading reading{.config = config, .dir = dir};
    // Seeding every configured member first gives a row, and a page, to members with no standings
    // in the store.
    for (const LeagueMember& member : config.members) reading.rows[member.address] = RowOf(member.address, member.bbsName);
    ForEachHubStandings(config.workDir, [&reading](const FtnAddress& address, const std::vector<std::string>& records) {
      ReadMember(reading, address, records);
    });
    std::vector<const std::string*> candidates;
    for (const std::string& candidate : reading.candidates) candidates.push_back(&candidate);
    const std::vector<Standing> leaders = Leaders(candidates, kTenBest);
    // The score-to-beat is built as a record and then decoded, so the site shows the same fields
    // the record holds.
    const std::string top = ScoreToBeatRecord(leaders, config.leagueCode);
    const ScoreToBeat score = DecodeScoreToBeat(Bytes(top));
    publish::LeagueSite site{.leagueCode = config.leagueCode,
                             .scoreToBeat = {score.holderName, score.holderBbs, score.score}};
    for (const Standing& leader : leaders) site.tenBest.push_back(SitePlayerOf(leader));
    for (auto& [address, row] : reading.rows) {
      // Rows with no players get an empty page here.
      if (row.players == 0) reading.written += publish::WriteLeagueMemberPage(dir, config.leagueCode, row, {});
      site.members.push_back(std::move(row));
    }
    reading.written += publish::WriteLeagueSite(dir, site);
    // The count includes every member page and the site files written.
    std::printf("tovrak-league publish: %d file(s) written in %s (%zu BBSes)\n", reading.written, dir.c_str(),
                site.members.size());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tovrak-league publish: %s\n", error.what());
    return 1;
  }
}

}  // namespace tovrak::exchange
