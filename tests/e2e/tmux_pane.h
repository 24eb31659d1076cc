// A door on the one pane of a tmux server of the test's own: tmux is the
// caller's terminal (80x25, UTF-8) and capture-pane shows what the caller
// sees. The server runs in the foreground as the test's child, so the door on
// its pane is the test's descendant and its state can be read as the pty
// runner's door's is.
#pragma once

#include "pty_runner.h"
#include "term_emulator.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tovrak::e2e {

class TmuxPane {
 public:
  // No wait for the door, its screen or tmux takes this long.
  static constexpr std::chrono::seconds kGuard{30};

  static bool Available();  // tmux can be run

  // Starts the server on `socket` and `command` on its pane (the fake clock
  // as the pty runner gives it). Throws std::runtime_error when it cannot.
  TmuxPane(const PtyCommand& command, const std::filesystem::path& socket);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // What the pane shows now, once tmux has drawn all the door wrote.
  TermEmulator Screen() const;

  // Waits until the door waits for a key with `text` on the pane. False when
  // the door ended or the guard ran out first.
  bool Await(std::string_view text) const;
  // Types `keys` (UTF-8, as the terminal sends them), waits until the door
  // has read them, then waits as Await.
  bool Answer(std::string_view keys, std::string_view next) const;
  // Types `keys` at every key wait until the door has ended; false when it never does.
  bool TypeUntilEnded(std::string_view keys) const;

  pid_t door() const { return door_; }

 private:
  void StartDoor(const PtyCommand& command);
  void StopServer();
  std::string Tmux(const std::vector<std::string>& args) const;
  std::string Capture() const;
  // Types `keys` once; true when the door has read them.
  bool Type(std::string_view keys) const;
  bool AwaitKeyWait() const;

  std::string socket_;
  pid_t server_ = -1;
  pid_t door_ = -1;
};

}  // namespace tovrak::e2e
