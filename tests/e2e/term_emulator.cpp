/*
 * Turns terminal output bytes into an 80x25 grid of styled cells, and adds helpers for UTF-8 and
 * CP437 text. Feed passes each byte to Byte, a state machine whose state stays in the object
 * between calls, so an escape or UTF-8 sequence may be split across Feed calls. Ground, Escape and
 * Csi advance that state. Finished sequences reach Print, Control, DispatchCsi or DispatchPrivate,
 * which move the cursor, erase cells or change the current style. Reads go through CellAt, which
 * checks 1-based coordinates. ScreenBefore replays output twice to find where the last visible
 * character before a marker ended.
 */
#include "term_emulator.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tovrak::e2e {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr unsigned char kEsc = 0x1B;
// Caps each CSI parameter as its digits are read, so a long run of digits cannot overflow an int:
// 9999 * 10 + 9 still fits.
constexpr int kMaxParamValue = 9999;

// What a UTF-8 lead byte starts: how many continuation bytes follow (-1 when
// it cannot start a sequence), its payload bits, and the smallest value the
// sequence may encode without being overlong.
struct Lead {
  int extra;
  char32_t bits;
  char32_t min;
};

// C0 and C1 are refused because they could only start overlong two-byte forms, and F5 to FF
// because they would encode past U+10FFFF. E0, ED and F4 pass here, and Acceptable catches their
// bad cases once the value is known.
Lead ClassifyLead(unsigned char b) {
  if (b < 0x80) return {0, b, 0};
  if (b >= 0xC2 && b <= 0xDF) return {1, b & 0x1Fu, 0x80};
  if (b >= 0xE0 && b <= 0xEF) return {2, b & 0x0Fu, 0x800};
  if (b >= 0xF0 && b <= 0xF4) return {3, b & 0x07u, 0x10000};
  return {-1, 0, 0};
}

