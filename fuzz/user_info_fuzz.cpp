// USERINFO.DAT reading and write-back with a damaged file: reading may end only
// in a Fault, and what the door wrote must read and write back
// the same.
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "dropfiles/user_info.h"
#include "write_back_check.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tovrak::fuzz::CheckWriteBack("USERINFO.DAT", data, size, tovrak::ReadUserInfo, tovrak::WriteUserInfo);
  return 0;
}
