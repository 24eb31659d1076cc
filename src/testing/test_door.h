// A door for unit tests: a fake clock, a console without a terminal, and a
// caller on the near end of a socket pair whose far end the test reads.
#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/console/console.h"
#include "door/session.h"
#include "platform/line/serial_port.h"

namespace tovrak::testing {

class TestDoor {
 public:
  // A caller on line with ANSI and colour, and the local display on.
  TestDoor();
  ~TestDoor();

  Session& session() { return session_; }
  platform::VirtualScreen& screen() { return console_.Screen(); }
  platform::FakeClock& clock() { return clock_; }

  // Everything the caller has received since the last call.
  std::string TakeCallerBytes();
  // Bytes the caller types: they wait on the line until the door reads them.
  void SendCallerBytes(const std::string& bytes);
  // The caller hangs up: the far end of the line is closed.
  void HangUp();
  // Characters of a row of the virtual screen, columns `from` to `to`.
  std::string ScreenText(int row, int from = 1, int to = 80);
  // Attribute of a cell of the virtual screen.
  int ScreenAttr(int row, int col);

 private:
  platform::FakeClock clock_;
  platform::Console console_{clock_};
  int farFd_;   // set while making the pair, before nearFd_
  int nearFd_;
  platform::SerialPort serial_;
  Session session_;
};

}  // namespace tovrak::testing
