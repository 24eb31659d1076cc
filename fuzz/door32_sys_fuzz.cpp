// DOOR32.SYS reading with a damaged file: reading may end only in a Fault,
// the file must stay byte for byte as it was, no field the door shows may
// hold a control character, and a line is handed over only by comm type 1
// or 2. Anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "fuzz_scratch.h"
#include "dropfiles/door32_sys.h"
#include "read_only_check.h"

namespace {

// Whether the record's connection agrees with its handed line: only a line
// the file hands over is a caller not at the BBS's console.
bool ConnectionAgrees(const tovrak::CallerInfo& info) {
  const bool local = info.handedLine == tovrak::HandedLine::kLocal;
  return local == info.localMode && (!local || info.connectText == "LOCAL");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<tovrak::CallerInfo> info =
      tovrak::fuzz::CheckReadOnly("door32.sys", data, size, tovrak::ReadDoor32Sys);
  if (info && !ConnectionAgrees(*info)) {
    std::fprintf(stderr, "door32.sys: the connection disagrees with the comm type\n");
    std::abort();
  }
  return 0;
}
