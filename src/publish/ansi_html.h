// A bulletin as a caller's terminal shows it, for a web page: its bytes go
// through the door's own ANSI interpreter onto a canvas 80 columns wide and
// as tall as the bulletin, and the canvas becomes a <pre> of coloured runs.
#pragma once

#include <string>
#include <string_view>

#include "platform/console/virtual_screen.h"

namespace tovrak::publish {

// The tallest canvas drawn: a longer bulletin is cut after this many lines.
inline constexpr int kMostBulletinRows = 40000;

// The bulletin's bytes (a final Ctrl-Z dropped) drawn on a canvas of its
// height: one row per line, at most kMostBulletinRows; trailing rows that
// show nothing (blanks on black) are left off.
platform::VirtualScreen DrawBulletin(std::string_view bytes);

// The rows of the canvas as HTML: <div class="screen"><pre>, one line per
// row, a span per run of equal colour (classes f0..f15, b0..b7, k for blink).
std::string CanvasHtml(const platform::VirtualScreen& canvas);

// The number of rows of the canvas that show something.
int ShownRows(const platform::VirtualScreen& canvas);

}  // namespace tovrak::publish
