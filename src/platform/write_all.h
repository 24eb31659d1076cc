// A complete write to a blocking descriptor (a file, a pipe, standard error).
#pragma once

#include <string_view>

namespace tovrak::platform {

// Writes all of `bytes` to `fd`, going on after partial writes and
// interruptions. Returns 0 when everything was written, else the errno of the
// failure (EIO when the descriptor takes nothing more).
int WriteAll(int fd, std::string_view bytes);

}  // namespace tovrak::platform
