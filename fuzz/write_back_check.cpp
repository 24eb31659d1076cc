#include "write_back_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz_scratch.h"
#include "platform/fault.h"
#include "quorvax/door_exit.h"
#include "testing/test_door.h"

namespace tovrak::fuzz {

namespace {

using Lines = std::vector<std::string>;

Lines SplitCrLf(const std::string& text) {
  Lines lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find("\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A fresh door reads the file and writes it back; the lines written.
Lines ReadAndWriteBack(const std::string& path, DropFileReader read, DropFileWriter write) {
  testing::TestDoor test;
  test.door().info.dropFilePath = path;
  read(test.door());
  write(test.door());
  return SplitCrLf(ReadWholeFile(path));
}

// The first line (from 1) where the second write-back differs, 0 for none.
size_t FirstUnstableLine(const Lines& first, const Lines& second, SettlingLine settles) {
  for (size_t line = 1; line <= std::max(first.size(), second.size()); ++line) {
    if (line > first.size() || line > second.size()) return line;
    const std::string& written = first[line - 1];
    if (written == second[line - 1]) continue;
    if (settles != nullptr && settles(line, written)) continue;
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

void CheckWriteBack(const char* name, const uint8_t* data, size_t size, DropFileReader read, DropFileWriter write,
                    SettlingLine settles) {
  const std::string path = ScratchDirectory() + "/" + name;
  WriteWholeFile(path, data, size);
  Lines written;
  try {
    written = ReadAndWriteBack(path, read, write);
  } catch (const platform::Fault&) {
    return;
  } catch (const DoorExit&) {
    return;
  }
  // The door's own file: nothing may fail here.
  const Lines rewritten = ReadAndWriteBack(path, read, write);
  if (const size_t line = FirstUnstableLine(written, rewritten, settles)) {
    std::fprintf(stderr, "%s write-back is not stable at line %zu:\n  first:  %s\n  second: %s\n", name, line,
                 LineForReport(written, line).c_str(), LineForReport(rewritten, line).c_str());
    std::abort();
  }
}

}  // namespace tovrak::fuzz
