// The sysop's terminal for end-to-end tests: a pseudo-terminal whose slave
// the door opens by the name given in TOVRAK_CONSOLE; the test holds the
// master side to see what the door draws (read as a UTF-8 terminal) and to
// type the sysop's keys.
#pragma once

#include "term_emulator.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace tovrak::e2e {

class SysopTerminal {
 public:
  static constexpr std::chrono::milliseconds kGuard{15000};

  SysopTerminal();  // throws std::runtime_error when no terminal can be opened
  ~SysopTerminal();
  SysopTerminal(const SysopTerminal&) = delete;
  SysopTerminal& operator=(const SysopTerminal&) = delete;

  std::string Name() const { return name_; }
  bool Send(std::string_view keys);
  // Gives the terminal a new size, as a sysop resizing the window does.
  void Resize(unsigned short rows, unsigned short cols);
  // Stops the terminal's output (as a reader that falls behind does: the
  // door's writes find no room) or lets it go on.
  void StopOutput(bool stopped);

  // Reads what the door draws until `done(screen)` holds or the guard passes.
  bool ReadUntil(const std::function<bool(const TermEmulator&)>& done, std::chrono::milliseconds guard = kGuard);
  bool AwaitText(std::string_view text) {
    return ReadUntil([text](const TermEmulator& s) { return s.Contains(text); });
  }
  // Takes in what the door has drawn so far, without waiting.
  void Drain();

  const TermEmulator& screen() const { return screen_; }
  // Everything drawn since the last call.
  std::string TakeDrawn();

 private:
  bool ReadSome(int waitMs);

  int master_ = -1;
  int slave_ = -1;
  char name_[128] = {};
  TermEmulator screen_{InputEncoding::kUtf8};
  std::string drawn_;
};

}  // namespace tovrak::e2e
