#include "formats/messages/message_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "testing/record_bytes.h"
#include "testing/temp_dir.h"

namespace tovrak {
namespace {

std::string Image(const MessageRecord& record) { return testing::AsText(EncodeMessageRecord(record)); }

// A message goes into the first read slot, else after the last record; the
// file is handed to `mend` first, under the save's lock, so that a cut record
// at its end is gone before the slot is chosen.
TEST(MessageFileTest, SavesIntoTheFirstFreeSlotOnceMended) {
  testing::TempWorkDir dir;
  const MessageRecord waiting{.readFlag = 0, .toName = "ANN"};
  const MessageRecord read{.readFlag = 1, .toName = "BOB"};
  dir.Write(kMessageFileName, Image(waiting) + Image(read) + "cut short");
  platform::FakeClock clock;
  platform::RecordFile file = OpenMessageFile(clock);
  int mended = 0;
  const auto mend = [&mended](platform::RecordFile& held) {
    ++mended;
    held.CutPartRecord();
  };

  const MessageRecord first{.toName = "CY"};
  const MessageRecord second{.toName = "DI"};

  EXPECT_EQ(SaveMessage(file, first, mend), 2);
  EXPECT_EQ(SaveMessage(file, second, mend), 3);
  EXPECT_EQ(mended, 2);
  EXPECT_EQ(dir.Read(kMessageFileName), Image(waiting) + Image(first) + Image(second));
}

}  // namespace
}  // namespace tovrak
