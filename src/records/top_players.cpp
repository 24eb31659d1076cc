#include "records/top_players.h"

#include <vector>

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "platform/dos_files.h"
#include "door/input_line.h"
#include "core/text_util.h"
#include "door/time_ops.h"
#include "core/format_right.h"
#include "records/bulletin_file.h"
#include "records/hall_of_fame.h"

namespace tovrak {

namespace {

constexpr int kLastListRow = 19;
const std::string kEsc = "\x1b[";
const std::string kIndent(9, ' ');
const std::string kColumns = "  Won    Lost    PCT    Last On";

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

void ShowListHeader(Output& out) {
  ClearScreen(out, 0);
  DisplayText(out, "ZORVIK SLAMBO       TOP         PLAYERS", {.fg = 10, .row = 1, .col = 20});
  DisplayText(out, "Player Name.............. " + kColumns, {.fg = 13, .row = 3, .col = 10});
}

void ShowListEntry(Output& out, const PlayerTableEntry& entry, int row) {
  DisplayText(out, FileField(entry.name, 30) + "  ", {.fg = 11, .row = row, .col = 10});
  DisplayText(out, FormatRight(entry.won, 3), {.fg = 11, .row = row, .col = 38});
  DisplayText(out, FormatRight(entry.lost, 3), {.fg = 11, .row = row, .col = 46});
  DisplayText(out, ListPct(entry.pct), {.fg = 11, .row = row, .col = 52});
  DisplayText(out, FileField(entry.lastOn, 8), {.fg = 11, .row = row, .col = 60});
}

// The list, a page at a time; false when the caller chose to leave it (E).
bool ShowList(Door& door, const PlayerTable& table, int topPlayersMax) {
  ShowListHeader(door.out);
  int row = 4;
  int shown = 0;
  for (const PlayerTableEntry& entry : table.entries) {
    if (entry.excluded) continue;
    if (++row > kLastListRow) {
      if (PressEnterOrExit(door)) return false;
      ShowListHeader(door.out);
      row = 4;
    }
    // Players who never finished a game are not listed.
    if (entry.name.rfind("..", 0) == 0 || (entry.won == 0 && entry.lost == 0)) break;
    ShowListEntry(door.out, entry, row);
    if (++shown == topPlayersMax) break;
  }
  return true;
}

void ShowHallOfFame(Door& door) {
  const char* name = door.run.info.colourOn ? kHallOfFameAnsi : kHallOfFamePlain;
  const auto path = platform::FindDosFile(name);
  if (!path) return;
  std::string file = *path;
  ShowTextFile(door, file, true, true);
}

}  // namespace

std::string BulletinEntry(const PlayerTableEntry& entry) {
  return FileField(entry.name, 30) + "   " + FormatRight(entry.won, 3) + "     " + FormatRight(entry.lost, 3) + "   " +
         ListPct(entry.pct) + "   " + FileField(entry.lastOn, 8);
}

void ShowCreatingBulletins(Door& door) {
  ClearToEol(door.out, 23, 1, 0);
  DisplayText(door.out, " Creating Bulletins...... ", {.fg = 15, .bg = 1, .blink = true, .row = 23, .centre = true});
  Delay(door, 1);
}

void WriteTopPlayersBulletins(Door& door, const GameOptions& options, const PlayerTable& table) {
  const std::vector<PlayerTableEntry> entries = Listed(table);
  if (const auto& plain = options.topPlayersAscPath) {
    ShowCreatingBulletins(door);
    WriteBulletin(door.run, *plain, PlainBulletin(entries));
  }
  if (const auto& ansi = options.topPlayersAnsPath) {
    ShowCreatingBulletins(door);
    WriteBulletin(door.run, *ansi, AnsiBulletin(entries));
  }
}

void ShowTopPlayers(Door& door, const PlayerTable& table, int topPlayersMax) {
  if (ShowList(door, table, topPlayersMax)) PressEnter(door);
  ShowHallOfFame(door);
}

}  // namespace tovrak
