/*
 * Checks that each format's usual path names select it, and that an extra suffix, an empty path,
 * or "DORINFO" outside the name's last 12 characters selects none.
 */
#include "dropfiles/drop_file_select.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

TEST(DropFileSelectTest, TailOfTheNameChoosesTheFormat) {
  struct Case {
    const char* path;
    DropFileKind kind;
  };
  const Case cases[] = {
      {"C:\\PCB\\PCBOARD.SYS", DropFileKind::kPcboardSys},
      {"/BBS/USERS.SYS", DropFileKind::kUsersSys},
      {"/BBS/NODE1/DOOR.SYS", DropFileKind::kDoorSys},
      {"CALLINFO.BBS", DropFileKind::kCallInfo},
      {"/BBS/DORINFO1.DEF", DropFileKind::kDorInfo},
      {"C:\\DOORS\\DORINFO3.DEF", DropFileKind::kDorInfo},
      {"SFDOORS.DAT", DropFileKind::kSfDoors},
      {"/X/USERINFO.DAT", DropFileKind::kUserInfo},
      {"GTUSER.BBS", DropFileKind::kGtUser},
      {"TRIBBS.SYS", DropFileKind::kTriBbs},
      {"/HOME/BBS/NODE3/DOOR32.SYS", DropFileKind::kDoor32Sys},
      {"/BBS/DOOR.SYS.BAK", DropFileKind::kNone},
      {"", DropFileKind::kNone},
      {"/DORINFO/FILE.TXT", DropFileKind::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectDropFile(c.path), c.kind) << c.path;
}

}  // namespace
}  // namespace tovrak
