// Puts a terminal into raw mode and restores it on every way out: on
// destruction, at exit, and from the handlers of fatal signals.
#pragma once

#include <termios.h>

namespace tovrak::platform {

class RawTerminal {
 public:
  // Sets `fd` raw when it is a terminal; otherwise does nothing.
  explicit RawTerminal(int fd);
  ~RawTerminal();
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

  bool Active() const { return active_; }
  // Back to the saved settings for a while (the sysop's shell), and raw again.
  void Suspend();
  void Resume();

 private:
  int fd_;
  bool active_ = false;
  termios saved_{};
  termios raw_{};
};

// Makes `settings` raw: no echo, no line editing, no signals, 8-bit, no output processing.
void MakeRaw(termios& settings);

}  // namespace tovrak::platform
