/*
 * Chooses a drop-file format from an upper-cased path by trying one table of rows in order: the
 * first row whose name test holds wins. The same table also maps each kind back to its format,
 * which holds its check line, reader and writer. A row with a null writer marks a format that is
 * read only.
 */
#include "dropfiles/drop_file_select.h"

#include <algorithm>
#include <iterator>

#include "core/text_util.h"
#include "dropfiles/call_info.h"
#include "dropfiles/door32_sys.h"
#include "dropfiles/door_sys.h"
#include "dropfiles/dor_info.h"
#include "dropfiles/gt_user.h"
#include "dropfiles/pcboard_fields.h"
#include "dropfiles/pcboard_sys.h"
#include "dropfiles/sf_doors.h"
#include "dropfiles/tri_bbs.h"
#include "dropfiles/user_info.h"
#include "dropfiles/users_sys.h"

namespace tovrak {

namespace {

// How a row's name is looked for in the path.
enum class Match {
  // Requires the name to end the path, so "/BBS/DOOR.SYS.BAK" matches nothing.
  kTail,         // the path ends with it
  // Allows any number after "DORINFO", as in DORINFO1.DEF or DORINFO3.DEF.
  kInLast12,     // it stands somewhere in the path's last 12 characters
};

struct Row {
  Match match;
  std::string_view name;
  DropFileFormat format;
};

// In the order the tests are made.
constexpr Row kFormats[] = {
    {Match::kTail, "PCBOARD.SYS", {DropFileKind::kPcboardSys, kPcbSysCheckLine, ReadPcboardSys, WritePcboardSys}},
    {Match::kTail, "USERS.SYS", {DropFileKind::kUsersSys, kUsersSysCheckLine, ReadUsersSys, WriteUsersSys}},
    {Match::kTail, "DOOR.SYS", {DropFileKind::kDoorSys, kDoorSysCheckLine, ReadDoorSys, WriteDoorSys}},
    {Match::kTail, "CALLINFO.BBS", {DropFileKind::kCallInfo, kCallInfoCheckLine, ReadCallInfo, WriteCallInfo}},
    {Match::kInLast12, "DORINFO", {DropFileKind::kDorInfo, kDorInfoCheckLine, ReadDorInfo, WriteDorInfo}},
    {Match::kTail, "SFDOORS.DAT", {DropFileKind::kSfDoors, kSfDoorsCheckLine, ReadSfDoors, WriteSfDoors}},
    {Match::kTail, "USERINFO.DAT", {DropFileKind::kUserInfo, kUserInfoCheckLine, ReadUserInfo, WriteUserInfo}},
    {Match::kTail, "GTUSER.BBS", {DropFileKind::kGtUser, kGtUserCheckLine, ReadGtUser, nullptr}},
    {Match::kTail, "TRIBBS.SYS", {DropFileKind::kTriBbs, kTriBbsCheckLine, ReadTriBbs, WriteTriBbs}},
    {Match::kTail, "DOOR32.SYS", {DropFileKind::kDoor32Sys, kDoor32SysCheckLine, ReadDoor32Sys, nullptr}},
};

// For example, "/BBS/DORINFO1.DEF" has "DORINFO1.DEF" as its last 12 characters, which holds
// "DORINFO". "/DORINFO/FILE.TXT" has "NFO/FILE.TXT", which does not.
bool Matches(const Row& row, std::string_view upperPath) {
  if (row.match == Match::kTail) return EndsWith(upperPath, row.name);
  // A path of 12 characters or fewer is searched whole.
  const std::string_view last12 = upperPath.substr(upperPath.size() > 12 ? upperPath.size() - 12 : 0);
  return last12.find(row.name) != std::string_view::npos;
}

}  // namespace

// Returns kNone when no row matches, as for an empty path.
DropFileKind SelectDropFile(std::string_view upperPath) {
  const auto* found = std::find_if(std::begin(kFormats), std::end(kFormats),
                                   [upperPath](const Row& row) { return Matches(row, upperPath); });
  return found == std::end(kFormats) ? DropFileKind::kNone : found->format.kind;
}

// Looks up by kind in the same table, so kNone, which no row has, gives nullptr.
const DropFileFormat* FormatOf(DropFileKind kind) {
  const auto* found = std::find_if(std::begin(kFormats), std::end(kFormats),
                                   [kind](const Row& row) { return row.format.kind == kind; });
  return found == std::end(kFormats) ? nullptr : &found->format;
}

}  // namespace tovrak
