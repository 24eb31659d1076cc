#include "testing/input_door.h"

#include <memory>
#include <utility>

#include "door/time_ops.h"
#include "testing/memory_line.h"

namespace tovrak::testing {

void PrepareForInput(Run& run) {
  run.info.dropFileKind = DropFileKind::kGtUser;
  run.time.MarkStart();
  run.info.minutesGranted = 60;
  run.info.minutesRemaining = 60;
}

MemoryLineDoor::MemoryLineDoor(TestDoor& t, std::string keys)
    : keys_(std::move(keys)),
      serial_([this] { return std::make_unique<MemoryLine>(keys_, sent_, MemoryLine::Purge::kDropsKeys); }),
      door_(t.clock(), t.door().out.console, serial_) {
  door_.run.info = t.door().run.info;
  PrepareForInput(door_.run);
  serial_.SerialOpen();
}

}  // namespace tovrak::testing
