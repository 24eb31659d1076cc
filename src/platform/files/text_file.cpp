#include "platform/files/text_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/fault.h"
#include "platform/files/dos_path.h"
#include "platform/files/regular_file.h"
#include "platform/write_all.h"

namespace tovrak::platform {
namespace {

constexpr size_t kChunkSize = 4096;
constexpr char kCtrlZ = '\x1A';
constexpr int kMaxLinkHops = 40;

[[noreturn]] void ThrowFileFault(int err, const std::string& path) {
  throw Fault(FileFaultNumber(err, path), 0, path + ": " + std::generic_category().message(err));
}

// ---- Writing ----

// Writes the lines `next` gives, each followed by `lineEnd`, gathered into
// writes of up to a chunk: one write for a file of ordinary size, and a long
// file never held whole. The errno of a failed write, else 0.
int WriteLines(int fd, const TextLineSource& next, LineEnd lineEnd) {
  constexpr size_t kChunk = 256 * 1024;
  const std::string_view end = lineEnd == LineEnd::kLf ? "\n" : "\r\n";
  std::string chunk;
  for (std::string line; next(line);) {
    chunk.append(line).append(end);
    if (chunk.size() < kChunk) continue;
    if (const int err = WriteAll(fd, chunk); err != 0) return err;
    chunk.clear();
  }
  return WriteAll(fd, chunk);
}

// The process umask, read without changing it where the system tells it.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The file a chain of symbolic links ends at (which need not exist yet).
std::string FollowLinks(std::string path) {
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (hops == kMaxLinkHops) ThrowFileFault(ELOOP, path);
    char target[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), target, sizeof target);
    if (n < 0) ThrowFileFault(errno, path);
    if (static_cast<size_t>(n) == sizeof target) ThrowFileFault(ENAMETOOLONG, path);
    const std::string next(target, static_cast<size_t>(n));
    path = next.front() == '/' ? next : Join(ParentOf(path), next);
  }
}

// The existing file's status, or nothing when there is no file yet.
std::optional<struct stat> ExistingFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return st;
  if (errno != ENOENT) ThrowFileFault(errno, path);
  return std::nullopt;
}

// Refuses a file the door may not write, as writing it in place would.
void RequireWritable(const std::string& path, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) ThrowFileFault(EISDIR, path);
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) ThrowFileFault(errno, path);
}

void WriteInPlace(const std::string& path, const TextLineSource& lines, LineEnd lineEnd) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) ThrowFileFault(errno, path);
  int err = WriteLines(fd, lines, lineEnd);
  if (close(fd) != 0 && err == 0) err = errno;
  if (err != 0) ThrowFileFault(err, path);
}

