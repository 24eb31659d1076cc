// A door for tests of the sysop's console: its keyboard and screen are the
// slave side of a pseudo-terminal (the test types on the master side and
// reads what was drawn there), with the clock and the caller's line of a
// TestDoor, and the sysop keys installed.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/console.h"
#include "quorvax/door.h"
#include "quorvax/input_test_door.h"
#include "quorvax/sysop_keys.h"
#include "testing/test_door.h"

namespace tovrak::testing {

class SysopConsoleDoor {
 public:
  explicit SysopConsoleDoor(TestDoor& t) {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
    // A frame the test has not read yet is dropped rather than waited for.
    fcntl(slave_, F_SETFL, fcntl(slave_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    console_ = std::make_unique<platform::Console>(t.clock(), slave_, slave_);
    door_ = std::make_unique<Door>(t.clock(), *console_, t.door().serial);
    door_->info = t.door().info;
    PrepareForInput(*door_);
    InstallSysopKeys(*door_);
  }
  ~SysopConsoleDoor() {
    door_.reset();
    console_.reset();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  SysopConsoleDoor(const SysopConsoleDoor&) = delete;
  SysopConsoleDoor& operator=(const SysopConsoleDoor&) = delete;

  bool Ready() const { return door_ != nullptr; }
  Door& door() { return *door_; }
  platform::VirtualScreen& screen() { return console_->Screen(); }

  // Types `keys` and waits, up to a generous limit, until the door's side can
  // read them all.
  bool Type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return false;
    for (int i = 0; i < 500; ++i) {
      int available = 0;
      if (ioctl(slave_, FIONREAD, &available) == 0 && available >= static_cast<int>(keys.size())) return true;
      poll(nullptr, 0, 10);
    }
    return false;
  }

  // Everything drawn on the sysop's terminal since the last call.
  std::string TakeTerminalBytes() {
    std::string bytes;
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::unique_ptr<platform::Console> console_;
  std::unique_ptr<Door> door_;
};

}  // namespace tovrak::testing
