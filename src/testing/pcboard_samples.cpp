/*
 * Lays out the PCBoard sample files under PCB/ in a scratch directory named as drive C through the
 * environment, and offers helpers to damage, resize or rewrite them. Read resets the run's caller
 * info, names one file as the drop file and calls a reader with the test door's clock. ExpectFault
 * and ExitCodeOf turn a Fault or RunEnded thrown by an action into checks and values.
 */
#include "testing/pcboard_samples.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/fault.h"
#include "door/run_end.h"
#include "testing/fixtures.h"

namespace tovrak::testing {

std::string PcboardSample(const std::string& name) { return DropFileFixture("pcboard", name); }

// Only platform::Fault is caught; any other exception escapes to the test.
void ExpectFault(const std::function<void()>& action, int number, int place) {
  try {
    action();
    ADD_FAILURE() << "no fault, expected " << number;
  } catch (const platform::Fault& fault) {
    EXPECT_EQ(fault.Number(), number) << fault.what();
    EXPECT_EQ(fault.Place(), place) << fault.what();
  }
}

// A normal return gives -1; exceptions other than RunEnded propagate.
int ExitCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunEnded& exit) {
    return exit.exitCode;
  }
  return -1;
}

void RunAsPcboardSysSamplesExpect(CallerInfo& info) {
  info.minutesRemaining = 35;
  info.minutesOnCall = 22;
  info.localScreenOn = false;
  info.printerOn = true;
  info.sysopNext = "X";
  info.securityLevel = 120;
}

void RunAsUsersSysSamplesExpect(CallerInfo& info) {
  info.minutesRemaining = 40;
  info.minutesOnCall = 22;
  info.sysopTimeAdjust = 5;
  info.localScreenOn = false;
  info.sysopNext = "N";
  info.securityLevel = 120;
}

// dir_ is declared before driveC_, so its path exists when the variable is set to it.
PcboardTest::PcboardTest() : driveC_("TOVRAK_DRIVE_C", dir_.Path().c_str()) {
  Write("PCBOARD.SYS", PcboardSample("PCBOARD.SYS"));
  Write("PCBOARD.DAT", PcboardSample("PCBOARD.DAT"));
  Write("USERS.SYS", PcboardSample("USERS_1400.SYS"));
  // The user file lives one level down, under PCB/MAIN.
  Write("MAIN/USERS", PcboardSample("USERS"));
}

void PcboardTest::Remove(const std::string& name) const { std::filesystem::remove(PathTo(name)); }

void PcboardTest::Patch(const std::string& name, size_t offset, std::string_view bytes) const {
  std::fstream file(PathTo(name), std::ios::in | std::ios::out | std::ios::binary);
  // ASSERT returns only from this helper, so the calling test continues after a failure is
  // recorded.
  ASSERT_TRUE(file) << name;
  // Writing in place over an open file changes bytes without altering the file's length, unless
  // the write runs past its end.
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file) << name;
}

void PcboardTest::Resize(const std::string& name, size_t size) const { std::filesystem::resize_file(PathTo(name), size); }

void PcboardTest::SetDatLine(size_t line, const std::string& text) const {
  std::vector<std::string> lines = CrLfLines(Bytes("PCBOARD.DAT"));
  ASSERT_LE(line, lines.size());
  lines[line - 1] = text;
  dir_.WriteLines("PCB/PCBOARD.DAT", lines);
}

bool PcboardTest::ScreenShows(const std::string& text) {
  // Searches the 25 rows of the local screen, numbered from 1.
  for (int row = 1; row <= 25; ++row) {
    if (session_.ScreenText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

DropFileRead PcboardTest::Read(DropFileReader reader, const std::string& name) {
  // Clearing the record first means only what this reader fills in is seen.
  info() = CallerInfo{};
  info().dropFilePath = PathTo(name);
  return reader(info(), session_.clock());
}

}  // namespace tovrak::testing
