// How a transcript is kept on disk: the caller's bytes as stream text
// (caller.stream.txt) and each binary file as a hex dump (files/NAME.hex);
// the rest as it is. Both forms say the same: RawForm undoes StoredForm.
#pragma once

#include "transcript.h"

#include <string_view>

namespace tovrak::golden {

// The name of the caller's bytes in a visit's raw transcript (the masks name it).
inline constexpr std::string_view kCallerBytes = "caller.ans";

Transcript StoredForm(const Transcript& raw);
// Throws std::invalid_argument when a stream text or hex dump is damaged.
Transcript RawForm(const Transcript& stored);

}  // namespace tovrak::golden
