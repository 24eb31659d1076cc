/*
 * Blanks control bytes in what a packet brings for the screen: fixed-offset text ranges of the
 * standings records, the decoded text fields of a message record, and each line of a text file.
 * Numbers and other record bytes are left as they are.
 */
#include "exchange/import_blank.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "core/text_util.h"
#include "messages/message_record.h"

namespace tovrak::exchange {

namespace {

struct TextRange {
  size_t offset;
  size_t width;
};

// The text fields of the standings file's records (the numbers between them
// are binary and stay as they are).
constexpr std::initializer_list<TextRange> kScoreToBeatText{{22, 2}, {24, 25}, {76, 35}};
// Offsets and widths are bytes into a 251-byte record, and a range must start inside the record or
// substr throws out_of_range.
constexpr std::initializer_list<TextRange> kStandingText{{0, 60}, {68, 22}, {94, 5}};

void BlankRanges(std::string& record, std::initializer_list<TextRange> ranges) {
  for (const TextRange& range : ranges) {
    record.replace(range.offset, range.width, BlankControls(std::string_view(record).substr(range.offset, range.width)));
  }
}

}  // namespace

void BlankScoreToBeatText(std::string& record) { BlankRanges(record, kScoreToBeatText); }

void BlankStandingText(std::string& record) { BlankRanges(record, kStandingText); }

void BlankMessageText(std::string& record) {
  // The span views the string's own bytes, so the encode at the end rewrites the record in place
  // at its length.
  const std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(record.data()), record.size());
  MessageRecord message = DecodeMessageRecord(bytes);
  for (std::string* text : {&message.toName, &message.fromName, &message.msgDate, &message.fromBbs, &message.toBbs,
                            &message.subject}) {
    *text = BlankControls(*text);
  }
  for (std::string& line : message.lines) line = BlankControls(line);
  EncodeMessageRecordInto(message, bytes);
}

std::vector<std::string> BlankTextLines(std::string_view text) {
  std::vector<std::string> blanked;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    blanked.push_back(BlankControls(line));
    // For example, "A\r\nB\n" gives "A" and "B": a last line without LF is taken whole, and a
    // trailing LF adds no empty line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return blanked;
}

}  // namespace tovrak::exchange
