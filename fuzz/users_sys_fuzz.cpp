// USERS.SYS read and written back beside sound PCBoard files: reading may end
// only in a Fault or finds no caller; what is read is written back changing the
// written fields alone, and the door's own files come back the same when read
// and written again.
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "pcboard_round_trip.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tovrak::fuzz::WriteSampleNode();
  tovrak::fuzz::WriteWholeFile(tovrak::fuzz::NodeFile("USERS.SYS"), data, size);
  tovrak::fuzz::CheckReadAndWriteBack(tovrak::DropFileKind::kUsersSys);
  return 0;
}
