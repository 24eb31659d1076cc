// Which drop-file format a configured path names, by the tail of its name.
#pragma once

#include <string_view>

#include "core/drop_file_kind.h"

namespace tovrak {

// The format for an upper-cased drop-file path; the first test that holds wins.
DropFileKind SelectDropFile(std::string_view upperPath);

}  // namespace tovrak
