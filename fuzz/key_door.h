// A door for the fuzzers that drive the door's screens with keys, cheap to
// make and to run: a fake clock, a console without a terminal, the caller on
// an in-memory line. Nothing is drawn on the local screen (its ANSI
// interpreter has a fuzzer of its own), so each input costs only what the
// door's own operations do.
#pragma once

#include <string>

#include "door/session.h"
#include "platform/clock.h"
#include "platform/console/console.h"
#include "platform/line/serial_port.h"
#include "testing/memory_line.h"

namespace tovrak::fuzz {

class KeyDoor {
 public:
  // A caller on line with ANSI and colour and an hour left, who typed `keys`;
  // `purge` says whether discarding pending input drops them.
  KeyDoor(std::string keys, testing::MemoryLine::Purge purge);
  KeyDoor(const KeyDoor&) = delete;
  KeyDoor& operator=(const KeyDoor&) = delete;

  Session& session() { return session_; }
  bool KeysLeft() const { return !keys_.empty(); }
  // Everything the caller was sent.
  const std::string& Sent() const { return sent_; }

 private:
  std::string keys_;
  std::string sent_;
  platform::FakeClock clock_;
  platform::Console console_{clock_};
  platform::SerialPort serial_;
  Session session_;
};

// Aborts unless `sent` holds no control byte but the door's own: line ends,
// the bell, backspace, form feed, and ESC opening a CSI sequence.
void ExpectCleanOutput(const std::string& sent);

}  // namespace tovrak::fuzz
