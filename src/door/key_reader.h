// The one-key read of every prompt of the game and the message center, with
// what it keeps from one read to the next.
#pragma once

#include <cstdint>
#include <string>

#include "door/session.h"
#include "formats/config/game_options.h"

namespace tovrak {

// The wait of every read once the caller has typed a message.
inline constexpr int32_t kLongestKeyWaitSeconds = 299;

// How one read takes the caller's keys.
struct ReadSettings {
  int maxLen = 1;         // most characters accepted: one key at a key prompt
  int echoColour = 15;    // colour the keys are echoed in
  bool keepCase = false;  // the text as typed, not upper-cased
};

struct KeyReader {
  explicit KeyReader(const GameOptions& optionsRef) : options(optionsRef) {}

  // Pending input is discarded, then at most `settings.maxLen` characters are
  // read with the keyboard time-out; the answer comes back in upper case
  // (unless keepCase), "" for ENTER. No key in time asks for the way out
  // (RequestLeave); a hang-up ends the run.
  std::string Read(Session& session, const ReadSettings& settings = {});
  // How long a read waits for a key: InactivityMinutes, or the longest wait
  // once a message has been typed.
  int32_t WaitSeconds() const;

  const GameOptions& options;   // InactivityMinutes
  bool longestKeyWait = false;  // a message has been typed: every read waits the longest time
};

}  // namespace tovrak
