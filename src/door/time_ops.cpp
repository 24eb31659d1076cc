#include "door/time_ops.h"

#include "platform/signals.h"
#include "door/carrier_watch.h"

namespace tovrak {

int32_t SecondsOfDay(const Door& door) {
  const platform::WallTime now = door.clock.Now();
  return now.hour * 3600 + now.minute * 60 + now.second;
}

void MarkDoorStart(Door& door) {
  door.runStartSecondOfDay = SecondsOfDay(door);
  door.runStartMonotonicMs = door.clock.MonotonicMs();
  door.info.doorStartMinute = static_cast<int16_t>(door.runStartSecondOfDay / 60);
  door.info.doorStartSecond = door.runStartSecondOfDay;
}

int CurrentRunMinute(const Door& door) {
  const int64_t elapsedSeconds = (door.clock.MonotonicMs() - door.runStartMonotonicMs) / 1000;
  return static_cast<int>((door.runStartSecondOfDay + elapsedSeconds) / 60);
}

int64_t MonotonicSeconds(const Door& door) { return door.clock.MonotonicMs() / 1000; }

void Delay(Door& door, int seconds) {
  if (seconds <= 0) return;
  door.clock.SleepMs(int64_t{seconds} * 1000);
  if (platform::HangupSignalled()) CarrierLost(door);
}

void KeyCode(Door& door, const std::string& key) {
  const int first = key.empty() ? 0 : static_cast<uint8_t>(key[0]);
  const int second = key.size() < 2 ? 0 : static_cast<uint8_t>(key[1]);
  door.lastKeyCode = first + 256 * second;
}

}  // namespace tovrak
