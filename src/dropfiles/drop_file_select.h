// Which drop-file format a configured path names, by the tail of its name.
#pragma once

#include <string_view>

namespace tovrak {

enum class DropFileKind {
  kNone,
  kPcboardSys,
  kUsersSys,
  kDoorSys,
  kCallInfo,
  kDorInfo,
  kSfDoors,
  kUserInfo,
  kGtUser,
  kTriBbs,
};

// The format for an upper-cased drop-file path; the first test that holds wins.
DropFileKind SelectDropFile(std::string_view upperPath);

}  // namespace tovrak
