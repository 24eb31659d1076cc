#include "record_file_check.h"

#include <cstdio>
#include <cstdlib>

#include "door/run_end.h"
#include "fuzz_scratch.h"
#include "key_door.h"

namespace tovrak::fuzz {

namespace {

[[noreturn]] void Finding(const char* what, const char* invariant) {
  std::fprintf(stderr, "%s: %s\n", what, invariant);
  std::abort();
}

}  // namespace

std::string VisitRecordFile(const char* name, std::string_view data, const RecordFileVisit& visit) {
  // Enough Enters for every page of the longest file a fuzzer takes.
  static const std::string kEnters(64, '\r');
  const std::string path = ScratchDirectory() + "/" + name;
  WriteWholeFile(path, data);
  KeyDoor line(kEnters, testing::MemoryLine::Purge::kKeepsKeys);
  GameOptions options;
  options.playerName = "JOHN DOE";
  try {
    visit(line.session(), options);
  } catch (const RunEnded&) {
    // The keys ran out: an end as good as any.
  } catch (const LeaveRequested&) {
    // No key in time: the way out, which the main flow would take.
  }
  ExpectCleanOutput(line.Sent());
  return ReadWholeFile(path);
}

void ExpectWholeRecordChanges(std::string_view before, std::string_view after, size_t recordLength) {
  const char* what = "record file";
  const size_t whole = before.size() - before.size() % recordLength;
  if (after.size() < whole) Finding(what, "whole records were cut");
  if (after.size() % recordLength == 0) return;  // whole records: the part record, if any, cut off
  if (after.size() != before.size()) Finding(what, "something other than whole records was appended");
  if (after.substr(whole) != before.substr(whole)) Finding(what, "the part record at the end was changed");
}

void ExpectShown(std::string_view text, size_t width, const char* what) {
  if (text.size() > width) Finding(what, "shown text wider than its field");
  for (const char ch : text) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) Finding(what, "shown text holds a control character");
  }
}

}  // namespace tovrak::fuzz
