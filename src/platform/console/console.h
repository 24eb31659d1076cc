// The sysop's console: the virtual screen, and the terminal it is drawn on
// with the keyboard read from it when one is attached. Bytes written here go
// through the ANSI interpreter, as the PC's console device did.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console/ansi_parser.h"
#include "platform/console/keyboard.h"
#include "platform/console/screen_executor.h"
#include "platform/console/screen_renderer.h"
#include "platform/terminal_mode.h"
#include "platform/terminal_size.h"
#include "platform/console/virtual_screen.h"

namespace tovrak::platform {

class Clock;

// What the door knows of the terminal its console is drawn on.
struct AttachedTerminal {
  // Its TERM, for the sysop's shell ("" when unknown).
  std::string term;
  bool shellAllowed = true;
};

class Console {
 public:
  // Without a terminal: only the virtual screen is kept.
  explicit Console(Clock& clock);
  // Drawn on `outFd`, keys read from `inFd` (both set raw while the door runs).
  Console(Clock& clock, int inFd, int outFd);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  VirtualScreen& Screen() { return screen_; }
  const VirtualScreen& Screen() const { return screen_; }

  // Interprets `bytes` on the virtual screen and brings the terminal up to date.
  void Write(std::string_view bytes);
  // Brings the terminal up to date after direct cell writes; a terminal that
  // changed its size meanwhile is cleared and drawn whole again. Never waits:
  // a terminal still busy with an earlier frame gets nothing new, and what
  // changed meanwhile is drawn by a later call once it has taken that frame.
  // The door calls it whenever it waits, so nothing is left undrawn then.
  void Refresh();
  // True while the terminal has not taken all of the last frame: the door's
  // waits poll OutputFd() for room then.
  bool OutputOwed() const { return !owed_.empty(); }
  int OutputFd() const { return outFd_; }
  // How long output has waited for a terminal that takes none (0 when none waits).
  int64_t OutputStalledMs() const;

  bool HasTerminal() const { return outFd_ >= 0; }
  // The sysop's display switch: off blanks the terminal and stops drawing;
  // on blanks it and draws cells again as the door writes them. The virtual
  // screen is never touched.
  void SetDisplayOn(bool on);

  // The next key from the sysop's keyboard, without waiting (beyond the few
  // milliseconds that tell a lone ESC from a key sequence).
  std::optional<std::string> PollKey();
  // The descriptor to poll for the sysop's keys, or -1.
  int KeyboardFd() const { return inFd_; }

  // A terminal that comes while the door runs (a watcher's socket): drawn
  // whole at once (blank while the display is off), its bytes read as the
  // sysop's keys. Detach forgets it and leaves the game as it is; closing the
  // descriptors is the caller's part.
  void Attach(int inFd, int outFd, const AttachedTerminal& terminal);
  void Detach();

  // Whether the sysop's shell may be run from this terminal: always for the
  // door's own terminals, for a watcher only when it is the door's user or root.
  bool ShellAllowed() const { return terminal_.shellAllowed; }


  // The sysop's shell (F5): blanks the terminal, relays a shell on a
  // pseudo-terminal of its own to it until the shell ends, and draws the
  // whole screen again. Returns "" or why the shell could not run.
  std::string RunShell();

 private:
  // Starts `bytes` on their way to the terminal; what it does not take at
  // once is owed. Bytes that come while output is owed are dropped, and the
  // whole screen is drawn again once the terminal has caught up.
  void Send(std::string_view bytes);
  // Writes what is owed as far as the terminal takes it without waiting:
  // true once nothing is owed.
  bool TakeOwed();
  // Waits up to `waitMs` for the terminal to take what is owed (at the end of
  // the run, and before the shell clears the terminal).
  void DrainOwed(int waitMs);
  void ReadKeyboard(int waitMs);
  // A new size of the terminal: asked at most once a second (at once after
  // SIGWINCH), or told by a size report among the keys.
  bool SizeChanged();
  void NewSize(TerminalSize size);
  // Clears the terminal and draws every cell again (blank while the display is off).
  void DrawAllAgain();
  // A note over the terminal's last row while it is smaller than 80x25.
  std::string SizeNote() const;

  Clock& clock_;
  VirtualScreen screen_;
  ScreenExecutor executor_{screen_};
  AnsiParser parser_{executor_};
  int inFd_ = -1;
  int outFd_ = -1;
  bool displayOn_ = true;
  // Until the first draw the terminal still shows what was there before the door.
  bool terminalCleared_ = false;
  // Bytes were dropped: the renderer's record of what the terminal shows is
  // wrong from there on, so it is cleared and drawn whole at the next chance.
  bool redrawAll_ = false;
  // The rest of a frame the terminal has not taken yet, and when it last took some.
  std::string owed_;
  int64_t owedProgressMs_ = 0;
  AttachedTerminal terminal_;
  std::unique_ptr<RawTerminal> rawIn_;
  std::unique_ptr<RawTerminal> rawOut_;
  ScreenRenderer renderer_;
  KeyDecoder decoder_;
  std::deque<std::string> keys_;
  TerminalSize size_;  // 0x0 until known
  int64_t sizeAskedSecond_ = -1;
  bool resized_ = false;
};

}  // namespace tovrak::platform
