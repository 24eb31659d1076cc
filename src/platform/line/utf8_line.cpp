/*
 * ReadByte feeds inner bytes to the decoder until it yields CP437 output, then serves that buffer;
 * PurgeInput clears all three.
 */
#include "platform/line/utf8_line.h"

namespace tovrak::platform {

std::optional<uint8_t> Utf8Line::ReadByte() {
  while (readyPos_ == ready_.size()) {
    ready_.clear();
    readyPos_ = 0;
    const std::optional<uint8_t> byte = inner_->ReadByte();
    // An empty inner read ends the call, while an incomplete character stays in reader_ for the
    // next one.
    if (!byte) return std::nullopt;
    reader_.Take(*byte, ready_);
  }
  return static_cast<uint8_t>(ready_[readyPos_++]);
}

void Utf8Line::PurgeInput() {
  inner_->PurgeInput();
  reader_.Reset();
  ready_.clear();
  readyPos_ = 0;
}

std::unique_ptr<CallerLine> WrapForCharset(std::unique_ptr<CallerLine> line, Charset charset) {
  if (line != nullptr && charset == Charset::kUtf8) return std::make_unique<Utf8Line>(std::move(line));
  return line;
}

}  // namespace tovrak::platform
