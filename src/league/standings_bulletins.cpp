// The inter-BBS versions of the top-players bulletins: the league's score
// to beat above the local player table.
#include <string>

#include <vector>

#include "core/fixed_width.h"
#include "core/text_util.h"
#include "formats/league/standings_table.h"
#include "league/standings.h"
#include "records/top_players.h"

namespace tovrak {

namespace {

const std::string kEsc = "\x1b[";
const std::string kTitle = "Zorvik Slambo    I n t e r - B B S    S T A N D I N G S ";

// Blanks that centre a line of `length` characters in the bulletins: its
// middle on column 41, as on a line of 82 columns.
std::string Centring(size_t length) { return CentringBlanks(length, 82, HalfBlank::kDropped); }

std::string ScoreLine(const ScoreToBeat& top) {
  return "Score-To-Beat> " + TrimRight(BlankControls(top.holderName)) + ", " +
         TrimRight(BlankControls(top.holderBbs)) + " " + ScoreText(top.score);
}

std::vector<std::string> PlainHeader(const std::string& scoreLine) {
  return {
      Centring(kTitle.size()) + kTitle, " ", Centring(scoreLine.size()) + scoreLine, " ",
      kBulletinIndent + "Player Name                    " + kBulletinColumns, " ",
  };
}

std::vector<std::string> AnsiHeader(const std::string& scoreLine) {
  const std::string title = " " + kTitle;
  return {
      kEsc + "2J",
      Centring(title.size()) + kEsc + "1;37;41m" + title,
      kEsc + "1;37;40m" + " ",
      Centring(scoreLine.size()) + kEsc + "1;33;40m" + scoreLine,
      kEsc + "1;37;40m" + " ",
      kBulletinIndent + kEsc + "1;31;40m" + "Player Name                    " + kBulletinColumns,
      " ",
  };
}

}  // namespace

void WriteStandingsBulletins(Session& session, const GameOptions& options, const PlayerTable& table) {
  const std::string scoreLine = ScoreLine(LoadScoreToBeat(session.run.clock));
  const std::string cyan = kEsc + "1;36;40m";
  if (const auto& plain = options.topPlayersAscPath) {
    ShowCreatingBulletins(session);
    WritePlayersBulletin(session.run, *plain, PlainHeader(scoreLine), table, kBulletinIndent);
  }
  if (const auto& ansi = options.topPlayersAnsPath) {
    ShowCreatingBulletins(session);
    WritePlayersBulletin(session.run, *ansi, AnsiHeader(scoreLine), table, cyan + kBulletinIndent + cyan);
  }
}

}  // namespace tovrak
