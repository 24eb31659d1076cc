// The sysop's console: the virtual screen, and the terminal it is drawn on
// with the keyboard read from it when one is attached. Bytes written here go
// through the ANSI interpreter, as the PC's console device did.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ansi_parser.h"
#include "platform/keyboard.h"
#include "platform/screen_executor.h"
#include "platform/screen_renderer.h"
#include "platform/terminal_mode.h"
#include "platform/terminal_size.h"
#include "platform/virtual_screen.h"

namespace tovrak::platform {

class Clock;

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
  // changed its size meanwhile is cleared and drawn whole again.
  void Refresh();

  bool HasTerminal() const { return outFd_ >= 0; }
  // The sysop's display switch: off blanks the terminal and stops drawing;
  // on blanks it and draws cells again as the door writes them. The virtual
  // screen is never touched.
  void SetDisplayOn(bool on);
  bool DisplayOn() const { return displayOn_; }

  // The next key from the sysop's keyboard, without waiting (beyond the few
  // milliseconds that tell a lone ESC from a key sequence).
  std::optional<std::string> PollKey();
  // The descriptor to poll for the sysop's keys, or -1.
  int KeyboardFd() const { return inFd_; }

  // A terminal that comes while the door runs (a watcher's socket): drawn
  // whole at once (blank while the display is off), its bytes read as the
  // sysop's keys. Detach forgets it and leaves the game as it is; closing the
  // descriptors is the caller's part.
  void Attach(int inFd, int outFd);
  void Detach();


  // The sysop's shell (F5): blanks the terminal, relays a shell on a
  // pseudo-terminal of its own to it until the shell ends, and draws the
  // whole screen again. Returns "" or why the shell could not run.
  std::string RunShell();

 private:
  // False when the terminal did not take all of `bytes`.
  bool WriteTerminal(const std::string& bytes);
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
  // A frame the terminal did not take whole: the renderer's record of what it
  // shows is wrong from there on, so the next frame draws every cell.
  bool redrawAll_ = false;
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
