// Files of the golden transcripts that are not text, as a reviewable hex
// dump, and back: the decoder turns the dump into exactly the bytes dumped.
#pragma once

#include <string>
#include <string_view>

namespace tovrak::golden {

// Binary: some byte is neither printable ASCII nor TAB, CR, LF or ESC (the
// drop files and bulletins are text with CR LF line endings, the bulletins
// with ANSI colours; the record files hold NULs and binary numbers).
bool IsBinary(std::string_view bytes);

// 16 bytes a line: "00000010  41 42 ... 4f  50 ... 5f  |ABC...|" (the
// offset, the bytes in hex, 8 and 8, then the printable ASCII with '.' for the rest).
std::string HexDump(std::string_view bytes);
// Throws std::invalid_argument naming the line when `dump` is not HexDump's form.
std::string DecodeHexDump(std::string_view dump);

}  // namespace tovrak::golden
