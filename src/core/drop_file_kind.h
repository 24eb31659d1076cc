// Which drop-file format the door read at start-up, and so writes back at
// the end of the run.
#pragma once

namespace tovrak {

enum class DropFileKind {
  kNone,  // no drop file read (local mode)
  kPcboardSys,
  kUsersSys,
  kDoorSys,
  kCallInfo,
  kDorInfo,
  kSfDoors,
  kUserInfo,
  kGtUser,
  kTriBbs,
  kDoor32Sys,
};

// PCBOARD.SYS or USERS.SYS: the formats that carry the PCBoard "next" mark
// the sysop's keys set.
inline bool IsPcboardKind(DropFileKind kind) {
  return kind == DropFileKind::kPcboardSys || kind == DropFileKind::kUsersSys;
}

}  // namespace tovrak
