// Text files read and written the way BBS programs expect: CR LF lines (LF
// alone read too), a final Ctrl-Z, sizes bounded, and a whole file replaced
// so that a reader never sees half of it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/line_end.h"

namespace tovrak::platform {

// Reads a text file's lines (CR LF, LF, a final Ctrl-Z), at most `maxLines`,
// long lines cut, the first TextLineReader::kMaxTextBytes bytes only. Throws Fault (53 missing, 70 permission, 57 I/O ...) when
// it cannot be read.
std::vector<std::string> ReadTextLines(const std::string& path, size_t maxLines = static_cast<size_t>(-1));

// A text file read to be written back: its lines whole, however long, and
// their line end: LF when every line read ended in LF alone, else CR LF.
struct TextFileLines {
  std::vector<std::string> lines;
  LineEnd lineEnd = LineEnd::kCrLf;
};
TextFileLines ReadWholeTextLines(const std::string& path, size_t maxLines);

// Reads a text file one line at a time, keeping it open between reads. Only
// its first `maxBytes` bytes are read: the data ends there.
class TextLineReader {
 public:
  enum class LongLines { kCut, kWhole };

  // Most of a text file read: drop files, text files shown, the Hall of Fame.
  static constexpr size_t kMaxTextBytes = size_t{1} << 20;
  // Most of the configuration file and the roster.
  static constexpr size_t kMaxSettingsBytes = size_t{64} << 10;

  // Throws Fault when the file cannot be opened, and fault 75 naming what it
  // is for a path that is not a regular file (opened without waiting, so a
  // FIFO never blocks).
  explicit TextLineReader(const std::string& path, LongLines longLines = LongLines::kCut,
                          size_t maxBytes = kMaxTextBytes);
  ~TextLineReader();
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  bool AtEnd();
  // The next line without its line end; throws Fault 62 past the end.
  std::string ReadLine();
  void Close();
  // LF when the lines read so far ended in LF alone, else CR LF.
  LineEnd LinesEnded() const { return lfSeen_ && !crLfSeen_ ? LineEnd::kLf : LineEnd::kCrLf; }

  // Lines longer than this are cut (the rest of the line is skipped) unless
  // the reader keeps them whole.
  static constexpr size_t kMaxLineLength = 4096;

 private:
  int fd_ = -1;
  std::string path_;  // the file opened, for fault reports
  LongLines longLines_;
  bool lfSeen_ = false;
  bool crLfSeen_ = false;
  std::string buffer_;
  size_t pos_ = 0;
  bool eof_ = false;
  size_t unread_;  // bytes still allowed before the data ends
  bool FillBuffer();
};

// Replaces a text file with `lines`, each followed by `lineEnd`: written to a new
// file of a unique name in the same directory and renamed over the old one,
// keeping its mode, owner and group, so a reader never sees half a file. A
// symbolic link is followed (the file it names is replaced). Where the
// directory cannot take a new file the file is rewritten in place. Throws
// Fault (61 disk full, 70 permission, ...) on failure; the old file then stays
// as it was whenever the rename way was taken.
void ReplaceTextFile(const std::string& path, const std::vector<std::string>& lines,
                     LineEnd lineEnd = LineEnd::kCrLf);

// Sets `line` to the next line of a text being written; false once there are
// no more.
using TextLineSource = std::function<bool(std::string& line)>;
// The lines of `lines` (which must outlive it), one after another.
TextLineSource LinesOf(const std::vector<std::string>& lines);
// As above, with the lines taken one at a time from `lines` and written a
// chunk at a time, so that a long file is never held whole. `lines` is read
// once, from its start.
void ReplaceTextFileFrom(const std::string& path, const TextLineSource& lines, LineEnd lineEnd = LineEnd::kCrLf);

}  // namespace tovrak::platform
