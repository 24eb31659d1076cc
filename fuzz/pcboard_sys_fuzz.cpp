// PCBOARD.SYS and the user file read and written back: the input's first 128
// bytes are PCBOARD.SYS (all of it when shorter), the rest, when there is
// any, the user file. Reading may end only in a Fault or finds no caller; what is
// read is written back changing the written fields alone, and the door's own
// files come back the same when read and written again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_scratch.h"
#include "pcboard_round_trip.h"

namespace {
constexpr size_t kPcbSysLength = 128;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  tovrak::fuzz::WriteSampleNode();
  tovrak::fuzz::WriteWholeFile(tovrak::fuzz::NodeFile("PCBOARD.SYS"), input.substr(0, kPcbSysLength));
  if (size > kPcbSysLength) tovrak::fuzz::WriteWholeFile(tovrak::fuzz::NodeFile("USERS"), input.substr(kPcbSysLength));
  tovrak::fuzz::CheckReadAndWriteBack(tovrak::DropFileKind::kPcboardSys);
  return 0;
}
