// What the door shows the sysop alone: on the local screen, as a dated line
// in TOVRAK.LOG when no sysop console is attached, and as a plain line on
// standard error when that is a place of its own (run.diagnosticFd), so
// that a problem is never silent; and the steps that go on past a problem
// and tell the sysop of it (SkipOnFault, MendRecordFile).
#pragma once

#include <functional>
#include <string>

#include "door/input.h"
#include "door/run_state.h"
#include "platform/files/record_file.h"
#include "screen/output.h"

namespace tovrak {

// Appends a dated line to TOVRAK.LOG in the working directory, and the line
// to standard error.
void LogForSysop(const RunState& run, const std::string& text);
// LogForSysop when no console is attached; else standard error only.
void NoteForSysop(const Output& out, const RunState& run, const std::string& text);

// Writes `text` at `row`, `col` (0: where the cursor is) of the local screen in
// `attr`, not to the caller, with a line end when `newLine`.
void WriteLocalAt(Output& out, const std::string& text, int row, int col, uint8_t attr, bool newLine = false);
// The same, and noted for the sysop (NoteForSysop).
void ShowLocalOnly(Output& out, const RunState& run, const std::string& text, int row, int col, uint8_t attr, bool newLine = false);

// Clears the local screen only.
void ClearLocalScreen(Output& out);

// Waits up to `seconds`, ended early by a key on the sysop's keyboard.
void PauseForLocalKey(Input& in, const RunState& run, int seconds);

// A step on the way out of a run that must not stop it (the usage log, the
// league file, a bulletin): its fault is named in TOVRAK.LOG and the run goes
// on to write the drop file back and end as it would have.
// Runs `step`; a fault it throws becomes the line "<what> not written: <fault>".
void SkipOnFault(const RunState& run, const std::string& what, const std::function<void()>& step);

// A record file that ends in part of a record (a write an older program or
// a full disk cut short) is mended by the next writer that holds the file
// to itself: the part is cut off and the sysop told.
// Only under a lock that keeps every other writer of `file` out.
void MendRecordFile(const RunState& run, platform::RecordFile& file);

}  // namespace tovrak
