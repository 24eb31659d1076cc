#include <algorithm>
#include <optional>
#include <string>

#include "screen/display_text.h"
#include "platform/files/dos_path.h"
#include "platform/files/regular_file.h"
#include "platform/files/text_file.h"
#include "door/input_line.h"
#include "door/local_message.h"
#include "screen/output.h"
#include "core/text_util.h"
#include "door/time_ops.h"

namespace tovrak {

namespace {

constexpr int kPageLines = 21;
constexpr uint8_t kBrightWhiteOnBlack = 0x0F;

// The file for `name`, found whatever its case; nothing for a missing file
// or one that is not a regular file (a FIFO, a device: named for the sysop).
std::optional<std::string> FindShowableFile(const RunState& run, const std::string& name) {
  std::optional<std::string> path = platform::FindFileAnyCase(name);
  const std::optional<std::string> kind = platform::IrregularKind(path.value_or(name));
  if (!kind) return path;
  LogForSysop(run, path.value_or(name) + " is " + *kind + ", not a regular file: not shown");
  return std::nullopt;
}

// Cursor up, down, right, left without a count, or save-cursor: a screen
// drawn for an ANSI terminal, which only makes sense shown whole.
bool MovesCursor(const std::string& line) {
  const std::string upper = ToUpper(line);
  for (const char* sequence : {"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[S"}) {
    if (upper.find(sequence) != std::string::npos) return true;
  }
  return false;
}

bool IsCursorScreen(const std::string& path) {
  platform::TextLineReader reader(path);
  while (!reader.AtEnd()) {
    if (MovesCursor(reader.ReadLine())) return true;
  }
  return false;
}

// The whole file as one string without line ends; the caller's copy ends
// with a NUL.
void ShowWhole(Output& out, const std::string& path) {
  platform::TextLineReader reader(path);
  std::string joined;
  int lines = 0;
  while (!reader.AtEnd()) {
    joined += reader.ReadLine();
    ++lines;
  }
  WriteLocal(out, joined + "\r\n");
  WriteRemote(out, joined + '\0');
  out.CurRow = std::clamp(lines, 1, 23);
}

// Line by line, with a prompt after every 21 lines; "E" there stops.
void ShowPaged(Session& session, const std::string& path) {
  platform::TextLineReader reader(path);
  int counter = 1;
  while (!reader.AtEnd()) {
    const std::string line = reader.ReadLine();
    WriteLocalAt(session.out, line, 0, 0, kBrightWhiteOnBlack, true);
    WriteRemote(session.out, line + std::string("\0\r\n", 3));
    session.out.CurRow = std::min(session.out.CurRow + 1, 23);
    session.out.CurCol = 1;
    if (++counter <= kPageLines) continue;
    if (PressEnterOrExit(session)) return;
    counter = 1;
    ClearScreen(session.out, 0);
  }
}

}  // namespace

void ShowTextFile(Session& session, std::string_view fileName, bool pauseAtEnd, bool clearFirst) {
  const std::optional<std::string> path = FindShowableFile(session.run, Trim(fileName));
  if (!path) {
    NewLines(session.out, 1);
    DisplayText(session.out, "File not found!", {.fg = 12, .bell = true, .newLine = true, .centre = true});
    Delay(session, 2);
    return;
  }
  if (clearFirst) {
    ClearScreen(session.out, 0);
  } else {
    DisplayText(session.out, "", {.row = 1, .col = 1});
  }
  if (IsCursorScreen(*path)) {
    ShowWhole(session.out, *path);
  } else {
    ShowPaged(session, *path);
  }
  if (pauseAtEnd) PressEnter(session);
}

}  // namespace tovrak
