/*
 * Reads and builds the fixed 142-byte records of the player file for end-to-end tests. ReadPlayers
 * cuts a file into whole records and picks fields at fixed offsets; RecordBytes lays out one
 * record so that ReadPlayers reads back the same fields. Today and TwoDigits give date pieces for
 * building month strings.
 */
#include "stored_players.h"

#include "bbs_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

namespace tovrak::e2e {

namespace fs = std::filesystem;

namespace {

// Little-endian signed 16-bit value; for example, bytes 0xFE 0xFF give -2.
int Word(const std::string& bytes, std::size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

}  // namespace

std::vector<StoredPlayer> ReadPlayers(const fs::path& file) {
  const std::string bytes = ReadFile(file);
  EXPECT_EQ(bytes.size() % kPlayerRecordBytes, 0u) << "a cut record";
  std::vector<StoredPlayer> players;
  // The loop stops before a short tail, so a cut record fails the check above but is never read.
  for (std::size_t at = 0; at + kPlayerRecordBytes <= bytes.size(); at += kPlayerRecordBytes) {
    const std::string record = bytes.substr(at, kPlayerRecordBytes);
    std::string name = record.substr(2, 30);
    // An all-blank name gives npos, and npos + 1 wraps to 0, so the name becomes empty.
    name.erase(name.find_last_not_of(' ') + 1);
    players.push_back({record.substr(0, 2), name, Word(record, 40), Word(record, 42), Word(record, 49),
                       Word(record, 59), record.substr(51, 8)});
  }
  return players;
}

// A record as an earlier month's door runs left it.
std::string RecordBytes(const std::string& month, const std::string& name, int won, int lost, const std::string& pct) {
  std::string record = month + name;
  record.resize(32, ' ');
  record += std::string(8, '\0');  // hall number 0.0
  // Won and lost become little-endian words with a zero high byte, at offsets 40 and 42 where
  // ReadPlayers reads them.
  record += {static_cast<char>(won), '\0', static_cast<char>(lost), '\0'};
  // With a two-character month and a five-character pct, the record adds up to 32+8+4+5+2+8+2+1+80
  // = 142 bytes: the games count lands at 49, the last-on date at 51–58 and the word 1 at 59.
  record += pct + std::string{static_cast<char>(won + lost), '\0'} + month + "-01-99" + std::string{'\x01', '\0'} +
            "Y" + std::string(80, ' ');
  return record;
}

std::tm Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string TwoDigits(int value) {
  char text[16];
  // Only the last two digits are kept: 2024 gives "24", and 7 gives "07".
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}


}  // namespace tovrak::e2e
