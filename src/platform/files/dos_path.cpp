#include "platform/files/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ascii.h"
#include "platform/environment.h"

namespace tovrak::platform {
namespace {

std::string WithSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// A path that began with a drive letter whose directory is configured: that
// directory, and the rest of the path below it.
struct DrivePath {
  std::string root;
  std::string rest;
};

std::optional<DrivePath> SplitDrive(const std::string& slashed) {
  if (slashed.size() < 2 || slashed[1] != ':') return std::nullopt;
  const char letter = AsciiLower(slashed[0]);
  if (letter < 'a' || letter > 'z') return std::nullopt;
  const std::string variable = std::string("TOVRAK_DRIVE_") + AsciiUpper(letter);
  const std::string root = Environment(variable);
  if (root.empty()) return std::nullopt;
  return DrivePath{root, slashed.substr(2)};
}

// The components of a relative path, without empty ones and ".".
std::vector<std::string> ComponentsOf(const std::string& rest) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t slash = std::min(rest.find('/', start), rest.size());
    std::string part = rest.substr(start, slash - start);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = slash + 1;
  }
  return parts;
}

// ---- Finding names whatever their case ----

enum class Kind { kDirectory, kFile };

bool IsKind(const std::string& path, Kind kind) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) == (kind == Kind::kDirectory);
}

// The entries of `dir` whose names equal `name` whatever their case, sorted so
// that the choice among several is always the same.
std::vector<std::string> CaselessMatches(const std::string& dir, const std::string& name) {
  std::vector<std::string> found;
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(dir.c_str()), closedir);
  if (!stream) return found;
  while (const dirent* entry = readdir(stream.get())) {
    if (SameIgnoringCase(entry->d_name, name)) found.emplace_back(entry->d_name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The name in `dir` for `name` that is of `kind`: the exact one first.
std::optional<std::string> MatchEntry(const std::string& dir, const std::string& name, Kind kind) {
  if (IsKind(Join(dir, name), kind)) return name;
  for (const std::string& entry : CaselessMatches(dir, name)) {
    if (IsKind(Join(dir, entry), kind)) return entry;
  }
  return std::nullopt;
}

// The directory reached from `root` through `parts` (all but the last),
// every component matched whatever its case.
std::optional<std::string> ResolveDirectories(const std::string& root, const std::vector<std::string>& parts) {
  std::string dir = root;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const auto entry = MatchEntry(dir, parts[i], Kind::kDirectory);
    if (!entry) return std::nullopt;
    dir = Join(dir, *entry);
  }
  return dir;
}

}  // namespace

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string MapDosPath(const std::string& path) {
  const std::string slashed = WithSlashes(path);
  const auto drive = SplitDrive(slashed);
  if (!drive) return slashed;
  const size_t start = drive->rest.find_first_not_of('/');
  return start == std::string::npos ? drive->root : Join(drive->root, drive->rest.substr(start));
}

std::optional<std::string> FindFileAnyCase(const std::string& path) {
  const std::string slashed = WithSlashes(path);
  if (const auto drive = SplitDrive(slashed)) {
    const auto parts = ComponentsOf(drive->rest);
    if (parts.empty()) return std::nullopt;
    const auto dir = ResolveDirectories(drive->root, parts);
    const auto name = dir ? MatchEntry(*dir, parts.back(), Kind::kFile) : std::nullopt;
    return name ? std::optional(Join(*dir, *name)) : std::nullopt;
  }
  if (slashed.empty() || slashed.back() == '/') return std::nullopt;
  const auto name = MatchEntry(ParentOf(slashed), NameOf(slashed), Kind::kFile);
  if (!name) return std::nullopt;
  return slashed.substr(0, slashed.size() - NameOf(slashed).size()) + *name;
}

// Where a file named `path` is, or would be created when there is none: for
// a drive path the directories are matched whatever their case and the name
// is kept as written.
std::string LocateDosFile(const std::string& path) {
  if (auto found = FindFileAnyCase(path)) return *found;
  const std::string slashed = WithSlashes(path);
  const auto drive = SplitDrive(slashed);
  if (!drive) return slashed;
  const auto parts = ComponentsOf(drive->rest);
  const auto dir = parts.empty() ? std::nullopt : ResolveDirectories(drive->root, parts);
  return dir ? Join(*dir, parts.back()) : MapDosPath(path);
}

std::optional<std::string> FindEntryAnyCase(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return path;
  const std::vector<std::string> named = CaselessMatches(ParentOf(path), NameOf(path));
  if (named.empty()) return std::nullopt;
  return Join(ParentOf(path), named.front());
}

}  // namespace tovrak::platform
