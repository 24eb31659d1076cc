#include "testing/pty_door.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "door/sysop_keys.h"
#include "testing/input_door.h"

namespace tovrak::testing {
namespace {
void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }
}  // namespace

PtyDoor::PtyDoor(TestDoor& t, Use use) {
  if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
  if (use == Use::kSysopConsole) {
    // A frame the test has not read yet is dropped rather than waited for.
    SetNonBlocking(slave_);
    SetNonBlocking(master_);
  }
  console_ = std::make_unique<platform::Console>(t.clock(), slave_, use == Use::kSysopConsole ? slave_ : -1);
  door_ = std::make_unique<Door>(t.clock(), *console_, t.door().out.line);
  door_->run.info = t.door().run.info;
  PrepareForInput(door_->run);
  if (use == Use::kSysopConsole) InstallSysopKeys(door_->in);
}

PtyDoor::~PtyDoor() {
  door_.reset();
  console_.reset();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

bool PtyDoor::Type(const std::string& keys) {
  if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return false;
  for (int i = 0; i < 500; ++i) {
    int available = 0;
    if (ioctl(slave_, FIONREAD, &available) == 0 && available >= static_cast<int>(keys.size())) return true;
    poll(nullptr, 0, 10);
  }
  return false;
}

std::string PtyDoor::TakeTerminalBytes() {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

}  // namespace tovrak::testing
