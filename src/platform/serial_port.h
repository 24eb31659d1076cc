// The serial-port operations the door calls, on whatever line the BBS handed
// over. Opening creates the line (standard input and output, or what
// TOVRAK_PORT names); closing releases it without hanging up. A write that
// finds the caller gone drops the rest and raises the carrier-loss event once,
// right after the write returns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/caller_line.h"

namespace tovrak::platform {

class SerialPort {
 public:
  using LineFactory = std::function<std::unique_ptr<CallerLine>()>;

  // `factory` makes the caller line when the port is opened.
  explicit SerialPort(LineFactory factory);

  // Opens the caller's line. `statusOrIrq` receives the line's status word
  // (0x1954 when present) in FOSSIL mode. Speed 0 and flow control 3 keep the
  // line as the BBS set it up.
  void SerialOpen(int port, uint16_t& statusOrIrq, int unused1, int unused2, int32_t speed, int flowControl,
                  int fossil);
  void SerialClose();
  void SerialPurgeInput();
  // The next byte from the caller, 0 when none is waiting.
  int SerialReadByte();
  void SerialWriteString(std::string_view text);
  // Nonzero once the caller is gone; 0 while no port is open.
  int SerialCarrierLost();

  // The carrier-loss event: `handler` runs after a write that found the carrier gone.
  void SetCarrierLossHandler(std::function<void()> handler) { handler_ = std::move(handler); }
  void EnableCarrierEvent(bool enabled) { eventEnabled_ = enabled; }

  bool IsOpen() const { return line_ != nullptr && open_; }
  // The descriptor to poll for the caller's keys, -1 while no port is open.
  int InputFd() const;

 private:
  LineFactory factory_;
  std::unique_ptr<CallerLine> line_;
  bool open_ = false;
  bool lost_ = false;
  bool eventEnabled_ = false;
  bool eventRaised_ = false;
  std::function<void()> handler_;
};

}  // namespace tovrak::platform
