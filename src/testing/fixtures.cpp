#include "testing/fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tovrak::testing {

std::filesystem::path DoorSysFixtures() {
  // Absolute, from the build: tests run in scratch working directories.
  return std::filesystem::path(TOVRAK_FIXTURES_DIR) / "doorsys";
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) ADD_FAILURE() << "cannot open " << path;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> LinesEndedBy(const std::string& bytes, std::string_view lineEnd) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = bytes.find(lineEnd); end != std::string::npos; end = bytes.find(lineEnd, start)) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + lineEnd.size();
  }
  EXPECT_EQ(start, bytes.size()) << "text after the last line end";
  return lines;
}

std::vector<std::string> CrLfLines(const std::string& bytes) { return LinesEndedBy(bytes, "\r\n"); }

std::vector<std::string> WrittenTextLines(const std::string& bytes) {
  const size_t firstEnd = bytes.find('\n');
  const bool crLf = firstEnd != std::string::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r';
  return LinesEndedBy(bytes, crLf ? "\r\n" : "\n");
}

std::string DoorSysFixture(const std::string& name) { return FileBytes(DoorSysFixtures() / name); }

std::vector<std::string> DoorSysFixtureLines(const std::string& name) { return CrLfLines(DoorSysFixture(name)); }

std::filesystem::path DropFileFixtures(const std::string& format) { return DoorSysFixtures().parent_path() / format; }

std::string DropFileFixture(const std::string& format, const std::string& name) {
  return FileBytes(DropFileFixtures(format) / name);
}

std::vector<std::string> DropFileFixtureLines(const std::string& format, const std::string& name) {
  return CrLfLines(DropFileFixture(format, name));
}

std::string GarbageDropFile() {
  std::string bytes;
  for (int i = 0; i < 10000; ++i) {
    const char ch = static_cast<char>((i * 37 + 11) % 256);
    bytes += ch == '\x1a' ? '\n' : ch;
  }
  return bytes;
}

}  // namespace tovrak::testing
