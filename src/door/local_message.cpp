/*
 * Carries the door's sysop-only messages to the local screen, TOVRAK.LOG and standard error, and
 * lets steps that may fail report to the sysop instead of stopping the run. LogForSysop is the
 * base: it appends a stamped line and copies the text to the diagnostic descriptor when one is
 * set. NoteForSysop writes to the log only when no terminal is attached, and ShowLocalOnly adds
 * the screen copy to it. PauseForLocalKey, SkipOnFault and MendRecordFile take their clock or
 * their log through the shared RunState.
 */
#include "door/local_message.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/fault.h"
#include "platform/write_all.h"

namespace tovrak {

namespace {
// "tovrak: text" and a line end, in one write: a host that logs the door's
// standard error gets whole lines.
void WriteStandardError(const RunState& run, const std::string& text) {
  // Without a diagnostic descriptor nothing is written.
  if (!run.diagnosticFd) return;
  platform::WriteAll(*run.diagnosticFd, "tovrak: " + text + "\n");  // a failure has nowhere else to go
}
}  // namespace

void LogForSysop(const RunState& run, const std::string& text) {
  const platform::WallTime now = run.clock.Now();
  char stamp[32];
  // The stamp is 20 characters, such as "2026-03-14 23:58:00 ", within the 32-byte buffer for
  // four-digit years.
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  // Opened in append mode for each line and closed straight away, so each call adds one CRLF-ended
  // line at the end of the file.
  std::ofstream log("TOVRAK.LOG", std::ios::app | std::ios::binary);
  log << stamp << text << "\r\n";
  log.close();
  WriteStandardError(run, text);
}

void NoteForSysop(const Output& out, const RunState& run, const std::string& text) {
  if (!out.console.HasTerminal()) {
    LogForSysop(run, text);
  } else {
    WriteStandardError(run, text);
  }
}

void WriteLocalAt(Output& out, const std::string& text, int row, int col, uint8_t attr, bool newLine) {
  platform::VirtualScreen& screen = out.console.Screen();
  // A row or column of 0 or less keeps the cursor where it is.
  if (row > 0 && col > 0) screen.MoveCursor(row, col);
  screen.SetAttr(attr);
  out.console.Write(newLine ? text + "\r\n" : text);
  // The attribute goes back to 0x0F afterwards, so later console writes are not drawn in attr.
  screen.SetAttr(0x0F);
}

void ShowLocalOnly(Output& out, const RunState& run, const std::string& text, int row, int col, uint8_t attr, bool newLine) {
  WriteLocalAt(out, text, row, col, attr, newLine);
  // An empty text is still drawn (a bare line end when newLine) but not noted, so no empty log
  // line is written.
  if (!text.empty()) NoteForSysop(out, run, text);
}

void ClearLocalScreen(Output& out) {
  platform::VirtualScreen& screen = out.console.Screen();
  screen.SetAttr(0x07);
  screen.ClearRows(screen.WindowTop(), screen.WindowBottom());
  screen.MoveCursor(1, 1);
  out.console.Refresh();
}

void PauseForLocalKey(Input& in, const RunState& run, int seconds) {
  // The deadline is fixed once on the monotonic clock and each round polls only for the time still
  // left, so early wake-ups do not lengthen the pause.
  const int64_t end = run.clock.MonotonicMs() + int64_t{seconds} * 1000;
  while (run.clock.MonotonicMs() < end) {
    if (in.console.PollKey()) return;
    pollfd keyboard{in.console.KeyboardFd(), POLLIN, 0};
    const int64_t left = end - run.clock.MonotonicMs();
    // With no keyboard descriptor (a negative fd) the poll gets no descriptors and acts as a sleep
    // until the deadline.
    run.clock.Poll(&keyboard, keyboard.fd >= 0 ? 1 : 0, static_cast<int>(left > 0 ? left : 0));
  }
}

void SkipOnFault(const RunState& run, const std::string& what, const std::function<void()>& step) {
  try {
    step();
  } catch (const platform::Fault& fault) {
    // Only platform::Fault is caught; any other exception passes on to the caller.
    LogForSysop(run, what + " not written: " + fault.what());
  }
}

void MendRecordFile(const RunState& run, platform::RecordFile& file) {
  const int64_t cut = file.CutPartRecord();
  // The count of bytes cut off; 0 means the file ended on a record boundary and nothing is logged.
  if (cut == 0) return;
  LogForSysop(run, "The file " + file.Path() + " ended in " + std::to_string(cut) +
                       " bytes of a record cut short: they are cut off");
}

}  // namespace tovrak
