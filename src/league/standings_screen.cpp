// The league's standings screen, page by page, then its ten-best file.
#include <algorithm>

#include <string>

#include "core/fixed_width.h"
#include "core/text_util.h"
#include "door/input_line.h"
#include "formats/league/standings_table.h"
#include "league/standings.h"
#include "platform/files/dos_path.h"
#include "screen/display_text.h"

namespace tovrak {

namespace {

// Entries go on rows 7 to 21, 15 to a page.
constexpr int kFirstRow = 7;
constexpr int kLastRow = 21;

void ShowHeader(Output& out, const ScoreToBeat& top) {
  ClearScreen(out, 0);
  DisplayText(out, " Zorvik Slambo Inter-BBS Standings ", {.fg = 15, .bg = 4, .row = 1, .centre = true});
  // The holder's name and BBS come from the league file and pass through BlankControls, so escape
  // or bell bytes there reach the screen as blanks.
  const std::string scoreLine = "}Score-To-Beat>} @" + TrimRight(BlankControls(top.holderName)) + ",@ }" +
                                TrimRight(BlankControls(top.holderBbs)) + "} @" + ScoreText(top.score) + "@";
  DisplayText(out, scoreLine, {.fg = 15, .row = 3, .centre = true, .colourCodes = true});
  DisplayText(out, "Player Name.............. Won Lost  PCT  BBS Name.......................... LOC",
              {.fg = 15, .bg = 4, .row = 5, .col = 1});
}

// The caller's own entry: same name (as the file keeps it, 25 characters)
// at the same BBS.
bool IsCallers(const RunState& run, const GameOptions& options, const StandingsEntry& entry) {
  // substr keeps at most 25 characters and accepts shorter names. Both sides are trimmed because
  // the file pads with blanks. A namesake at another BBS fails the second test and shows plainly.
  return TrimRight(entry.playerName) == TrimRight(options.playerName.substr(0, 25)) &&
         TrimRight(entry.playerBbs) == TrimRight(run.info.bbsName);
}

void ShowEntry(Output& out, const RunState& run, const GameOptions& options, const StandingsEntry& entry, int row) {
  const bool own = IsCallers(run, options, entry);
  // The caller's own name shows in light red and blinking.
  DisplayText(out, FileField(entry.playerName, 25), {.fg = own ? 12 : 15, .blink = own, .row = row, .col = 1});
  DisplayText(out, FormatRight(entry.won, 3), {.fg = 12, .row = row, .col = 27});
  DisplayText(out, FormatRight(entry.lost, 3), {.fg = 10, .row = row, .col = 31});
  DisplayText(out, FileField(entry.winPct, 5), {.fg = 14, .row = row, .col = 36});
  DisplayText(out, FileField(entry.playerBbs, 34), {.fg = 11, .row = row, .col = 42});
  DisplayText(out, FileField(entry.location, 3), {.fg = 14, .row = row, .col = 77});
}

// The entries a page at a time; false when the caller chose to leave (E).
bool ShowPages(Session& session, const GameOptions& options, const Standings& standings) {
  ShowHeader(session.out, standings.top);
  const size_t count = standings.entries.size();
  int row = kFirstRow;
  for (size_t i = 0; i < count; ++i) {
    ShowEntry(session.out, session.run, options, standings.entries[i], row);
    // The last entry leaves the loop before any prompt, so a page filled to row 21 that is also
    // the last gets no page prompt. With 16 entries, the first 15 fill rows 7 to 21, the prompt
    // follows, and the 16th starts a fresh page at row 7.
    if (i + 1 == count) break;
    if (row < kLastRow) {
      ++row;
      continue;
    }
    // E here returns false, which skips the closing ENTER prompt in ShowStandings.
    if (PressEnterOrExit(session)) return false;
    ShowHeader(session.out, standings.top);
    row = kFirstRow;
  }
  return true;
}

}  // namespace

void ShowStandings(Session& session, const GameOptions& options) {
  // A topPlayersMax of 0 or less falls back to 32766 entries.
  const size_t most = options.topPlayersMax > 0 ? static_cast<size_t>(options.topPlayersMax) : 32766;
  if (ShowPages(session, options, LoadStandings(session.run.clock, most))) PressEnter(session);
  // The ten-best file is shown however the pages ended, and only if a file of that name exists in
  // any letter case.
  if (const auto path = platform::FindFileAnyCase(kTenBestFileName)) {
    std::string file = *path;
    ShowTextFile(session, file, true, true);
  }
}

}  // namespace tovrak
