// A small terminal emulator of the tests' own: enough of an ANSI terminal to
// see what the door drew on an 80x25 screen (UTF-8 or CP437 text, CUP, cursor
// moves, ED, EL, SGR colours, save/restore cursor). ED leaves the cursor where
// it was, as xterm and the terminals that follow it do (an ANSI-BBS terminal
// homes it). Bytes it does not know are ignored, and input may be split
// anywhere between Feed calls.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tovrak::e2e {

// Colours are the eight ANSI ones (0 black, 1 red, 2 green, 3 brown/yellow,
// 4 blue, 5 magenta, 6 cyan, 7 white); a bright foreground sets bold.
struct CellStyle {
  int fg = 7;
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool operator==(const CellStyle&) const = default;
};

// Shown in test failures as "fg/bg bold blink".
std::ostream& operator<<(std::ostream& out, const CellStyle& style);

// How bytes from 0x80 up are read: as UTF-8 (the local console) or as one
// CP437 character each (what a BBS caller's ANSI terminal receives).
enum class InputEncoding { kUtf8, kCp437 };

struct Cell {
  char32_t ch = U' ';
  CellStyle style;
};

class TermEmulator {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  explicit TermEmulator(InputEncoding encoding = InputEncoding::kUtf8) : encoding_(encoding) {}

  void Feed(std::string_view bytes);

  // Rows and columns count from 1; outside the screen they throw std::out_of_range.
  char32_t At(int row, int col) const;
  CellStyle StyleAt(int row, int col) const;
  std::string Row(int row) const;  // all 80 columns as UTF-8
  std::string Text(int row, int col, int count) const;
  // Whether some row holds `text` (UTF-8).
  bool Contains(std::string_view text) const;
  // The whole screen, one numbered row a line, for test failure messages.
  std::string Dump() const;

  int cursor_row() const { return row_ + 1; }
  int cursor_col() const { return col_ + 1; }
  bool cursor_visible() const { return cursor_visible_; }
  // How many visible (non-blank) characters have been written so far.
  std::size_t marks_written() const { return marks_written_; }

 private:
  enum class State { kGround, kEscape, kEscapeIntermediate, kCsi, kString, kStringEscape };
  static constexpr int kMaxParams = 16;

  void Byte(unsigned char b);
  void Ground(unsigned char b);
  void Escape(unsigned char b);
  void Csi(unsigned char b);
  void Control(unsigned char b);
  void Print(char32_t ch);
  void LineFeed();
  void StartCsi();
  void DispatchCsi(unsigned char final);
  void DispatchPrivate(unsigned char final);
  void MoveTo(int row, int col);
  void Erase(int from_row, int from_col, int to_row, int to_col);
  void EraseDisplay();
  void EraseLine();
  void SelectGraphicRendition();
  int Param(int index, int fallback) const;
  const Cell& CellAt(int row, int col) const;

  InputEncoding encoding_;
  std::array<std::array<Cell, kCols>, kRows> cells_{};
  int row_ = 0;
  int col_ = 0;
  bool wrap_pending_ = false;
  int saved_row_ = 0;
  int saved_col_ = 0;
  bool cursor_visible_ = true;
  std::size_t marks_written_ = 0;
  CellStyle style_;

  State state_ = State::kGround;
  std::array<int, kMaxParams> params_{};
  int param_count_ = 0;
  char private_marker_ = 0;
  bool csi_malformed_ = false;

  // UTF-8 sequence in progress.
  char32_t code_point_ = 0;
  int utf8_left_ = 0;
  char32_t utf8_min_ = 0;
};

std::string EncodeUtf8(char32_t ch);

// The character CP437 draws for a byte from 0x80 to 0xFF; lower bytes are ASCII and come back as they are.
char32_t Cp437High(unsigned char b);

// The screen as it stood after the last visible character written before the
// first `marker` in `output` (all of `output` when there is none): what was
// drawn before a clear or a scroll made room for what comes at the marker.
TermEmulator ScreenBefore(std::string_view output, std::string_view marker,
                          InputEncoding encoding = InputEncoding::kUtf8);

// Offset of the first byte of the first invalid UTF-8 sequence (stray or
// missing continuation bytes, overlong forms, surrogates, values past
// U+10FFFF, or a sequence cut off at the end), or npos when all is valid.
std::size_t FirstInvalidUtf8(std::string_view bytes);

}  // namespace tovrak::e2e
