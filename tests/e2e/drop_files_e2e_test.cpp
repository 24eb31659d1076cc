// Every drop-file format the door reads besides DOOR.SYS, through the real
// binary as a BBS starts it: the host's files from tests/fixtures laid out in
// a scratch BBS tree whose root is drive C:, a configuration naming the drop
// file through C: and %PCBNODE%, the caller on the pseudo-terminal taking the
// shortest way out. What the door writes back must be what the BBS expects,
// byte for byte, but for the values the run's clock decides: the minutes left
// (less by each minute the clock turned), the minutes on the call and the time
// of day.
#include "bbs_tree.h"
#include "caller.h"
#include "pty_runner.h"
#include "term_emulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::system_clock;

constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";
constexpr int kMinutesPerDay = 1440;
const fs::path kFixtures = fs::path(TOVRAK_FIXTURES_DIR);

// A file the host wrote: a fixture, and where the BBS keeps it below the tree's root.
struct HostFile {
  std::string fixture;
  std::string placed;
};

enum class ClockValue { kMinutesLeft, kMinutesOnCall, kTimeOfDay };

// A value of a written-back file that the run's clock decides: at a line
// (from 1) of a text file, or at a byte offset of a record.
struct ClockField {
  std::size_t at;
  ClockValue value;
};

// A line (text) or bytes at an offset (record) of an expected file, where
// the run it was made for had the sysop change what this run leaves alone.
struct Patch {
  std::size_t at;
  std::string bytes;
};

struct WrittenBack {
  std::string placed;
  std::string expected{};  // a fixture; empty: the file exactly as the host wrote it
  bool record = false;     // binary records rather than CR LF lines
  std::vector<Patch> patches{};
  std::vector<ClockField> clock_fields{};
};

struct Format {
  std::string name;
  std::vector<HostFile> host_files;
  std::string configured;                    // configuration line 1
  std::vector<std::string> port_and_node{};  // configuration lines 5 and 6, for GTUSER.BBS
  int minutes = 0;                           // the minutes left the host gave
  int logon_minute = 0;                      // the host's logon time, minute of the day
  bool logon_now = false;                    // the host file's logon time is set to the clock's
  std::vector<WrittenBack> written{};
};

void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

std::string Word(int value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)}; }
std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }
int WordAt(std::string_view bytes) {
  return static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8;
}

// The samples' write-backs are for runs in which the sysop switched the
// local display off and the printer on, marked "X" or "N" next, raised the
// security level from 110 to 120 and (USERS.SYS) took 5 minutes. This run
// does none of that: those bytes go back to what the host wrote.
constexpr std::size_t kCallerRecord = 400;  // record 2 of the user file
const std::vector<Patch> kDisplayOnNothingNext = {{0, "-1"}, {8, " "}};
const std::vector<Patch> kSecurity110 = {{kCallerRecord + 107, Byte(110)}};
const std::vector<ClockField> kPcbSysClock = {{54, ClockValue::kMinutesOnCall}, {109, ClockValue::kMinutesLeft}};
constexpr int kPcbLogon = 14 * 60 + 35;

const std::vector<HostFile> kPcboardFiles = {
    {"pcboard/PCBOARD.SYS", "Node1/PCBOARD.SYS"},
    {"pcboard/PCBOARD.DAT", "Node1/PCBOARD.DAT"},
    {"pcboard/USERS", "PCB/MAIN/USERS"},  // PCBOARD.DAT line 29: C:\PCB\MAIN\USERS
};

std::vector<HostFile> With(std::vector<HostFile> files, const HostFile& more) {
  files.push_back(more);
  return files;
}

std::vector<Patch> With(std::vector<Patch> patches, const Patch& more) {
  patches.push_back(more);
  return patches;
}

