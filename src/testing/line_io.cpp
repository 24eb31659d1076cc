/*
 * Bounded reads on both ends of a caller line. Each loop stops at the byte count or five seconds
 * after it starts, waiting in 100 ms polls between attempts.
 */
#include "testing/line_io.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "platform/signals.h"

namespace tovrak::testing {

Deadline GiveUpTime() { return std::chrono::steady_clock::now() + std::chrono::seconds(5); }

bool Before(Deadline deadline) { return std::chrono::steady_clock::now() < deadline; }

bool WaitReadable(int fd) {
  pollfd in{fd, POLLIN, 0};
  // Waits at most 100 ms; a negative descriptor is ignored by poll, so a line without one just
  // waits the timeout.
  return poll(&in, 1, 100) > 0;
}

std::string ReadFromLine(platform::CallerLine& line, size_t count) {
  std::string got;
  for (const Deadline giveUp = GiveUpTime(); got.size() < count && Before(giveUp);) {
    if (const auto byte = line.ReadByte()) {
      got.push_back(static_cast<char>(*byte));
    } else {
      // No byte yet: waits for the descriptor instead of spinning, then tries again until the
      // deadline.
      WaitReadable(line.InputFd());
    }
  }
  return got;
}

std::string ReadFar(int fd, size_t count) {
  std::string got;
  char chunk[4096];
  for (const Deadline giveUp = GiveUpTime(); got.size() < count && Before(giveUp);) {
    // Only a read that finds something: the far side may be blocking.
    if (!WaitReadable(fd)) continue;
    const ssize_t n = read(fd, chunk, std::min(sizeof chunk, count - got.size()));
    if (n > 0) got.append(chunk, static_cast<size_t>(n));
    // End of file ends the read early; a failed read keeps looping until the deadline.
    if (n == 0) break;
  }
  return got;
}

bool NonBlocking(int fd) { return (fcntl(fd, F_GETFL) & O_NONBLOCK) != 0; }

void LineTest::SetUp() {
  // The handlers are installed before clearing, so the test starts with the door's signal handling
  // and no hang-up pending.
  platform::InstallSignalHandlers();
  platform::ClearHangupForTest();
}

void LineTest::TearDown() { platform::ClearHangupForTest(); }

}  // namespace tovrak::testing
