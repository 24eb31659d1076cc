#include "app/setup_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "formats/config/game_option_table.h"
#include "platform/write_all.h"

namespace tovrak {

namespace fs = std::filesystem;

namespace {

// A per-node directory under the door directory, for a host that can be told
// where to write its drop file; any other host is named with --dropfile.
constexpr const char* kDropFileInDir = "node%PCBNODE%/DOOR.SYS";
// The configuration's lines before the game's: the drop file (DOOR.SYS), the
// BBS and its sysop's two names.
constexpr int kFrameworkLines = 4;

bool ReadWhole(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  bytes = text.str();
  return !in.bad();
}

// Writes a new file; false with `exists` set when one is already there.
bool WriteNew(const fs::path& path, const std::string& bytes, mode_t mode, bool& exists, std::string& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  exists = fd < 0 && errno == EEXIST;
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  if (const int err = platform::WriteAll(fd, bytes); err != 0) error = std::strerror(err);
  if (close(fd) != 0 && error.empty()) error = std::strerror(errno);
  // A part of a file would be kept by the next set-up as the sysop's own.
  if (!error.empty()) unlink(path.c_str());
  return error.empty();
}

// Puts one file into the door directory unless it is there already.
void Place(SetupResult& result, const std::string& name, const std::string& bytes, mode_t mode = 0644) {
  bool exists = false;
  std::string error;
  if (WriteNew(result.dir / name, bytes, mode, exists, error)) {
    result.made.push_back(name);
  } else if (exists) {
    result.kept.push_back(name);
  } else {
    result.error = "cannot write " + (result.dir / name).string() + ": " + error;
  }
}

// The shipped files of `dataDir` to copy but the sample configuration, sorted by name.
std::vector<fs::path> ShippedFiles(const fs::path& dataDir, std::string& error) {
  std::vector<fs::path> files;
  std::error_code code;
  for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, code)) {
    if (entry.is_regular_file(code) && entry.path().filename() != kSampleConfigName) files.push_back(entry.path());
  }
  if (code) error = "cannot read the shipped files in " + dataDir.string() + ": " + code.message();
  std::sort(files.begin(), files.end());
  return files;
}

// `text` as one word of a shell command line, quoted only when it must be.
std::string ShellWord(const std::string& text) {
  const bool plain = !text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                               "0123456789/._-+%=:,@") == std::string::npos;
  if (plain) return text;
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Makes the door directory with its parents; false with the reason when it
// cannot be made or something else has its name.
bool MakeDoorDir(SetupResult& result) {
  std::error_code code;
  result.madeDir = fs::create_directories(result.dir, code);
  if (!code && fs::is_directory(result.dir, code)) return true;
  result.error = "cannot make the door directory " + result.dir.string() + ": " +
                 (code ? code.message() : "a file of that name is in the way");
  return false;
}

// The league's sample configurations into the door directory's league/
// folder, readable by their owner only (the league keys go into them).
void PlaceLeagueSamples(SetupResult& result, const fs::path& samples) {
  std::error_code code;
  if (!fs::is_directory(samples, code)) return;
  const std::vector<fs::path> files = ShippedFiles(samples, result.error);
  fs::create_directories(result.dir / kLeagueSamplesDir, code);
  for (const fs::path& file : files) {
    std::string bytes;
    if (!ReadWhole(file, bytes)) result.error = "cannot read " + file.string();
    if (result.error.empty()) Place(result, std::string(kLeagueSamplesDir) + "/" + file.filename().string(), bytes, 0600);
    if (!result.error.empty()) return;
  }
}

}  // namespace

std::string ConfigForDoorDir(const std::string& sample, const fs::path& dir) {
  const std::size_t end = sample.find('\n');
  const std::size_t lineEnd = end != std::string::npos && end > 0 && sample[end - 1] == '\r' ? end - 1 : end;
  const std::string rest = end == std::string::npos ? "\r\n" : sample.substr(lineEnd);
  return (dir / kDropFileInDir).string() + rest;
}

