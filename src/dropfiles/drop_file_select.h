// Which drop-file format a configured path names, by the tail of its name,
// and each format's reader and writer: one row per format.
#pragma once

#include <string_view>

#include "core/drop_file_kind.h"
#include "dropfiles/drop_file_format.h"

namespace tovrak {

// The format for an upper-cased drop-file path; the first test that holds wins.
DropFileKind SelectDropFile(std::string_view upperPath);

// The format of `kind`; nullptr for kNone.
const DropFileFormat* FormatOf(DropFileKind kind);

}  // namespace tovrak
