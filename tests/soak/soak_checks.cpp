/*
 * Checks the shared files a soak run leaves behind against the games the callers saw end. Player
 * file bytes are cut into fixed-length records and decoded. CheckPlayerFile compares each name's
 * won and lost counts both ways against the seen tallies. CheckHallOfFame finds the old month's
 * best player and expects exactly one line naming him, dotted to 30 characters, in each Hall of
 * Fame file and copy. CheckLogs reports any non-empty log. Every check gathers all its fault texts
 * rather than stopping at the first.
 */
#include "soak_checks.h"

#include "../e2e/bbs_tree.h"
#include "formats/records/player_record.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>

namespace tovrak::soak {

namespace fs = std::filesystem;

namespace {

// Drops trailing blanks only; for an all-blank text find_last_not_of gives npos, and npos + 1
// wraps to 0, so the result is empty.
std::string Trimmed(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

std::vector<PlayerRecord> Records(const std::string& bytes) {
  std::vector<PlayerRecord> records;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // A tail shorter than one record is skipped here; CheckPlayerFile reports it on its own.
  for (std::size_t at = 0; at + kPlayerRecordLength <= bytes.size(); at += kPlayerRecordLength) {
    records.push_back(DecodePlayerRecord(std::span(data + at, kPlayerRecordLength)));
  }
  return records;
}

// The month's best player as the door sorts the table: the highest
// percentage text (a leading "0" counted as a blank), the first in the file
// among equals. Nothing when nobody won a game.
const PlayerRecord* BestPlayer(const std::vector<PlayerRecord>& records) {
  const auto key = [](const PlayerRecord& record) {
    std::string pct = record.winPct;
    // Keys compare as plain strings byte by byte, and a blank sorts before every digit, so a
    // leading '0' now ranks below a leading digit.
    if (!pct.empty() && pct[0] == '0') pct[0] = ' ';
    return pct;
  };
  const PlayerRecord* best = nullptr;
  for (const PlayerRecord& record : records) {
    // Strict > keeps the earlier record among equal keys.
    if (best == nullptr || key(record) > key(*best)) best = &record;
  }
  // Only the chosen record's wins are looked at: when the top key belongs to a record with no
  // wins, nothing is returned.
  return best != nullptr && best->gamesWon > 0 ? best : nullptr;
}

// The lines of `text` that hold `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    // A last line without '\n' ends at the text's end; start then passes the size and the loop
    // stops.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    if (line.find(part) != std::string::npos) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::vector<std::string> CheckPlayerFile(const std::string& bytes, const Tallies& seen, const Month& month) {
  const std::string where = std::string("player file of month ") + month.number + ": ";
  std::vector<std::string> faults;
  // The whole records before the cut are still checked below.
  if (bytes.size() % kPlayerRecordLength != 0) faults.push_back(where + "ends inside a record");
  std::map<std::string, Tally> held;
  for (const PlayerRecord& record : Records(bytes)) {
    const std::string name = Trimmed(record.playerName);
    if (held.contains(name)) faults.push_back(where + Quoted(name) + " has two records");
    if (record.createdMonth != month.number) faults.push_back(where + Quoted(name) + " made in " + record.createdMonth);
    // On a duplicate name the later record's tally replaces the earlier one.
    held[name] = Tally{record.gamesWon, record.gamesLost};
  }
  for (const auto& [name, tally] : seen) {
    // A name the callers saw that the file lacks counts as 0 won, 0 lost.
    const Tally got = held.contains(name) ? held.at(name) : Tally{};
    if (got.won != tally.won || got.lost != tally.lost) {
      faults.push_back(where + Quoted(name) + " won " + std::to_string(got.won) + ", lost " + std::to_string(got.lost) +
                       "; the callers saw " + std::to_string(tally.won) + " won, " + std::to_string(tally.lost) +
                       " lost");
    }
  }
  for (const auto& [name, tally] : held) {
    bool known = false;
    for (const auto& entry : seen) known = known || entry.first == name;
    // A record with no games passes even when no caller was seen under that name.
    if (!known && tally.won + tally.lost > 0) faults.push_back(where + Quoted(name) + " has games nobody saw end");
  }
  return faults;
}

std::vector<std::string> CheckHallOfFame(const fs::path& door_dir, const std::string& old_player_file,
                                         const Month& month) {
  const std::vector<PlayerRecord> records = Records(old_player_file);
  const PlayerRecord* best = BestPlayer(records);
  std::vector<std::string> faults;
  for (const char* file : {"ZEFHOF.ASC", "ZEFHOF.ANS", "HOFCOPY.ASC", "HOFCOPY.ANS"}) {
    const fs::path path = door_dir / file;
    // A missing file reads as empty and so holds no line: fine when nobody won, otherwise a "0
    // lines" fault.
    const std::string text = fs::exists(path) ? e2e::ReadFile(path) : std::string();
    const std::vector<std::string> lines = LinesWith(text, month.label);
    if (best == nullptr) {
      if (!lines.empty()) faults.push_back(std::string(file) + ": a line for a month nobody won");
      continue;
    }
    if (lines.size() != 1) {
      faults.push_back(std::string(file) + ": " + std::to_string(lines.size()) + " lines for " + month.label);
      continue;
    }
    std::string dotted = Trimmed(best->playerName);
    // Pads with dots or cuts to 30 characters; for example "LEE PARK" (8 characters) gets 22 dots.
    dotted.resize(30, '.');
    if (lines[0].find(dotted) == std::string::npos) {
      faults.push_back(std::string(file) + ": " + Quoted(lines[0]) + " does not name " + Quoted(dotted));
    }
  }
  return faults;
}

std::vector<std::string> CheckLogs(const fs::path& door_dir) {
  std::vector<std::string> faults;
  for (const char* log : {"QUORVA.ERR", "TOVRAK.LOG"}) {
    const fs::path path = door_dir / log;
    // The whole log text goes into the fault, after the file's name.
    if (fs::exists(path) && fs::file_size(path) > 0) faults.push_back(std::string(log) + ":\n" + e2e::ReadFile(path));
  }
  return faults;
}

}  // namespace tovrak::soak