// CP437 from 0x80 to 0xFF, sixteen characters a row.
constexpr std::u32string_view kCp437High =
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
// Cp437High indexes this table by b - 0x80, so it must hold exactly one character for each byte
// from 0x80 to 0xFF.
static_assert(kCp437High.size() == 128);

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Catches what the lead byte alone cannot: overlong forms below min (E0 80 AF gives 0x2F, under
// 0x800), values past U+10FFFF (F4 90 80 80 gives 0x110000) and surrogates D800 to DFFF.
bool Acceptable(char32_t cp, char32_t min) {
  return cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const CellStyle& style) {
  return out << "fg " << style.fg << " on bg " << style.bg << (style.bold ? " bold" : "") << (style.blink ? " blink" : "");
}

// Picks the sequence length from the value alone and checks nothing. For example, U+2591 becomes
// E2 96 91: 0xE0 | 0x2, then 0x80 | 0x16, then 0x80 | 0x11.
std::string EncodeUtf8(char32_t ch) {
  std::string out;
  auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (ch < 0x80) {
    put(ch);
  } else if (ch < 0x800) {
    put(0xC0 | (ch >> 6));
    put(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    put(0xE0 | (ch >> 12));
    put(0x80 | ((ch >> 6) & 0x3F));
    put(0x80 | (ch & 0x3F));
  } else {
    put(0xF0 | (ch >> 18));
    put(0x80 | ((ch >> 12) & 0x3F));
    put(0x80 | ((ch >> 6) & 0x3F));
    put(0x80 | (ch & 0x3F));
  }
  return out;
}

// For example, 0xB0 is index 48 in the table, the light shade ░.
char32_t Cp437High(unsigned char b) { return b < 0x80 ? char32_t{b} : kCp437High[b - 0x80u]; }

std::size_t FirstInvalidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const Lead lead = ClassifyLead(static_cast<unsigned char>(bytes[i]));
    if (lead.extra < 0) return i;
    // Returns i when fewer than extra bytes follow the lead. In ab E2 96, i is 2 and only one byte
    // follows where two are needed, so the result is 2.
    if (bytes.size() - i <= static_cast<std::size_t>(lead.extra)) return i;  // cut off at the end
    char32_t cp = lead.bits;
    for (int k = 1; k <= lead.extra; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if (!IsContinuation(b)) return i;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    if (!Acceptable(cp, lead.min)) return i;
    // A failure always reports the offset of the lead byte, never that of a continuation byte.
    i += static_cast<std::size_t>(lead.extra) + 1;
  }
  return std::string_view::npos;
}

void TermEmulator::Feed(std::string_view bytes) {
  for (char c : bytes) Byte(static_cast<unsigned char>(c));
}

void TermEmulator::Byte(unsigned char b) {
  switch (state_) {
    case State::kGround:
      Ground(b);
      break;
    case State::kEscape:
      Escape(b);
      break;
    case State::kEscapeIntermediate:
      // ESC ( B and the like: one final byte ends it.
      if (b >= 0x30 && b <= 0x7E) state_ = State::kGround;
      // An ESC inside such a sequence drops it and starts a new escape; any other byte is
      // swallowed.
      if (b == kEsc) state_ = State::kEscape;
      break;
    case State::kCsi:
      Csi(b);
      break;
    case State::kString:
      // OSC, DCS, SOS, PM, APC: skipped up to BEL or ST.
      if (b == 0x07) state_ = State::kGround;
      if (b == kEsc) state_ = State::kStringEscape;
      break;
    case State::kStringEscape:
      state_ = State::kGround;
      if (b != '\\') Escape(b);
      break;
  }
}

void TermEmulator::Ground(unsigned char b) {
  if (utf8_left_ > 0) {
    if (IsContinuation(b)) {
      code_point_ = (code_point_ << 6) | (b & 0x3Fu);
      // The value is checked only once it is complete, so an overlong or surrogate sequence still
      // uses up all its bytes and prints a single U+FFFD.
      if (--utf8_left_ == 0) Print(Acceptable(code_point_, utf8_min_) ? code_point_ : kReplacement);
      return;
    }
    utf8_left_ = 0;
    Print(kReplacement);  // cut-off sequence; the byte itself still counts
  }
  if (b == kEsc) {
    state_ = State::kEscape;
  } else if (b < 0x20 || b == 0x7F) {
    Control(b);
  } else if (b < 0x80) {
    Print(b);
  } else if (encoding_ == InputEncoding::kCp437) {
    // In CP437 mode each high byte is a whole character, so E2 95 94 prints three cells.
    Print(Cp437High(b));
  } else if (const Lead lead = ClassifyLead(b); lead.extra < 0) {
    Print(kReplacement);
  } else {
    // Nothing is printed until the last continuation byte arrives, which may come in a later Feed
    // call.
    code_point_ = lead.bits;
    utf8_left_ = lead.extra;
    utf8_min_ = lead.min;
  }
}

void TermEmulator::Escape(unsigned char b) {
  // Ground is the default, so an unknown final byte ends the escape; the cases below override it.
  state_ = State::kGround;
  switch (b) {
    case '[':
      StartCsi();
      break;
    case ']':
    case 'P':
    case 'X':
    case '^':
    case '_':
      state_ = State::kString;
      break;
    case '7':
      saved_row_ = row_;
      saved_col_ = col_;
      break;
    case '8':
      MoveTo(saved_row_, saved_col_);
      break;
    case 'c':
      *this = TermEmulator(encoding_);
      break;
    case kEsc:
      state_ = State::kEscape;
      break;
    default:
      if (b >= 0x20 && b <= 0x2F) state_ = State::kEscapeIntermediate;
      break;
  }
}

void TermEmulator::StartCsi() {
  state_ = State::kCsi;
  // Clearing is needed because Csi adds digits onto the existing values and Param treats 0 as
  // absent.
  params_.fill(0);
  param_count_ = 0;
  private_marker_ = 0;
  csi_malformed_ = false;
}

void TermEmulator::Csi(unsigned char b) {
  if (b >= '0' && b <= '9') {
    if (param_count_ == 0) param_count_ = 1;
    // param_count_ is from 1 to kMaxParams here, so the index stays inside params_.
    int& p = params_[static_cast<std::size_t>(param_count_ - 1)];
    p = std::min(p * 10 + (b - '0'), kMaxParamValue);
  } else if (b == ';' || b == ':') {
    // A leading separator counts as an empty first parameter, so ESC[;7H holds 0 and 7, and Param
    // turns the 0 into 1.
    if (param_count_ == 0) param_count_ = 1;
    if (param_count_ < kMaxParams) ++param_count_;
  } else if (b >= 0x3C && b <= 0x3F) {
    // A marker such as ? is accepted only before any parameter. A later marker spoils the
    // sequence, which is then read to its final byte and dropped.
    if (param_count_ == 0 && private_marker_ == 0) private_marker_ = static_cast<char>(b);
    else csi_malformed_ = true;
  } else if (b >= 0x20 && b <= 0x2F) {
    csi_malformed_ = true;  // intermediates: no sequence we know uses them
  } else if (b >= 0x40 && b <= 0x7E) {
    state_ = State::kGround;
    // A sequence with a private marker never reaches DispatchCsi, so ESC[?1049h is not handled as
    // a plain mode change.
    if (!csi_malformed_) private_marker_ != 0 ? DispatchPrivate(b) : DispatchCsi(b);
  } else if (b == kEsc) {
    state_ = State::kEscape;
  } else if (b == 0x18 || b == 0x1A) {
    state_ = State::kGround;  // CAN, SUB cancel the sequence
  } else if (b < 0x20) {
    // Other C0 controls take effect in the middle of a CSI without ending it.
    Control(b);
  }
}

int TermEmulator::Param(int index, int fallback) const {
  // Zero and absent both give the fallback, so ESC[0;0f homes the cursor to row 1, column 1.
  if (index >= param_count_ || params_[static_cast<std::size_t>(index)] == 0) return fallback;
  return params_[static_cast<std::size_t>(index)];
}

void TermEmulator::DispatchPrivate(unsigned char final) {
  // Only mode 25 with h or l is honoured. Every parameter is checked, so ESC[?1049;25l also hides
  // the cursor.
  if (private_marker_ != '?' || (final != 'h' && final != 'l')) return;
  for (int i = 0; i < param_count_; ++i) {
    if (params_[static_cast<std::size_t>(i)] == 25) cursor_visible_ = final == 'h';
  }
}

void TermEmulator::DispatchCsi(unsigned char final) {
  // The repeat count for the relative moves. ESC[50D stops at column 1 through the clamp in
  // MoveTo.
  const int n = Param(0, 1);
  switch (final) {
    case 'H':
    case 'f':
      MoveTo(Param(0, 1) - 1, Param(1, 1) - 1);
      break;
    case 'A':
      MoveTo(row_ - n, col_);
      break;
    case 'B':
      MoveTo(row_ + n, col_);
      break;
    case 'C':
      MoveTo(row_, col_ + n);
      break;
    case 'D':
      MoveTo(row_, col_ - n);
      break;
    case 'J':
      EraseDisplay();
      break;
    case 'K':
      EraseLine();
      break;
    case 'm':
      SelectGraphicRendition();
      break;
    case 's':
      saved_row_ = row_;
      saved_col_ = col_;
      break;
    case 'u':
      MoveTo(saved_row_, saved_col_);
      break;
    default:
      break;  // not needed by the door: ignored
  }
}

void TermEmulator::Control(unsigned char b) {
  switch (b) {
    case '\r':
      MoveTo(row_, 0);
      break;
    case '\n':
    case '\v':
    case '\f':
      LineFeed();
      break;
    case '\b':
      MoveTo(row_, col_ - 1);
      break;
    case '\t':
      // Moves to the next multiple of 8, capped at the last column. From column 3 (index 2) it
      // reaches index 8, which is column 9.
      MoveTo(row_, std::min((col_ / 8 + 1) * 8, kCols - 1));
      break;
    default:
      break;  // BEL and the rest change nothing on screen
  }
}

void TermEmulator::Print(char32_t ch) {
  // A wrap set by the previous character in the last column is taken only now, so text that ends
  // exactly at column 80 does not scroll.
  if (wrap_pending_) {
    wrap_pending_ = false;
    col_ = 0;
    LineFeed();
  }
  cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)] = Cell{ch, style_};
  // Only non-space characters count, and U+FFFD and CP437 characters count too. ScreenBefore
  // relies on this to tell drawing apart from clearing.
  if (ch != U' ') ++marks_written_;
  if (col_ == kCols - 1) wrap_pending_ = true;  // wraps only when the next character comes
  else ++col_;
}

