// Telnet framing of a caller's socket. What the caller sends passes through
// TelnetFilter, which keeps only the data bytes: IAC commands and option
// negotiation are dropped (the door negotiates nothing), IAC IAC is one 0xFF,
// and CR NUL / CR LF become one CR. What the door sends has 0xFF doubled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrak::platform {

class TelnetFilter {
 public:
  // Appends the data bytes found in `received` to `data`. A sequence split
  // between two calls is finished by the second.
  void Feed(std::string_view received, std::string& data);

 private:
  enum class State : uint8_t {
    kData,     // plain data
    kAfterCr,  // a CR was passed on; NUL or LF after it is dropped
    kCommand,  // after IAC
    kOption,   // after IAC WILL / WONT / DO / DONT: the option byte
    kSub,      // inside IAC SB ... IAC SE
    kSubIac,   // IAC inside a subnegotiation
  };

  State DataByte(uint8_t byte, std::string& data);
  State CommandByte(uint8_t byte, std::string& data);
  State SubIacByte(uint8_t byte, std::string& data);

  State state_ = State::kData;
};

// `bytes` as sent on a telnet connection: every 0xFF doubled.
std::string TelnetEscape(std::string_view bytes);

}  // namespace tovrak::platform
