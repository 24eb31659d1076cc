// Control bytes (0 to 31 and 127) blanked in what a packet brings that a
// door may show a caller: the text fields of its records and its ten-best
// list. The numbers in the records and their reserved bytes stay as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovrak::exchange {

// Record 1 of the standings file (251 bytes): league, holder and BBS.
void BlankScoreToBeatText(std::string& record);
// A player's standing record (251 bytes): every text field.
void BlankStandingText(std::string& record);
// A message record (991 bytes): names, date, BBSes, lines and subject.
void BlankMessageText(std::string& record);
// A text file's lines (CR LF or LF ends), each blanked.
std::vector<std::string> BlankTextLines(std::string_view text);

}  // namespace tovrak::exchange
