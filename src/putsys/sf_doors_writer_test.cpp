#include "putsys/sf_doors_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "getsys/sf_doors.h"
#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;

class SfDoorsWriterTest : public testing::DropFileTest {};

struct RoundTrip {
  const char* fixture;
  std::function<void(CallerInfo&)> run;
  const char* expected;
};

// Each sample read, changed as a run would change it, written back and
// compared byte for byte with the file the BBS should get.
TEST_F(SfDoorsWriterTest, SamplesWrittenBackAfterARun) {
  const RoundTrip cases[] = {
      {"full.DAT",
       [](CallerInfo& in) {
         in.minutesRemaining = 35;
         in.securityLevel = 120;
       },
       "full.expected"},
      // 32 lines stay 32; the console's connection goes back as "0".
      {"local.DAT", [](CallerInfo& in) { in.minutesRemaining = 998; }, "local.expected"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.fixture);
    ReadBytes(ReadSfDoors, "SFDOORS.DAT", DropFileFixture("sfdoors", c.fixture));
    c.run(info());
    WriteSfDoors(door());
    EXPECT_EQ(dir_.Read("SFDOORS.DAT"), DropFileFixture("sfdoors", c.expected));
  }
}

TEST_F(SfDoorsWriterTest, ErrorCorrectionOnlyForTheReadersOne) {
  const std::pair<int16_t, const char*> cases[] = {{1, "TRUE"}, {0, "FALSE"}, {-1, "FALSE"}};
  for (const auto& [value, written] : cases) {
    ReadBytes(ReadSfDoors, "SFDOORS.DAT", DropFileFixture("sfdoors", "full.DAT"));
    info().errorCorrected = value;
    WriteSfDoors(door());
    EXPECT_EQ(WrittenLines("SFDOORS.DAT").at(20), written) << value;
  }
}

}  // namespace
}  // namespace tovrak
