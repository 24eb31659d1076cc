#include "door/input_editor.h"

#include <algorithm>

#include "screen/display_text.h"
#include "screen/output.h"

namespace tovrak {

namespace {
constexpr int kLastCol = 80;
constexpr uint8_t kBrightWhiteOnBlack = 0x0F;
}  // namespace

InputEditor::InputEditor(Output& out, const InputOptions& options)
    : out_(out), options_(options), startCol_(out.CurCol) {}

void InputEditor::Type(char ch) {
  if (Full()) {
    DisplayText(out_, "", {.bell = true});
    return;
  }
  if (options_.echo) DisplayText(out_, std::string(1, ch), {.fg = options_.echoFg, .bg = options_.echoBg});
  text_ += ch;
  // Only echoed text moves the cursor, so only echoed text wraps.
  if (options_.echo && out_.CurCol >= kLastCol && wrapped_.size() < kMaxWrappedLines) WrapWord();
}

void InputEditor::Backspace() {
  // A wrap at a blank leaves an empty line: backspace goes on into the one before.
  if (text_.empty() && !wrapped_.empty()) RestoreLine();
  if (text_.empty()) return;
  text_.pop_back();
  // Without echo nothing was shown, so nothing is erased.
  if (options_.echo) StepBack();
  if (text_.empty() && !wrapped_.empty()) RestoreLine();
}

bool InputEditor::AutoReturnReached() const {
  return options_.maxLen > 0 && options_.autoReturn && Taken() >= static_cast<size_t>(options_.maxLen);
}

std::string InputEditor::Result() const {
  std::string result;
  for (const std::string& line : wrapped_) result += line;
  return result + text_;
}

size_t InputEditor::Taken() const {
  size_t taken = text_.size();
  for (const std::string& line : wrapped_) taken += line.size();
  return taken;
}

bool InputEditor::Full() const {
  const size_t taken = Taken();
  if (options_.maxLen > 0 && !options_.autoReturn && taken >= static_cast<size_t>(options_.maxLen)) return true;
  if (taken >= kMaxTaken) return true;
  return wrapped_.size() >= kMaxWrappedLines && out_.CurCol >= kLastCol;
}

// The unfinished word after the last blank moves to the start of the next
// line; the text up to it becomes a finished line. Without a blank the text
// stays, and further characters go to column 80.
void InputEditor::WrapWord() {
  const size_t blank = text_.rfind(' ');
  if (blank == std::string::npos) return;
  const std::string word = text_.substr(blank + 1);
  wrapped_.push_back(text_.substr(0, blank + 1));
  const TextOptions echo{.fg = options_.echoFg, .bg = options_.echoBg};
  if (!word.empty()) {
    TextOptions erase = echo;
    erase.col = std::max(1, out_.CurCol - static_cast<int>(word.size()));
    DisplayText(out_, std::string(word.size(), ' '), erase);
  }
  NewLines(out_, 1);
  if (!word.empty()) DisplayText(out_, word, echo);
  text_ = word;
}

// One place back (from column 1 to column 80 of the row above), erased on
// both screens.
void InputEditor::StepBack() {
  if (out_.CurCol > 1) {
    --out_.CurCol;
  } else if (out_.CurRow > 1) {
    --out_.CurRow;
    out_.CurCol = kLastCol;
  }
  platform::VirtualScreen& screen = out_.console.Screen();
  screen.MoveCursor(out_.CurRow, out_.CurCol);
  screen.SetAttr(static_cast<uint8_t>((options_.echoFg & 0x0F) | (options_.echoBg & 0x07) << 4));
  WriteLocal(out_, " ");
  screen.SetAttr(kBrightWhiteOnBlack);
  screen.MoveCursor(out_.CurRow, out_.CurCol);
  out_.console.Refresh();
  WriteRemote(out_, "\b \b");
}

// The last finished line becomes the text again, the cursor at its end.
void InputEditor::RestoreLine() {
  text_ = wrapped_.back();
  wrapped_.pop_back();
  const int lineStart = wrapped_.empty() ? startCol_ : 1;
  const int col = std::min(kLastCol, static_cast<int>(text_.size()) + lineStart);
  DisplayText(out_, "", {.row = std::max(1, out_.CurRow - 1), .col = col});
}

}  // namespace tovrak
