// Start-up with a damaged configuration file: whatever its bytes, the run may
// end only in the fault report (platform::Fault) or a RunEnded. Anything else
// escapes and is a finding.
#include <utility>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_scratch.h"
#include "platform/fault.h"
#include "command/command_line.h"
#include "door/run_end.h"
#include "door/door_start.h"
#include "testing/test_door.h"
#include "door/game_config.h"

namespace {

// A sound 52-line DOOR.SYS beside the configuration, for a first line of
// "DOOR.SYS" (in any case) to name.
constexpr std::string_view kDoorSys =
    "COM2:\r\n38400\r\n8\r\n3\r\n115200\r\nY\r\nN\r\nY\r\nY\r\nJOHN DOE\r\n"
    "Springfield, IL\r\n555-123-4567\r\n555-765-4321\r\nSECRET\r\n110\r\n42\r\n01/15/26\r\n2700\r\n45\r\nGR\r\n"
    "23\r\nN\r\n1,2,3,4\r\n5\r\n12/31/99\r\n57\r\nZ\r\n12\r\n34\r\n7\r\n"
    "9999\r\n04/01/70\r\nC:\\BBS\\MAIN\r\nC:\\BBS\\GEN\r\nTHE SYSOP\r\nJohnny\r\n02:30\r\nY\r\nY\r\nN\r\n"
    "7\r\n0\r\n01/14/26\r\n14:35\r\n20:10\r\n1.5\r\n2.5\r\n123456\r\n654321\r\nLikes baseball\r\n"
    "3\r\n100000\r\n";

void RunStartUp(const std::string& configPath) {
  tovrak::testing::TestDoor test;
  tovrak::Session& session = test.session();
  try {
    tovrak::DoorStart(session, tovrak::ParseCommandLine({configPath}));
    const bool localRun = session.out.localArgument;
    tovrak::CheckGameLines(session.run.info, tovrak::ReadGameLines(std::move(session.configFile), localRun, ""));
  } catch (const tovrak::platform::Fault&) {
  } catch (const tovrak::RunEnded&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tovrak::fuzz::EnterScratchDirectory(argc, argv);
  tovrak::fuzz::WriteWholeFile(tovrak::fuzz::ScratchDirectory() + "/DOOR.SYS", kDoorSys);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The door appends to these on every error; one input's worth is enough.
  unlink("TOVRAK.LOG");
  unlink("QUORVA.ERR");
  const std::string configPath = tovrak::fuzz::ScratchDirectory() + "/TOVRAK.CFG";
  tovrak::fuzz::WriteWholeFile(configPath, data, size);
  RunStartUp(configPath);
  return 0;
}
