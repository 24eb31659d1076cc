#include "platform/console/ansi_parser.h"

#include <algorithm>

#include "platform/ascii.h"

namespace tovrak::platform {

namespace {

constexpr uint8_t kEsc = 0x1B;
// A parameter never grows past this, so a long run of digits cannot overflow.
constexpr int kMaxParamValue = 9999;

bool IsControl(uint8_t byte) {
  switch (byte) {
    case 0x07:  // BEL
    case 0x08:  // BS
    case 0x0A:  // LF
    case 0x0C:  // FF
    case 0x0D:  // CR
      return true;
    default:
      return false;
  }
}

bool IsFinal(uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

void AnsiParser::Feed(std::string_view bytes) {
  for (char c : bytes) Feed(static_cast<uint8_t>(c));
}

void AnsiParser::Feed(uint8_t byte) {
  switch (state_) {
    case State::kGround:
      if (byte == kEsc) {
        state_ = State::kEscape;
      } else if (IsControl(byte)) {
        executor_.Control(byte);
      } else {
        executor_.Print(byte);  // the PC shows a glyph for every other byte
      }
      return;
    case State::kEscape:
      state_ = State::kGround;
      if (byte == '[') {
        StartCsi();
      } else if (byte == '7' || byte == '8') {
        executor_.EscDispatch(byte);
      }
      return;  // anything else: ESC and the byte are dropped
    case State::kCsiParam:
      CsiByte(byte);
      return;
    case State::kCsiIgnore:
      if (byte == kEsc) {
        state_ = State::kEscape;  // a broken sequence gives way to the next one
      } else if (IsFinal(byte)) {
        state_ = State::kGround;
      }
      return;
  }
}

void AnsiParser::StartCsi() {
  state_ = State::kCsiParam;
  params_.fill(-1);
  paramCount_ = 0;
  privateMarker_ = 0;
}

// paramCount_ is the number of parameters begun (0 while none is); it stops
// one past kMaxParams, and only the first kMaxParams are stored.
void AnsiParser::CsiByte(uint8_t byte) {
  if (IsDigit(byte)) {
    if (paramCount_ == 0) paramCount_ = 1;
    if (paramCount_ <= kMaxParams) {
      int& value = params_[paramCount_ - 1];
      value = std::min(kMaxParamValue, std::max(value, 0) * 10 + (byte - '0'));
    }
  } else if (byte == ';') {
    if (paramCount_ == 0) paramCount_ = 1;
    paramCount_ = std::min(paramCount_ + 1, kMaxParams + 1);
  } else if (byte == '?' && paramCount_ == 0 && privateMarker_ == 0) {
    privateMarker_ = '?';
  } else if (IsFinal(byte)) {
    state_ = State::kGround;
    executor_.CsiDispatch(params_.data(), std::min(paramCount_, kMaxParams), privateMarker_, byte);
  } else if (byte == kEsc) {
    state_ = State::kEscape;  // a broken sequence gives way to the next one
  } else {
    state_ = State::kCsiIgnore;
  }
}

}  // namespace tovrak::platform
