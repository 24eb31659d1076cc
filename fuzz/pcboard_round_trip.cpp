/*
 * Builds a PCBoard node in the scratch directory and checks one read and write-back over it.
 * WriteSampleNode lays down PCBOARD.SYS, USERS and USERS.SYS from the fixture samples and a
 * generated PCBOARD.DAT. CheckReadAndWriteBack snapshots the three files and has a fresh test door
 * read them with the chosen reader and write them back. Only the listed fields of each file may
 * then differ, those of the user file inside the 400-byte record the read named. A second read and
 * write-back must leave the same bytes, and any broken rule prints to standard error and aborts.
 */
#include "pcboard_round_trip.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "fuzz_scratch.h"
#include "dropfiles/pcboard_sys.h"
#include "dropfiles/users_sys.h"
#include "platform/fault.h"
#include "core/text_util.h"
#include "testing/test_door.h"

namespace tovrak::fuzz {

namespace {

// A byte range counted from the base of a record: `width` bytes starting `offset` bytes in.
struct Field {
  size_t offset;
  size_t width;
};

// The bytes each write-back may change.
constexpr Field kPcbSysFields[] = {{0, 9}, {11, 2}, {54, 2}, {63, 2}, {80, 4}, {109, 2}};
// Offsets inside one 400-byte user record; the PCBOARD.SYS and USERS.SYS tables are checked with a
// base of 0.
constexpr Field kUserFields[] = {{25, 24}, {61, 13}, {74, 13}, {87, 6}, {98, 2}, {101, 6},
                                 {107, 8}, {123, 30}, {185, 6}};
constexpr Field kUsersSysFields[] = {{39, 1},   {134, 6},  {141, 1},  {145, 2},  {149, 9},  {220, 4},
                                     {226, 11}, {250, 8},  {259, 26}};
constexpr size_t kUserLength = 400;
constexpr size_t kDateOffset = 87;

std::string SamplePath(const std::string& name) {
  return (std::filesystem::path(TOVRAK_FIXTURES_DIR) / "pcboard" / name).string();
}

std::string PcboardDat() {
  std::string text;
  for (int line = 1; line <= 119; ++line) {
    text += line == 29 ? "USERS" : line == 90 ? "-1" : "LINE " + std::to_string(line);
    text += "\r\n";
  }
  return text;
}

struct Node {
  std::string pcbSys;
  std::string users;
  std::string usersSys;
};

// A file that cannot be opened gives an empty string instead of a fault, so a snapshot never stops
// the check.
std::string BytesOrNothing(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Node TakeNode() {
  return {BytesOrNothing(NodeFile("PCBOARD.SYS")), BytesOrNothing(NodeFile("USERS")),
          BytesOrNothing(NodeFile("USERS.SYS"))};
}

[[noreturn]] void Report(const std::string& what) {
  std::fprintf(stderr, "PCBoard write-back: %s\n", what.c_str());
  std::abort();
}

// A byte at `at` is in a field when base + offset <= at < base + offset + width; with base 800,
// field {25, 24} covers bytes 825 to 848.
bool InFields(size_t at, size_t base, std::span<const Field> fields) {
  for (const Field& field : fields) {
    if (at >= base + field.offset && at < base + field.offset + field.width) return true;
  }
  return false;
}

// `after` may differ from `before` only inside `fields` of the record at `base`.
void CheckOnlyFields(const char* file, const std::string& before, const std::string& after, size_t base,
                     std::span<const Field> fields) {
  // Lengths are compared first so the loop below can index `after` at every position of `before`.
  if (before.size() != after.size()) {
    Report(std::string(file) + " changed its length from " + std::to_string(before.size()) + " to " +
           std::to_string(after.size()));
  }
  for (size_t at = 0; at < before.size(); ++at) {
    if (before[at] != after[at] && !InFields(at, base, fields)) {
      Report(std::string(file) + " byte " + std::to_string(at) + " changed outside the written fields");
    }
  }
}

// A fresh door reads the node and writes it back; its record number, or
// nothing when the read ended the run.
std::optional<int32_t> ReadAndWriteBack(DropFileKind kind) {
  testing::TestDoor test;
  Session& session = test.session();
  session.run.info.dropFilePath = NodeFile(kind == DropFileKind::kPcboardSys ? "PCBOARD.SYS" : "USERS.SYS");
  try {
    const DropFileReader read = kind == DropFileKind::kPcboardSys ? ReadPcboardSys : ReadUsersSys;
    // A read that finds no caller, or a Fault, means there is nothing to write back, so the check
    // ends without a finding.
    if (read(session.run.info, test.clock()) != DropFileRead::kRead) return std::nullopt;
  } catch (const platform::Fault&) {
    return std::nullopt;
  }
  try {
    if (kind == DropFileKind::kPcboardSys) {
      WritePcboardSys(session.run.info, test.clock());
    } else {
      WriteUsersSys(session.run.info, test.clock());
    }
  } catch (const platform::Fault& fault) {
    // What the door read it must be able to write, so a Fault here is a finding and not a quiet
    // end.
    Report(std::string("writing back what was read failed: ") + fault.what());
  }
  return session.run.info.userRecordNumber;
}

// A date written with no blanks at its ends reads back to the same field.
bool DateHoldsStill(const std::string& users, size_t base) {
  // Trimming the six-byte date at offset 87 must keep all six characters, so a date with blanks at
  // either end fails.
  return Trim(users.substr(base + kDateOffset, 6)).size() == 6;
}

void CheckStable(const Node& first, const Node& second, size_t base) {
  if (first.pcbSys != second.pcbSys) Report("PCBOARD.SYS is not stable");
  if (first.usersSys != second.usersSys) Report("USERS.SYS is not stable");
  std::string users = second.users;
  // When the first date had blanks at its ends, the second write-back's six date bytes are
  // replaced with the first's, leaving them out of the comparison.
  if (!DateHoldsStill(first.users, base)) users.replace(base + kDateOffset, 6, first.users, base + kDateOffset, 6);
  if (first.users != users) Report("the user file is not stable");
}

}  // namespace

std::string NodeFile(std::string_view name) { return ScratchDirectory() + "/" + std::string(name); }

void WriteSampleNode() {
  WriteWholeFile(NodeFile("PCBOARD.SYS"), ReadWholeFile(SamplePath("PCBOARD.SYS")));
  WriteWholeFile(NodeFile("PCBOARD.DAT"), PcboardDat());
  WriteWholeFile(NodeFile("USERS"), ReadWholeFile(SamplePath("USERS")));
  WriteWholeFile(NodeFile("USERS.SYS"), ReadWholeFile(SamplePath("USERS_1400.SYS")));
}

void CheckReadAndWriteBack(DropFileKind kind) {
  const Node before = TakeNode();
  const std::optional<int32_t> record = ReadAndWriteBack(kind);
  if (!record) return;
  const Node first = TakeNode();
  // Record numbers count from 1, so record 3 starts at byte (3 - 1) * 400 = 800 of the user file.
  const size_t base = static_cast<size_t>(*record - 1) * kUserLength;
  CheckOnlyFields("PCBOARD.SYS", before.pcbSys, first.pcbSys, 0, kPcbSysFields);
  CheckOnlyFields("the user file", before.users, first.users, base, kUserFields);
  CheckOnlyFields("USERS.SYS", before.usersSys, first.usersSys, 0, kUsersSysFields);
  // The files are now the door's own output, so failing to read them a second time is itself a
  // finding.
  if (!ReadAndWriteBack(kind)) Report("the door's own files could not be read again");
  CheckStable(first, TakeNode(), base);
}

}  // namespace tovrak::fuzz
