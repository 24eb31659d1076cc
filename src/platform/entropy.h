// Bytes from the system's entropy source (getrandom), for seeding.
#pragma once

#include <cstddef>

namespace tovrak::platform {

// Fills `size` bytes at `data`, waiting for the system's pool to be ready.
// Throws Fault 75 when the system gives none.
void FillFromEntropy(void* data, std::size_t size);

}  // namespace tovrak::platform
