// TRIBBS.SYS reading and write-back with a damaged file: reading may end only
// in a Fault, and what the door wrote must read and write back
// the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_scratch.h"
#include "dropfiles/tri_bbs.h"
#include "write_back_check.h"

namespace {

constexpr size_t kRateLine = 14;

// A rate of "LOCAL" beside a connection that is not goes back as "0", which
// the next read takes as "the connection's rate": the line settles one
// write-back later.
bool RateSettles(size_t line, const std::string& firstWritten) { return line == kRateLine && firstWritten == "0"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tovrak::fuzz::CheckWriteBack("TRIBBS.SYS", data, size, tovrak::ReadTriBbs, tovrak::WriteTriBbs, RateSettles);
  return 0;
}
