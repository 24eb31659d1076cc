#include "putsys/door_sys_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "getsys/door_sys.h"
#include "quorvax/status_line.h"
#include "quorvax/time_ops.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

namespace fs = std::filesystem;

// Three parents up from this source file, past putsys and src, is the tree holding tests/fixtures.
const fs::path kFixtures = fs::path(__FILE__).parent_path().parent_path().parent_path() / "tests/fixtures/doorsys";

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing fixture fails the test, and the read then yields an empty string.
  if (!in) ADD_FAILURE() << "cannot open " << path;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The lines of a file written with CR LF ends.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Only CR LF counts as a line end; a lone LF stays inside a line.
  for (size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  // Bytes after the last CR LF, such as an unterminated final line, fail the test.
  EXPECT_EQ(start, bytes.size()) << "text after the last line end";
  return lines;
}

// A door whose drop file lies in a directory of its own, which is also the
// working directory.
class DoorSysWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/door_sys_writer_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // mkdtemp rewrote the X's in place, so pattern now names the new directory.
    dir_ = pattern;
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    // The old working directory is kept so that TearDown can return there before removing the
    // directory.
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(oldCwd_.c_str()), 0);
    fs::remove_all(dir_);
  }

  CallerInfo& info() { return door_.door().info; }
  // Puts `bytes` at `file` below the directory and reads it as `configured`.
  void ReadAs(const std::string& bytes, const std::string& file, const std::string& configured) {
    fs::create_directories(fs::path(dir_ + "/" + file).parent_path());
    std::ofstream(dir_ + "/" + file, std::ios::binary) << bytes;
    // Fields from an earlier read are cleared so that one case cannot leak into the next.
    info() = CallerInfo{};
    // The configured name may differ in case from the file on disk, as Node1/DOOR.SYS does from
    // Node1/door.sys.
    info().dropFilePath = dir_ + "/" + configured;
    ReadDoorSys(door_.door());
  }
  void ReadLines(const std::vector<std::string>& lines) {
    std::string bytes;
    // Every line, the last included, ends in CR LF.
    for (const std::string& line : lines) bytes += line + "\r\n";
    ReadAs(bytes, "DOOR.SYS", "DOOR.SYS");
  }
  std::vector<std::string> WrittenLines(const std::string& file = "DOOR.SYS") {
    return CrLfLines(FileBytes(dir_ + "/" + file));
  }

  testing::TestDoor door_;
  std::string dir_;
  std::string oldCwd_;
};

struct RoundTrip {
  const char* fixture;
  const char* file;        // where the BBS put it
  const char* configured;  // how the configuration names it
  std::function<void(CallerInfo&)> run;
  const char* expected;
};

// Each fixture read, changed as a run would change it, written back and
// compared byte for byte with the file the BBS should get.
TEST_F(DoorSysWriterTest, FixturesWrittenBackAfterARun) {
  // Each case pairs an input fixture with its expected fixture and changes the minutes left plus
  // one flag in between.
  const RoundTrip cases[] = {
      {"lines52.SYS", "DOOR.SYS", "DOOR.SYS",
       [](CallerInfo& in) {
         in.minutesRemaining = 35;
         in.printerOn = -1;
       },
       "lines52.expected"},
      {"lines33.SYS", "DOOR.SYS", "DOOR.SYS",
       [](CallerInfo& in) {
         in.minutesRemaining = 50;
         in.localScreenOn = 0;
       },
       "lines33.expected"},
      {"lines32.SYS", "DOOR.SYS", "DOOR.SYS",
       [](CallerInfo& in) {
         in.minutesRemaining = 1430;
         in.pageBellOn = -1;
       },
       "lines32.expected"},
      {"lines31.SYS", "DOOR.SYS", "DOOR.SYS",
       [](CallerInfo& in) {
         in.minutesRemaining = 0;
         in.callerAlarmOn = 0;
       },
       "lines31.expected"},
      {"telnet_host.SYS", "Node1/door.sys", "Node1/DOOR.SYS",
       [](CallerInfo& in) {
         in.minutesRemaining = 80;
         in.callerAlarmOn = 0;
       },
       "telnet_host.expected"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.fixture);
    ReadAs(FileBytes(kFixtures / c.fixture), c.file, c.configured);
    c.run(info());
    WriteDoorSys(door_.door());
    EXPECT_EQ(FileBytes(dir_ + "/" + c.file), FileBytes(kFixtures / c.expected));
    // The written file is removed so each case starts without the one before it.
    fs::remove_all(dir_ + "/" + c.file);
  }
}

