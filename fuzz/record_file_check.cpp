#include "record_file_check.h"

#include <cstdio>
#include <cstdlib>

#include "fuzz_scratch.h"

namespace tovrak::fuzz {

namespace {

[[noreturn]] void Finding(const char* what, const char* invariant) {
  std::fprintf(stderr, "%s: %s\n", what, invariant);
  std::abort();
}

}  // namespace

std::string PlaceRecordFile(const char* name, const uint8_t* data, size_t size) {
  std::string path = ScratchDirectory() + "/" + name;
  WriteWholeFile(path, data, size);
  return path;
}

void ExpectWholeRecordChanges(std::string_view before, std::string_view after, size_t recordLength) {
  const char* what = "record file";
  if (after.size() < before.size()) Finding(what, "the file was cut");
  const size_t whole = before.size() - before.size() % recordLength;
  if (after.size() > before.size() && (whole != before.size() || after.size() % recordLength != 0)) {
    Finding(what, "something other than whole records was appended");
  }
  if (after.substr(whole, before.size() - whole) != before.substr(whole)) {
    Finding(what, "the part record at the end was changed");
  }
}

void ExpectShown(std::string_view text, size_t width, const char* what) {
  if (text.size() > width) Finding(what, "shown text wider than its field");
  for (const char ch : text) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) Finding(what, "shown text holds a control character");
  }
}

}  // namespace tovrak::fuzz
