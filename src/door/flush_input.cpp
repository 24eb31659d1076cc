#include "door/input_line.h"

namespace tovrak {

namespace {
// Keys taken from the sysop's keyboard at most, so that a terminal that
// never stops sending cannot hold the door here.
constexpr int kMaxDrainedKeys = 4096;
}  // namespace

void FlushInput(Door& door, Flush what) {
  if (what != Flush::kSysopKeys && door.out.HasCaller()) door.serial.SerialPurgeInput();
  if (what == Flush::kCallerLine) return;
  for (int i = 0; i < kMaxDrainedKeys && door.console.PollKey(); ++i) {
  }
}

}  // namespace tovrak
