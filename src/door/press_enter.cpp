#include <string>

#include "screen/clear_to_eol.h"
#include "door/carrier_watch.h"
#include "screen/display_text.h"
#include "door/input_line.h"
#include "screen/output.h"
#include "platform/ascii.h"

namespace tovrak {

namespace {

struct EnterPrompt {
  std::string ansiText;   // centred on row 23, with markup
  std::string plainText;  // below the text, for a terminal without ANSI
  bool plainNewLine;
  InputOptions input;
};

// The prompt on the bottom row of an ANSI screen, which is cleared again
// afterwards and the output position given back; on a plain terminal a line
// below the text. The input ends without a line end of its own.
InputResult RunEnterPrompt(Session& session, const EnterPrompt& prompt) {
  const bool ansi = session.out.Ansi();
  const int row = session.out.CurRow;
  const int col = session.out.CurCol;
  if (ansi) {
    ClearToEol(session.out, 23, 1, 0);
    DisplayText(session.out, prompt.ansiText, {.fg = 12, .row = 23, .centre = true, .colourCodes = true});
  } else {
    if (session.out.CurRow < 23) NewLines(session.out, 1);
    DisplayText(session.out, prompt.plainText, {.fg = 15, .newLine = prompt.plainNewLine});
  }
  session.in.noFinalNewLine = true;
  InputResult input = InputLine(session, prompt.input);
  if (input.HungUp()) CarrierLost(session);
  if (ansi) {
    ClearToEol(session.out, 23, 1, 0);
    session.out.CurRow = row;
    session.out.CurCol = col;
  }
  return input;
}

}  // namespace

void PressEnter(Session& session) {
  if (session.out.CurRow == 23) NewLines(session.out, 1);
  RunEnterPrompt(session, {.ansiText = " Press (%}ENTER}) to Continue ",
                        .plainText = std::string(27, ' ') + " Press (ENTER) to Continue ",
                        .plainNewLine = false,
                        // A line without echo, ended by Enter.
                        .input = {.maxLen = 80, .echoFg = 0, .promptFg = 11, .echo = false}});
}

bool PressEnterOrExit(Session& session) {
  if (session.out.CurRow == 23) {
    NewLines(session.out, 1);
  } else {
    ClearToEol(session.out, 23, 1, 0);
  }
  const InputResult input = RunEnterPrompt(session, {.ansiText = " Press (%}ENTER}) to Continue or (%}E}) to Exit ",
                        .plainText = std::string(20, ' ') + "Press (ENTER) to Continue or (E) to Exit",
                        .plainNewLine = true,
                        // One hot key without echo.
                        .input = {.maxLen = 1, .echoFg = 10, .autoReturn = true, .promptFg = 11, .echo = false}});
  return platform::ToUpper(input.text) == "E";
}

}  // namespace tovrak
