// A parser for the ANSI byte stream the door writes: it only recognises
// complete control functions and hands them to an executor; what they do to a
// screen is the executor's business. The states and their transitions:
//
//   Ground   --ESC--> Escape    --'['--> CsiParam --final 0x40..0x7E--> Ground (CsiDispatch)
//   Ground   --C0 (BEL BS LF FF CR)--> Ground (Control)
//   Ground   --other byte--> Ground (Print)
//   Escape   --'7' / '8'--> Ground (EscDispatch), --other--> Ground (dropped)
//   CsiParam --digits ';' '?' --> CsiParam (parameters, at most kMaxParams kept)
//   CsiParam --any other byte below 0x40--> CsiIgnore --final--> Ground (dropped)
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tovrak::platform {

class AnsiExecutor {
 public:
  virtual ~AnsiExecutor() = default;
  virtual void Print(uint8_t ch) = 0;
  virtual void Control(uint8_t code) = 0;
  // `params` holds `count` numbers; a missing number is -1. `privateMarker` is
  // '?' for DEC private sequences, else 0.
  virtual void CsiDispatch(const int* params, int count, char privateMarker, uint8_t final) = 0;
  virtual void EscDispatch(uint8_t final) = 0;
};

class AnsiParser {
 public:
  static constexpr int kMaxParams = 16;
  explicit AnsiParser(AnsiExecutor& executor) : executor_(executor) {}
  void Feed(std::string_view bytes);
  void Feed(uint8_t byte);

 private:
  enum class State { kGround, kEscape, kCsiParam, kCsiIgnore };
  void StartCsi();
  void CsiByte(uint8_t byte);

  AnsiExecutor& executor_;
  State state_ = State::kGround;
  std::array<int, kMaxParams> params_{};
  int paramCount_ = 0;
  char privateMarker_ = 0;
};

}  // namespace tovrak::platform
