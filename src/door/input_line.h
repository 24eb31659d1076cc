// All keyboard input of the door: the caller's keys from the line and the
// sysop's from the console, read by one routine that keeps the door alive
// while it waits (status refresh, carrier watch, idle and time limits).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "door/session.h"

namespace tovrak {

struct InputOptions {
  int maxLen = 0;            // most characters accepted; 0 or less: no limit
  int32_t timeOut = 0;       // seconds after which the input is abandoned; 0: none
  int echoFg = 15;           // colour of echoed characters
  int echoBg = 0;
  bool autoReturn = false;   // return as soon as maxLen characters are in
  std::string prompt{};      // shown first, with markup
  int promptFg = 15;
  int promptBg = 0;
  int promptRow = 0;         // 0 keeps the current position
  int promptCol = 0;
  bool echo = true;          // accepted characters are shown on both screens
};

// How an InputLine call ended. A lost carrier ends the run instead (RunEnded).
struct InputResult {
  enum class End {
    kLine,       // Enter, or the last character of an AutoReturn field
    kTimedOut,   // the prompt's time-out passed
    kChatEnded,  // the sysop's ESC in a chat
    kHangUp,     // the caller's line is gone (or a hang-up signal in a local run)
  };
  End end = End::kLine;
  std::string text;  // what was typed (empty for the other ends)

  bool TimedOut() const { return end == End::kTimedOut; }
  bool ChatEnded() const { return end == End::kChatEnded; }
  bool HungUp() const { return end == End::kHangUp; }
};

// Reads keys or a line from the caller and the sysop.
InputResult InputLine(Session& session, const InputOptions& options);

// Idle and time-limit check; ends the run when a limit is passed. The idle
// time is counted from session.in.idleClock, which starts now when it is unset (0).
void CheckTime(Session& session);

// Waits for ENTER / for ENTER or E; true when the caller chose E.
void PressEnter(Session& session);
bool PressEnterOrExit(Session& session);

// Whose waiting keys FlushInput discards.
enum class Flush { kCallerLine, kSysopKeys, kBoth };
void FlushInput(Input& in, const Output& out, Flush what);

// Shows a text file (its name trimmed of blanks): pages of 21 lines with a
// prompt between them, or a cursor-moving ANSI screen sent whole. The screen
// is cleared first, or the text starts at the top left over what is there.
void ShowTextFile(Session& session, std::string_view fileName, bool pauseAtEnd, bool clearFirst);

}  // namespace tovrak
