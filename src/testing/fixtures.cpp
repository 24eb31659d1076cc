/*
 * Finds the sample drop files under tests/fixtures from the source root and reads them as bytes or
 * as CR LF lines. A missing file or text after the last line end fails the test. The DOOR.SYS
 * directory is the base, and the other formats sit beside it. GarbageDropFile builds 10000 bytes
 * that no real drop file would hold.
 */
#include "testing/fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tovrak::testing {

namespace {
// __FILE__ is relative to the build directory when ccache rewrites paths
// (CCACHE_BASEDIR): it is made absolute at start-up, before a test changes
// into a scratch directory.
const std::filesystem::path kSourceRoot =
    std::filesystem::absolute(__FILE__).parent_path().parent_path().parent_path();
}  // namespace

// kSourceRoot is three directories above this file, the directory that holds src.
std::filesystem::path DoorSysFixtures() { return kSourceRoot / "tests/fixtures/doorsys"; }

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened fails the test, but the call still returns, with no bytes.
  if (!in) ADD_FAILURE() << "cannot open " << path;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Each search starts just past the last CR LF found. An empty input gives no lines.
  for (size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  // Text after the last line end is left out of the lines and fails the test.
  EXPECT_EQ(start, bytes.size()) << "text after the last line end";
  return lines;
}

std::string DoorSysFixture(const std::string& name) { return FileBytes(DoorSysFixtures() / name); }

std::vector<std::string> DoorSysFixtureLines(const std::string& name) { return CrLfLines(DoorSysFixture(name)); }

// A format's samples sit beside the DOOR.SYS directory, in tests/fixtures/<format>.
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
    // 37 and 256 share no factor, so every 256 consecutive values of i yield each byte once. The
    // Ctrl-Z byte becomes a line feed, which adds to the line feeds the sequence already holds.
    const char ch = static_cast<char>((i * 37 + 11) % 256);
    bytes += ch == '\x1a' ? '\n' : ch;
  }
  return bytes;
}

}  // namespace tovrak::testing
