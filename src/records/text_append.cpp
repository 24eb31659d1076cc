/*
 * Appends lines with CR LF endings to a file, opening it for append (and creating it when
 * missing). Any open, write or close failure becomes a file fault reported at `place`.
 */
#include "records/text_append.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/dos_path.h"
#include "platform/fault.h"
#include "platform/write_all.h"

namespace tovrak {

void AppendTextLines(const std::string& path, const std::vector<std::string>& lines, int place) {
  const std::string file = platform::FindFileAnyCase(path).value_or(platform::MapDosPath(path));
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) platform::ThrowFileErrno(errno, place, file);
  // The descriptor is closed before the fault is thrown, so a failed write does not leave it open.
  if (const int err = platform::WriteAll(fd, bytes); err != 0) {
    close(fd);
    platform::ThrowFileErrno(err, place, file);
  }
  if (close(fd) != 0 && errno != EINTR) platform::ThrowFileErrno(errno, place, file);
}

}  // namespace tovrak
