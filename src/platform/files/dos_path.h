// Files named the DOS way, on a Linux file system: backslashes as
// separators, drive letters mapped to directories, and names found whatever
// their case.
#pragma once

#include <optional>
#include <string>

namespace tovrak::platform {

// A path from a DOS-era file made usable here: backslashes become "/", and a
// leading drive letter "X:" becomes the directory named by environment
// TOVRAK_DRIVE_X (left as it is when that is not set).
std::string MapDosPath(const std::string& path);

// The existing file for `path` (after MapDosPath): the exact name when it
// exists, else the entry of its directory whose name matches the last
// component whatever its case. For a path that began with a drive letter every
// component is matched whatever its case. Nothing when no such file exists.
std::optional<std::string> FindFileAnyCase(const std::string& path);

// Where a file named `path` is, or would be created when there is none: for
// a drive path the directories are matched whatever their case and the name
// is kept as written.
std::string LocateDosFile(const std::string& path);

// The entry `path` names (already mapped), of any kind: the exact name when it
// is there, else the first entry of its directory whose name matches whatever
// its case. Nothing when there is none.
std::optional<std::string> FindEntryAnyCase(const std::string& path);

// The parts of a "/"-separated path: its directory ("." for a bare name),
// its last component, and the two joined again.
std::string ParentOf(const std::string& path);
std::string NameOf(const std::string& path);
std::string Join(const std::string& dir, const std::string& name);

}  // namespace tovrak::platform
