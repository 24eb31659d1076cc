#include "testing/input_door.h"

#include <memory>
#include <utility>

#include "door/time_ops.h"
#include "testing/memory_line.h"

namespace tovrak::testing {

void PrepareForInput(Door& door) {
  door.info.dropFileKind = DropFileKind::kGtUser;
  MarkDoorStart(door);
  door.info.minutesGranted = 60;
  door.info.minutesRemaining = 60;
}

MemoryLineDoor::MemoryLineDoor(TestDoor& t, std::string keys)
    : keys_(std::move(keys)),
      serial_([this] { return std::make_unique<MemoryLine>(keys_, sent_, MemoryLine::Purge::kDropsKeys); }),
      door_(t.clock(), t.door().console, serial_) {
  door_.info = t.door().info;
  PrepareForInput(door_);
  serial_.SerialOpen();
}

}  // namespace tovrak::testing
