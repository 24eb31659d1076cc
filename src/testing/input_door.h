// Doors ready to wait for keys, for the tests of the input operations.
#pragma once

#include <string>

#include "door/session.h"
#include "platform/line/serial_port.h"
#include "testing/test_door.h"

namespace tovrak::testing {

// A caller with an hour left, whose drop file is never written back, so that
// only the limits a test sets up end the run.
void PrepareForInput(RunState& run);

// A door on a MemoryLine, for tests that send the caller more than a socket
// holds unread: the keys are all there from the start (typed ahead: a flush
// drops them). The clock and the console are a TestDoor's; prepared for input.
class MemoryLineDoor {
 public:
  MemoryLineDoor(TestDoor& t, std::string keys);
  Session& session() { return session_; }
  // Everything the caller received.
  const std::string& Sent() const { return sent_; }
  // Whether keys are still waiting to be read.
  bool KeysLeft() const { return !keys_.empty(); }

 private:
  std::string keys_;
  std::string sent_;
  platform::SerialPort serial_;
  Session session_;
};

}  // namespace tovrak::testing
