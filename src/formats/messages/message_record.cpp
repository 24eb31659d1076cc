#include "formats/messages/message_record.h"

#include "core/league_name.h"

#include "core/record_layout.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

constexpr WordField kReadFlag{&MessageRecord::readFlag, 0};
constexpr TextField kToName{&MessageRecord::toName, 2, 25};
constexpr TextField kToBbs{&MessageRecord::toBbs, 97, 35};

// Blanks between the lines and the subject and after the check sum.
constexpr RecordLayout kLayout{"message record", kMessageRecordLength, ' ',
                               kReadFlag,
                               kToName,
                               TextField{&MessageRecord::fromName, 27, 25},
                               TextField{&MessageRecord::msgDate, 52, 10},
                               TextField{&MessageRecord::fromBbs, 62, 35},
                               kToBbs,
                               TextsField{&MessageRecord::lines, 132, kMessageLineWidth},
                               TextField{&MessageRecord::subject, 933, 35},
                               DoubleField{&MessageRecord::checkSum, 968}};
static_assert(kLayout.FieldsFit());

// What says whether a message waits, and for whom: most records are only
// looked at for this, so the text is left undecoded.
constexpr RecordLayout kAddressLayout{"message record", kMessageRecordLength, ' ', kReadFlag, kToName, kToBbs};
constexpr RecordLayout kReadFlagLayout{"message record", kMessageRecordLength, ' ', kReadFlag};

// The codes of `text` padded with blanks or cut to `width`, added up.
double CodeSum(const std::string& text, size_t width) {
  std::string field = text;
  field.resize(width, ' ');
  double sum = 0.0;
  for (const char c : field) sum += static_cast<unsigned char>(c);
  return sum;
}

}  // namespace

std::vector<uint8_t> EncodeMessageRecord(const MessageRecord& record) { return kLayout.Encode(record); }

void EncodeMessageRecordInto(const MessageRecord& record, std::span<uint8_t> bytes) {
  kLayout.EncodeInto(record, bytes);
}

MessageRecord DecodeMessageRecord(std::span<const uint8_t> bytes) { return kLayout.Decode(bytes); }

MessageRecord DecodeMessageAddress(std::span<const uint8_t> bytes) { return kAddressLayout.Decode(bytes); }

void EncodeReadFlagInto(int readFlag, std::span<uint8_t> bytes) {
  kReadFlagLayout.EncodeInto(MessageRecord{.readFlag = readFlag}, bytes);
}

double MessageCheckSum(const std::string& senderName, const MessageRecord& record) {
  return CodeSum(senderName, 30) + CodeSum(record.toName, 25) + CodeSum(record.subject, 35) +
         CodeSum(record.lines[0], kMessageLineWidth);
}

bool WaitingFor(const MessageRecord& record, const std::string& name, const std::string& bbs) {
  return record.readFlag == 0 && IsLeagueNameOf(record.toName, name) &&
         TrimRight(record.toBbs) == TrimRight(bbs);
}

}  // namespace tovrak
