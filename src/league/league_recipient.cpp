/*
 * Lets the caller pick a message's recipient from the league's standings file. Each standing whose
 * name fits the typed name is shown with its BBS and offered for confirmation, and the first one
 * accepted is returned. A missing file gives no recipient.
 */
#include "league/league_recipient.h"

#include "screen/clear_to_eol.h"
#include "screen/display_text.h"
#include "platform/fault.h"
#include "platform/files/record_file.h"
#include "core/league_name.h"
#include "core/text_util.h"
#include "formats/league/standing_record.h"
#include "messages/message_prompts.h"

namespace tovrak {

namespace {

// The league file, or nothing when no sync has made it yet.
std::optional<platform::RecordFile> OpenLeagueFile() {
  try {
    return std::make_optional<platform::RecordFile>(kStandingsFileName, kStandingRecordLength,
                                                    platform::RecordFileOptions{.place = kPlaceStandings});
  } catch (const platform::Fault& fault) {
    // Only a missing file counts as no league; any other Fault is rethrown.
    if (fault.Number() == platform::kFaultFileNotFound) return std::nullopt;
    throw;
  }
}

bool ConfirmRecipient(Session& session, KeyReader& keys, const std::string& toName, const std::string& bbs) {
  ClearToEol(session.out, 1, 1, 0);
  DisplayText(session.out, "  To: {" + TrimRight(toName) + ", " + bbs + "{", {.fg = 11, .row = 1, .col = 1, .colourCodes = true});
  DisplayText(session.out, " Is This Correct? <Y/n>", {.fg = 15, .bg = 1, .row = 12, .centre = true});
  const std::string key = ReadOneKey(session, keys);
  ClearToEol(session.out, 12, 1, 0);
  // ENTER (an empty key) or "Y" accepts; any other key passes over this player.
  return key == "Y" || key.empty();
}

}  // namespace

std::optional<Recipient> ChooseLeagueRecipient(Session& session, KeyReader& keys, const std::string& toName) {
  const std::optional<platform::RecordFile> file = OpenLeagueFile();
  if (!file) return std::nullopt;
  const int64_t count = file->RecordCount();
  // Record 1 is not read as a standing; players start at record 2.
  for (int64_t number = 2; number <= count; ++number) {
    const Standing standing = DecodeStanding(file->Read(number));
    if (!TypedNameFits(toName, standing.playerName)) continue;
    // Control characters are blanked only for the screen. The returned name is the stored one with
    // trailing blanks trimmed, and the BBS is returned untrimmed.
    const std::string shown = BlankControls(standing.playerName);
    const std::string bbs = BlankControls(standing.playerBbs);
    if (ConfirmRecipient(session, keys, shown, TrimRight(bbs))) {
      return Recipient{.name = TrimRight(standing.playerName), .bbs = standing.playerBbs};
    }
  }
  return std::nullopt;
}

}  // namespace tovrak