SetupResult SetUpDoorDir(const fs::path& dataDir, const fs::path& dir) {
  SetupResult result;
  std::error_code code;
  result.dir = fs::absolute(dir, code).lexically_normal();
  if (!result.dir.has_filename()) result.dir = result.dir.parent_path();
  std::string sample;
  if (!ReadWhole(dataDir / kSampleConfigName, sample)) {
    result.error = "no sample configuration " + (dataDir / kSampleConfigName).string() + " (is tovrak installed?)";
    return result;
  }
  const std::vector<fs::path> shipped = ShippedFiles(dataDir, result.error);
  if (!result.error.empty() || !MakeDoorDir(result)) return result;
  for (const fs::path& file : shipped) {
    std::string bytes;
    if (!ReadWhole(file, bytes)) result.error = "cannot read " + file.string();
    if (result.error.empty()) Place(result, file.filename().string(), bytes);
    if (!result.error.empty()) return result;
  }
  Place(result, kSampleConfigName, ConfigForDoorDir(sample, result.dir));
  if (result.error.empty()) Place(result, kConfigExplanationName, ExplainGameLines(kFrameworkLines));
  if (result.error.empty()) PlaceLeagueSamples(result, dataDir / kLeagueSamplesDir);
  return result;
}

// The watch directory as the door trusts it: the door's user owns it, the
// watch group may enter it, and sockets take the group from it (setgid).
constexpr std::string_view kWatchDirInstall = "install -d -o USER -g GROUP -m 2750 /run/tovrak";
constexpr std::string_view kWatchDirTmpfiles = "d /run/tovrak 2750 USER GROUP -";

std::string SetupReportText(const SetupResult& result, const std::string& program) {
  std::string text = "Door directory " + result.dir.string() + (result.madeDir ? " (made)" : "") + "\n";
  for (const std::string& name : result.made) text += "  made  " + name + "\n";
  for (const std::string& name : result.kept) text += "  kept  " + name + " (already there, left as it was)\n";
  if (!result.error.empty()) return text + "tovrak: " + result.error + "\n";
  const std::string config = (result.dir / kSampleConfigName).string();
  const std::string cd = "cd " + ShellWord(result.dir.string()) + " && ";
  const std::string session = ShellWord(program) + " " + ShellWord(config);
  return text + "\nNext steps:\n"
                "  1. Play a local game:  " + cd + session + " LOCAL\n"
                "  2. Edit " + config + ": line 1 names the drop file your BBS writes\n"
                "     (or give --dropfile=PATH --node=N on the door's command line), lines 2 to 4\n"
                "     the BBS and its sysop; the BBS's user must be able to write in the directory.\n"
                "     " + (result.dir / kConfigExplanationName).string() + " says what each line is.\n"
                "  3. Have the BBS run, for each caller:\n"
                "       " + cd + "exec " + session + "\n"
                "  4. To watch callers with `tovrak watch`, give the door TOVRAK_WATCH_DIR=/run/tovrak\n"
                "     (and TOVRAK_WATCH_GROUP=GROUP for a group that may watch too), with the directory\n"
                "     owned by the user the BBS runs the door as (USER) and made at every boot:\n"
                "       " + std::string(kWatchDirInstall) + "\n"
                "       echo '" + std::string(kWatchDirTmpfiles) + "' > /etc/tmpfiles.d/tovrak.conf\n"
                "     (without a watch group: -g USER -m 0750, and 0750 USER USER in the second line).\n"
                "  5. For an inter-BBS league: set line 32 of " + config + " (InterBbsEnabled) to 1,\n"
                "     fill in " + (result.dir / kLeagueSamplesDir).string() + "/tovrak-league.cfg on a member\n"
                "     (tovrak-league-hub.cfg on the hub) and follow the league guide, league.md\n"
                "     beside the README (docs/league.md in the source).\n"
                "See man 6 tovrak and the README.\n";
}

int RunSetup(const fs::path& dataDir, const std::string& dir, const std::string& program) {
  const SetupResult result = SetUpDoorDir(dataDir, dir);
  std::fputs(SetupReportText(result, program).c_str(), result.error.empty() ? stdout : stderr);
  return result.error.empty() ? 0 : 1;
}

}  // namespace tovrak
