// The caller's byte stream as reviewable text, one item a line, and back:
// the decoder turns the text into exactly the bytes the encoder was given.
#pragma once

#include <string>
#include <string_view>

namespace tovrak::golden {

std::string EncodeStream(std::string_view bytes);
// Throws std::invalid_argument naming the line when `text` is not the encoder's form.
std::string DecodeStream(std::string_view text);

}  // namespace tovrak::golden
