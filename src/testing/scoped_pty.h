// A pseudo-terminal pair for a test: the master end plays the caller or the
// sysop's terminal, the slave end is the terminal the code under test uses.
// Both ends are closed when it goes.
#pragma once

#include <sys/ioctl.h>

#include <string>

namespace tovrak::testing {

class ScopedPty {
 public:
  // Opens the pair, with `size` when given; ok() tells whether it could.
  explicit ScopedPty(const winsize* size = nullptr);
  ~ScopedPty();
  ScopedPty(const ScopedPty&) = delete;
  ScopedPty& operator=(const ScopedPty&) = delete;

  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int master() const { return master_; }
  int slave() const { return slave_; }
  // The slave's device path, as a program opens it.
  const std::string& SlavePath() const { return slavePath_; }
  // Closes the master end now: the caller hangs up.
  void CloseMaster();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

}  // namespace tovrak::testing
