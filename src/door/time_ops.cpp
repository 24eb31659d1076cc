/*
 * Delay does its wait through PauseServingSysop and then ends the run on a hang-up. KeyCode packs
 * a key's first two bytes into one number.
 */
#include "door/time_ops.h"

#include "platform/signals.h"
#include "door/carrier_watch.h"
#include "door/watch_node.h"

namespace tovrak {

void Delay(Session& session, int seconds) {
  if (seconds <= 0) return;
  PauseServingSysop(session, int64_t{seconds} * 1000);
  if (platform::HangupSignalled()) CarrierLost(session);
}

void KeyCode(Input& in, const std::string& key) {
  // Example: bytes 0 and 59 give 0 + 256 * 59 = 15104.
  const int first = key.empty() ? 0 : static_cast<uint8_t>(key[0]);
  const int second = key.size() < 2 ? 0 : static_cast<uint8_t>(key[1]);
  in.lastKeyCode = first + 256 * second;
}

}  // namespace tovrak
