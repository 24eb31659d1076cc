// Plays the caller's part at the door's prompts in end-to-end tests: waits
// until a prompt has been drawn and the door waits for a key (blocked in
// poll() on the caller's line), then types the answer, once. The door throws
// away keys typed ahead of a prompt, so a key goes only when its prompt reads.
#pragma once

#include "caller_screens.h"
#include "pty_runner.h"
#include "term_emulator.h"

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tovrak::e2e {

class Caller {
 public:
  // Nothing the door does between a key and its next prompt takes this long.
  static constexpr std::chrono::seconds kPromptGuard{30};

  // The whole conversation, up to the door's exit, must end within `guard`.
  Caller(PtyRunner& runner, InputEncoding encoding, std::chrono::milliseconds guard = PtyRunner::kDefaultGuard);

  // Waits until one of `texts` has been drawn since the last key and the door
  // waits for a key (or has ended); returns the index of the first of them on
  // the screen then. Nothing when the door ended without it or a guard ran out.
  std::optional<std::size_t> AwaitAny(std::initializer_list<std::string_view> texts);
  bool Await(std::string_view text) { return AwaitAny({text}).has_value(); }

  // Types `key`, once, then waits as AwaitAny.
  std::optional<std::size_t> AnswerAny(std::string_view key, std::initializer_list<std::string_view> texts);
  bool Answer(std::string_view key, std::string_view next) { return AnswerAny(key, {next}).has_value(); }

  // Types `key`, once, then follows the door only until one of `texts` has
  // been drawn since (even if wiped again), without waiting for a prompt (a
  // key typed now may be thrown away): for a caller who acts on what he sees
  // at once.
  std::optional<std::size_t> AnswerUntilShown(std::string_view key, std::initializer_list<std::string_view> texts);

  // Collects the rest of the run until the door exits (or the guard runs out and it is killed).
  PtyExit Finish();

  const TermEmulator& screen() const { return screens_.all(); }              // all that was drawn
  const TermEmulator& since_key() const { return screens_.since_key(); }  // only what was drawn after the last key
  std::string_view OutputSinceKey() const;
  // Both screens, for failure messages.
  std::string Report() const;

 private:
  void Take();
  bool Type(std::string_view key);  // false when it could not be sent
  std::optional<std::size_t> FirstShown(std::initializer_list<std::string_view> texts) const;
  std::chrono::milliseconds Left() const;

  PtyRunner& runner_;
  std::chrono::steady_clock::time_point deadline_;
  CallerScreens screens_;
  std::size_t key_at_ = 0;  // where the output stood when the last key went
};

// Types `key`, the answer that makes the door leave, then ENTER at every
// "Press (ENTER) to Continue" on the way out (the top players, their pages,
// the Hall of Fame) until `farewell` is on the screen. False, with a test
// failure naming what did not come, when it never is.
bool ContinueToFarewell(Caller& caller, std::string_view key, std::string_view farewell);

// The shortest way from the instructions prompt to the door's exit: no
// instructions, the first game quit at its first turn, no other game, the
// screens on the way out passed with ENTER, then `farewell` on the screen.
// Adds a test failure naming the prompt that did not come.
PtyExit DeclineQuitAndLeave(Caller& caller, std::string_view farewell);

}  // namespace tovrak::e2e
