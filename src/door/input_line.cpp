#include "door/input_line.h"

#include <poll.h>

#include <optional>
#include <string>
#include <string_view>

#include "door/input_editor.h"
#include "door/status_line.h"
#include "door/time_ops.h"
#include "door/watch_node.h"
#include "platform/signals.h"
#include "screen/display_text.h"

namespace tovrak {

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kDelete = 127;
constexpr int kStatusInterval = 30;
constexpr std::string_view kEscape = "\x1b";

// Calls StatusLine once for every 30-second mark of the wall clock reached
// since the last pass, so a mark is neither missed (a slow pass) nor repeated
// (several passes in one second).
class StatusRefresh {
 public:
  void Tick(Session& session) {
    const int32_t now = session.run.time.SecondsOfDay();
    const bool due = last_ < 0 ? now % kStatusInterval == 0
                               : now / kStatusInterval != last_ / kStatusInterval || now < last_;
    last_ = now;
    if (due) StatusLine(session);
  }

 private:
  int32_t last_ = -1;
};

// The caller gone, or a hang-up signal in a local run.
bool CallerGone(Output& out) {
  return (out.HasCaller() && out.line.SerialCarrierLost()) || platform::HangupSignalled();
}

// Whether the read is a hot key: one key that ends it at once.
bool HotKey(const InputOptions& options) { return options.maxLen == 1 && options.autoReturn; }

// One key byte applied to the line being typed. True when it ends the input:
// Enter, or the last character of an AutoReturn field. Other control bytes,
// ESC among them, are ignored, and so are bytes above 127 above `topLetter`
// (none for the sysop's keyboard) or at a hot key.
bool ApplyKey(Input& in, const RunState& run, InputEditor& editor, int key, int topLetter) {
  if (key == kBackspace || key == kDelete) {
    editor.Backspace();
    return false;
  }
  if (key == kEnter) return true;
  if (key < 32 || (key > kDelete && (key > topLetter || HotKey(editor.Options())))) return false;
  in.idleClock = run.time.MonotonicSeconds();
  editor.Type(static_cast<char>(key));
  return editor.AutoReturnReached();
}

enum class LocalResult { kNone, kKey, kEnded, kChatEscape };

// A key from the sysop's keyboard: noted as the last key, handed to the sysop
// keys, then taken as input when it is a plain character.
LocalResult HandleLocalKey(Session& session, InputEditor& editor) {
  ServeWatchers(session);
  const std::optional<std::string> key = session.in.console.PollKey();
  if (!key) return LocalResult::kNone;
  session.in.idleClock = session.run.time.MonotonicSeconds();
  KeyCode(session.in, *key);
  if (session.in.sysopKeys != nullptr) session.in.sysopKeys->SysopKey(session, *key);
  if (session.in.InChat && *key == kEscape) return LocalResult::kChatEscape;
  if (key->size() == 1 && ApplyKey(session.in, session.run, editor, static_cast<uint8_t>((*key)[0]), kDelete)) {
    return LocalResult::kEnded;
  }
  return LocalResult::kKey;
}

// Blocks until the caller or the sysop sends something, or the next whole
// second (when the status and the limits are due again).
// The sysop's terminal (brought up to date by CheckTime on every pass) is
// polled for room while it owes output, so that a terminal catching up wakes
// the loop and no frame is left undrawn while the door waits.
void WaitForKeys(Session& session) {
  pollfd fds[4];
  int count = 0;
  if (session.out.HasCaller() && session.in.line.InputFd() >= 0) fds[count++] = {session.in.line.InputFd(), POLLIN, 0};
  if (session.in.console.KeyboardFd() >= 0) fds[count++] = {session.in.console.KeyboardFd(), POLLIN, 0};
  count += SysopSideFds(session.in, fds + count);
  const int64_t toNextSecond = 1000 - session.run.clock.MonotonicMs() % 1000;
  session.run.clock.Poll(fds, count, static_cast<int>(toNextSecond));
}

// The end by Enter or AutoReturn.
InputResult Finish(Input& in, Output& out, const InputEditor& editor) {
  if (in.noFinalNewLine) {
    in.noFinalNewLine = false;
  } else {
    NewLines(out, 1);
  }
  return {InputResult::End::kLine, editor.Result()};
}

// The call's own clock for its time-out: seconds since it began, less the
// time the caller has spent meanwhile waiting on a sysop chat or shell.
class PromptClock {
 public:
  explicit PromptClock(const RunState& run) : start_(run.time.MonotonicSeconds()), pausedAtStart_(run.sysopPauseSeconds) {}
  int64_t Start() const { return start_; }
  bool TimedOut(const RunState& run, int32_t timeOut) const {
    const int64_t limit = timeOut < 0 ? -int64_t{timeOut} : timeOut;
    const int64_t waited = run.time.MonotonicSeconds() - start_ - (run.sysopPauseSeconds - pausedAtStart_);
    return limit != 0 && waited > limit;
  }

 private:
  int64_t start_;
  int64_t pausedAtStart_;
};

}  // namespace

InputResult InputLine(Session& session, const InputOptions& options) {
  session.out.console.Screen().SetCursorVisible(true);
  const PromptClock clock(session.run);
  session.in.idleClock = clock.Start();
  DisplayText(session.out, options.prompt,
              {.fg = options.promptFg, .bg = options.promptBg, .row = options.promptRow, .col = options.promptCol,
               .colourCodes = true});
  // A sysop chat run from a key below reads its own lines meanwhile.
  InputEditor editor(session.out, options);
  StatusRefresh refresh;
  for (;;) {
    CheckTime(session);
    refresh.Tick(session);
    if (CallerGone(session.out)) return {InputResult::End::kHangUp, ""};
    // The caller's key first: when it ends the input, a waiting local key
    // stays for the next prompt.
    const std::optional<uint8_t> callerKey = session.out.HasCaller() ? session.in.line.SerialReadByte() : std::nullopt;
    if (callerKey && ApplyKey(session.in, session.run, editor, *callerKey, session.in.callerTopLetter)) {
      return Finish(session.in, session.out, editor);
    }
    const LocalResult local = HandleLocalKey(session, editor);
    if (local == LocalResult::kChatEscape) return {InputResult::End::kChatEnded, ""};
    if (local == LocalResult::kEnded) return Finish(session.in, session.out, editor);
    if (clock.TimedOut(session.run, options.timeOut)) return {InputResult::End::kTimedOut, ""};
    // Sleep only when nothing came in: more keys may be waiting.
    if (!callerKey && local == LocalResult::kNone) WaitForKeys(session);
  }
}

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
