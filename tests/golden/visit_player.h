// Plays one visit's steps against a running door: waits until each step's
// prompt has been drawn since the last key and the door waits for a key,
// then types, once. Keeps a snapshot of the caller's screen, and of the
// sysop's console, at each prompt.
#pragma once

#include "golden_run.h"

#include "../e2e/caller_screens.h"
#include "../e2e/pty_runner.h"
#include "../e2e/sysop_terminal.h"
#include "../e2e/term_emulator.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace tovrak::golden {

class VisitPlayer {
 public:
  static constexpr std::chrono::seconds kPromptGuard{30};

  // `console` may be null: no sysop console.
  VisitPlayer(e2e::PtyRunner& runner, e2e::SysopTerminal* console);

  // Empty, or why the step could not be played.
  std::string Play(const Step& step);
  // The console's screen at each prompt so far (and at the end, after SnapshotEnd).
  std::string Snapshots() const { return snapshots_; }
  // The caller's screen at each prompt so far (and at the end, after SnapshotEnd).
  std::string CallerSnapshots() const { return caller_snapshots_; }
  // `output`: all the caller received, the door having ended.
  void SnapshotEnd(std::string_view output);

  const e2e::TermEmulator& caller_screen() const { return caller_.all(); }

 private:
  bool Await(const std::function<bool()>& shown);
  bool ShownSinceKey(std::string_view text, Where where) const;
  void Take();
  void Type(Action action, std::string_view keys);
  void Snapshot(const std::string& label);
  void SnapshotCaller(const std::string& header);
  std::string PlayToEnd(const Step& step);
  std::string TurnKey(const Step& step, int turn) const;
  std::string MenuChoice() const;
  std::string EnterToEnd();

  e2e::PtyRunner& runner_;
  e2e::SysopTerminal* console_;
  e2e::CallerScreens caller_{e2e::InputEncoding::kCp437};
  bool console_drawn_ = false;  // since the last key
  int prompts_ = 0;
  std::string snapshots_;
  e2e::TermEmulator caller_before_{e2e::InputEncoding::kCp437};  // at the last snapshot
  std::string caller_snapshots_;
};

}  // namespace tovrak::golden
