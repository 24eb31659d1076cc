/*
 * Joins a session to one end of a Unix socket pair while the test holds the other: the door's
 * output is drained with TakeCallerBytes, sent bytes wait for the door, and closing the test's end
 * is a hang-up.
 */
#include "testing/test_door.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/line/caller_line.h"

namespace tovrak::testing {

namespace {
// Returns the far end and leaves the near end in `nearFd`.
int MakeSocketPair(int& nearFd) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) throw std::runtime_error("socketpair failed");
  nearFd = fds[0];
  // The far end is non-blocking, so TakeCallerBytes stops with what has arrived instead of
  // waiting.
  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  return fds[1];
}
}  // namespace

// farFd_ is declared before nearFd_, so MakeSocketPair fills nearFd_ and nothing in the list
// overwrites it.
TestDoor::TestDoor()
    : farFd_(MakeSocketPair(nearFd_)),
      serial_([this] { return platform::OpenFdLine(nearFd_, false, clock_); }),
      session_(clock_, console_, serial_) {
  CallerInfo& info = session_.run.info;
  info.ansiOn = true;
  info.colourOn = true;
  info.localScreenOn = true;
  info.localMode = false;
  info.comPort = 1;
  info.bbsName = "Test BBS";
  serial_.SerialOpen();
}

TestDoor::~TestDoor() {
  if (farFd_ >= 0) close(farFd_);
  if (nearFd_ >= 0) close(nearFd_);
}

std::string TestDoor::TakeCallerBytes() {
  std::string bytes;
  char buffer[4096];
  while (farFd_ >= 0) {
    const ssize_t got = read(farFd_, buffer, sizeof buffer);
    // 0 (closed) or -1 (nothing waiting on the non-blocking end) ends the drain.
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

void TestDoor::SendCallerBytes(const std::string& bytes) {
  if (write(farFd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("could not send the caller's bytes");
  }
}

void TestDoor::HangUp() {
  close(farFd_);
  // -1 makes TakeCallerBytes return "" from now on and the destructor skip this end.
  farFd_ = -1;
}

std::string TestDoor::ScreenText(int row, int from, int to) {
  std::string text;
  for (int col = from; col <= to; ++col) text += static_cast<char>(console_.Screen().At(row, col).ch);
  return text;
}

int TestDoor::ScreenAttr(int row, int col) { return console_.Screen().At(row, col).attr; }

}  // namespace tovrak::testing
