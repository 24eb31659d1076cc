#include "dropfiles/call_info_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dropfiles/call_info.h"
#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;
using testing::DropFileFixtureLines;

class CallInfoWriterTest : public testing::DropFileTest {};

struct ConnectCase {
  const char* line2;
  const char* line28;
  const char* written;
};

TEST_F(CallInfoWriterTest, ConnectionGoesBackAsItsCode) {
  const ConnectCase cases[] = {
      {"3", "REMOTE", "3"},
      {"9600", "REMOTE", "3"},   // the text of a code becomes the code
      {"7", "REMOTE", "7"},
      {"14400", "REMOTE", "14400"},
      {"3", "LOCAL", "5"},       // a local caller by line 28
  };
  const std::vector<std::string> full = DropFileFixtureLines("callinfo", "full.BBS");
  ASSERT_EQ(full.size(), 36u);
  for (const ConnectCase& c : cases) {
    SCOPED_TRACE(c.line2);
    std::vector<std::string> lines = full;
    lines[1] = c.line2;
    lines[27] = c.line28;
    ReadLines(ReadCallInfo, "CALLINFO.BBS", lines);
    WriteCallInfo(info(), door_.clock());
    const std::vector<std::string> written = WrittenLines("CALLINFO.BBS");
    ASSERT_EQ(written.size(), 36u);
    EXPECT_EQ(written[1], c.written);
    EXPECT_EQ(written[27], c.line28);
  }
}

}  // namespace
}  // namespace tovrak
