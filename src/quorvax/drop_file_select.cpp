/*
 * Maps an upper-cased drop-file path to its kind by matching the end of the path, and maps a kind
 * back to a name for messages. Matching runs in a fixed order and the first hit wins: four exact
 * tails, then a DORINFO search near the end, then four more tails; a path matching none is kNone.
 */
#include "quorvax/drop_file_select.h"

#include "quorvax/text_util.h"

namespace tovrak {

DropFileKind SelectDropFile(std::string_view upperPath) {
  struct Rule {
    std::string_view tail;
    DropFileKind kind;
  };
  static constexpr Rule kByTail[] = {
      {"PCBOARD.SYS", DropFileKind::kPcboardSys}, {"USERS.SYS", DropFileKind::kUsersSys},
      {"DOOR.SYS", DropFileKind::kDoorSys},       {"CALLINFO.BBS", DropFileKind::kCallInfo},
  };
  for (const Rule& rule : kByTail) {
    // The tails are upper case, so the caller must upper-case the path first or nothing matches.
    if (EndsWith(upperPath, rule.tail)) return rule.kind;
  }
  // Takes the last 12 characters, or the whole path when it is shorter: "C:\BBS\DORINFO1.DEF"
  // gives "DORINFO1.DEF", so any node digit matches.
  const std::string_view last12 = upperPath.substr(upperPath.size() > 12 ? upperPath.size() - 12 : 0);
  if (last12.find("DORINFO") != std::string_view::npos) return DropFileKind::kDorInfo;
  static constexpr Rule kThen[] = {
      {"SFDOORS.DAT", DropFileKind::kSfDoors},
      {"USERINFO.DAT", DropFileKind::kUserInfo},
      {"GTUSER.BBS", DropFileKind::kGtUser},
      {"TRIBBS.SYS", DropFileKind::kTriBbs},
  };
  for (const Rule& rule : kThen) {
    if (EndsWith(upperPath, rule.tail)) return rule.kind;
  }
  return DropFileKind::kNone;
}

const char* DropFileName(DropFileKind kind) {
  switch (kind) {
    case DropFileKind::kPcboardSys: return "PCBOARD.SYS";
    case DropFileKind::kUsersSys: return "USERS.SYS";
    case DropFileKind::kDoorSys: return "DOOR.SYS";
    case DropFileKind::kCallInfo: return "CALLINFO.BBS";
    // One name stands for the whole numbered DORINFO family.
    case DropFileKind::kDorInfo: return "DORINFOx.DEF";
    case DropFileKind::kSfDoors: return "SFDOORS.DAT";
    case DropFileKind::kUserInfo: return "USERINFO.DAT";
    case DropFileKind::kGtUser: return "GTUSER.BBS";
    case DropFileKind::kTriBbs: return "TRIBBS.SYS";
    case DropFileKind::kNone: break;
  }
  // kNone, and any value outside the listed cases, falls through to "unknown".
  return "unknown";
}

}  // namespace tovrak
