/*
 * Writes the caller's user-file record back by overlaying the door's fields on the image saved at
 * read time. PutFields writes each field at a fixed offset. Text is padded or cut, single bytes
 * are clamped, and words keep 16 bits. Four carried values come from USERS.SYS offsets when the
 * caller came in through USERS.SYS.
 */
#include "dropfiles/pcboard_user_writer.h"

#include <vector>

#include "dropfiles/pcboard_fields.h"
#include "platform/fault.h"
#include "platform/record_file.h"
#include "platform/record_image.h"

namespace tovrak {

namespace {

using platform::PutText;
using platform::PutWord;

// Only a dropFileType of 2 switches the carried values to their USERS.SYS offsets.
constexpr int16_t kUsersSysType = 2;

std::string Part(std::string_view text, size_t from, size_t count) {
  return from < text.size() ? std::string(text.substr(from, count)) : "";
}

// The offset a carried value is kept under: the user file's own, or for a
// USERS.SYS caller the USERS.SYS offset that holds it.
int Source(const CallerInfo& info, int userFile, int usersSys) {
  // For example, Source(info, 123, 158) gives 158 for a USERS.SYS caller and 123 otherwise.
  return info.dropFileType == kUsersSysType ? usersSys : userFile;
}

void PutFields(const CallerInfo& info, std::vector<uint8_t>& record) {
  PutText(record, 25, 24, info.city);
  PutText(record, 61, 13, info.dataPhone);
  PutText(record, 74, 13, info.homePhone);
  PutText(record, 87, 6, PcbDateField(info.lastCallDate));
  PutText(record, 98, 1, CarriedTextAt(info, Source(info, 98, 140)));
  PutText(record, 99, 1, CarriedTextAt(info, Source(info, 99, 141)));
  // Offsets 101 and 185 always use the user file's own carried text, whatever the drop file.
  PutText(record, 101, 6, CarriedTextAt(info, 101));
  // Clamping keeps the value in one byte: the tests expect 300 to store FF and -7 to store 00.
  platform::PutByte(record, 107, platform::ClampToByte(info.securityLevel));
  PutWord(record, 108, info.timesOn);
  platform::PutByte(record, 110, platform::ClampToByte(CarriedNumberAt(info, Source(info, 110, 149))));
  // Only the low 16 bits are kept: 70000 uploads is 0x11170 and is stored as 70 11.
  PutWord(record, 111, info.uploads);
  PutWord(record, 113, info.downloads);
  PutText(record, 123, 30, CarriedTextAt(info, Source(info, 123, 158)));
  PutText(record, 185, 6, CarriedTextAt(info, 185));
}

}  // namespace

std::string PcbDateField(std::string_view date) {
  // "12-31-99" gives "99" + "12" + "31" = "991231".
  const std::string last = date.size() > 2 ? std::string(date.substr(date.size() - 2)) : std::string(date);
  return last + Part(date, 0, 2) + Part(date, 3, 2);
}

void WritePcbUserRecord(Door& door) {
  const CallerInfo& info = door.run.info;
  if (info.pcbUserImage.size() != kPcbUserLength) {
    throw platform::Fault(platform::kFaultBadRecordNumber, 0, "no user file record was read to write back");
  }
  // Working on a copy of the read image keeps every byte PutFields does not set.
  std::vector<uint8_t> record = info.pcbUserImage;
  PutFields(info, record);
  platform::RewriteOneRecord(info.pcbUserFilePath, kPcbUserLength, info.userRecordNumber, record);
}

}  // namespace tovrak
