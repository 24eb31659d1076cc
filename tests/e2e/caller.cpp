/*
 * Plays the door as a caller over a pseudo-terminal, sending keys through the runner and watching
 * its output for one of several texts. Each Take feeds the runner's whole output to screens_,
 * which keeps the full screen and what was drawn since the last key. Type marks that point before
 * each send. Every wait ends at the earlier of the per-prompt guard and the overall deadline fixed
 * at construction.
 */
#include "caller.h"

#include "door_waits.h"
#include "prompts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovrak::e2e {

using std::chrono::milliseconds;

namespace {
// How long one look for more output lasts before the screen is read again.
constexpr milliseconds kReadSlice{5};
}  // namespace

Caller::Caller(PtyRunner& runner, InputEncoding encoding, milliseconds guard)
    : runner_(runner), deadline_(std::chrono::steady_clock::now() + guard), screens_(encoding) {}

std::optional<std::size_t> Caller::AwaitAny(std::initializer_list<std::string_view> texts) {
  const auto deadline = std::min(std::chrono::steady_clock::now() + kPromptGuard, deadline_);
  const DoorState state =
      AwaitKeyWait(runner_, [this] { Take(); }, [this, texts] { return FirstShown(texts).has_value(); }, deadline);
  // A wait that ran into the guard counts as no match. Otherwise the earliest listed text drawn
  // since the key wins.
  return state == DoorState::kGuard ? std::nullopt : FirstShown(texts);
}

std::optional<std::size_t> Caller::AnswerAny(std::string_view key, std::initializer_list<std::string_view> texts) {
  if (!Type(key)) return std::nullopt;
  return AwaitAny(texts);
}

bool Caller::Type(std::string_view key) {
  Take();
  screens_.KeyTyped();
  // Marking before sending means the door's reply lands only in what is drawn since the key;
  // key_at_ records the same point in the raw output.
  key_at_ = screens_.fed();
  return runner_.Send(key);
}

std::optional<std::size_t> Caller::AnswerUntilShown(std::string_view key,
                                                     std::initializer_list<std::string_view> texts) {
  if (!Type(key)) return std::nullopt;
  const auto deadline = std::min(std::chrono::steady_clock::now() + kPromptGuard, deadline_);
  for (;;) {
    Take();
    if (const std::optional<std::size_t> shown = FirstShown(texts)) return shown;
    // Also what was drawn and wiped again between two looks.
    std::size_t index = 0;
    for (std::string_view text : texts) {
      if (OutputSinceKey().find(text) != std::string_view::npos) return index;
      ++index;
    }
    // A door that has ended cannot draw the text any more, so waiting on would only use up the
    // guard.
    if (Ended(runner_.pid()) || std::chrono::steady_clock::now() > deadline) return std::nullopt;
    const std::size_t had = runner_.output().size();
    // Blocks for at most one slice, returning as soon as any new byte arrives, then the loop feeds
    // the screens again.
    runner_.ReadUntil([had](std::string_view output) { return output.size() > had; }, kReadSlice);
  }
}

PtyExit Caller::Finish() {
  // Waits only for what is left of the overall deadline, then takes the last output so Report
  // shows the final screen.
  PtyExit run = runner_.Wait(Left());
  Take();
  return run;
}

std::string_view Caller::OutputSinceKey() const { return std::string_view(runner_.output()).substr(key_at_); }

std::string Caller::Report() const {
  return "The caller's screen:\n" + screen().Dump() + "Drawn since the last key:\n" + since_key().Dump();
}

void Caller::Take() { screens_.Feed(runner_.output()); }

std::optional<std::size_t> Caller::FirstShown(std::initializer_list<std::string_view> texts) const {
  std::size_t index = 0;
  for (std::string_view text : texts) {
    if (since_key().Contains(text)) return index;
    ++index;
  }
  return std::nullopt;
}

milliseconds Caller::Left() const {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline_ - std::chrono::steady_clock::now());
  return std::max(left, milliseconds::zero());
}

bool ContinueToFarewell(Caller& caller, std::string_view key, std::string_view farewell) {
  // More prompts than the top players, their pages and a Hall of Fame file need.
  constexpr int kMostPrompts = 30;
  std::optional<std::size_t> next = caller.AnswerAny(key, {farewell, kPressEnter});
  // Stops on the farewell (index 0), on no match, or after 30 ENTER presses. Three ENTER prompts
  // before the farewell mean four keys in all.
  for (int prompts = 0; next == 1u && prompts < kMostPrompts; ++prompts) {
    next = caller.AnswerAny("\r", {farewell, kPressEnter});
  }
  if (next == 0u) return true;
  ADD_FAILURE() << (next ? "ENTER prompts without end" : "no farewell") << " on the way out after "
                << testing::PrintToString(std::string(key)) << ". " << caller.Report();
  return false;
}

PtyExit DeclineQuitAndLeave(Caller& caller, std::string_view farewell) {
  struct Step {
    std::string_view key;
    std::string_view next;
  };
  static constexpr Step kSteps[] = {{"N", kTurn}, {"/", kQuitPrompt}, {"Y", kAnotherGame}};
  if (!caller.Await(kInstructionsPrompt)) {
    ADD_FAILURE() << "no instructions prompt. " << caller.Report();
  } else {
    for (const Step& step : kSteps) {
      if (!caller.Answer(step.key, step.next)) {
        ADD_FAILURE() << "no \"" << step.next << "\" after " << testing::PrintToString(step.key) << ". "
                      << caller.Report();
        // Finish still runs after a failed step, so the door is waited out and its output kept for
        // the test's checks.
        return caller.Finish();
      }
    }
    ContinueToFarewell(caller, "N", farewell);
  }
  return caller.Finish();
}

}  // namespace tovrak::e2e
