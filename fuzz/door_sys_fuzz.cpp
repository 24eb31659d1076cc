// DOOR.SYS reading and write-back with a damaged file: reading may end only
// in a Fault or a DoorExit, and what the door wrote must come back the same
// when it is read and written again (the write-back is the file's normal
// form). Anything else is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_scratch.h"
#include "getsys/door_sys.h"
#include "platform/fault.h"
#include "putsys/door_sys_writer.h"
#include "quorvax/door_exit.h"
#include "testing/test_door.h"

namespace {

using Lines = std::vector<std::string>;

constexpr size_t kCallDateLine = 17;

// A fresh door reads the file and writes it back; the lines written.
Lines ReadAndWriteBack(const std::string& path) {
  tovrak::testing::TestDoor test;
  test.door().info.dropFilePath = path;
  tovrak::ReadDoorSys(test.door());
  tovrak::WriteDoorSys(test.door());
  const std::string text = tovrak::fuzz::ReadWholeFile(path);
  Lines lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find("\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The call date is made of its text's first two characters, its 4th and 5th
// and its last two, so any date of five characters or more becomes
// "xx-xx-xx", which the rule gives back unchanged. A shorter one grows with
// each write-back ("1", "1--1", "1--1--1"): that line must hold still only
// once it has the form.
bool InCallDateForm(std::string_view date) { return date.size() == 8 && date[2] == '-' && date[5] == '-'; }

// The first line (from 1) where the second write-back differs, 0 for none.
size_t FirstUnstableLine(const Lines& first, const Lines& second) {
  for (size_t line = 1; line <= std::max(first.size(), second.size()); ++line) {
    if (line > first.size() || line > second.size()) return line;
    const std::string& written = first[line - 1];
    if (written == second[line - 1]) continue;
    if (line == kCallDateLine && !InCallDateForm(written)) continue;
    return line;
  }
  return 0;
}

// Printable text for a report: other bytes as \xNN.
std::string Escaped(std::string_view text) {
  std::string result;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    result += byte >= 32 && byte < 127 ? std::string(1, ch) : std::string(hex);
  }
  return result;
}

std::string LineForReport(const Lines& lines, size_t line) {
  return line > lines.size() ? "(no such line)" : "\"" + Escaped(lines[line - 1]) + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = tovrak::fuzz::ScratchDirectory() + "/DOOR.SYS";
  tovrak::fuzz::WriteWholeFile(path, data, size);
  Lines written;
  try {
    written = ReadAndWriteBack(path);
  } catch (const tovrak::platform::Fault&) {
    return 0;
  } catch (const tovrak::DoorExit&) {
    return 0;
  }
  // The door's own file: nothing may fail here.
  const Lines rewritten = ReadAndWriteBack(path);
  if (const size_t line = FirstUnstableLine(written, rewritten)) {
    std::fprintf(stderr, "DOOR.SYS write-back is not stable at line %zu:\n  first:  %s\n  second: %s\n", line,
                 LineForReport(written, line).c_str(), LineForReport(rewritten, line).c_str());
    std::abort();
  }
  return 0;
}
