#include "dropfiles/sf_doors_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dropfiles/sf_doors.h"
#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;

class SfDoorsWriterTest : public testing::DropFileTest {};

TEST_F(SfDoorsWriterTest, ErrorCorrectionOnlyForTheReadersOne) {
  const std::pair<int16_t, const char*> cases[] = {{1, "TRUE"}, {0, "FALSE"}, {-1, "FALSE"}};
  for (const auto& [value, written] : cases) {
    ReadBytes(ReadSfDoors, "SFDOORS.DAT", DropFileFixture("sfdoors", "full.DAT"));
    info().errorCorrected = value;
    WriteSfDoors(info(), door_.clock());
    EXPECT_EQ(WrittenLines("SFDOORS.DAT").at(20), written) << value;
  }
}

}  // namespace
}  // namespace tovrak
