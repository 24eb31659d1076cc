// Every wait for a lock of the door's own files runs on the run's clock: with
// the lock held by another node, the wait ends in fault 70 (or, for a
// bulletin, in the bulletin skipped) once the run's clock has moved on by the
// whole wait.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/fault.h"
#include "platform/files/lock_file.h"
#include "platform/files/record_file.h"
#include "testing/records_fixture.h"
#include "formats/league/standing_record.h"
#include "league/standings.h"
#include "formats/league/standings_table.h"
#include "messages/message_center.h"
#include "formats/messages/message_record.h"
#include "records/bulletin_file.h"
#include "records/player_records.h"

namespace tovrak {
namespace {

class LockWaitsTest : public testing::RecordsTest {
 protected:
  // Runs `work` while another open holds `held` (its lock file, or all of its
  // records), and returns how far the run's clock moved meanwhile.
  int64_t ClockMovedWhileHeld(const std::string& held, bool lockFile, const std::function<void()>& work) {
    platform::SystemClock otherNodesClock;
    platform::LockFile otherLockFile(held, otherNodesClock);
    std::optional<platform::LockFile::Hold> hold;
    std::optional<platform::RecordFile> otherRecords;
    std::optional<platform::RecordLock> lock;
    if (lockFile) {
      hold.emplace(otherLockFile.Lock());
    } else {
      otherRecords.emplace(dir.PathTo(held), 1, platform::RecordFileOptions{.open = platform::RecordOpen::kReadWrite});
      lock.emplace(otherRecords->LockAll());
    }
    const int64_t start = s.t.clock().MonotonicMs();
    try {
      work();
    } catch (const platform::Fault& fault) {
      EXPECT_EQ(fault.Number(), platform::kFaultPermissionDenied);
    }
    return s.t.clock().MonotonicMs() - start;
  }
};

TEST_F(LockWaitsTest, EveryWaitRunsOnTheRunsClock) {
  WritePlayers({testing::Player("JOHN SMITH", 3, 1, ".750")});
  const std::vector<uint8_t> message = EncodeMessageRecord({.toName = "JOHN SMITH"});
  dir.Write(kMessageFileName, std::string(message.begin(), message.end()));
  struct Case {
    const char* what;
    std::string held;
    bool lockFile;
    std::function<void()> work;
    int64_t waitMs;
  };
  const Case cases[] = {
      {"the player file's lock file", kPlayerFileName, true, [&] { LoadPlayerTable(s.records); },
       platform::kDefaultLockFileWaitMs},
      {"the player file's records", kPlayerFileName, false, [&] { LoadPlayerTable(s.records); },
       platform::kDefaultLockWaitMs},
      {"the message file's records", kMessageFileName, false,
       [&] { CountWaitingMessages(game.session.out, game.session.run, game.options); }, platform::kDefaultLockWaitMs},
      {"the standings' lock file, shown", kStandingsFileName, true, [&] { LoadStandings(game.session.run.clock); },
       platform::kDefaultLockFileWaitMs},
      {"the standings' lock file, synced", kStandingsFileName, true,
       [&] { SyncInterBbsFile(game.session.out, game.session.run, s.records); }, platform::kDefaultLockFileWaitMs},
      {"a bulletin's lock file", "BULL.ASC", true, [&] { WriteBulletin(game.session.run, "BULL.ASC", {"line"}); },
       platform::kDefaultLockFileWaitMs},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockMovedWhileHeld(c.held, c.lockFile, c.work), c.waitMs) << c.what;
  }
  EXPECT_FALSE(dir.Exists("BULL.ASC"));
}

}  // namespace
}  // namespace tovrak