void TermEmulator::LineFeed() {
  wrap_pending_ = false;
  if (row_ < kRows - 1) {
    ++row_;
    return;
  }
  // On the bottom row a line feed scrolls: every row moves up one, the top row is lost, and the
  // new bottom row is blanked with the current background.
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(Cell{U' ', CellStyle{7, style_.bg, false, false}});
}

void TermEmulator::MoveTo(int row, int col) {
  wrap_pending_ = false;
  // Clamps positions instead of refusing them, so ESC[99;99H lands at row 25, column 80.
  row_ = std::clamp(row, 0, kRows - 1);
  col_ = std::clamp(col, 0, kCols - 1);
}

// Blanks cells from (from_row, from_col) to (to_row, to_col) inclusive, in
// reading order, with the current background as a real terminal does.
void TermEmulator::Erase(int from_row, int from_col, int to_row, int to_col) {
  const Cell blank{U' ', CellStyle{7, style_.bg, false, false}};
  for (int r = from_row; r <= to_row; ++r) {
    // Only the first row starts at from_col and only the last row stops at to_col; the rows
    // between are cleared whole.
    const int first = r == from_row ? from_col : 0;
    const int last = r == to_row ? to_col : kCols - 1;
    for (int c = first; c <= last; ++c) cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = blank;
  }
}

