// One caller's session with the door: the run (who is calling, the clock and
// the run's limits), the output path and the input, over the console and the
// caller's line it is given. It answers what the output path tells it (a
// clear redraws the status rows; a caller gone ends the run). Only what uses
// all three takes it whole: start-up, exit, the waits that may end the run,
// the main flow.
#pragma once

#include <memory>

#include "door/input.h"
#include "door/run_state.h"
#include "platform/clock.h"
#include "platform/console/console.h"
#include "platform/files/text_file.h"
#include "platform/line/serial_port.h"
#include "screen/output.h"
#include "screen/run_events.h"

namespace tovrak {

class Session final : public RunEvents {
 public:
  Session(platform::Clock& clockRef, platform::Console& consoleRef, platform::SerialPort& serialRef);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void ScreenCleared() override;
  [[noreturn]] void CallerGone() override;

  // The caller record, the clock and the run's minutes.
  RunState run;
  // Both screens and the cursor; the caller's terminal switches come from `run.info`.
  Output out;
  // The caller's keys and the sysop's.
  Input in;
  // The configuration file while start-up reads it; its next line is G1.
  std::unique_ptr<platform::TextLineReader> configFile;
};

}  // namespace tovrak
