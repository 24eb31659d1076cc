/*
 * Opens a pseudo-terminal pair and closes whichever ends are still open when destroyed.
 */
#include "testing/scoped_pty.h"

#include <pty.h>
#include <unistd.h>

namespace tovrak::testing {

ScopedPty::ScopedPty(const winsize* size) {
  char name[256] = "";
  if (openpty(&master_, &slave_, name, nullptr, size) != 0) {
    // Both ends become -1 on failure, so ok() is false and nothing is closed later.
    master_ = slave_ = -1;
    return;
  }
  slavePath_ = name;
}

ScopedPty::~ScopedPty() {
  CloseMaster();
  if (slave_ >= 0) close(slave_);
}

void ScopedPty::CloseMaster() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

}  // namespace tovrak::testing
