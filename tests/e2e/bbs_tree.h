// A scratch BBS tree for end-to-end tests of the door as a BBS starts it:
// the door's working directory with the shipped data files, and a node
// directory holding the drop file the host wrote. Also the small file helpers
// these tests share.
#pragma once

#include "pty_runner.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {

std::string ReadFile(const std::filesystem::path& path);  // throws std::runtime_error
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// The lines of a text whose every line must end in `line_end`; any other ending is a test failure.
std::vector<std::string> LinesEndedBy(const std::string& text, std::string_view line_end);
std::vector<std::string> CrLfLines(const std::string& text);
std::string JoinCrLf(const std::vector<std::string>& lines);
// The eleven lines of a door32.sys a host writes for a caller of comm type
// `comm_type` (0 local, 1 serial, 2 telnet) on descriptor `handle`.
std::string Door32Sys(int comm_type, int handle);

// "the door exited with 0", "... died of signal 9", "... was killed": for failure messages.
std::string HowItEnded(const PtyExit& run);

// QUORVA.ERR holds exactly one line: `prefix` (a pattern), then the date and time, CR LF.
void ExpectOneFaultLine(const std::filesystem::path& error_file, const std::string& prefix);

class BbsTree {
 public:
  static constexpr std::size_t kConfigLines = 39;  // 4 framework lines and 35 game lines
  static constexpr std::size_t kSecondsLeftLine = 18;
  static constexpr std::size_t kMinutesLeftLine = 19;

  // Makes the tree under the temporary directory. Throws std::runtime_error when it cannot.
  BbsTree();
  ~BbsTree();
  BbsTree(const BbsTree&) = delete;
  BbsTree& operator=(const BbsTree&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path DoorDir() const { return root_ / "door"; }
  // A node's directory (Node1 ...); the tree makes node 1's.
  std::filesystem::path NodeDir(int node = 1) const { return root_ / ("Node" + std::to_string(node)); }
  std::filesystem::path DropFile(int node = 1) const { return NodeDir(node) / "door.sys"; }
  const std::string& host_drop_file() const { return host_drop_file_; }

  // The sample configuration, line 1 naming the node's drop file through
  // %PCBNODE% as a multi-node BBS would.
  std::vector<std::string> ConfigLines() const;
  // Writes `lines` as tovrak.cfg into `dir` and returns its path.
  static std::filesystem::path WriteConfig(const std::filesystem::path& dir, const std::vector<std::string>& lines);

  // The door on node 1 with `config` and the caller on standard input/output.
  PtyCommand DoorCommand(const std::filesystem::path& config, bool speed_up_clock = true) const;

  std::vector<std::string> NodeFiles(int node = 1) const;  // sorted names

  // The door's TOVRAK.LOG, or "" while there is none.
  std::string DoorLog() const;

  // The drop file the door should write back for the host's one.
  static std::vector<std::string> ExpectedDropFile();

  // The drop file written back over the very file the host wrote, line for
  // line as `expected`, each ended by `line_end`, except that the minutes left
  // may have gone down by up to `minutes_used` (they are counted on the
  // clock's minute) and the seconds left, where the host wrote a number, are
  // the minutes left times 60. On `node`'s drop file.
  void ExpectDropFileWrittenBack(const std::vector<std::string>& expected, int minutes_used = 1,
                                 std::string_view line_end = "\r\n", int node = 1) const;

 private:
  std::filesystem::path root_;
  std::string host_drop_file_;
};

}  // namespace tovrak::e2e
