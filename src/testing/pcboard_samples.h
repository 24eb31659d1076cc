// A test fixture for the PCBoard drop files: the samples of
// tests/fixtures/pcboard laid out as a BBS keeps them, in a scratch directory
// that is the working directory and stands for drive C:
//   PCB/PCBOARD.SYS   PCB/PCBOARD.DAT   PCB/USERS.SYS (version 1400)
//   PCB/MAIN/USERS    (named in PCBOARD.DAT as C:\PCB\MAIN\USERS)
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "door/session.h"
#include "dropfiles/drop_file_format.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak::testing {

// The bytes of a sample under tests/fixtures/pcboard.
std::string PcboardSample(const std::string& name);

// Runs `action`, expecting a platform::Fault of `number` at `place`.
void ExpectFault(const std::function<void()>& action, int number, int place);
// Runs `action`, expecting a RunEnded; its exit code, or -1 when there was none.
int ExitCodeOf(const std::function<void()>& action);

// A run as the expected samples of PCBOARD.SYS expect it: 35 minutes left, 22
// on the call, the local display off, the printer on, "X" next, security
// raised to 120.
void RunAsPcboardSysSamplesExpect(CallerInfo& info);
// A run as the expected samples of USERS.SYS expect it (the test clock stands
// at 13:05): 40 minutes left, 22 on the call, 5 taken by the sysop, the local
// display off, "N" next, security raised to 120.
void RunAsUsersSysSamplesExpect(CallerInfo& info);

class PcboardTest : public ::testing::Test {
 protected:
  PcboardTest();

  Session& session() { return session_.session(); }
  CallerInfo& info() { return session_.session().run.info; }

  // A file of the tree, given below PCB/.
  std::string PathTo(const std::string& name) const { return dir_.PathTo("PCB/" + name); }
  std::string Bytes(const std::string& name) const { return dir_.Read("PCB/" + name); }
  void Write(const std::string& name, const std::string& bytes) const { dir_.Write("PCB/" + name, bytes); }
  void Remove(const std::string& name) const;
  // Overwrites bytes of a file in place, from `offset` on.
  void Patch(const std::string& name, size_t offset, std::string_view bytes) const;
  // Cuts or extends (with zero bytes) a file to `size` bytes.
  void Resize(const std::string& name, size_t size) const;
  // Replaces line `line` (from 1) of PCBOARD.DAT.
  void SetDatLine(size_t line, const std::string& text) const;

  // True when some row of the local screen holds `text`.
  bool ScreenShows(const std::string& text);
  // The sysop's log, TOVRAK.LOG in the working directory.
  std::string SysopLog() const { return dir_.Read("TOVRAK.LOG"); }

  // Reads into an empty record with `reader`, the configuration naming PCB/`name`.
  DropFileRead Read(DropFileReader reader, const std::string& name);

  TempWorkDir dir_;
  ScopedEnv driveC_;
  ScopedEnv pcbDat_{"PCBDAT", nullptr};
  TestDoor session_;
};

}  // namespace tovrak::testing
