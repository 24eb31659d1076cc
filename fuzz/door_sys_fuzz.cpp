// DOOR.SYS reading and write-back with a damaged file: reading may end only
// in a Fault, what the door wrote must come back the same when
// it is read and written again (the write-back is the file's normal form),
// and the seconds left of line 18, where they are a number, are the minutes
// left of line 19 times 60. Anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_scratch.h"
#include "dropfiles/door_sys.h"
#include "dropfiles/door_sys.h"
#include "core/numeric_value.h"
#include "write_back_check.h"

namespace {

constexpr size_t kCallDateLine = 17;
constexpr size_t kSecondsLeftLine = 18;
constexpr size_t kMinutesLeftLine = 19;

// The call date is made of its text's first two characters, its 4th and 5th
// and its last two, so any date of five characters or more becomes
// "xx-xx-xx", which the rule gives back unchanged. A shorter one grows with
// each write-back ("1", "1--1", "1--1--1"): that line must hold still only
// once it has the form.
bool InCallDateForm(std::string_view date) { return date.size() == 8 && date[2] == '-' && date[5] == '-'; }

bool CallDateSettles(size_t line, const std::string& firstWritten) {
  return line == kCallDateLine && !InCallDateForm(firstWritten);
}

void CheckSecondsLeft(const std::vector<std::string>& lines) {
  const std::string& seconds = lines.at(kSecondsLeftLine - 1);
  if (!tovrak::IsWholeNumber(seconds)) return;
  const std::string minutes = lines.at(kMinutesLeftLine - 1);
  if (seconds != std::to_string(std::stol(minutes) * 60)) {
    tovrak::fuzz::ReportFinding("DOOR.SYS", "seconds left that are not the minutes left times 60 (" + minutes + ")",
                                lines, kSecondsLeftLine);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto written =
      tovrak::fuzz::CheckWriteBack("DOOR.SYS", data, size, tovrak::ReadDoorSys, tovrak::WriteDoorSys, CallDateSettles);
  if (written) CheckSecondsLeft(*written);
  return 0;
}
