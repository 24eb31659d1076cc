/*
 * Runs a door whose console sits on the slave side of a pseudo-terminal, while the test writes
 * keys to and reads frames from the master side. The constructor builds the console and a Session
 * on it, reusing the TestDoor's clock, caller line and caller info.
 */
#include "testing/pty_door.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "door/sysop_keys.h"
#include "testing/input_door.h"

namespace tovrak::testing {
namespace {
void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }
}  // namespace

PtyDoor::PtyDoor(TestDoor& t, Use use) {
  // Without a pseudo-terminal, session_ stays null, which is what Ready reports.
  if (!pty_.ok()) return;
  if (use == Use::kSysopConsole) {
    // A frame the test has not read yet is dropped rather than waited for.
    SetNonBlocking(pty_.slave());
    SetNonBlocking(pty_.master());
  }
  // Only the sysop console draws: in keyboard mode the console gets -1 for output.
  const int outFd = use == Use::kSysopConsole ? pty_.slave() : -1;
  console_ = std::make_unique<platform::Console>(t.clock(), pty_.slave(), outFd);
  session_ = std::make_unique<Session>(t.clock(), *console_, t.session().out.line);
  session_->run.info = t.session().run.info;
  PrepareForInput(session_->run);
  if (use == Use::kSysopConsole) InstallSysopKeys(session_->in);
}

PtyDoor::~PtyDoor() {
  // The session, built on the console, is released first, then the console, both before the pty
  // closes.
  session_.reset();
  console_.reset();
}

bool PtyDoor::Type(const std::string& keys) {
  if (write(pty_.master(), keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return false;
  // Up to 500 checks 10 ms apart, about five seconds, for all typed bytes to be pending on the
  // slave.
  for (int i = 0; i < 500; ++i) {
    int available = 0;
    if (ioctl(pty_.slave(), FIONREAD, &available) == 0 && available >= static_cast<int>(keys.size())) return true;
    poll(nullptr, 0, 10);
  }
  return false;
}

std::string PtyDoor::TakeTerminalBytes() {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pty_.master(), buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

bool PtyDoor::Shows(const std::string& text) {
  // Drains earlier output so only this write's bytes are searched.
  TakeTerminalBytes();
  // ESC [1;1H moves the cursor to row 1, column 1 before the text.
  console_->Write("\x1b[1;1H" + text);
  console_->Refresh();
  return TakeTerminalBytes().find(text) != std::string::npos;
}

}  // namespace tovrak::testing
