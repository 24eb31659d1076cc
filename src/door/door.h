// One door run as its three services: the run, the output path and the input
// (the last two share the console and the caller's line). Only what uses all
// three takes it whole: start-up, exit, the waits that may end the run, the
// main flow.
#pragma once

#include <memory>

#include "door/input.h"
#include "door/run.h"
#include "platform/clock.h"
#include "platform/console/console.h"
#include "platform/files/text_file.h"
#include "platform/line/serial_port.h"
#include "screen/output.h"

namespace tovrak {

struct Door {
  // The output path redraws the status rows after each clear.
  Door(platform::Clock& clockRef, platform::Console& consoleRef, platform::SerialPort& serialRef);
  Door(const Door&) = delete;
  Door& operator=(const Door&) = delete;

  // The caller record, the clock and the run's minutes.
  Run run;
  // Both screens and the cursor; the caller's terminal switches come from `run.info`.
  Output out;
  // The caller's keys and the sysop's.
  Input in;
  // The configuration file while start-up reads it; its next line is G1.
  std::unique_ptr<platform::TextLineReader> configFile;
};

}  // namespace tovrak
