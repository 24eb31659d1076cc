// Reading and writing both ends of a caller line in tests, each wait bounded
// so that a fault shows as a failed check instead of a hang.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/line/caller_line.h"
#include "platform/clock.h"

namespace tovrak::testing {

using Deadline = std::chrono::steady_clock::time_point;

// Only a guard against hanging: no test depends on how long anything takes.
Deadline GiveUpTime();
bool Before(Deadline deadline);

// Waits a short while for `fd` to have something to read; whether it has.
bool WaitReadable(int fd);

// Up to `count` bytes through the line, waiting for them to arrive.
std::string ReadFromLine(platform::CallerLine& line, size_t count);

// Up to `count` bytes from a descriptor of the far side; fewer at end of file.
std::string ReadFar(int fd, size_t count);

bool NonBlocking(int fd);

// A caller-line test: signals handled as the door handles them, and no
// hang-up left over from an earlier test or for a later one.
class LineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::SystemClock clock_;
};

}  // namespace tovrak::testing
