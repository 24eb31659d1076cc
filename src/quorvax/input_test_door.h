// Test helpers for the input operations: a door ready to wait for keys, and
// a door whose sysop keyboard is a pseudo-terminal.
#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/caller_line.h"
#include "platform/console.h"
#include "quorvax/door.h"
#include "quorvax/serial_port.h"
#include "quorvax/time_ops.h"
#include "testing/test_door.h"

namespace tovrak::testing {

// A caller with an hour left, whose drop file is never written back, so that
// only the limits a test sets up end the run.
inline void PrepareForInput(Door& door) {
  door.info.dropFileType = 9;
  MarkDoorStart(door);
  door.info.minutesGranted = 60;
  door.info.minutesRemaining = 60;
}

// A door whose keyboard is the slave side of a pseudo-terminal (the test
// types on the master side), sharing the clock and the caller's line of a
// TestDoor, prepared for input.
class PtyKeyboardDoor {
 public:
  explicit PtyKeyboardDoor(TestDoor& t) {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
    // Keys only: nothing is drawn on the terminal.
    console_ = std::make_unique<platform::Console>(t.clock(), slave_, -1);
    door_ = std::make_unique<Door>(t.clock(), *console_, t.door().serial);
    door_->info = t.door().info;
    PrepareForInput(*door_);
  }
  ~PtyKeyboardDoor() {
    door_.reset();
    console_.reset();
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  PtyKeyboardDoor(const PtyKeyboardDoor&) = delete;
  PtyKeyboardDoor& operator=(const PtyKeyboardDoor&) = delete;

  // False when no pseudo-terminal could be had (the tests then skip).
  bool Ready() const { return door_ != nullptr; }
  Door& door() { return *door_; }

  // Types `keys` and waits, up to a generous limit, until the door's side can
  // read them all. False when they never arrived.
  bool Type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return false;
    for (int i = 0; i < 500; ++i) {
      int available = 0;
      if (ioctl(slave_, FIONREAD, &available) == 0 && available >= static_cast<int>(keys.size())) return true;
      poll(nullptr, 0, 10);
    }
    return false;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::unique_ptr<platform::Console> console_;
  std::unique_ptr<Door> door_;
};

// A caller's line in memory, for tests that send the caller more than a
// socket holds unread: the keys are all there from the start, and everything
// sent is kept.
class MemoryLine : public platform::CallerLine {
 public:
  MemoryLine(std::string keys, std::string& sent) : keys_(std::move(keys)), sent_(sent) {}
  bool Write(std::string_view bytes) override {
    sent_.append(bytes);
    return true;
  }
  std::optional<uint8_t> ReadByte() override {
    if (pos_ == keys_.size()) return std::nullopt;
    return static_cast<uint8_t>(keys_[pos_++]);
  }
  bool CarrierLost() override { return false; }
  void PurgeInput() override { pos_ = keys_.size(); }
  int InputFd() const override { return -1; }
  void Close() override {}
  uint16_t Status() const override { return 0x1954; }

 private:
  std::string keys_;
  size_t pos_ = 0;
  std::string& sent_;
};

// A door on a MemoryLine, with the clock and the console of a TestDoor,
// prepared for input.
class MemoryLineDoor {
 public:
  MemoryLineDoor(TestDoor& t, const std::string& keys)
      : serial_([this, keys] { return std::make_unique<MemoryLine>(keys, sent_); }),
        door_(t.clock(), t.door().console, serial_) {
    door_.info = t.door().info;
    PrepareForInput(door_);
    uint16_t status = 0;
    serial_.SerialOpen(1, status, 0, 0, 0, 3, 1);
  }
  Door& door() { return door_; }
  // Everything the caller received.
  const std::string& Sent() const { return sent_; }

 private:
  std::string sent_;
  SerialPort serial_;
  Door door_;
};

}  // namespace tovrak::testing
