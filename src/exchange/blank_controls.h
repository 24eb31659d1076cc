// Control bytes (0 to 31 and 127) in the text fields of records from a
// packet, replaced by blanks before they are stored where a caller's screen
// may show them. The numbers in records (counts, scores, the read flag, the
// check sum, a message's identity) are left as they are.
#pragma once

#include <string>

namespace tovrak::exchange {

// A 251-byte standing record (record 2 onwards of TOVRAK.ISC).
void BlankStandingControls(std::string& record);
// Record 1 of TOVRAK.ISC: the league code, the holder and the holder's BBS.
void BlankScoreToBeatControls(std::string& record);
// A 991-byte message record: names, date, BBSes, lines and subject.
void BlankMessageControls(std::string& record);
// The ten-best list's text: every control byte but the line ends (CR, LF).
void BlankTenBestControls(std::string& text);

}  // namespace tovrak::exchange
