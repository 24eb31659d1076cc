// The input side of a door run: the caller's line and the sysop's keyboard
// as InputLine reads them, where the sysop's keys go, and what the reads share
// between calls (the idle clock, the chat and help switches, the last key).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/console/console.h"
#include "platform/line/serial_port.h"
#include "platform/watch/watch_point.h"

namespace tovrak {

class Session;

// Takes the sysop's keys as InputLine reads them. The key is a PC key string:
// one character, or NUL and the scan code.
class SysopKeyHandler {
 public:
  virtual void SysopKey(Session& session, const std::string& key) = 0;

 protected:
  ~SysopKeyHandler() = default;
};

struct Input {
  Input(platform::Console& consoleRef, platform::SerialPort& lineRef) : console(consoleRef), line(lineRef) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Where every key from the sysop's console goes (never the caller's): the
  // door's sysop keys once the sysop console turns them on; none before.
  SysopKeyHandler* sysopKeys = nullptr;
  // A chat with the sysop is on; the sysop's help is on the status rows.
  bool InChat = false;
  bool helpShown = false;
  // The KeyCode of the sysop's last key.
  int lastKeyCode = 0;
  // The idle clock (seconds on the run's clock of the last key; 0 unset), and
  // the no-final-newline flag of the Enter prompts.
  int64_t idleClock = 0;
  bool noFinalNewLine = false;
  // The caller's bytes from 128 up to this one are CP437 letters and signs,
  // taken as text in a text field (never as a hot key): 254 from a CP437
  // terminal, whose 255 is a blank that shows nothing (and telnet's escape
  // byte); 255 from a UTF-8 caller, whose no-break space the line turns into it.
  static constexpr int kCp437TopLetter = 254;
  static constexpr int kUtf8TopLetter = 255;
  int callerTopLetter = kCp437TopLetter;

  // The sysop's keyboard and the caller's line, read side.
  platform::Console& console;
  platform::SerialPort& line;
  // The node's watch socket, when the sysop has one (a watcher attaches to `console`).
  std::unique_ptr<platform::WatchPoint> watch;
};

}  // namespace tovrak
