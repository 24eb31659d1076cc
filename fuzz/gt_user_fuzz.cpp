// GTUSER.BBS reading with a damaged file: reading may end only in a Fault,
// the file must stay byte for byte as it was, and no field the door shows may
// hold a control character. Anything else is a finding.
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "dropfiles/gt_user.h"
#include "read_only_check.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tovrak::fuzz::CheckReadOnly("GTUSER.BBS", data, size, tovrak::ReadGtUser);
  return 0;
}
