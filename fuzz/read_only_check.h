// The check the fuzzers of drop files the door never writes back share: a
// damaged file is read by a fresh door; reading may end only in a Fault, the
// file must stay byte for byte as it was, and no field the door shows may
// hold a control character. Anything else aborts with a report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/caller_info.h"
#include "dropfiles/drop_file_format.h"

namespace tovrak::fuzz {

// Writes `data` as the drop file `name` in the scratch directory and runs the
// check; the record read, nothing when reading faulted.
std::optional<CallerInfo> CheckReadOnly(const char* name, const uint8_t* data, size_t size, DropFileReader read);

}  // namespace tovrak::fuzz
