// The virtual screen's ANSI interpreter (parser, executor and screen) with any
// bytes the door could write. Invariants: no crash or sanitizer report (a cell
// written outside the screen is one); after every byte the cursor is inside
// the 80x25 screen and the text window inside it, top above bottom; the parser
// makes at most one call on the executor per byte, so work grows with input.
#include <cstddef>
#include <cstdint>

#include "fuzz_expect.h"
#include "platform/console/ansi_parser.h"
#include "platform/console/screen_executor.h"
#include "platform/console/virtual_screen.h"

namespace {

using tovrak::fuzz::Expect;
using tovrak::platform::AnsiExecutor;
using tovrak::platform::ScreenExecutor;
using tovrak::platform::VirtualScreen;

// Passes every call on to the screen and counts them.
class CountingExecutor : public AnsiExecutor {
 public:
  explicit CountingExecutor(VirtualScreen& screen) : screen_(screen) {}
  void Print(uint8_t ch) override { ++calls, screen_.Print(ch); }
  void Control(uint8_t code) override { ++calls, screen_.Control(code); }
  void CsiDispatch(const int* params, int count, char privateMarker, uint8_t final) override {
    Expect(count >= 0 && count <= tovrak::platform::AnsiParser::kMaxParams, "parameter count in range");
    ++calls, screen_.CsiDispatch(params, count, privateMarker, final);
  }
  void EscDispatch(uint8_t final) override { ++calls, screen_.EscDispatch(final); }
  size_t calls = 0;

 private:
  ScreenExecutor screen_;
};

void ExpectInside(const VirtualScreen& screen) {
  Expect(screen.CursorRow() >= 1 && screen.CursorRow() <= VirtualScreen::kRows, "cursor row on screen");
  Expect(screen.CursorCol() >= 1 && screen.CursorCol() <= VirtualScreen::kCols, "cursor column on screen");
  Expect(screen.WindowTop() >= 1 && screen.WindowTop() <= screen.WindowBottom() &&
             screen.WindowBottom() <= VirtualScreen::kRows,
         "window inside the screen");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VirtualScreen screen;
  CountingExecutor executor(screen);
  tovrak::platform::AnsiParser parser(executor);
  for (size_t i = 0; i < size; ++i) {
    parser.Feed(data[i]);
    ExpectInside(screen);
    Expect(executor.calls <= i + 1, "at most one executor call per byte");
  }
  return 0;
}