const Format kFormats[] = {
    {.name = "PcboardSys",
     .host_files = kPcboardFiles,
     .configured = R"(C:\Node%PCBNODE%\PCBOARD.SYS)",
     .minutes = 45,
     .logon_minute = kPcbLogon,
     .written = {{.placed = "Node1/PCBOARD.SYS",
                  .expected = "pcboard/expected_pcboard_sys/PCBOARD.SYS",
                  .record = true,
                  .patches = With(kDisplayOnNothingNext, {2, " 0"}),
                  .clock_fields = kPcbSysClock},
                 {.placed = "PCB/MAIN/USERS",
                  .expected = "pcboard/expected_pcboard_sys/USERS",
                  .record = true,
                  .patches = kSecurity110}}},
    {.name = "UsersSys",
     .host_files = With(kPcboardFiles, {"pcboard/USERS_1500.SYS", "Node1/USERS.SYS"}),
     .configured = R"(C:\Node%PCBNODE%\USERS.SYS)",
     .minutes = 45,
     .logon_minute = kPcbLogon,
     .written = {{.placed = "Node1/USERS.SYS",
                  .expected = "pcboard/expected_users_sys/USERS_1500.SYS",
                  .record = true,
                  .patches = {{145, Word(110)}, {220, Word(0)}},
                  .clock_fields = {{134, ClockValue::kTimeOfDay}}},
                 {.placed = "Node1/PCBOARD.SYS",
                  .expected = "pcboard/expected_users_sys/PCBOARD.SYS",
                  .record = true,
                  .patches = kDisplayOnNothingNext,
                  .clock_fields = kPcbSysClock},
                 {.placed = "PCB/MAIN/USERS",
                  .expected = "pcboard/expected_users_sys/USERS",
                  .record = true,
                  .patches = kSecurity110}}},
    {.name = "CallInfo",
     .host_files = {{"callinfo/lines30.BBS", "Node1/CALLINFO.BBS"}},
     .configured = R"(C:\Node%PCBNODE%\CALLINFO.BBS)",
     .minutes = 60,
     .logon_minute = 9 * 60 + 5,
     .written = {{.placed = "Node1/CALLINFO.BBS",
                  .expected = "callinfo/lines30.expected",
                  .clock_fields = {{5, ClockValue::kMinutesLeft}, {9, ClockValue::kMinutesOnCall}}}}},
    // A real host writes the name in lower case; the configuration names it as DOS would.
    {.name = "DorInfo",
     .host_files = {{"dorinfo/DORINFO1.DEF", "Node1/dorinfo1.def"}},
     .configured = R"(C:\Node%PCBNODE%\DORINFO1.DEF)",
     .minutes = 45,
     .written = {{.placed = "Node1/dorinfo1.def",
                  .expected = "dorinfo/DORINFO1.expected",
                  .clock_fields = {{12, ClockValue::kMinutesLeft}}}}},
    {.name = "SfDoors",
     .host_files = {{"sfdoors/full.DAT", "Node1/SFDOORS.DAT"}},
     .configured = R"(C:\Node%PCBNODE%\SFDOORS.DAT)",
     .minutes = 45,
     .written = {{.placed = "Node1/SFDOORS.DAT",
                  .expected = "sfdoors/full.expected",
                  .patches = {{11, "110"}},  // the security level
                  .clock_fields = {{7, ClockValue::kMinutesLeft}}}}},
    {.name = "TriBbs",
     .host_files = {{"tribbs/TRIBBS.SYS", "Node1/TRIBBS.SYS"}},
     .configured = R"(C:\Node%PCBNODE%\TRIBBS.SYS)",
     .minutes = 45,
     .written = {{.placed = "Node1/TRIBBS.SYS",
                  .expected = "tribbs/TRIBBS.expected",
                  .clock_fields = {{7, ClockValue::kMinutesLeft}}}}},
    // USERINFO.DAT comes with the DOOR.SYS beside it, which is read and left alone.
    {.name = "UserInfo",
     .host_files = {{"userinfo/DOOR.SYS", "Node1/DOOR.SYS"}, {"userinfo/USERINFO.DAT", "Node1/USERINFO.DAT"}},
     .configured = R"(C:\Node%PCBNODE%\USERINFO.DAT)",
     .minutes = 90,
     .written = {{.placed = "Node1/USERINFO.DAT",
                  .expected = "userinfo/USERINFO.expected",
                  .clock_fields = {{8, ClockValue::kMinutesLeft}}},
                 {.placed = "Node1/DOOR.SYS"}}},
    // The minutes GTUSER.BBS grants run from its logon time: set to now, the
    // caller has them all. The door never writes it back.
    {.name = "GtUser",
     .host_files = {{"gtuser/GTUSER.BBS", "Node1/GTUSER.BBS"}},
     .configured = R"(C:\Node%PCBNODE%\GTUSER.BBS)",
     .port_and_node = {"1", "1"},
     .logon_now = true,
     .written = {{.placed = "Node1/GTUSER.BBS"}}},
};

