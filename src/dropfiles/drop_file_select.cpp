#include "dropfiles/drop_file_select.h"

#include "core/text_util.h"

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
    if (EndsWith(upperPath, rule.tail)) return rule.kind;
  }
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

}  // namespace tovrak
