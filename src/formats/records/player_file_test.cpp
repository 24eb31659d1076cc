#include "formats/records/player_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/clock.h"
#include "testing/record_bytes.h"
#include "testing/temp_dir.h"

namespace tovrak {
namespace {

// A player file's damage comes from its length and its first record; a cut
// end is named before an unsound first record.
TEST(PlayerFileTest, FindsWhatDamagesTheFile) {
  const PlayerRecord sound{.playerName = "ANN", .lastOnDate = "03-14-26"};
  PlayerRecord unsound = sound;
  unsound.createdMonth = "13";
  const std::string whole = testing::AsText(EncodePlayerRecord(sound));
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<PlayerRecord> first;
    PlayerFileDamage damage;
  };
  const Case cases[] = {
      {"empty", "", std::nullopt, PlayerFileDamage::kNone},
      {"sound", whole, sound, PlayerFileDamage::kNone},
      {"cut", whole + "xyz", sound, PlayerFileDamage::kCut},
      {"unsound first", whole, unsound, PlayerFileDamage::kUnsoundFirst},
      {"cut and unsound", whole + "xyz", unsound, PlayerFileDamage::kCut},
  };
  for (const Case& c : cases) {
    testing::TempWorkDir dir;
    dir.Write(kPlayerFileName, c.bytes);
    platform::FakeClock clock;
    EXPECT_EQ(FindPlayerFileDamage(OpenPlayerFile(clock), c.first), c.damage) << c.what;
  }
}

}  // namespace
}  // namespace tovrak
