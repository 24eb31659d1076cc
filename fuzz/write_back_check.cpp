#include "write_back_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz_scratch.h"
#include "platform/fault.h"
#include "testing/test_door.h"

namespace tovrak::fuzz {

namespace {

using Lines = std::vector<std::string>;

// What the door wrote: its lines, and the line end they all have.
struct Written {
  Lines lines;
  std::string lineEnd;
};

// The line end is that of the first line; a line that does not end so (one
// ended in LF alone in a CR LF file, text after the last line end) is a finding.
Written SplitLines(const char* name, const std::string& text) {
  const size_t firstLf = text.find('\n');
  Written written{{}, firstLf != std::string::npos && firstLf > 0 && text[firstLf - 1] == '\r' ? "\r\n" : "\n"};
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find(written.lineEnd, start);
    written.lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    const std::string& line = written.lines.back();
    const bool crLfAmongLf = written.lineEnd == "\n" && !line.empty() && line.back() == '\r';
    if (end == std::string::npos || line.find('\n') != std::string::npos || crLfAmongLf) {
      ReportFinding(name, "a line that does not end like the first", written.lines, written.lines.size());
    }
    start = end + written.lineEnd.size();
  }
  return written;
}

// A fresh door reads the file and writes it back; what it wrote.
Written ReadAndWriteBack(const char* name, const std::string& path, DropFileReader read, DropFileWriter write) {
  testing::TestDoor test;
  test.session().run.info.dropFilePath = path;
  read(test.session().run.info, test.clock());
  write(test.session().run.info, test.clock());
  return SplitLines(name, ReadWholeFile(path));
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

std::optional<Lines> CheckWriteBack(const char* name, const uint8_t* data, size_t size, DropFileReader read,
                                    DropFileWriter write, SettlingLine settles) {
  const std::string path = ScratchDirectory() + "/" + name;
  WriteWholeFile(path, data, size);
  Written written;
  try {
    written = ReadAndWriteBack(name, path, read, write);
  } catch (const platform::Fault&) {
    return std::nullopt;
  }
  // The door's own file: nothing may fail here.
  const Written rewritten = ReadAndWriteBack(name, path, read, write);
  if (rewritten.lineEnd != written.lineEnd) {
    ReportFinding(name, "the line end changed on the second write-back", written.lines, 1);
  }
  if (const size_t line = FirstUnstableLine(written.lines, rewritten.lines, settles)) {
    std::fprintf(stderr, "%s write-back is not stable at line %zu:\n  first:  %s\n  second: %s\n", name, line,
                 LineForReport(written.lines, line).c_str(), LineForReport(rewritten.lines, line).c_str());
    std::abort();
  }
  return written.lines;
}

void ReportFinding(const char* name, const std::string& what, const Lines& lines, size_t line) {
  std::fprintf(stderr, "%s write-back: %s at line %zu: %s\n", name, what.c_str(), line,
               LineForReport(lines, line).c_str());
  std::abort();
}

}  // namespace tovrak::fuzz