// A temporary file that is removed unless it was renamed into place.
class TempFile {
 public:
  explicit TempFile(const std::string& target)
      : name_(Join(ParentOf(target), std::string(".").append(NameOf(target)).append(".XXXXXX"))) {
    fd_ = mkostemp(name_.data(), O_CLOEXEC);
    error_ = fd_ < 0 ? errno : 0;
  }
  ~TempFile() {
    if (fd_ >= 0) close(fd_);
    if (error_ == 0 && !renamed_) unlink(name_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Fd() const { return fd_; }
  // The errno of a failure to create the file, else 0.
  int Error() const { return error_; }

  // 0 once the file is closed and carries `target`'s name, else the errno.
  int CloseAndRename(const std::string& target) {
    const int fd = std::exchange(fd_, -1);
    if (close(fd) != 0) return errno;
    if (rename(name_.c_str(), target.c_str()) != 0) return errno;
    renamed_ = true;
    return 0;
  }

 private:
  std::string name_;
  int fd_ = -1;
  int error_ = 0;
  bool renamed_ = false;
};

bool MayWriteInPlaceInstead(int err) { return err == EACCES || err == EROFS || err == EPERM; }

// Gives the new file the old one's owner (when allowed) and `mode`.
int SetOwnerAndMode(int fd, const std::optional<struct stat>& old, mode_t mode) {
  if (old) (void)!fchown(fd, old->st_uid, old->st_gid);  // only root may give a file away
  return fchmod(fd, mode) == 0 ? 0 : errno;
}

// Writes `text` to a temporary file and renames it over `target`. False when
// the directory takes no new file, so the caller writes in place instead.
bool WriteByRename(const std::string& target, const TextLineSource& lines, LineEnd lineEnd,
                   const std::optional<struct stat>& old) {
  TempFile temp(target);
  if (temp.Error() != 0) {
    if (MayWriteInPlaceInstead(temp.Error())) return false;
    ThrowFileFault(temp.Error(), target);
  }
  const mode_t mode = old ? (old->st_mode & 07777) : (0666 & ~CurrentUmask());
  int err = WriteLines(temp.Fd(), lines, lineEnd);
  if (err == 0) err = SetOwnerAndMode(temp.Fd(), old, mode);
  if (err == 0 && fsync(temp.Fd()) != 0) err = errno;
  if (err == 0) err = temp.CloseAndRename(target);
  if (err != 0) ThrowFileFault(err, target);
  return true;
}

}  // namespace

std::vector<std::string> ReadTextLines(const std::string& path, size_t maxLines) {
  TextLineReader reader(path);
  std::vector<std::string> lines;
  while (lines.size() < maxLines && !reader.AtEnd()) lines.push_back(reader.ReadLine());
  return lines;
}

TextFileLines ReadWholeTextLines(const std::string& path, size_t maxLines) {
  TextLineReader reader(path, TextLineReader::LongLines::kWhole);
  TextFileLines file;
  while (file.lines.size() < maxLines && !reader.AtEnd()) file.lines.push_back(reader.ReadLine());
  file.lineEnd = reader.LinesEnded();
  return file;
}

TextLineReader::TextLineReader(const std::string& path, LongLines longLines, size_t maxBytes)
    : path_(LocateDosFile(path)), longLines_(longLines), unread_(maxBytes) {
  fd_ = OpenRegularFile(path_, O_RDONLY, 0);
  if (fd_ < 0) ThrowFileFault(errno, path_);
}

TextLineReader::~TextLineReader() { Close(); }

bool TextLineReader::AtEnd() {
  if (fd_ < 0) throw Fault(kFaultBadFileNumber, 0, path_ + ": file is closed");
  while (pos_ == buffer_.size() && FillBuffer()) {
  }
  return pos_ == buffer_.size();
}

std::string TextLineReader::ReadLine() {
  if (AtEnd()) throw Fault(kFaultInputPastEnd, 0, path_ + ": input past end");
  // One byte beyond the limit is kept, room for the CR of a full-length line;
  // the rest of a longer line is read past and dropped.
  const bool cut = longLines_ == LongLines::kCut;
  const size_t kept = cut ? kMaxLineLength + 1 : std::string::npos;
  std::string line;
  bool ended = false;
  char last = '\0';  // the line's last byte, kept or not
  while (!ended && (pos_ < buffer_.size() || FillBuffer())) {
    const size_t newline = buffer_.find('\n', pos_);
    ended = newline != std::string::npos;
    const size_t end = ended ? newline : buffer_.size();
    if (end > pos_) last = buffer_[end - 1];
    line.append(buffer_, pos_, std::min(end - pos_, kept - line.size()));
    pos_ = ended ? end + 1 : end;
  }
  if (ended) (last == '\r' ? crLfSeen_ : lfSeen_) = true;
  if (ended && !line.empty() && line.back() == '\r') line.pop_back();
  if (cut && line.size() > kMaxLineLength) line.resize(kMaxLineLength);
  return line;
}

void TextLineReader::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  buffer_.clear();
  pos_ = 0;
  eof_ = true;
}

// Reads the next chunk; false once the data has ended (end of file or a
// Ctrl-Z). Consumed bytes are dropped first, so the buffer stays one chunk.
bool TextLineReader::FillBuffer() {
  if (eof_) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  char chunk[kChunkSize];
  ssize_t n = 0;
  do {
    n = unread_ == 0 ? 0 : read(fd_, chunk, std::min(sizeof chunk, unread_));
  } while (n < 0 && errno == EINTR);
  if (n < 0) ThrowFileFault(errno, path_);
  unread_ -= static_cast<size_t>(n);
  const std::string_view got(chunk, static_cast<size_t>(n));
  const std::string_view kept = got.substr(0, got.find(kCtrlZ));
  if (n == 0 || kept.size() < got.size()) eof_ = true;
  buffer_.append(kept);
  return !kept.empty();
}

TextLineSource LinesOf(const std::vector<std::string>& lines) {
  return [&lines, next = size_t{0}](std::string& line) mutable {
    if (next == lines.size()) return false;
    line = lines[next++];
    return true;
  };
}

void ReplaceTextFile(const std::string& path, const std::vector<std::string>& lines, LineEnd lineEnd) {
  ReplaceTextFileFrom(path, LinesOf(lines), lineEnd);
}

void ReplaceTextFileFrom(const std::string& path, const TextLineSource& lines, LineEnd lineEnd) {
  const std::string target = FollowLinks(LocateDosFile(path));
  const auto old = ExistingFile(target);
  // A FIFO would block the door, a device take its text nowhere useful.
  if (old) RefuseIfIrregular(target, old->st_mode, 0);
  if (old) RequireWritable(target, *old);
  if (!WriteByRename(target, lines, lineEnd, old)) WriteInPlace(target, lines, lineEnd);
}

}  // namespace tovrak::platform
