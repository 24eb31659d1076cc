#include "dropfiles/tri_bbs_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dropfiles/tri_bbs.h"
#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

using testing::DropFileFixture;
using testing::DropFileFixtureLines;

class TriBbsWriterTest : public testing::DropFileTest {};

struct ConnectCase {
  const char* line13;
  const char* line14;
  const char* written13;
  const char* written14;
};

TEST_F(TriBbsWriterTest, ConsoleConnectionGoesBackAsZero) {
  // "LOCAL" read as text goes back as "0" too. For "38400" with a "0" rate, the reader copied the
  // connect text, so the rate line comes back as "38400".
  const ConnectCase cases[] = {
      {"0", "0", "0", "0"},
      {"LOCAL", "LOCAL", "0", "0"},
      {"38400", "0", "38400", "38400"},  // a zero rate stood for the connection
      {"38400", "115200", "38400", "115200"},
  };
  const std::vector<std::string> full = DropFileFixtureLines("tribbs", "TRIBBS.SYS");
  for (const ConnectCase& c : cases) {
    SCOPED_TRACE(std::string(c.line13) + "/" + c.line14);
    std::vector<std::string> lines = full;
    lines[12] = c.line13;
    lines[13] = c.line14;
    ReadLines(ReadTriBbs, "TRIBBS.SYS", lines);
    WriteTriBbs(info(), door_.clock());
    const std::vector<std::string> written = WrittenLines("TRIBBS.SYS");
    ASSERT_EQ(written.size(), 18u);
    EXPECT_EQ(written[12], c.written13);
    EXPECT_EQ(written[13], c.written14);
  }
}

}  // namespace
}  // namespace tovrak
