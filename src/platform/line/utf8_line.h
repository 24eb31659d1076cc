// The caller's line for a terminal that speaks UTF-8: it wraps the line the
// BBS handed over (telnet framing stays inside that one), turns the door's
// CP437 into UTF-8 on the way out and the caller's UTF-8 into CP437 on the way in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/line/caller_line.h"
#include "platform/line/charset.h"
#include "platform/line/utf8_text.h"

namespace tovrak::platform {

class Utf8Line : public CallerLine {
 public:
  explicit Utf8Line(std::unique_ptr<CallerLine> inner) : inner_(std::move(inner)) {}

  bool Write(std::string_view bytes) override { return inner_->Write(Cp437TextToUtf8(bytes)); }
  // Nothing while a character the caller typed is still incomplete.
  std::optional<uint8_t> ReadByte() override;
  bool CarrierLost() override { return inner_->CarrierLost(); }
  void PurgeInput() override;
  int InputFd() const override { return inner_->InputFd(); }
  void Close() override { inner_->Close(); }
  uint16_t Status() const override { return inner_->Status(); }

 private:
  std::unique_ptr<CallerLine> inner_;
  Utf8ToCp437 reader_;
  std::string ready_;  // CP437 bytes decoded and not read yet
  size_t readyPos_ = 0;
};

// `line` as a caller whose terminal uses `charset` needs it.
std::unique_ptr<CallerLine> WrapForCharset(std::unique_ptr<CallerLine> line, Charset charset);

}  // namespace tovrak::platform
