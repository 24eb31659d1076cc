#include "dropfiles/dor_info_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dropfiles/dor_info.h"
#include "testing/drop_file_test.h"

namespace tovrak {
namespace {

namespace fs = std::filesystem;
using testing::DropFileFixture;

class DorInfoWriterTest : public testing::DropFileTest {};

struct ChangeCase {
  const char* name;
  std::function<void(CallerInfo&)> change;
  size_t line;
  const char* written;
};

// Non-negative numbers get a leading blank, negative ones the minus sign alone. A localMode of 1
// replaces the port text with "COM0".
TEST_F(DorInfoWriterTest, ChangedValuesReachTheirLines) {
  const ChangeCase cases[] = {
      {"level raised", [](CallerInfo& in) { in.securityLevel = 255; }, 11, " 255"},
      {"level zero", [](CallerInfo& in) { in.securityLevel = 0; }, 11, " 0"},
      {"level negative", [](CallerInfo& in) { in.securityLevel = -5; }, 11, "-5"},
      {"local", [](CallerInfo& in) { in.localMode = 1; }, 4, "COM0"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReadBytes(ReadDorInfo, "DORINFO1.DEF", DropFileFixture("dorinfo", "DORINFO1.DEF"));
    c.change(info());
    WriteDorInfo(info(), door_.clock());
    const std::vector<std::string> written = WrittenLines("DORINFO1.DEF");
    ASSERT_EQ(written.size(), 12u);
    EXPECT_EQ(written[c.line - 1], c.written);
  }
}

// The write-back must reuse the file found in any case rather than create a file under the
// configured spelling, and its bytes must match the expected fixture.
TEST_F(DorInfoWriterTest, LowerCaseFileIsReplacedNotJoinedByASecond) {
  dir_.Write("Node1/dorinfo1.def", DropFileFixture("dorinfo", "DORINFO1.DEF"));
  Read(ReadDorInfo, "Node1/dorinfo1.def", "Node1/DORINFO1.DEF");
  info().minutesRemaining = 30;
  WriteDorInfo(info(), door_.clock());
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_.PathTo("Node1"))) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"dorinfo1.def"});
  EXPECT_EQ(dir_.Read("Node1/dorinfo1.def"), DropFileFixture("dorinfo", "DORINFO1.expected"));
}

}  // namespace
}  // namespace tovrak
