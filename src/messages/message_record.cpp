/*
 * Turns message records into their fixed-length byte form and back, and gives the check sum and
 * the waiting test. Encoding starts from an all-blank buffer and writes each field at its offset.
 * Decoding reads the same offsets back and raises a fault for a buffer of any other length.
 */
#include "messages/message_record.h"


#include "platform/fault.h"
#include "platform/record_image.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

// These are the byte offsets of each field. The width of each field is passed at every PutText and
// TextAt call below.
struct Layout {
  static constexpr size_t kReadFlag = 0, kTo = 2, kFrom = 27, kDate = 52, kFromBbs = 62, kToBbs = 97, kLines = 132,
                          kSubject = 933, kCheckSum = 968;
};

// The codes of `text` padded with blanks or cut to `width`, added up.
double CodeSum(const std::string& text, size_t width) {
  std::string field = text;
  // resize cuts a longer text or pads a shorter one, so exactly `width` codes are summed; for
  // example, "AB" at width 3 gives 65+66+32 = 163.
  field.resize(width, ' ');
  double sum = 0.0;
  for (const char c : field) sum += static_cast<unsigned char>(c);
  return sum;
}

}  // namespace

std::vector<uint8_t> EncodeMessageRecord(const MessageRecord& record) {
  using L = Layout;
  std::vector<uint8_t> bytes(kMessageRecordLength, ' ');
  platform::PutWord(bytes, L::kReadFlag, record.readFlag);
  platform::PutText(bytes, L::kTo, 25, record.toName);
  platform::PutText(bytes, L::kFrom, 25, record.fromName);
  platform::PutText(bytes, L::kDate, 10, record.msgDate);
  platform::PutText(bytes, L::kFromBbs, 35, record.fromBbs);
  platform::PutText(bytes, L::kToBbs, 35, record.toBbs);
  for (size_t line = 0; line < kMessageLines; ++line) {
    platform::PutText(bytes, L::kLines + line * kMessageLineWidth, kMessageLineWidth, record.lines[line]);
  }
  platform::PutText(bytes, L::kSubject, 35, record.subject);
  platform::PutDouble(bytes, L::kCheckSum, record.checkSum);
  return bytes;
}

MessageRecord DecodeMessageRecord(std::span<const uint8_t> bytes) {
  using L = Layout;
  if (bytes.size() != kMessageRecordLength) {
    throw platform::Fault(platform::kFaultBadRecordNumber, 0,
                          "a message record of " + std::to_string(bytes.size()) + " bytes");
  }
  MessageRecord record;
  record.readFlag = platform::WordAt(bytes, L::kReadFlag);
  record.toName = platform::TextAt(bytes, L::kTo, 25);
  record.fromName = platform::TextAt(bytes, L::kFrom, 25);
  record.msgDate = platform::TextAt(bytes, L::kDate, 10);
  record.fromBbs = platform::TextAt(bytes, L::kFromBbs, 35);
  record.toBbs = platform::TextAt(bytes, L::kToBbs, 35);
  for (size_t line = 0; line < kMessageLines; ++line) {
    record.lines[line] = platform::TextAt(bytes, L::kLines + line * kMessageLineWidth, kMessageLineWidth);
  }
  record.subject = platform::TextAt(bytes, L::kSubject, 35);
  record.checkSum = platform::DoubleAt(bytes, L::kCheckSum);
  return record;
}

double MessageCheckSum(const std::string& senderName, const MessageRecord& record) {
  // The sender's name is summed at width 30, wider than the 25 bytes a record stores. Only the
  // first line of text counts.
  return CodeSum(senderName, 30) + CodeSum(record.toName, 25) + CodeSum(record.subject, 35) +
         CodeSum(record.lines[0], kMessageLineWidth);
}

bool WaitingFor(const MessageRecord& record, const std::string& name, const std::string& bbs) {
  // A message waits only while it is unread and both the name and the BBS match after trailing
  // blanks are cut. A message for the same name on another BBS is therefore not counted.
  return record.readFlag == 0 && TrimRight(record.toName) == TrimRight(name) &&
         TrimRight(record.toBbs) == TrimRight(bbs);
}

}  // namespace tovrak
