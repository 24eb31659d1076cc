// Terminal settings for end-to-end tests: put a pseudo-terminal into a known
// cooked mode before the door runs, and check afterwards that the door left it so.
#pragma once

#include <termios.h>

namespace tovrak::e2e {

// Puts the terminal into an ordinary cooked mode and returns the settings as
// the kernel keeps them. Throws std::runtime_error when it cannot.
termios SetCookedMode(int fd);

// Adds a test failure for every flag, control character or speed that differs.
void ExpectSameSettings(const termios& before, const termios& after);

}  // namespace tovrak::e2e
