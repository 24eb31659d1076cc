/*
 * Writes the door's changes back into record 1 of PCBOARD.SYS, after first writing the caller's
 * user-file record. Each writer starts from the byte image saved when its file was read,
 * overwrites only the fields the door sets, and rewrites that one record in place, so every other
 * byte stays as read.
 */
#include "dropfiles/pcboard_sys_writer.h"

#include <vector>

#include "dropfiles/pcboard_fields.h"
#include "platform/fault.h"
#include "platform/record_file.h"
#include "platform/record_image.h"
#include "dropfiles/pcboard_user_writer.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

using platform::PutText;
using platform::PutWord;

// Any value other than -1 is written as " 0", so a switch holding 1 is stored as off.
std::string Switch(int16_t flag) { return flag == -1 ? "-1" : " 0"; }

// An empty string still fills the one-byte field, with a blank; longer text keeps only its first
// character.
std::string OneCharacter(const std::string& text) { return text.empty() ? " " : text.substr(0, 1); }

void PutFields(const CallerInfo& info, std::vector<uint8_t>& record, bool withOffset80) {
  PutText(record, 0, 2, Switch(info.localScreenOn));
  PutText(record, 2, 2, Switch(info.printerOn));
  PutText(record, 4, 2, Switch(info.pageBellOn));
  PutText(record, 6, 2, Switch(info.callerAlarmOn));
  PutText(record, 8, 1, OneCharacter(info.sysopNext));
  PutText(record, 11, 1, OneCharacter(info.graphicsModeText));
  PutText(record, 12, 1, CarriedTextAt(info, 12));
  PutWord(record, 54, info.minutesOnCall);
  // The carried number is divided before it is stored: -2048 gives -2, which the tests expect as
  // the bytes FE FF.
  PutWord(record, 63, CarriedNumberAt(info, 63) / 1024);
  // Without withOffset80 these four bytes keep the values the image was read with.
  if (withOffset80) PutText(record, 80, 4, Trim(CarriedTextAt(info, 80)));
  PutWord(record, 109, info.minutesRemaining);
}

}  // namespace

void WritePcbSysRecord(Door& door, const std::string& path, bool withOffset80) {
  const CallerInfo& info = door.run.info;
  // An image of any other size, including the empty one left when nothing was read, faults before
  // the file is touched.
  if (info.pcbSysImage.size() != kPcbSysLength) {
    throw platform::Fault(platform::kFaultBadRecordNumber, 0, "no PCBOARD.SYS record was read to write back");
  }
  // Working on a copy of the read image keeps every byte PutFields does not set.
  std::vector<uint8_t> record = info.pcbSysImage;
  PutFields(info, record, withOffset80);
  platform::RewriteOneRecord(path, kPcbSysLength, 1, record);
}

// The user record goes first; if it faults, PCBOARD.SYS is never reached and stays as the BBS
// wrote it.
void WritePcboardSys(Door& door) {
  WritePcbUserRecord(door);
  WritePcbSysRecord(door, door.run.info.dropFilePath, true);
}

}  // namespace tovrak
