/*
 * Writes back the USERS.SYS header from the image that ReadUsersSys kept. It first writes the user
 * file record and the PCBOARD.SYS beside it, then puts the run's values into a copy of the header
 * at fixed offsets and rewrites record 1 at the length read. Offsets not put keep their bytes as
 * read.
 */
#include "dropfiles/users_sys_writer.h"

#include <cstdio>
#include <vector>

#include "dropfiles/pcboard_fields.h"
#include "dropfiles/users_sys.h"
#include "platform/fault.h"
#include "platform/record_file.h"
#include "platform/record_image.h"
#include "dropfiles/expiration_day.h"
#include "dropfiles/pcboard_sys_writer.h"
#include "dropfiles/pcboard_user_writer.h"

namespace tovrak {

namespace {

using platform::ClampToByte;
using platform::PutByte;
using platform::PutLong;
using platform::PutWord;

// hh:mm of the clock and a blank.
std::string TimeField(const Door& door) {
  const platform::WallTime now = door.run.clock.Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d ", now.hour, now.minute);
  return text;
}

void PutFields(const Door& door, std::vector<uint8_t>& record) {
  const CallerInfo& info = door.run.info;
  // Setting this byte to 1 marks that the door has run.
  PutByte(record, 39, 1);
  platform::PutText(record, 134, 6, TimeField(door));
  platform::PutText(record, 141, 1, CarriedTextAt(info, 141));
  PutWord(record, 145, info.securityLevel);
  // Single bytes go through ClampToByte, so 300 becomes 255 and -1 becomes 0.
  PutByte(record, 149, ClampToByte(CarriedNumberAt(info, 149)));
  PutWord(record, 150, info.uploads);
  PutWord(record, 152, info.downloads);
  PutLong(record, 154, CarriedNumberAt(info, 154));
  // Summed in int64_t; per the tests, only the low 16 bits are written.
  PutWord(record, 220, int64_t{info.sysopTimeAdjust} + CarriedNumberAt(info, 220));
  PutWord(record, 222, ExpirationDayNumber(CarriedTextAt(info, 185)));
  PutWord(record, 226, CarriedNumberAt(info, 226));
  PutLong(record, 228, CarriedNumberAt(info, 228));
  PutLong(record, 232, CarriedNumberAt(info, 232));
  PutByte(record, 236, ClampToByte(CarriedNumberAt(info, 236)));
  PutLong(record, 250, CarriedNumberAt(info, 250));
  PutLong(record, 254, CarriedNumberAt(info, 254));
  // Only the 285-byte header has the alias field at 259 to 284.
  if (record.size() == kUsersSysLongLength) platform::PutText(record, 259, 26, info.alias);
}

}  // namespace

void WriteUsersSys(Door& door) {
  const CallerInfo& info = door.run.info;
  const size_t length = info.usersSysImage.size();
  if (length != kUsersSysShortLength && length != kUsersSysLongLength) {
    throw platform::Fault(platform::kFaultBadRecordNumber, 0, "no USERS.SYS record was read to write back");
  }
  WritePcbUserRecord(door);
  WritePcbSysRecord(door, PcbSysBesideUsersSys(info.dropFilePath), false);
  // A copy, so info.usersSysImage stays as it was read.
  std::vector<uint8_t> record = info.usersSysImage;
  PutFields(door, record);
  platform::RewriteOneRecord(info.dropFilePath, length, 1, record);
}

}  // namespace tovrak
