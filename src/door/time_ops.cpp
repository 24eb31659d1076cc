#include "door/time_ops.h"

#include "platform/signals.h"
#include "door/carrier_watch.h"
#include "door/watch_node.h"

namespace tovrak {

int32_t SecondsOfDay(const Run& run) {
  const platform::WallTime now = run.clock.Now();
  return now.hour * 3600 + now.minute * 60 + now.second;
}

void MarkDoorStart(Run& run) {
  run.runStartSecondOfDay = SecondsOfDay(run);
  run.runStartMonotonicMs = run.clock.MonotonicMs();
  run.info.doorStartMinute = static_cast<int16_t>(run.runStartSecondOfDay / 60);
  run.info.doorStartSecond = run.runStartSecondOfDay;
}

int CurrentRunMinute(const Run& run) {
  const int64_t elapsedSeconds = (run.clock.MonotonicMs() - run.runStartMonotonicMs) / 1000;
  return static_cast<int>((run.runStartSecondOfDay + elapsedSeconds) / 60);
}

int64_t MonotonicSeconds(const Run& run) { return run.clock.MonotonicMs() / 1000; }

void Delay(Door& door, int seconds) {
  if (seconds <= 0) return;
  PauseServingSysop(door, int64_t{seconds} * 1000);
  if (platform::HangupSignalled()) CarrierLost(door);
}

void KeyCode(Input& in, const std::string& key) {
  const int first = key.empty() ? 0 : static_cast<uint8_t>(key[0]);
  const int second = key.size() < 2 ? 0 : static_cast<uint8_t>(key[1]);
  in.lastKeyCode = first + 256 * second;
}

}  // namespace tovrak
