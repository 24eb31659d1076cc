// The serial-port operations the door calls, on whatever line the BBS handed
// over. Opening creates the line (standard input and output, or what
// TOVRAK_PORT names); closing releases it without hanging up. A write that
// finds the caller gone drops the rest; while the carrier event is on, the
// loss is then handed out once (TakeCarrierEvent), for the run to end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/line/caller_line.h"

namespace tovrak::platform {

class SerialPort {
 public:
  using LineFactory = std::function<std::unique_ptr<CallerLine>()>;

  // `factory` makes the caller line when the port is opened.
  explicit SerialPort(LineFactory factory);

  // Opens the caller's line, as the BBS set it up, and returns the line's
  // status word (0x1954 when present, 0 when there is no line).
  uint16_t SerialOpen();
  void SerialClose();
  void SerialPurgeInput();
  // The next byte from the caller; none when none is waiting.
  std::optional<uint8_t> SerialReadByte();
  void SerialWriteString(std::string_view text);
  // True once the caller is gone; false while no port is open.
  bool SerialCarrierLost();

  // The carrier-loss event: true once, after a write found the carrier gone
  // while the event was on.
  void EnableCarrierEvent(bool enabled) { eventEnabled_ = enabled; }
  bool TakeCarrierEvent();

  bool IsOpen() const { return line_ != nullptr && open_; }
  // The descriptor to poll for the caller's keys, -1 while no port is open.
  int InputFd() const;

 private:
  LineFactory factory_;
  std::unique_ptr<CallerLine> line_;
  bool open_ = false;
  bool lost_ = false;
  bool eventEnabled_ = false;
  bool eventDue_ = false;
  bool eventTaken_ = false;
};

}  // namespace tovrak::platform
