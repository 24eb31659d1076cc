/*
 * Builds a short unified diff of two texts for test failure messages. LineDiff splits both texts
 * at '\n', and EditScript keeps the common head and tail as context. MatchMiddle matches the
 * changed middle by longest common subsequence or, when it is too large, marks all of it removed
 * and then added. LineDiff then walks the edit list and prints only edits within kContext of a
 * change. It opens a hunk header wherever a printed run starts and stops after kMostShown lines,
 * and Shown escapes and truncates each printed line.
 */
#include "line_diff.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tovrak::golden {
namespace {

// Unchanged lines kept on each side of a change; two changes more than 2*kContext unchanged lines
// apart land in separate hunks, since the lines between them are near neither.
constexpr std::size_t kContext = 3;
// Cap on printed lines, context and changes together, across all hunks; the 41st ends the diff
// with a cut note.
constexpr std::size_t kMostShown = 40;
// Bytes of a line printed before '...' is added; an escaped byte counts once here though it prints
// as four characters.
constexpr std::size_t kShownWidth = 200;
// Past this many line pairs between the first and last change, every
// line between them is shown as removed and added rather than matched.
constexpr std::size_t kMostMatched = 4'000'000;

using Lines = std::vector<std::string_view>;

// "a\nb\n" is {"a", "b", ""}: a missing last line break shows as a change.
Lines SplitLines(std::string_view text) {
  Lines lines;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return lines;
    at = end + 1;
  }
}

struct Edit {
  char mark;          // ' ', '-' or '+'
  std::size_t a, b;   // line numbers (from 0) in golden and replayed before this line
  std::string_view line;
};

// The middle parts a and b matched by their longest common subsequence.
void MatchMiddle(const Lines& a, const Lines& b, std::size_t a0, std::size_t b0, std::vector<Edit>& edits) {
  const std::size_t n = a.size(), m = b.size();
  // A middle of 2000 by 2000 lines (4,000,000 pairs) is still matched; 2001 by 2000 is not. The
  // table below holds (n+1)*(m+1) counts, which this bounds.
  if (n * m > kMostMatched) {
    for (std::size_t i = 0; i < n; ++i) edits.push_back({'-', a0 + i, b0, a[i]});
    // Added lines all carry golden number a0+n, past the removed block, so a hunk starting on one
    // names the golden line after it.
    for (std::size_t j = 0; j < m; ++j) edits.push_back({'+', a0 + n, b0 + j, b[j]});
    return;
  }
  // common[i][j] is the length of the longest common subsequence of a[i..] and b[j..]; the zero
  // extra row and column let the fill read i+1 and j+1 at the edges.
  std::vector<std::vector<unsigned>> common(n + 1, std::vector<unsigned>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  }
  // Walks the table forward: equal lines are kept; otherwise the step that keeps the longer
  // remaining common subsequence wins, removal on a tie, so removed lines come before added ones.
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      edits.push_back({' ', a0 + i, b0 + j, a[i]});
      ++i, ++j;
    } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
      edits.push_back({'-', a0 + i, b0 + j, a[i]});
      ++i;
    } else {
      edits.push_back({'+', a0 + i, b0 + j, b[j]});
      ++j;
    }
  }
}

std::vector<Edit> EditScript(const Lines& a, const Lines& b) {
  // Trimming the matching head and tail first leaves MatchMiddle's table only the changed stretch;
  // the tail stops short of the head, so a.size()-head and b.size()-head never go below zero.
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  std::vector<Edit> edits;
  for (std::size_t i = 0; i < head; ++i) edits.push_back({' ', i, i, a[i]});
  MatchMiddle(Lines(a.begin() + head, a.end() - tail), Lines(b.begin() + head, b.end() - tail), head, head, edits);
  // k counts down so the tail lines come out in order, the last line last.
  for (std::size_t k = tail; k-- > 0;) edits.push_back({' ', a.size() - 1 - k, b.size() - 1 - k, a[a.size() - 1 - k]});
  return edits;
}

// Bytes below 0x20 and 0x7F become \xNN, so "ten\r" prints as "ten\x0D"; bytes from 0x80 up are
// copied as they are.
std::string Shown(std::string_view line) {
  std::string shown;
  for (const char c : line.substr(0, kShownWidth)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    }
  }
  return line.size() > kShownWidth ? shown + "..." : shown;
}

// Whether edit `k` lies within kContext lines of a change.
bool NearChange(const std::vector<Edit>& edits, std::size_t k) {
  // The window is edits k-3 through k+3, clipped at both ends; k itself is inside it, so every
  // change counts as near.
  const std::size_t from = k > kContext ? k - kContext : 0;
  const std::size_t to = std::min(edits.size(), k + kContext + 1);
  return std::any_of(edits.begin() + static_cast<long>(from), edits.begin() + static_cast<long>(to),
                     [](const Edit& edit) { return edit.mark != ' '; });
}

}  // namespace

std::string LineDiff(std::string_view golden, std::string_view replayed) {
  if (golden == replayed) return "";
  const std::vector<Edit> edits = EditScript(SplitLines(golden), SplitLines(replayed));
  std::string diff;
  std::size_t shown = 0;
  bool in_hunk = false;
  for (std::size_t k = 0; k < edits.size(); ++k) {
    const bool near = NearChange(edits, k);
    if (near && !in_hunk) {
      // The header gives the 1-based golden and replayed line numbers of the hunk's first printed
      // edit.
      diff += "@@ golden line " + std::to_string(edits[k].a + 1) + ", replayed line " + std::to_string(edits[k].b + 1) + " @@\n";
    }
    in_hunk = near;
    if (!near) continue;
    // Only printed edits are counted; the cut note replaces everything after the 40th.
    if (++shown > kMostShown) return diff + "... (cut; more lines differ or follow)\n";
    diff += edits[k].mark + Shown(edits[k].line) + "\n";
  }
  return diff;
}

}  // namespace tovrak::golden
