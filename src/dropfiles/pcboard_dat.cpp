/*
 * Finds and reads PCBOARD.DAT for the PCBoard drop-file readers. The path comes from the PCBDAT
 * environment variable or from the drop-file path with its tail replaced. The file is read as
 * lines and two of them go into CallerInfo. Any read fault is thrown again carrying the place of
 * the reader that asked, PCBOARD.SYS or USERS.SYS, so callers see their own place.
 */
#include "dropfiles/pcboard_dat.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "dropfiles/pcboard_fields.h"
#include "platform/files/text_file.h"
#include "platform/environment.h"
#include "platform/fault.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

// Both line numbers count from 1, hence the "- 1" when they index the vector.
constexpr size_t kUserFileLine = 29;
constexpr size_t kRecordLockingLine = 90;

// `path` without its last `count` characters, followed by `tail`.
std::string ReplaceTail(const std::string& path, size_t count, const std::string& tail) {
  // The min keeps a path shorter than `count` from underflowing: such a path becomes just `tail`.
  // For example, "/bbs/PCBOARD.SYS" with count 3 gives "/bbs/PCBOARD." + "DAT".
  return path.substr(0, path.size() - std::min(count, path.size())) + tail;
}

int Place(const CallerInfo& info) {
  return info.dropFileKind == DropFileKind::kUsersSys ? kUsersSysCheckLine : kPcbSysCheckLine;
}

std::vector<std::string> ReadLines(const std::string& path, int place) {
  try {
    return platform::ReadTextLines(path, kPcboardDatLines);
  } catch (const platform::Fault& fault) {
    // Keeps the fault's number and message but swaps in the caller's place.
    throw platform::Fault(fault.Number(), place, fault.what());
  }
}

}  // namespace

std::string PcboardDatPath(const CallerInfo& info) {
  const std::string configured = platform::Environment("PCBDAT");
  if (!configured.empty()) return configured;
  // 9 is the length of "USERS.SYS", so "C:\PCB\USERS.SYS" becomes "C:\PCB\PCBOARD.DAT".
  if (info.dropFileKind == DropFileKind::kUsersSys) return ReplaceTail(info.dropFilePath, 9, "PCBOARD.DAT");
  return ReplaceTail(info.dropFilePath, 3, "DAT");
}

void ReadPcboardDat(CallerInfo& info) {
  const std::string path = PcboardDatPath(info);
  const int place = Place(info);
  const std::vector<std::string> lines = ReadLines(path, place);
  // An empty file, or one with 118 lines, is past the end rather than missing.
  if (lines.size() < kPcboardDatLines) {
    throw platform::Fault(platform::kFaultInputPastEnd, place,
                          path + ": " + std::to_string(lines.size()) + " lines, PCBOARD.DAT has at least " +
                              std::to_string(kPcboardDatLines));
  }
  info.pcbUserFilePath = Trim(lines[kUserFileLine - 1]);
  // Only an exact "-1" after trimming turns locking on: "0" and "-1.0" leave it off.
  info.recordLockingOn = Trim(lines[kRecordLockingLine - 1]) == "-1";
}

}  // namespace tovrak
