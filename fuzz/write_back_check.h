// The check the text drop-file fuzzers share: a damaged file is read and
// written back by a fresh door; reading may end only in a Fault, every line
// the door wrote ends the same way, and what it wrote must come back the
// same, line ends too, when it is read and written again
// (the write-back is the file's normal form). Anything else aborts with a
// report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dropfiles/drop_file_format.h"

namespace tovrak::fuzz {


// Whether a line (from 1) may still change once, given what the first
// write-back put there; nullptr when no line may.
using SettlingLine = bool (*)(size_t line, const std::string& firstWritten);

// Writes `data` as the drop file `name` in the scratch directory and runs the
// check; the lines of the first write-back, nothing when reading faulted.
std::optional<std::vector<std::string>> CheckWriteBack(const char* name, const uint8_t* data, size_t size,
                                                       DropFileReader read, DropFileWriter write,
                                                       SettlingLine settles = nullptr);

// Aborts with `what` and the line (from 1) of `lines` it is about.
[[noreturn]] void ReportFinding(const char* name, const std::string& what, const std::vector<std::string>& lines,
                                size_t line);

}  // namespace tovrak::fuzz
