/*
 * Turns a bulletin's bytes into HTML in two steps. DrawBulletin cuts the bytes to at most
 * kMostBulletinRows lines, sizes a canvas to that count and feeds the bytes through the console's
 * ANSI parser and screen executor onto it. CanvasHtml then finds the last row that shows anything
 * and writes each row up to it as spans of equal attribute, one line of text per row.
 */
#include "publish/ansi_html.h"

#include <algorithm>
#include <cstdint>

#include "platform/console/ansi_parser.h"
#include "platform/console/screen_executor.h"
#include "publish/web_text.h"

namespace tovrak::publish {

namespace {

// The bytes of the first kMostBulletinRows lines, and how many lines they hold.
std::string_view FirstLines(std::string_view bytes, int& lines) {
  // A single trailing Ctrl-Z byte is dropped before counting, so it never reaches the parser.
  if (!bytes.empty() && bytes.back() == '\x1a') bytes.remove_suffix(1);
  lines = 1;
  for (size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] != '\n') continue;
    // At the LF that would start line kMostBulletinRows + 1, the bytes are cut just before it;
    // "a\nb" gives 2 lines, and an empty input gives 1.
    if (lines == kMostBulletinRows) return bytes.substr(0, at);
    ++lines;
  }
  return bytes;
}

// Blank means a space whose background bits (4 to 6) are zero; the foreground and blink bits do
// not count.
bool ShowsNothing(platform::Cell cell) { return cell.ch == ' ' && (cell.attr & 0x70) == 0; }

std::string SpanClass(uint8_t attr) {
  // The low four bits pick f0..f15, bits 4 to 6 pick b0..b7 and the top bit adds k; 0x4F gives
  // "f15 b4".
  std::string names = "f" + std::to_string(attr & 0x0F) + " b" + std::to_string((attr >> 4) & 0x07);
  if (attr & 0x80) names += " k";
  return names;
}

void AppendRow(std::string& html, const platform::VirtualScreen& canvas, int row) {
  int col = 1;
  while (col <= platform::VirtualScreen::kCols) {
    const uint8_t attr = canvas.At(row, col).attr;
    html += "<span class=\"" + SpanClass(attr) + "\">";
    // Extends the run while the attribute stays equal, so a row of one colour is a single span of
    // 80 glyphs.
    for (; col <= platform::VirtualScreen::kCols && canvas.At(row, col).attr == attr; ++col) {
      html += HtmlGlyph(canvas.At(row, col).ch);
    }
    html += "</span>";
  }
  html += '\n';
}

}  // namespace

platform::VirtualScreen DrawBulletin(std::string_view bytes) {
  int lines = 0;
  const std::string_view shown = FirstLines(bytes, lines);
  // One row per counted line, with the window over all of them, so each line of the bulletin lands
  // on its own row.
  platform::VirtualScreen canvas(lines);
  canvas.SetWindow(1, lines);
  platform::ScreenExecutor executor(canvas);
  platform::AnsiParser parser(executor);
  parser.Feed(shown);
  return canvas;
}

int ShownRows(const platform::VirtualScreen& canvas) {
  int rows = canvas.Rows();
  // Scans from the bottom and stops at the first row with a visible cell; an all-blank canvas
  // gives 0.
  for (; rows > 0; --rows) {
    bool blank = true;
    for (int col = 1; blank && col <= platform::VirtualScreen::kCols; ++col) blank = ShowsNothing(canvas.At(rows, col));
    if (!blank) break;
  }
  return rows;
}

std::string CanvasHtml(const platform::VirtualScreen& canvas) {
  std::string html = "<div class=\"screen\"><pre>";
  // At least one row is written, so an empty bulletin still gives one blank row of spaces.
  const int rows = std::max(ShownRows(canvas), 1);
  for (int row = 1; row <= rows; ++row) AppendRow(html, canvas, row);
  html += "</pre></div>";
  return html;
}

}  // namespace tovrak::publish
