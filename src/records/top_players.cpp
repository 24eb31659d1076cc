/*
 * Builds the top-players screen and bulletins from a loaded PlayerTable. ShowTopPlayers pages the
 * list through ShowList, which draws a header and one row per entry, then shows the Hall of Fame
 * file for the caller's colour setting. WriteTopPlayersBulletins writes each configured bulletin
 * through WritePlayersBulletin, which hands WriteBulletinFrom one line per call. Both skip
 * excluded entries and stop at the first name beginning with ".."; only the screen also stops at a
 * player with no games and at topPlayersMax.
 */
#include "records/top_players.h"

#include <vector>

#include "core/fixed_width.h"
#include "core/text_util.h"
#include "door/input_line.h"
#include "door/time_ops.h"
#include "platform/files/dos_path.h"
#include "records/bulletin_file.h"
#include "records/hall_of_fame.h"
#include "screen/clear_to_eol.h"
#include "screen/display_text.h"

namespace tovrak {

namespace {

// The first page lists rows 5 to 19, which is 15 players; later pages start on row 4.
constexpr int kLastListRow = 19;
const std::string kEsc = "\x1b[";

std::vector<std::string> PlainHeader() {
  return {
      std::string(16, ' ') + "ZORVIK SLAMBO          TOP          PLAYERS",
      " ",
      kBulletinIndent + "Player Name                    " + kBulletinColumns,
      " ",
  };
}

std::vector<std::string> AnsiHeader() {
  return {
      kEsc + "2J",
      std::string(16, ' ') + kEsc + "1;32;40m" + "ZORVIK SLAMBO          TOP         PLAYERS",
      " ",
      kBulletinIndent + kEsc + "1;31;40m" + "Player Name..............      " + kBulletinColumns,
      " ",
  };
}

void ShowListHeader(Output& out) {
  ClearScreen(out, 0);
  DisplayText(out, "ZORVIK SLAMBO       TOP         PLAYERS", {.fg = 10, .row = 1, .col = 20});
  DisplayText(out, "Player Name.............. " + kBulletinColumns, {.fg = 13, .row = 3, .col = 10});
}

void ShowListEntry(Output& out, const PlayerTableEntry& entry, int row) {
  DisplayText(out, FileField(entry.name, 30) + "  ", {.fg = 11, .row = row, .col = 10});
  DisplayText(out, FormatRight(entry.won, 3), {.fg = 11, .row = row, .col = 38});
  DisplayText(out, FormatRight(entry.lost, 3), {.fg = 11, .row = row, .col = 46});
  DisplayText(out, ListPct(entry.pct), {.fg = 11, .row = row, .col = 52});
  DisplayText(out, FileField(entry.lastOn, 8), {.fg = 11, .row = row, .col = 60});
}

// The list, a page at a time; false when the caller chose to leave it (E).
bool ShowList(Session& session, const PlayerTable& table, int topPlayersMax) {
  ShowListHeader(session.out);
  int row = 4;
  int shown = 0;
  for (const PlayerTableEntry& entry : table.entries) {
    if (entry.excluded) continue;
    // With 20 players the 16th raises the prompt; after it the header is redrawn and that player
    // is drawn on row 4.
    if (++row > kLastListRow) {
      if (PressEnterOrExit(session)) return false;
      ShowListHeader(session.out);
      row = 4;
    }
    // Players who never finished a game are not listed.
    if (entry.name.starts_with("..") || (entry.won == 0 && entry.lost == 0)) break;
    ShowListEntry(session.out, entry, row);
    // Only drawn entries count: with a limit of 3 the list ends after the third drawn player.
    if (++shown == topPlayersMax) break;
  }
  return true;
}

void ShowHallOfFame(Session& session) {
  const char* name = session.run.info.colourOn ? kHallOfFameAnsi : kHallOfFamePlain;
  const auto path = platform::FindFileAnyCase(name);
  // A missing file for the chosen colour shows nothing.
  if (!path) return;
  std::string file = *path;
  ShowTextFile(session, file, true, true);
}

}  // namespace

std::string BulletinEntry(const PlayerTableEntry& entry) {
  return FileField(entry.name, 30) + "   " + FormatRight(entry.won, 3) + "     " + FormatRight(entry.lost, 3) + "   " +
         ListPct(entry.pct) + "   " + FileField(entry.lastOn, 8);
}

void ShowCreatingBulletins(Session& session) {
  ClearToEol(session.out, 23, 1, 0);
  DisplayText(session.out, " Creating Bulletins...... ", {.fg = 15, .bg = 1, .blink = true, .row = 23, .centre = true});
  Delay(session, 1);
}

void WritePlayersBulletin(const RunState& run, const std::string& path, const std::vector<std::string>& header,
                          const PlayerTable& table, const std::string& prefix) {
  size_t headerLine = 0;
  auto entry = table.entries.begin();
  const auto end = table.entries.end();
  // The lambda is called once per line and returns true with `line` filled, or false to end.
  // headerLine and entry are captured by reference, so they carry the position from one call to
  // the next.
  WriteBulletinFrom(run, path, [&](std::string& line) {
    if (headerLine < header.size()) {
      line = header[headerLine++];
      return true;
    }
    while (entry != end && entry->excluded) ++entry;
    if (entry == end || entry->name.starts_with("..")) return false;
    line = prefix + BulletinEntry(*entry++);
    return true;
  });
}

void WriteTopPlayersBulletins(Session& session, const GameOptions& options, const PlayerTable& table) {
  // An unset path skips that bulletin and its notice alike.
  if (const auto& plain = options.topPlayersAscPath) {
    ShowCreatingBulletins(session);
    WritePlayersBulletin(session.run, *plain, PlainHeader(), table, kBulletinIndent);
  }
  if (const auto& ansi = options.topPlayersAnsPath) {
    ShowCreatingBulletins(session);
    WritePlayersBulletin(session.run, *ansi, AnsiHeader(), table, kBulletinIndent + kEsc + "1;36;40m");
  }
}

void ShowTopPlayers(Session& session, const PlayerTable& table, int topPlayersMax) {
  // After E the closing ENTER prompt is skipped, but the Hall of Fame follows either way.
  if (ShowList(session, table, topPlayersMax)) PressEnter(session);
  ShowHallOfFame(session);
}

}  // namespace tovrak
