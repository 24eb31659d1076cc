// A damaged PCBOARD.DAT beside sound PCBoard files: reading PCBOARD.SYS may
// end only in a Fault or a refusal to go on. Anything else escapes and is a finding.
#include <cstddef>
#include <cstdint>

#include "fuzz_scratch.h"
#include "dropfiles/pcboard_sys.h"
#include "pcboard_round_trip.h"
#include "platform/fault.h"
#include "testing/test_door.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tovrak::fuzz::WriteSampleNode();
  tovrak::fuzz::WriteWholeFile(tovrak::fuzz::NodeFile("PCBOARD.DAT"), data, size);
  tovrak::testing::TestDoor test;
  test.session().run.info.dropFilePath = tovrak::fuzz::NodeFile("PCBOARD.SYS");
  try {
    tovrak::ReadPcboardSys(test.session().run.info, test.clock());
  } catch (const tovrak::platform::Fault&) {
  }
  return 0;
}
