/*
 * Sets up doors that wait on a caller's keys. PrepareForInput gives the run an hour and a
 * drop-file kind, and MemoryLineDoor builds a Session whose serial port opens a MemoryLine over
 * the door's own key and output strings.
 */
#include "testing/input_door.h"

#include <memory>
#include <utility>

#include "door/time_ops.h"
#include "testing/memory_line.h"

namespace tovrak::testing {

void PrepareForInput(RunState& run) {
  run.info.dropFileKind = DropFileKind::kGtUser;
  run.time.MarkStart();
  run.info.minutesGranted = 60;
  run.info.minutesRemaining = 60;
}

MemoryLineDoor::MemoryLineDoor(TestDoor& t, std::string keys)
    : keys_(std::move(keys)),
      serial_([this] { return std::make_unique<MemoryLine>(keys_, sent_, MemoryLine::Purge::kDropsKeys); }),
      session_(t.clock(), t.session().out.console, serial_) {
  // The info is copied before PrepareForInput runs, so the hour and drop-file kind set there
  // override the copied values.
  session_.run.info = t.session().run.info;
  PrepareForInput(session_.run);
  serial_.SerialOpen();
}

}  // namespace tovrak::testing
