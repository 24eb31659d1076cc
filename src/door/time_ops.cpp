#include "door/time_ops.h"

#include "platform/signals.h"
#include "door/carrier_watch.h"

namespace tovrak {

int32_t SecondsOfDay(const Door& door) {
  const platform::WallTime now = door.run.clock.Now();
  return now.hour * 3600 + now.minute * 60 + now.second;
}

void MarkDoorStart(Door& door) {
  door.run.runStartSecondOfDay = SecondsOfDay(door);
  door.run.runStartMonotonicMs = door.run.clock.MonotonicMs();
  door.run.info.doorStartMinute = static_cast<int16_t>(door.run.runStartSecondOfDay / 60);
  door.run.info.doorStartSecond = door.run.runStartSecondOfDay;
}

int CurrentRunMinute(const Door& door) {
  const int64_t elapsedSeconds = (door.run.clock.MonotonicMs() - door.run.runStartMonotonicMs) / 1000;
  return static_cast<int>((door.run.runStartSecondOfDay + elapsedSeconds) / 60);
}

int64_t MonotonicSeconds(const Door& door) { return door.run.clock.MonotonicMs() / 1000; }

void Delay(Door& door, int seconds) {
  if (seconds <= 0) return;
  door.run.clock.SleepMs(int64_t{seconds} * 1000);
  if (platform::HangupSignalled()) CarrierLost(door);
}

void KeyCode(Door& door, const std::string& key) {
  const int first = key.empty() ? 0 : static_cast<uint8_t>(key[0]);
  const int second = key.size() < 2 ? 0 : static_cast<uint8_t>(key[1]);
  door.in.lastKeyCode = first + 256 * second;
}

}  // namespace tovrak
