#include "platform/line/fd_line.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/clock.h"
#include "platform/signals.h"

namespace tovrak::platform {

namespace {

constexpr uint16_t kStatusPresent = 0x1954;
constexpr size_t kChunkSize = 512;
// Bounds on the reads of one call, so that a caller who floods the line (or
// sends nothing but telnet commands) cannot keep the door in here.
constexpr int kReadsPerFill = 16;
constexpr int kPurgeReads = 256;
// A blocked write looks at the hang-up flag at least this often.
constexpr int64_t kPollSliceMs = 1000;
constexpr short kBroken = POLLHUP | POLLERR | POLLNVAL;

bool TakeFlags(int fd, int& saved) {
  saved = fcntl(fd, F_GETFL);
  return saved >= 0;
}

void SetNonBlocking(int fd, int flags) { fcntl(fd, F_SETFL, flags | O_NONBLOCK); }

}  // namespace

FdLine::FdLine(int readFd, int writeFd, bool telnet, Clock& clock)
    : readFd_(readFd), writeFd_(writeFd), telnet_(telnet), clock_(clock) {
  Hold();
  lost_ = !usable_;
}

FdLine::~FdLine() { FdLine::Close(); }

// Both descriptors' flags are read before either is changed: the two may
// share one open file (standard input and output on one terminal), and then
// both saved values must be the original.
void FdLine::Hold() {
  if (held_) return;
  usable_ = TakeFlags(readFd_, savedReadFlags_) && TakeFlags(writeFd_, savedWriteFlags_);
  if (!usable_) return;
  SetNonBlocking(readFd_, savedReadFlags_);
  if (writeFd_ != readFd_) SetNonBlocking(writeFd_, savedWriteFlags_);
  held_ = true;
}

void FdLine::Close() {
  if (!held_) return;
  ReleaseSettings();
  if (writeFd_ != readFd_) fcntl(writeFd_, F_SETFL, savedWriteFlags_);
  fcntl(readFd_, F_SETFL, savedReadFlags_);
  held_ = false;
}

uint16_t FdLine::Status() const { return usable_ && !lost_ ? kStatusPresent : 0; }

bool FdLine::Write(std::string_view bytes) {
  if (!Use()) return false;
  std::string escaped;
  if (telnet_) {
    escaped = TelnetEscape(bytes);
    bytes = escaped;
  }
  size_t done = 0;
  int64_t lastProgressMs = clock_.MonotonicMs();
  while (done < bytes.size()) {
    if (HangupSignalled()) return Lose();
    const ssize_t n = ::write(writeFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      lastProgressMs = clock_.MonotonicMs();
    } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      return Lose();  // EPIPE, ECONNRESET, EIO ...
    } else if (!WaitWritable(lastProgressMs)) {
      return Lose();
    }
  }
  return true;
}

// Waits a while for room to write. False when the caller is gone or nothing
// could be written for kStallLimitMs.
bool FdLine::WaitWritable(int64_t lastProgressMs) {
  const int64_t left = kStallLimitMs - (clock_.MonotonicMs() - lastProgressMs);
  if (left <= 0) return false;
  pollfd out{writeFd_, POLLOUT, 0};
  const int ready = clock_.Poll(&out, 1, static_cast<int>(std::min(left, kPollSliceMs)));
  return ready <= 0 || (out.revents & kBroken) == 0;
}

// Takes the line back after a Close. False when it cannot be used.
bool FdLine::Use() {
  if (lost_) return false;
  if (held_) return true;
  Hold();
  if (!usable_) return Lose();
  AcquireSettings();
  return true;
}

bool FdLine::Lose() {
  lost_ = true;
  return false;
}

std::optional<uint8_t> FdLine::ReadByte() {
  if (inputPos_ == input_.size()) {
    input_.clear();
    inputPos_ = 0;
    Fill();
  }
  if (inputPos_ < input_.size()) return static_cast<uint8_t>(input_[inputPos_++]);
  return std::nullopt;
}

// Reads what is waiting. Telnet commands may make a read yield no data, so
// a few more reads are tried before giving up for now.
void FdLine::Fill() {
  if (!Use()) return;
  for (int i = 0; i < kReadsPerFill && input_.empty(); ++i) {
    if (!ReadChunk(input_)) return;
  }
}

// One read, its data bytes appended to `data`. False when nothing more is
// waiting now, or the caller is gone (end of file, hang-up, an error).
bool FdLine::ReadChunk(std::string& data) {
  char chunk[kChunkSize];
  const ssize_t n = ::read(readFd_, chunk, sizeof chunk);
  if (n > 0) {
    const std::string_view received(chunk, static_cast<size_t>(n));
    if (telnet_) {
      filter_.Feed(received, data);
    } else {
      data.append(received);
    }
    return true;
  }
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
  lost_ = true;
  return false;
}

// What is waiting goes through the telnet filter too, so that a command cut
// in half by the purge is still recognised when its rest arrives.
void FdLine::PurgeInput() {
  input_.clear();
  inputPos_ = 0;
  if (!Use()) return;
  if (isatty(readFd_)) tcflush(readFd_, TCIFLUSH);
  std::string discarded;
  for (int i = 0; i < kPurgeReads && ReadChunk(discarded); ++i) discarded.clear();
}

bool FdLine::CarrierLost() {
  if (!lost_ && (HangupSignalled() || CarrierDetectLow() || PeerGone())) lost_ = true;
  return lost_;
}

// A peer that hung up while nothing was read or written. Only the poll
// result is looked at: bytes still waiting stay where they are.
bool FdLine::PeerGone() const {
  pollfd fds[2] = {{readFd_, POLLIN | POLLRDHUP, 0}, {writeFd_, 0, 0}};
  const nfds_t count = writeFd_ == readFd_ ? 1 : 2;
  if (::poll(fds, count, 0) <= 0) return false;
  if ((fds[0].revents & (kBroken | POLLRDHUP)) != 0) return true;
  return count == 2 && (fds[1].revents & kBroken) != 0;
}

std::unique_ptr<CallerLine> OpenFdLine(int fd, bool telnet, Clock& clock) {
  // A shell started from the sysop's console must not inherit the caller.
  const int fdFlags = fcntl(fd, F_GETFD);
  if (fdFlags >= 0) fcntl(fd, F_SETFD, fdFlags | FD_CLOEXEC);
  return std::make_unique<FdLine>(fd, fd, telnet, clock);
}

}  // namespace tovrak::platform
