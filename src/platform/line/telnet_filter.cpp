#include "platform/line/telnet_filter.h"

namespace tovrak::platform {

namespace {

constexpr uint8_t kIac = 255;
constexpr uint8_t kSb = 250;
constexpr uint8_t kSe = 240;
constexpr uint8_t kWill = 251;
constexpr uint8_t kDont = 254;  // WILL, WONT, DO, DONT are 251..254
constexpr uint8_t kCr = '\r';

}  // namespace

void TelnetFilter::Feed(std::string_view received, std::string& data) {
  for (const char c : received) {
    const auto byte = static_cast<uint8_t>(c);
    switch (state_) {
      case State::kData:
        state_ = DataByte(byte, data);
        break;
      case State::kAfterCr:
        // CR NUL and CR LF are one CR, which was already passed on.
        state_ = (byte == 0 || byte == '\n') ? State::kData : DataByte(byte, data);
        break;
      case State::kCommand:
        state_ = CommandByte(byte, data);
        break;
      case State::kOption:
        state_ = State::kData;
        break;
      case State::kSub:
        if (byte == kIac) state_ = State::kSubIac;
        break;
      case State::kSubIac:
        state_ = SubIacByte(byte, data);
        break;
    }
  }
}

TelnetFilter::State TelnetFilter::DataByte(uint8_t byte, std::string& data) {
  if (byte == kIac) return State::kCommand;
  data.push_back(static_cast<char>(byte));
  return byte == kCr ? State::kAfterCr : State::kData;
}

TelnetFilter::State TelnetFilter::CommandByte(uint8_t byte, std::string& data) {
  if (byte == kIac) {
    data.push_back(static_cast<char>(kIac));
    return State::kData;
  }
  if (byte == kSb) return State::kSub;
  if (byte >= kWill && byte <= kDont) return State::kOption;
  return State::kData;  // NOP, GA, AYT, a stray SE ...: two bytes in all
}

// IAC SE ends a subnegotiation and IAC IAC is data within it. Any other
// command means the SE went missing: the subnegotiation ends there and the
// command is taken as it stands, so a broken client cannot swallow all input.
TelnetFilter::State TelnetFilter::SubIacByte(uint8_t byte, std::string& data) {
  if (byte == kSe) return State::kData;
  if (byte == kIac) return State::kSub;
  return CommandByte(byte, data);
}

std::string TelnetEscape(std::string_view bytes) {
  std::string escaped;
  escaped.reserve(bytes.size());
  for (const char c : bytes) {
    escaped.push_back(c);
    if (static_cast<uint8_t>(c) == kIac) escaped.push_back(c);
  }
  return escaped;
}

}  // namespace tovrak::platform
