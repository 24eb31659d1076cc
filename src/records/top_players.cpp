#include "records/top_players.h"

#include <vector>

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "platform/dos_files.h"
#include "door/input_line.h"
#include "core/text_util.h"
#include "door/time_ops.h"
#include "game/format_right.h"
#include "league/standings.h"
#include "records/bulletin_file.h"
#include "records/hall_of_fame.h"

namespace tovrak {

namespace {

constexpr int kLastListRow = 19;
const std::string kEsc = "\x1b[";
const std::string kIndent(9, ' ');
const std::string kColumns = "  Won    Lost    PCT    Last On";

// A text from the player file as a field: control characters blanked, cut
// or padded to `width`.
std::string FileField(const std::string& text, size_t width) {
  std::string field = BlankControls(text);
  field.resize(width, ' ');
  return field;
}

// The entries the lists show: up to the first name beginning with "..",
// without those left empty by an excluded record.
std::vector<PlayerTableEntry> Listed(const PlayerTable& table) {
  std::vector<PlayerTableEntry> listed;
  for (const PlayerTableEntry& entry : table.entries) {
    if (entry.excluded) continue;
    if (entry.name.rfind("..", 0) == 0) break;
    listed.push_back(entry);
  }
  return listed;
}

std::vector<std::string> PlainBulletin(const std::vector<PlayerTableEntry>& entries) {
  std::vector<std::string> lines = {
      std::string(16, ' ') + "ZORVIK SLAMBO          TOP          PLAYERS",
      " ",
      kIndent + "Player Name                    " + kColumns,
      " ",
  };
  for (const PlayerTableEntry& entry : entries) lines.push_back(kIndent + BulletinEntry(entry));
  return lines;
}

std::vector<std::string> AnsiBulletin(const std::vector<PlayerTableEntry>& entries) {
  std::vector<std::string> lines = {
      kEsc + "2J",
      std::string(16, ' ') + kEsc + "1;32;40m" + "ZORVIK SLAMBO          TOP         PLAYERS",
      " ",
      kIndent + kEsc + "1;31;40m" + "Player Name..............      " + kColumns,
      " ",
  };
  for (const PlayerTableEntry& entry : entries) lines.push_back(kIndent + kEsc + "1;36;40m" + BulletinEntry(entry));
  return lines;
}

void ShowListHeader(Door& door) {
  ClearScreen(door, 0);
  DisplayText(door, "ZORVIK SLAMBO       TOP         PLAYERS", {.fg = 10, .row = 1, .col = 20});
  DisplayText(door, "Player Name.............. " + kColumns, {.fg = 13, .row = 3, .col = 10});
}

void ShowListEntry(Door& door, const PlayerTableEntry& entry, int row) {
  DisplayText(door, FileField(entry.name, 30) + "  ", {.fg = 11, .row = row, .col = 10});
  DisplayText(door, FormatRight(entry.won, 3), {.fg = 11, .row = row, .col = 38});
  DisplayText(door, FormatRight(entry.lost, 3), {.fg = 11, .row = row, .col = 46});
  DisplayText(door, ListPct(entry.pct), {.fg = 11, .row = row, .col = 52});
  DisplayText(door, FileField(entry.lastOn, 8), {.fg = 11, .row = row, .col = 60});
}

// The list, a page at a time; false when the caller chose to leave it (E).
bool ShowList(Game& game) {
  Door& door = game.door;
  ShowListHeader(door);
  int row = 4;
  int shown = 0;
  for (const PlayerTableEntry& entry : game.records.table.entries) {
    if (entry.excluded) continue;
    if (++row > kLastListRow) {
      PressEnterOrExit(door);
      if (ToUpper(door.InputText) == "E") return false;
      ShowListHeader(door);
      row = 4;
    }
    // Players who never finished a game are not listed.
    if (entry.name.rfind("..", 0) == 0 || (entry.won == 0 && entry.lost == 0)) break;
    ShowListEntry(door, entry, row);
    if (++shown == game.options.topPlayersMax) break;
  }
  return true;
}

void ShowHallOfFame(Game& game) {
  const char* name = game.door.info.colourOn ? kHallOfFameAnsi : kHallOfFamePlain;
  const auto path = platform::FindDosFile(name);
  if (!path) return;
  std::string file = *path;
  ShowTextFile(game.door, file, 1, 1);
}

}  // namespace

std::string BulletinEntry(const PlayerTableEntry& entry) {
  return FileField(entry.name, 30) + "   " + FormatRight(entry.won, 3) + "     " + FormatRight(entry.lost, 3) + "   " +
         ListPct(entry.pct) + "   " + FileField(entry.lastOn, 8);
}

void ShowCreatingBulletins(Game& game) {
  Door& door = game.door;
  ClearToEol(door, 23, 1, 0);
  DisplayText(door, " Creating Bulletins...... ", {.fg = 15, .bg = 1, .blink = 1, .row = 23, .centre = 1});
  Delay(door, 1);
}

void WriteTopPlayersBulletins(Game& game) {
  const std::vector<PlayerTableEntry> entries = Listed(game.records.table);
  if (const auto plain = BulletinPath(game.options.topPlayersAscPath)) {
    ShowCreatingBulletins(game);
    WriteBulletin(game.door, *plain, PlainBulletin(entries));
  }
  if (const auto ansi = BulletinPath(game.options.topPlayersAnsPath)) {
    ShowCreatingBulletins(game);
    WriteBulletin(game.door, *ansi, AnsiBulletin(entries));
  }
}

void ShowTopPlayers(Game& game) {
  if (game.options.interBbsEnabled != 0) {
    ShowStandings(game);
    return;
  }
  if (ShowList(game)) PressEnter(game.door);
  ShowHallOfFame(game);
}

}  // namespace tovrak
