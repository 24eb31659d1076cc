// The inter-BBS versions of the top-players bulletins: the league's score
// to beat above the local player table.
#include <string>
#include <vector>

#include "core/text_util.h"
#include "league/standings.h"
#include "league/standings_table.h"
#include "records/bulletin_file.h"
#include "records/top_players.h"

namespace tovrak {

namespace {

const std::string kEsc = "\x1b[";
const std::string kIndent(9, ' ');
const std::string kColumns = "  Won    Lost    PCT    Last On";
const std::string kTitle = "Zorvik Slambo    I n t e r - B B S    S T A N D I N G S ";

// Blanks that centre a line of `length` characters in the bulletins.
std::string Centring(size_t length) {
  const size_t half = (length + 1) / 2;
  return std::string(half < 41 ? 41 - half : 0, ' ');
}

std::string ScoreLine(const ScoreToBeat& top) {
  return "Score-To-Beat> " + TrimRight(BlankControls(top.holderName)) + ", " +
         TrimRight(BlankControls(top.holderBbs)) + " " + ScoreText(top.score);
}

// The local players the bulletins list: up to the first name beginning with "..".
std::vector<std::string> Entries(const PlayerTable& table, const std::string& prefix) {
  std::vector<std::string> lines;
  for (const PlayerTableEntry& entry : table.entries) {
    if (entry.excluded) continue;
    if (entry.name.rfind("..", 0) == 0) break;
    lines.push_back(prefix + BulletinEntry(entry));
  }
  return lines;
}

std::vector<std::string> PlainBulletin(const std::string& scoreLine, const PlayerTable& table) {
  std::vector<std::string> lines = {
      Centring(kTitle.size()) + kTitle, " ", Centring(scoreLine.size()) + scoreLine, " ",
      kIndent + "Player Name                    " + kColumns, " ",
  };
  for (std::string& line : Entries(table, kIndent)) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> AnsiBulletin(const std::string& scoreLine, const PlayerTable& table) {
  const std::string title = " " + kTitle;
  std::vector<std::string> lines = {
      kEsc + "2J",
      Centring(title.size()) + kEsc + "1;37;41m" + title,
      kEsc + "1;37;40m" + " ",
      Centring(scoreLine.size()) + kEsc + "1;33;40m" + scoreLine,
      kEsc + "1;37;40m" + " ",
      kIndent + kEsc + "1;31;40m" + "Player Name                    " + kColumns,
      " ",
  };
  const std::string cyan = kEsc + "1;36;40m";
  for (std::string& line : Entries(table, kIndent + cyan)) lines.push_back(cyan + line);
  return lines;
}

}  // namespace

void WriteStandingsBulletins(Door& door, const GameOptions& options, const PlayerTable& table) {
  const std::string scoreLine = ScoreLine(LoadStandings(door.run.clock).top);
  if (const auto& plain = options.topPlayersAscPath) {
    ShowCreatingBulletins(door);
    WriteBulletin(door.run, *plain, PlainBulletin(scoreLine, table));
  }
  if (const auto& ansi = options.topPlayersAnsPath) {
    ShowCreatingBulletins(door);
    WriteBulletin(door.run, *ansi, AnsiBulletin(scoreLine, table));
  }
}

}  // namespace tovrak
