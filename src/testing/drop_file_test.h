// A test fixture for the text drop-file readers and writers: a door whose
// drop file lies in a scratch directory of its own, which is also the working
// directory (the sysop's log goes there).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "door/session.h"
#include "dropfiles/drop_file_format.h"
#include "testing/fixtures.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak::testing {

// One case of a table of single drop-file lines: `line` (counted from 1) of
// a good file replaced by `text`, and what the record read must then hold.
struct LineCase {
  const char* name;
  int line;
  std::string text;
  std::function<void(const CallerInfo&)> check;
};

class DropFileTest : public ::testing::Test {
 protected:
  Session& session() { return session_.session(); }
  CallerInfo& info() { return session_.session().run.info; }

  // Reads `file` below the directory into an empty record, the configuration
  // naming it `configured` (the same name when that is empty).
  void Read(DropFileReader reader, const std::string& file, const std::string& configured = "") {
    info() = CallerInfo{};
    info().dropFilePath = dir_.PathTo(configured.empty() ? file : configured);
    reader(info(), session_.clock());
  }
  void ReadBytes(DropFileReader reader, const std::string& file, const std::string& bytes) {
    dir_.Write(file, bytes);
    Read(reader, file);
  }
  void ReadLines(DropFileReader reader, const std::string& file, const std::vector<std::string>& lines) {
    dir_.WriteLines(file, lines);
    Read(reader, file);
  }
  std::vector<std::string> WrittenLines(const std::string& file) { return CrLfLines(dir_.Read(file)); }

  TempWorkDir dir_;
  TestDoor session_;
};

}  // namespace tovrak::testing
