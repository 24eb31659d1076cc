#include "exchange/blank_controls.h"

#include <initializer_list>

namespace tovrak::exchange {

namespace {

struct TextRange {
  size_t at;
  size_t length;
};

bool IsControl(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }

void BlankRanges(std::string& record, std::initializer_list<TextRange> ranges) {
  for (const TextRange& range : ranges) {
    for (size_t i = range.at; i < range.at + range.length && i < record.size(); ++i) {
      if (IsControl(record[i])) record[i] = ' ';
    }
  }
}

}  // namespace

// The text fields of the league's and the message file's record layouts.
void BlankStandingControls(std::string& record) {
  // BBS and name; game id, last-on, status, location, month's games; percentage.
  BlankRanges(record, {{0, 60}, {68, 22}, {94, 5}});
}

void BlankScoreToBeatControls(std::string& record) { BlankRanges(record, {{22, 27}, {76, 35}}); }

void BlankMessageControls(std::string& record) {
  // Names, date and BBSes; the seven lines; the subject.
  BlankRanges(record, {{2, 130}, {132, 560}, {933, 35}});
}

void BlankTenBestControls(std::string& text) {
  for (char& c : text) {
    if (IsControl(c) && c != '\r' && c != '\n') c = ' ';
  }
}

}  // namespace tovrak::exchange
