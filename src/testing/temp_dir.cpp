/*
 * Makes a new directory under the system temp directory and changes into it, so relative paths in
 * the code under test land there; the destructor changes back and removes the whole tree.
 */
#include "testing/temp_dir.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tovrak::testing {

TempWorkDir::TempWorkDir() {
  char here[PATH_MAX];
  if (getcwd(here, sizeof here) != nullptr) previous_ = here;
  std::string pattern = std::filesystem::temp_directory_path().string() + "/tovrak-test-XXXXXX";
  // Throwing here leaves the working directory unchanged, since chdir comes last.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  if (chdir(path_.c_str()) != 0) throw std::runtime_error("chdir failed");
}

TempWorkDir::~TempWorkDir() {
  // Aborts rather than leave later tests running in a directory that is about to be removed.
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) std::abort();
  std::error_code ignored;
  // The error_code form keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ignored);
}

void TempWorkDir::Write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path file = std::filesystem::path(path_) / name;
  // A name with subdirectories gets them first: "a/b.txt" creates "a".
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void TempWorkDir::WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
  std::string bytes;
  // {"A", "B"} gives "A\r\nB\r\n": the last line ends in CR LF too.
  for (const std::string& line : lines) bytes += line + "\r\n";
  Write(name, bytes);
}

std::string TempWorkDir::Read(const std::string& name) const {
  std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempWorkDir::Exists(const std::string& name) const {
  return std::filesystem::exists(std::filesystem::path(path_) / name);
}

}  // namespace tovrak::testing