void TermEmulator::EraseDisplay() {
  // With 0 or no parameter it erases from the cursor to the end; 1 erases from the top up to and
  // including the cursor; 2 and 3 erase everything. The cursor does not move, and other values do
  // nothing.
  switch (Param(0, 0)) {
    case 0:
      Erase(row_, col_, kRows - 1, kCols - 1);
      break;
    case 1:
      Erase(0, 0, row_, col_);
      break;
    case 2:
    case 3:
      Erase(0, 0, kRows - 1, kCols - 1);
      break;
    default:
      break;
  }
}

void TermEmulator::EraseLine() {
  switch (Param(0, 0)) {
    case 0:
      Erase(row_, col_, row_, kCols - 1);
      break;
    case 1:
      Erase(row_, 0, row_, col_);
      break;
    case 2:
      Erase(row_, 0, row_, kCols - 1);
      break;
    default:
      break;
  }
}

void TermEmulator::SelectGraphicRendition() {
  const int count = std::max(param_count_, 1);  // ESC[m means ESC[0m
  for (int i = 0; i < count; ++i) {
    // Reads params_ directly, not through Param, because 0 here means a reset.
    const int p = params_[static_cast<std::size_t>(i)];
    if (p == 0) style_ = CellStyle{};
    else if (p == 1) style_.bold = true;
    else if (p == 22) style_.bold = false;
    else if (p == 5 || p == 6) style_.blink = true;
    else if (p == 25) style_.blink = false;
    else if (p >= 30 && p <= 37) style_.fg = p - 30;
    else if (p == 39) style_.fg = 7;
    else if (p >= 40 && p <= 47) style_.bg = p - 40;
    else if (p == 49) style_.bg = 0;
    else if (p >= 90 && p <= 97) style_ = CellStyle{p - 90, style_.bg, true, style_.blink};
    else if (p >= 100 && p <= 107) style_.bg = p - 100;
    else if (p == 38 || p == 48) i += params_[static_cast<std::size_t>(std::min(i + 1, kMaxParams - 1))] == 5 ? 2 : 4;
  }
}

const Cell& TermEmulator::CellAt(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kCols) {
    throw std::out_of_range("cell " + std::to_string(row) + "," + std::to_string(col) + " is off the 80x25 screen");
  }
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
}

char32_t TermEmulator::At(int row, int col) const { return CellAt(row, col).ch; }

CellStyle TermEmulator::StyleAt(int row, int col) const { return CellAt(row, col).style; }

std::string TermEmulator::Row(int row) const { return Text(row, 1, kCols); }

std::string TermEmulator::Text(int row, int col, int count) const {
  std::string out;
  if (count <= 0) return out;
  // Both ends are checked first, so Text(1, 79, 3) throws for column 81 instead of returning part
  // of the row.
  CellAt(row, col);
  CellAt(row, col + count - 1);
  for (int c = col; c < col + count; ++c) out += EncodeUtf8(At(row, c));
  return out;
}

bool TermEmulator::Contains(std::string_view text) const {
  for (int row = 1; row <= kRows; ++row) {
    // Matches one row at a time, so text that wraps onto the next row is not found.
    if (Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string TermEmulator::Dump() const {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    out += (row < 10 ? " " : "") + std::to_string(row) + "|" + Row(row) + "|\n";
  }
  return out;
}

TermEmulator ScreenBefore(std::string_view output, std::string_view marker, InputEncoding encoding) {
  // When find fails it returns npos, and substr with npos keeps the whole output.
  const std::string_view before = marker.empty() ? output : output.substr(0, output.find(marker));
  // Byte by byte, to learn where the last visible character ended.
  TermEmulator probe(encoding);
  std::size_t end = 0;
  // Feeds one byte at a time to read the mark count after each byte. A multi-byte character makes
  // its mark at its last byte, so end falls just after the whole character, and any clear that
  // follows is left out.
  for (std::size_t i = 0; i < before.size(); ++i) {
    const std::size_t marks = probe.marks_written();
    probe.Feed(before.substr(i, 1));
    if (probe.marks_written() != marks) end = i + 1;
  }
  // A fresh emulator replays only up to end, so the screen it returns shows no later erase or
  // scroll.
  TermEmulator screen(encoding);
  screen.Feed(before.substr(0, end));
  return screen;
}

}  // namespace tovrak::e2e
