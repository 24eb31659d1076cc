// A scripted game in a scratch working directory, with helpers to lay out
// the player file and read it back: what the records' tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/record_file.h"
#include "testing/scripted_game.h"
#include "testing/temp_dir.h"
#include "formats/records/player_file.h"
#include "formats/records/player_record.h"
#include "records/player_records.h"

namespace tovrak::testing {

// The player name as start-up makes it: capitals, 30 characters.
inline std::string Padded(const std::string& name) {
  std::string padded = name;
  padded.resize(30, ' ');
  return padded;
}

// A record of this month (the test clock says 03-14-26).
inline PlayerRecord Player(const std::string& name, int won = 0, int lost = 0, const std::string& pct = "0.000") {
  PlayerRecord record;
  record.createdMonth = "03";
  record.playerName = Padded(name);
  record.gamesWon = won;
  record.gamesLost = lost;
  record.winPct = pct;
  record.monthGames = 1;
  record.lastOnDate = "03-14-26";
  record.todayGames = 1;
  return record;
}

class RecordsTest : public ::testing::Test {
 protected:
  RecordsTest() { s.options.playerName = Padded("JOHN SMITH"); }

  void WritePlayers(const std::vector<PlayerRecord>& players) {
    std::string bytes;
    for (const PlayerRecord& record : players) {
      const std::vector<uint8_t> image = EncodePlayerRecord(record);
      bytes.append(image.begin(), image.end());
    }
    dir.Write(kPlayerFileName, bytes);
  }

  std::vector<PlayerRecord> Players() {
    std::vector<PlayerRecord> players;
    const platform::RecordFile file(dir.PathTo(kPlayerFileName), kPlayerRecordLength);
    for (int64_t number = 1; number <= file.RecordCount(); ++number) {
      players.push_back(DecodePlayerRecord(file.Read(number)));
    }
    return players;
  }

  // Finds or adds the caller's record as the run's first game does, or as a
  // later one when firstGame is cleared.
  PlayerLookup FindOrAdd() { return FindOrAddPlayer(game.session, game.options, records, firstGame); }

  bool Sent(const std::string& text) { return s.Sent().find(text) != std::string::npos; }
  void SetClock(platform::WallTime when) { s.t.clock().SetWallTime(when); }

  TempWorkDir dir;
  ScriptedGame s;
  Game& game = s.game();
  PlayerFileState& records = s.records;
  bool firstGame = true;
};

}  // namespace tovrak::testing
