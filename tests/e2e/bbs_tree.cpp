/*
 * Builds a throwaway BBS layout on disk for the door's end-to-end tests, along with the file and
 * line helpers they share. The constructor makes a unique temporary root, copies the door's data
 * files into its door directory and writes the host's drop-file fixture into node 1. The
 * destructor removes the whole root. Tests write a configuration, start the door through
 * DoorCommand, and judge what it left through NodeFiles and ExpectDropFileWrittenBack.
 */
#include "bbs_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

namespace tovrak::e2e {

namespace fs = std::filesystem;

namespace {
const fs::path kFixtures = fs::path(TOVRAK_FIXTURES_DIR) / "e2e";
}  // namespace

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> LinesEndedBy(const std::string& text, std::string_view line_end) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find(line_end, start);
    lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (lines.back().find_first_of("\r\n") != std::string::npos || end == std::string::npos) {
      ADD_FAILURE() << "line " << lines.size() << " does not end in " << testing::PrintToString(std::string(line_end))
                    << ": " << testing::PrintToString(lines.back());
    }
    start = end == std::string::npos ? text.size() : end + line_end.size();
  }
  return lines;
}

std::vector<std::string> CrLfLines(const std::string& text) { return LinesEndedBy(text, "\r\n"); }

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Door32Sys(int comm_type, int handle) {
  return JoinCrLf({std::to_string(comm_type), std::to_string(handle), "115200", "Test Host 1.0", "42", "Dana Reyes",
                   "Slugger", "30", "60", "1", "1"});
}

std::string HowItEnded(const PtyExit& run) {
  if (run.timed_out) return "the door did not end and was killed";
  if (!run.exited) return "the door died of signal " + std::to_string(run.signal);
  return "the door exited with " + std::to_string(run.exit_code);
}

void ExpectOneFaultLine(const fs::path& error_file, const std::string& prefix) {
  ASSERT_TRUE(fs::exists(error_file)) << "no " << error_file;
  const std::string text = ReadFile(error_file);
  // The pattern must match the whole file, so a second line or a missing CR LF fails. After the
  // prefix come month-day-year with a four-digit year, " AT ", and a 24-hour time.
  const std::regex line(prefix +
                        R"((0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])-\d{4} AT ([01]\d|2[0-3]):[0-5]\d:[0-5]\d\r\n)");
  EXPECT_TRUE(std::regex_match(text, line)) << testing::PrintToString(text);
}

BbsTree::BbsTree() {
  // mkdtemp rewrites the trailing XXXXXX in place, which is why it gets the string's writable
  // buffer and root_ is set only afterwards.
  std::string pattern = (fs::temp_directory_path() / "tovrak-bbs-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
  root_ = pattern;
  try {
    fs::create_directory(DoorDir());
    fs::create_directory(NodeDir());
    for (const fs::directory_entry& entry : fs::directory_iterator(TOVRAK_DATA_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), DoorDir() / entry.path().filename());
    }
    host_drop_file_ = ReadFile(kFixtures / "host_door.sys");
    WriteFile(DropFile(), host_drop_file_);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    throw;
  }
}

// Errors go into an error code so teardown cannot throw.
BbsTree::~BbsTree() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::vector<std::string> BbsTree::ConfigLines() const {
  std::vector<std::string> config = CrLfLines(ReadFile(fs::path(TOVRAK_DATA_DIR) / "tovrak.cfg"));
  config.at(0) = (root_ / "Node%PCBNODE%" / "DOOR.SYS").string();
  return config;
}

fs::path BbsTree::WriteConfig(const fs::path& dir, const std::vector<std::string>& lines) {
  const fs::path path = dir / "tovrak.cfg";
  WriteFile(path, JoinCrLf(lines));
  return path;
}

PtyCommand BbsTree::DoorCommand(const fs::path& config, bool speed_up_clock) const {
  return PtyCommand{TOVRAK_BINARY, {config.string(), "/FD"}, {"PCBNODE=1"}, DoorDir().string(), speed_up_clock};
}

std::string BbsTree::DoorLog() const {
  std::error_code error;
  const fs::path log = DoorDir() / "TOVRAK.LOG";
  // A failed existence check reports false through error, so an unreadable directory reads as no
  // log instead of throwing.
  return fs::exists(log, error) ? ReadFile(log) : "";
}

std::vector<std::string> BbsTree::NodeFiles(int node) const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(NodeDir(node))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> BbsTree::ExpectedDropFile() { return CrLfLines(ReadFile(kFixtures / "host_door.expected")); }

void BbsTree::ExpectDropFileWrittenBack(const std::vector<std::string>& expected, int minutes_used,
                                        std::string_view line_end, int node) const {
  // The door must have rewritten the host's file in place: any other file in the node directory
  // fails here.
  ASSERT_EQ(NodeFiles(node), std::vector<std::string>{"door.sys"});
  const std::vector<std::string> lines = LinesEndedBy(ReadFile(DropFile(node)), line_end);
  ASSERT_EQ(lines.size(), expected.size());
  ASSERT_GE(lines.size(), kMinutesLeftLine);
  const std::string& minutes = lines[kMinutesLeftLine - 1];
  const int host = std::stoi(expected[kMinutesLeftLine - 1]);
  const int left = std::atoi(minutes.c_str());
  // The minutes left must be plain decimal, since the round trip through to_string rejects leading
  // zeros, signs and spaces. The value must also be no more than minutes_used below the host's:
  // with 60 and minutes_used 1, only "59" or "60" pass.
  EXPECT_TRUE(minutes == std::to_string(left) && left <= host && left >= host - minutes_used)
      << "minutes left: " << minutes << ", the host gave " << host;
  const std::string& host_seconds = expected[kSecondsLeftLine - 1];
  // The seconds rule applies only when the expected line is all digits; otherwise that line is
  // compared as written.
  const bool seconds_given = !host_seconds.empty() && host_seconds.find_first_not_of("0123456789") == std::string::npos;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t line = i + 1;
    if (line == kMinutesLeftLine) continue;
    // For example, 59 minutes left means the seconds line must read "3540".
    const std::string want = line == kSecondsLeftLine && seconds_given ? std::to_string(left * 60) : expected[i];
    EXPECT_EQ(lines[i], want) << "line " << line;
  }
}

}  // namespace tovrak::e2e
