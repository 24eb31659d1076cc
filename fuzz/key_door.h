// A door for the fuzzers of the caller's keys, cheap to make and to run: a
// fake clock, a console without a terminal, the keys read from memory and
// what the caller is sent only counted. Nothing is drawn on the local screen
// (its ANSI interpreter has a fuzzer of its own), so each input costs only
// what the input operations themselves do.
#pragma once

#include <cstddef>
#include <string_view>

#include "door/door.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/serial_port.h"

namespace tovrak::fuzz {

class KeyDoor {
 public:
  // A caller on line with ANSI and colour and an hour left, who typed all of
  // `keys` ahead (a purge drops the rest); `keys` must outlive the door.
  explicit KeyDoor(std::string_view keys);
  KeyDoor(const KeyDoor&) = delete;
  KeyDoor& operator=(const KeyDoor&) = delete;

  Door& door() { return door_; }
  bool KeysLeft() const { return next_ < keys_.size(); }
  // Bytes sent to the caller so far.
  size_t SentBytes() const { return sent_; }

 private:
  class Line;

  std::string_view keys_;
  size_t next_ = 0;
  size_t sent_ = 0;
  platform::FakeClock clock_;
  platform::Console console_{clock_};
  platform::SerialPort serial_;
  Door door_;
};

}  // namespace tovrak::fuzz
