#include "testing/input_door.h"

#include <memory>
#include <utility>

#include "door/time_ops.h"
#include "testing/memory_line.h"

namespace tovrak::testing {

void PrepareForInput(Run& run) {
  run.info.dropFileType = 9;
  MarkDoorStart(run);
  run.info.minutesGranted = 60;
  run.info.minutesRemaining = 60;
}

MemoryLineDoor::MemoryLineDoor(TestDoor& t, std::string keys)
    : keys_(std::move(keys)),
      serial_([this] { return std::make_unique<MemoryLine>(keys_, sent_, MemoryLine::Purge::kDropsKeys); }),
      door_(t.clock(), t.door().out.console, serial_) {
  door_.run.info = t.door().run.info;
  PrepareForInput(door_.run);
  uint16_t status = 0;
  serial_.SerialOpen(1, status, 0, 0, 0, 3, 1);
}

}  // namespace tovrak::testing
