#include "screen/colour_markup.h"

#include <string_view>
#include <utility>

#include "screen/display_text.h"

namespace tovrak {

namespace {
constexpr std::string_view kMarkers = "~`@^|{}";
constexpr std::string_view kReset = "\x1b[0m";

bool IsMarker(char ch) { return kMarkers.find(ch) != std::string_view::npos; }
bool IsModifier(char ch) { return ch == '*' || ch == '%'; }
bool IsModifierPair(std::string_view two) { return two == "%*" || two == "*%"; }

// The modifier in front of the opening marker at `s`: where it starts, and what it asks for.
struct Modifier {
  size_t start;
  bool dim;
  bool blink;
};

Modifier ModifierBefore(const std::string& text, size_t s) {
  if (s >= 2 && IsModifierPair(std::string_view(text).substr(s - 2, 2))) return {s - 2, true, true};
  if (s >= 1 && text[s - 1] == '*') return {s - 1, true, false};
  if (s >= 1 && text[s - 1] == '%') return {s - 1, false, true};
  return {s, false, false};
}

// The colour sequence that starts a stretch of `fg` on `bg`, blinking when asked.
std::string OpeningSequence(const Output& out, int fg, int bg, bool blink) {
  std::string sequence = AnsiColourSequence(out, fg, bg);
  return blink ? MakeBlink(out, fg, bg, std::move(sequence)) : sequence;
}

void EraseFirst(std::string& text, char ch) {
  const size_t at = text.find(ch);
  if (at != std::string::npos) text.erase(at, 1);
}
}  // namespace

int MarkerColour(char ch) {
  const size_t at = kMarkers.find(ch);
  return at == std::string_view::npos ? -1 : 9 + static_cast<int>(at);
}

std::string MakeBlink(const Output& out, int fg, int bg, std::string coloured) {
  if (fg > 7) {
    coloured = AnsiColourSequence(out, fg, bg) + coloured;
    coloured[12] = '5';
  } else {
    coloured[2] = '5';
  }
  return coloured;
}

MarkedText ApplyMarkers(const Output& out, int fg, int bg, bool blink, MarkedText text) {
  std::string& coloured = text.coloured;
  size_t pos = 0;
  while (true) {
    const size_t s = coloured.find_first_of(kMarkers, pos);
    if (s == std::string::npos) return text;
    const size_t e = coloured.find(coloured[s], s + 1);
    if (e == std::string::npos) {
      pos = s + 1;
      continue;
    }
    const char marker = coloured[s];
    const Modifier modifier = ModifierBefore(coloured, s);
    int segmentFg = MarkerColour(marker);
    if (modifier.dim) segmentFg -= 8;

    // In place, the closing marker first so that `s` still points at the
    // opening one: the text after the segment goes back to the base colour.
    coloured.replace(e, 1, std::string(kReset) + OpeningSequence(out, fg, bg, blink));
    coloured.replace(modifier.start, s + 1 - modifier.start,
                     std::string(kReset) + OpeningSequence(out, segmentFg, bg, modifier.blink));
    EraseFirst(text.plain, marker);
    EraseFirst(text.plain, marker);
    pos = s + 1;
  }
}

std::string StripModifiers(std::string plain) {
  // A modifier (pair) in front of a marker character goes,
  // together with that marker, whether or not the marker has a partner.
  if (plain.find_first_of("*%") != std::string::npos) {
    const size_t n = plain.size();
    for (size_t i = 0; i < n; ++i) {
      if (i + 2 < plain.size() && IsModifierPair(std::string_view(plain).substr(i, 2)) && IsMarker(plain[i + 2])) {
        plain.erase(i, 3);
      }
      if (i + 1 < plain.size() && IsModifier(plain[i]) && IsMarker(plain[i + 1])) plain.erase(i, 2);
    }
  }
  return plain;
}

}  // namespace tovrak
