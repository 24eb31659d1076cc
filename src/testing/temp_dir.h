// A scratch directory for one test, made the working directory while it lives.
#pragma once

#include <string>
#include <vector>

namespace tovrak::testing {

class TempWorkDir {
 public:
  TempWorkDir();
  ~TempWorkDir();
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;

  const std::string& Path() const { return path_; }
  // The full path of a file given relative to the directory.
  std::string PathTo(const std::string& name) const { return path_ + "/" + name; }
  // Writes a file (relative to the directory) with exactly these bytes.
  void Write(const std::string& name, const std::string& bytes) const;
  // Writes lines, each followed by CR LF.
  void WriteLines(const std::string& name, const std::vector<std::string>& lines) const;
  // The file's bytes, or "" when it does not exist.
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace tovrak::testing