TEST_F(DoorSysWriterTest, MixedCaseFileIsReplacedNotJoinedByASecond) {
  ReadAs(FileBytes(kFixtures / "telnet_host.SYS"), "Node1/door.sys", "Node1/DOOR.SYS");
  WriteDoorSys(door_.door());
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_ + "/Node1")) {
    names.push_back(entry.path().filename().string());
  }
  // Only the lower-case name remains: the write replaced the existing file instead of adding
  // DOOR.SYS beside it.
  EXPECT_EQ(names, std::vector<std::string>{"door.sys"});
}

TEST_F(DoorSysWriterTest, MinutesLeftAsTheLastStatusUpdateLeftThem) {
  ReadAs(FileBytes(kFixtures / "lines52.SYS"), "DOOR.SYS", "DOOR.SYS");
  ASSERT_EQ(info().minutesGranted, 45);
  MarkDoorStart(door_.door());
  door_.clock().Advance(10 * 60 * 1000);
  StatusLine(door_.door());
  door_.clock().Advance(5 * 60 * 1000);  // not looked at again: the write-back does not recompute
  WriteDoorSys(door_.door());
  // Of 45 minutes granted, the status update counted 10 used, so the write-back carries 35, not
  // 30.
  EXPECT_EQ(WrittenLines().at(18), "35");
}

struct CountCase {
  const char* name;
  std::string line33;
  std::string line34;
  size_t written;
};

TEST_F(DoorSysWriterTest, LinesWrittenFollowLines33And34) {
  const CountCase cases[] = {
      {"both", "C:\\BBS\\MAIN", "C:\\BBS\\GEN", 52},
      {"33 only", "C:\\BBS\\MAIN", "", 33},
      {"neither", "", "", 32},
      // Line 33 empty but 34 not: 33 stays in place, empty, so 34 never moves up.
      {"34 only", "", "C:\\BBS\\GEN", 52},
  };
  const std::vector<std::string> full = CrLfLines(FileBytes(kFixtures / "lines52.SYS"));
  ASSERT_EQ(full.size(), 52u);
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = full;
    lines[32] = c.line33;
    lines[33] = c.line34;
    ReadLines(lines);
    WriteDoorSys(door_.door());
    const std::vector<std::string> written = WrittenLines();
    ASSERT_EQ(written.size(), c.written);
    EXPECT_EQ(written[31], "04/01/70");
    if (c.written > 32) {
      EXPECT_EQ(written[32], c.line33);
    }
    if (c.written > 33) {
      EXPECT_EQ(written[33], c.line34);
      // The file's last line keeps the fixture's value.
      EXPECT_EQ(written[51], "100000");
    }
  }
}

TEST_F(DoorSysWriterTest, SysopChangesReachTheirLines) {
  ReadAs(FileBytes(kFixtures / "lines52.SYS"), "DOOR.SYS", "DOOR.SYS");
  info().securityLevel = 255;
  info().localScreenOn = 0;
  info().errorCorrected = -1;  // only the reader's 1 means yes
  WriteDoorSys(door_.door());
  const std::vector<std::string> written = WrittenLines();
  ASSERT_EQ(written.size(), 52u);
  // The two N's come from a flag set to 0 and another set to -1, so any value but 1 is written as
  // no.
  EXPECT_EQ(written[14], "255");
  EXPECT_EQ(written[5], "N");
  EXPECT_EQ(written[37], "N");
}

TEST_F(DoorSysWriterTest, GarbageReadsBackTheSameAfterWriting) {
  std::string bytes;
  // A repeatable run through all 256 byte values, since 37 is odd, with each Ctrl-Z byte swapped
  // for a line feed.
  for (int i = 0; i < 10000; ++i) {
    const char ch = static_cast<char>((i * 37 + 11) % 256);
    bytes += ch == '\x1a' ? '\n' : ch;
  }
  ReadAs(bytes, "DOOR.SYS", "DOOR.SYS");
  const CallerInfo first = info();
  WriteDoorSys(door_.door());
  // Whatever the first read made of the bytes, these fields must survive a write and a second read
  // unchanged.
  ReadAs(FileBytes(dir_ + "/DOOR.SYS"), "DOOR.SYS", "DOOR.SYS");
  EXPECT_EQ(info().userName, first.userName);
  EXPECT_EQ(info().alias, first.alias);
  EXPECT_EQ(info().password, first.password);
  EXPECT_EQ(info().securityLevel, first.securityLevel);
  EXPECT_EQ(info().carriedText, first.carriedText);
  EXPECT_EQ(info().carriedNumber, first.carriedNumber);
}

}  // namespace
}  // namespace tovrak
