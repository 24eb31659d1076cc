// The caller's connection: standard input and output, an inherited socket or
// pipe (raw or telnet), or a serial device. Every backend writes completely,
// reads without waiting, and reports loss of carrier.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tovrak::platform {

class Clock;

class CallerLine {
 public:
  virtual ~CallerLine() = default;
  // Sends every byte, continuing partial writes. Returns false when the
  // carrier is lost (the rest is dropped).
  virtual bool Write(std::string_view bytes) = 0;
  // The next byte the caller sent, or nothing when none is waiting. Never blocks.
  virtual std::optional<uint8_t> ReadByte() = 0;
  // True once the caller is gone: end of file, hang-up, an I/O error, carrier
  // detect low, a hang-up signal, or a write that made no progress for 60 s.
  virtual bool CarrierLost() = 0;
  // Discards what the caller sent and was not read yet.
  virtual void PurgeInput() = 0;
  // The descriptor to poll for the caller's input.
  virtual int InputFd() const = 0;
  // Releases the line without hanging up (descriptors stay open).
  virtual void Close() = 0;
  // 0x1954 when the line is present and working, else 0.
  virtual uint16_t Status() const = 0;
};

// Standard input and output; a terminal on fd 0 is set raw until Close.
std::unique_ptr<CallerLine> OpenStdioLine(Clock& clock);
// An inherited descriptor. With `telnet` the bytes are framed as telnet:
// IAC sequences removed from input, CR NUL / CR LF read as CR, 0xFF doubled.
std::unique_ptr<CallerLine> OpenFdLine(int fd, bool telnet, Clock& clock);
// A serial device, raw, speed kept, RTS/CTS and XON/XOFF, no hang-up on close.
// Throws Fault 68 when the device cannot be opened.
std::unique_ptr<CallerLine> OpenTtyLine(const std::string& path, Clock& clock);
// A serial device the door inherited as `fd`: raw while the door holds it,
// its settings given back by Close, never hung up or closed. A descriptor
// that is no terminal is taken as a raw line.
std::unique_ptr<CallerLine> OpenInheritedTtyLine(int fd, Clock& clock);

// How an inherited descriptor carries the caller.
enum class InheritedFraming { kRaw, kTelnet, kSerial };
// The inherited descriptor `fd` as the caller's line. Throws Fault 68, naming
// `source` (where the descriptor was given), when `fd` is not open.
std::unique_ptr<CallerLine> OpenInheritedLine(int fd, InheritedFraming framing, const std::string& source,
                                              Clock& clock);
// Where the caller's line is named: --port on the command line, else
// TOVRAK_PORT. Its value is "fd:N", "telnet:N", "tcp:HOST:PORT" or a device
// path; empty names none.
struct PortSetting {
  std::string value;
  std::string source = "TOVRAK_PORT";  // named in error reports
};
// The line a port setting names, or standard input and output when it names
// none. "tcp:HOST:PORT" connects out (raw bytes, 5 s to connect) and closes
// the connection with the line. Throws Fault 68 when the line cannot be had.
std::unique_ptr<CallerLine> OpenCallerLine(const PortSetting& port, Clock& clock);
// The inherited descriptor a port setting names ("fd:N", "telnet:N"), if any.
std::optional<int> InheritedLineDescriptor(const std::string& portSetting);
// A stream connection to HOST:PORT within `timeoutMs`, blocking, closed on
// exec. Throws Fault 68, naming `source`, when there is none.
int ConnectTcp(const std::string& host, const std::string& port, int timeoutMs, const std::string& source);
// The connected socket `fd` as a raw caller line that closes it at its end.
std::unique_ptr<CallerLine> OpenOwnedSocketLine(int fd, Clock& clock);

}  // namespace tovrak::platform
