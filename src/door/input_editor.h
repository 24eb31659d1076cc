// The line being typed during one InputLine call: its text, the finished
// lines of word-wrapped input, and what typing and backspacing show on both
// screens.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "door/input_line.h"
#include "screen/output.h"

namespace tovrak {

class InputEditor {
 public:
  // Starts at the door's current position (just after the prompt).
  InputEditor(Output& out, const InputOptions& options);

  // A printable character: echoed and taken, with word wrap at column 80; a
  // full field only rings the bell.
  void Type(char ch);
  // Removes the last character; emptying a wrapped line brings the previous
  // line back.
  void Backspace();
  // True when AutoReturn asks for the call to end: maxLen characters are in.
  bool AutoReturnReached() const;
  // The wrapped lines in order followed by the unfinished text.
  std::string Result() const;
  const InputOptions& Options() const { return options_; }

  // At most this many finished lines; past them the last line fills up to
  // column 80 and then takes no more.
  static constexpr size_t kMaxWrappedLines = 20;
  // At most this many characters in all, whatever the field allows, so that
  // a flood into an unlimited field without echo cannot grow without end.
  static constexpr size_t kMaxTaken = 21 * 80;

 private:
  size_t Taken() const;
  bool Full() const;
  void WrapWord();
  void StepBack();
  void RestoreLine();

  Output& out_;
  const InputOptions& options_;
  int startCol_;
  std::string text_;
  std::vector<std::string> wrapped_;
};

}  // namespace tovrak
