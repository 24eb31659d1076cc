// The local screen's cost per frame: interpreting a full-screen ANSI frame,
// and drawing a fully changed screen on the sysop's terminal.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/console/ansi_parser.h"
#include "platform/console/screen_executor.h"
#include "platform/console/screen_renderer.h"
#include "platform/console/virtual_screen.h"

namespace tovrak::platform {
namespace {

// A typical door screen: a double-line box, coloured labels placed with HVP,
// and a few lines of text, about 5 KB.
std::string TypicalFrame() {
  std::string frame = "\x1b[0m\x1b[2J\x1b[1;1f\x1b[1;33;44m\xc9";
  frame += std::string(78, '\xcd') + "\xbb";
  for (int row = 2; row <= 22; ++row) {
    frame += "\x1b[" + std::to_string(row) + ";1f\x1b[1;33;44m\xba";
    frame += "\x1b[0;36;40m Player " + std::to_string(row) + "\x1b[1;37;40m ";
    frame += "\x1b[5;36;40m*\x1b[0;32;40m" + std::string(50, '.');
    frame += "\x1b[1;31;40m" + std::to_string(row * 1234);
    frame += "\x1b[" + std::to_string(row) + ";80f\x1b[1;33;44m\xba";
  }
  frame += "\x1b[23;1f\x1b[1;33;44m\xc8" + std::string(78, '\xcd') + "\xbc\x1b[0m";
  return frame;
}

void BM_ParseFrame(benchmark::State& state) {
  const std::string frame = TypicalFrame();
  VirtualScreen screen;
  ScreenExecutor executor(screen);
  AnsiParser parser(executor);
  for (auto _ : state) {
    parser.Feed(frame);
    benchmark::DoNotOptimize(screen.At(12, 40));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frame.size()));
}
BENCHMARK(BM_ParseFrame);

// Every cell written and different from what the terminal shows: the frame
// and the frame in swapped colours take turns.
void BM_RenderFullScreen(benchmark::State& state) {
  VirtualScreen screen;
  ScreenExecutor executor(screen);
  AnsiParser parser(executor);
  parser.Feed(TypicalFrame());
  ScreenRenderer renderer;
  for (auto _ : state) {
    state.PauseTiming();
    for (int row = 1; row <= VirtualScreen::kRows; ++row) {
      for (int col = 1; col <= VirtualScreen::kCols; ++col) {
        Cell cell = screen.At(row, col);
        cell.attr ^= 0x77;
        screen.Set(row, col, cell);
      }
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(renderer.Render(screen));
  }
}
BENCHMARK(BM_RenderFullScreen);

}  // namespace
}  // namespace tovrak::platform
