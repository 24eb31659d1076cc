// The framework's state for one door run: the caller record, the output path,
// the caller's line, the sysop's console, the clock and the sysop's keys.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/console.h"
#include "core/caller_info.h"
#include "platform/serial_port.h"
#include "screen/output.h"

namespace tovrak {

struct Door {
  // The output path redraws the status rows after each clear.
  Door(platform::Clock& clockRef, platform::Console& consoleRef, platform::SerialPort& serialRef);
  Door(const Door&) = delete;
  Door& operator=(const Door&) = delete;

  CallerInfo info;
  // Both screens and the cursor; the caller's terminal switches come from `info`.
  Output out;
  // The command line, upper-cased, for the tests the door makes on it.
  std::string commandText;
  // When the run started, on the wall clock (second of the day) and on the
  // monotonic clock; the run's minutes are counted from these.
  int32_t runStartSecondOfDay = 0;
  int64_t runStartMonotonicMs = 0;
  // Standard error when it is a place of its own for the sysop's diagnostics
  // (neither the caller's line nor the console), else -1.
  int diagnosticFd = -1;
  // Shown on the sysop's status line.
  std::string doorName;
  std::string versionText;
  // The configuration file while start-up reads it; its next line is G1.
  std::unique_ptr<platform::TextLineReader> configFile;
  // Sysop console state.
  bool helpShown = false;
  bool InChat = false;
  int lastKeyCode = 0;
  // The sysop's net change of securityLevel in this run (the level keys),
  // shown on the status line beside the level.
  int32_t levelAdjust = 0;
  // Runs for every key from the sysop's console (never for the caller's keys);
  // the sysop console installs it. The key is a PC key string: one character,
  // or NUL and the scan code.
  std::function<void(Door&, const std::string&)> sysopKeyHandler;
  // InputLine's shared state: the idle clock (seconds on the run's clock of
  // the last key), the no-final-newline flag of the Enter prompts.
  int64_t idleClock = 0;
  bool noFinalNewLine = false;
  // Seconds the caller has spent waiting on the sysop's chats and shells this
  // run, which no prompt's time-out counts; and how deep such waits nest now.
  int64_t sysopPauseSeconds = 0;
  int sysopPauseDepth = 0;

  platform::Clock& clock;
  platform::Console& console;
  platform::SerialPort& serial;
};

}  // namespace tovrak
