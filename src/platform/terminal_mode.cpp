#include "platform/terminal_mode.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>

namespace tovrak::platform {

namespace {

// Terminals currently set raw, with the settings to put back. A crash or an
// exit that skips the destructors still has to restore them, and a signal
// handler can reach nothing but process-wide state: this registry is it.
// A slot is claimed, filled, and only then published by its fd, so a handler
// never sees half-written settings.
struct SavedTerminal {
  std::atomic<bool> claimed{false};
  std::atomic<int> fd{-1};
  termios settings{};
};

// SIGQUIT is not among them: the door ends its run on it as on SIGTERM.
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kFatalSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);

std::array<SavedTerminal, 8> g_savedTerminals;
// What each fatal signal did before we took it over; the handler hands it back.
std::array<struct sigaction, kFatalSignalCount> g_previousActions{};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the registry is read from signal handlers");

// Async-signal-safe: atomics and tcsetattr only. Newest first, so that a
// terminal set raw twice ends in its oldest (normal) settings.
void RestoreAllTerminals() {
  for (size_t i = g_savedTerminals.size(); i-- > 0;) {
    const int fd = g_savedTerminals[i].fd.load(std::memory_order_acquire);
    if (fd >= 0) tcsetattr(fd, TCSANOW, &g_savedTerminals[i].settings);
  }
}

void RestoreAtExit() { RestoreAllTerminals(); }

void RestoreOnFatalSignal(int sig) {
  RestoreAllTerminals();
  for (size_t i = 0; i < kFatalSignalCount; ++i) {
    if (kFatalSignals[i] == sig) sigaction(sig, &g_previousActions[i], nullptr);
  }
  // Delivered once this handler returns (the signal is blocked meanwhile);
  // a hardware fault simply happens again under the previous action.
  raise(sig);
}

bool InstallRestoreHandlers() {
  std::atexit(RestoreAtExit);
  for (size_t i = 0; i < kFatalSignalCount; ++i) {
    struct sigaction previous {};
    if (sigaction(kFatalSignals[i], nullptr, &previous) != 0) continue;
    if (previous.sa_handler == SIG_IGN) continue;  // ignored: it never ends the process
    g_previousActions[i] = previous;
    struct sigaction action {};
    action.sa_handler = RestoreOnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(kFatalSignals[i], &action, nullptr);
  }
  return true;
}

void Register(int fd, const termios& settings) {
  static const bool installed = InstallRestoreHandlers();
  (void)installed;
  for (SavedTerminal& slot : g_savedTerminals) {
    bool expected = false;
    if (!slot.claimed.compare_exchange_strong(expected, true)) continue;
    slot.settings = settings;
    slot.fd.store(fd, std::memory_order_release);
    return;
  }
  // All slots taken: this terminal is still restored by its destructor.
}

void Unregister(int fd) {
  for (size_t i = g_savedTerminals.size(); i-- > 0;) {
    SavedTerminal& slot = g_savedTerminals[i];
    if (slot.fd.load(std::memory_order_acquire) != fd) continue;
    slot.fd.store(-1, std::memory_order_release);
    slot.claimed.store(false, std::memory_order_release);
    return;
  }
}

}  // namespace

void MakeRaw(termios& settings) {
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
}

RawTerminal::RawTerminal(int fd) : fd_(fd) {
  if (fd < 0 || !isatty(fd) || tcgetattr(fd, &saved_) != 0) return;
  raw_ = saved_;
  MakeRaw(raw_);
  // Registered first, so that no moment exists where it is raw but unknown.
  Register(fd_, saved_);
  if (tcsetattr(fd_, TCSANOW, &raw_) != 0) {
    Unregister(fd_);
    return;
  }
  active_ = true;
}

RawTerminal::~RawTerminal() {
  if (!active_) return;
  tcsetattr(fd_, TCSANOW, &saved_);
  Unregister(fd_);
}

void RawTerminal::Suspend() {
  if (active_) tcsetattr(fd_, TCSANOW, &saved_);
}

void RawTerminal::Resume() {
  if (active_) tcsetattr(fd_, TCSANOW, &raw_);
}

}  // namespace tovrak::platform
