#include "door/input_line.h"

namespace tovrak {

namespace {
// Keys taken from the sysop's keyboard at most, so that a terminal that
// never stops sending cannot hold the door here.
constexpr int kMaxDrainedKeys = 4096;
}  // namespace

void FlushInput(Input& in, const Output& out, Flush what) {
  if (what != Flush::kSysopKeys && out.HasCaller()) in.line.SerialPurgeInput();
  if (what == Flush::kCallerLine) return;
  for (int i = 0; i < kMaxDrainedKeys && in.console.PollKey(); ++i) {
  }
}

}  // namespace tovrak