int MinuteOfDay(WallClock::time_point when) {
  const std::time_t time = WallClock::to_time_t(when);
  std::tm local{};
  localtime_r(&time, &local);
  return local.tm_hour * 60 + local.tm_min;
}

// The minutes of the day the door's clock can have shown during a run that
// began at `start` and has just ended; under faketime it runs ten times as fast.
class ClockWindow {
 public:
  explicit ClockWindow(WallClock::time_point start) : first_(MinuteOfDay(start)) {
    const int speed = PtyRunner::FaketimeAvailable() ? 10 : 1;
    span_ = Wrap(MinuteOfDay(start + speed * (WallClock::now() - start)) - first_);
  }
  bool Holds(int minute) const { return Wrap(minute - first_) <= span_; }
  int span() const { return span_; }  // the minutes it moved on

 private:
  static int Wrap(int minutes) { return (minutes % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay; }
  int first_;
  int span_ = 0;
};

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "hh:mm " as a minute of the day.
std::optional<int> TimeOfDay(std::string_view text) {
  if (text.size() != 6 || text[2] != ':' || text[5] != ' ') return std::nullopt;
  const std::optional<int> hour = Number(text.substr(0, 2));
  const std::optional<int> minute = Number(text.substr(3, 2));
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  return *hour * 60 + *minute;
}

bool Plausible(ClockValue kind, std::optional<int> value, const Format& format, const ClockWindow& clock) {
  if (!value) return false;
  switch (kind) {
    // Counted on the clock's minute: less by each minute it turned.
    case ClockValue::kMinutesLeft: return *value <= format.minutes && *value >= format.minutes - clock.span();
    case ClockValue::kMinutesOnCall: return clock.Holds(format.logon_minute + *value);
    case ClockValue::kTimeOfDay: return clock.Holds(*value);
  }
  return false;
}

// Checks each clock field of `written` against the run, then puts the
// expected bytes in its place so that the rest can be compared whole.
void TakeClockFieldsFromText(std::vector<std::string>& written, const std::vector<std::string>& expected,
                             const WrittenBack& file, const Format& format, const ClockWindow& clock) {
  for (const ClockField& field : file.clock_fields) {
    const std::size_t i = field.at - 1;
    if (i >= written.size() || i >= expected.size()) continue;  // the line counts differ: reported below
    // The number stands where the expected one does, after the same blanks.
    const std::size_t blanks = std::min(expected[i].find_first_not_of(' '), expected[i].size());
    const std::string_view line = written[i];
    const bool same_lead = line.substr(0, blanks) == std::string_view(expected[i]).substr(0, blanks);
    const std::optional<int> value = same_lead ? Number(line.substr(blanks)) : std::nullopt;
    EXPECT_TRUE(Plausible(field.value, value, format, clock)) << file.placed << " line " << field.at << ": " << line;
    written[i] = expected[i];
  }
}

void TakeClockFieldsFromRecord(std::string& written, const std::string& expected, const WrittenBack& file,
                               const Format& format, const ClockWindow& clock) {
  for (const ClockField& field : file.clock_fields) {
    const std::size_t width = field.value == ClockValue::kTimeOfDay ? 6 : 2;
    if (field.at + width > written.size() || field.at + width > expected.size()) continue;
    const std::string_view bytes = std::string_view(written).substr(field.at, width);
    const std::optional<int> value = width == 6 ? TimeOfDay(bytes) : std::optional<int>(WordAt(bytes));
    EXPECT_TRUE(Plausible(field.value, value, format, clock))
        << file.placed << " offset " << field.at << ": " << testing::PrintToString(std::string(bytes));
    written.replace(field.at, width, expected, field.at, width);
  }
}

// Where two records first differ, for a failure message that a dump of
// hundreds of bytes would hide.
std::string FirstDifference(const std::string& written, const std::string& expected) {
  const std::size_t offset = static_cast<std::size_t>(
      std::mismatch(written.begin(), written.end(), expected.begin(), expected.end()).first - written.begin());
  const auto near = [offset](const std::string& bytes) {
    return testing::PrintToString(bytes.substr(std::min(offset, bytes.size()), 8));
  };
  return "first difference at offset " + std::to_string(offset) + ": written " + near(written) + ", expected " +
         near(expected) + " (" + std::to_string(written.size()) + " and " + std::to_string(expected.size()) +
         " bytes)";
}

class DropFilesE2eTest : public testing::TestWithParam<Format> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
    fs::remove(tree_.DropFile());  // the tree's own DOOR.SYS
  }

  void PlaceHostFiles(const Format& format) {
    for (const HostFile& file : format.host_files) {
      std::string bytes = ReadFile(kFixtures / file.fixture);
      if (format.logon_now) bytes.replace(bytes.size() - 7, 5, LogonTimeNow());
      const fs::path path = tree_.root() / file.placed;
      fs::create_directories(path.parent_path());
      WriteFile(path, bytes);
      host_bytes_[file.placed] = bytes;
    }
  }

  static std::string LogonTimeNow() {
    const int minute = MinuteOfDay(WallClock::now());
    const std::string hh = std::to_string(minute / 60);
    const std::string mm = std::to_string(minute % 60);
    return std::string(2 - hh.size(), '0') + hh + ":" + std::string(2 - mm.size(), '0') + mm;
  }

  PtyCommand DoorCommand(const Format& format) const {
    std::vector<std::string> config = tree_.ConfigLines();
    config.at(0) = format.configured;
    config.insert(config.begin() + 4, format.port_and_node.begin(), format.port_and_node.end());
    PtyCommand command = tree_.DoorCommand(BbsTree::WriteConfig(tree_.DoorDir(), config));
    command.env.push_back("TOVRAK_DRIVE_C=" + tree_.root().string());
    return command;
  }

  // The files outside the door's directory, as paths below the root: the
  // host's, and nothing left beside them.
  std::vector<std::string> HostTree() const {
    std::vector<std::string> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree_.root())) {
      const fs::path relative = entry.path().lexically_relative(tree_.root());
      if (entry.is_regular_file() && *relative.begin() != "door") paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  void ExpectWrittenBack(const WrittenBack& file, const Format& format, const ClockWindow& clock) {
    SCOPED_TRACE(file.placed);
    std::string written = ReadFile(tree_.root() / file.placed);
    if (file.expected.empty()) {
      EXPECT_EQ(written, host_bytes_[file.placed]) << "the door changed a file it must leave alone";
      return;
    }
    std::string expected = ReadFile(kFixtures / file.expected);
    if (file.record) {
      for (const Patch& patch : file.patches) expected.replace(patch.at, patch.bytes.size(), patch.bytes);
      TakeClockFieldsFromRecord(written, expected, file, format, clock);
      EXPECT_TRUE(written == expected) << FirstDifference(written, expected);
      return;
    }
    std::vector<std::string> want = CrLfLines(expected);
    for (const Patch& patch : file.patches) want.at(patch.at - 1) = patch.bytes;
    std::vector<std::string> lines = CrLfLines(written);
    TakeClockFieldsFromText(lines, want, file, format, clock);
    EXPECT_EQ(lines, want);
  }

  BbsTree tree_;
  PtyRunner runner_;
  std::map<std::string, std::string> host_bytes_;
};

TEST_P(DropFilesE2eTest, AShortRunWritesTheDropFileBackAsTheBbsExpects) {
  const Format& format = GetParam();
  ASSERT_NO_FATAL_FAILURE(PlaceHostFiles(format));
  const PtyCommand command = DoorCommand(format);
  const WallClock::time_point start = WallClock::now();
  runner_.Start(command);
  Caller caller(runner_, InputEncoding::kCp437);
  const PtyExit run = DeclineQuitAndLeave(caller, kReloads);
  const ClockWindow clock(start);
  ASSERT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);

  std::vector<std::string> placed;
  for (const HostFile& file : format.host_files) placed.push_back(file.placed);
  std::sort(placed.begin(), placed.end());
  EXPECT_EQ(HostTree(), placed);
  for (const WrittenBack& file : format.written) ExpectWrittenBack(file, format, clock);
}

INSTANTIATE_TEST_SUITE_P(Formats, DropFilesE2eTest, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<Format>& param) { return param.param.name; });

}  // namespace
}  // namespace tovrak::e2e
