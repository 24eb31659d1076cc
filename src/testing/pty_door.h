// A door whose sysop terminal is the slave side of a pseudo-terminal: the
// test types the sysop's keys on the master side (and reads what is drawn
// there). The clock and the caller's line are a TestDoor's; prepared for input.
#pragma once

#include <memory>
#include <string>

#include "platform/console/console.h"
#include "door/session.h"
#include "testing/scoped_pty.h"
#include "testing/test_door.h"

namespace tovrak::testing {

class PtyDoor {
 public:
  enum class Use {
    kKeyboard,       // keys only: nothing is drawn on the terminal
    kSysopConsole,   // keys and screen, the sysop keys installed
  };

  PtyDoor(TestDoor& t, Use use);
  ~PtyDoor();
  PtyDoor(const PtyDoor&) = delete;
  PtyDoor& operator=(const PtyDoor&) = delete;

  // False when no pseudo-terminal could be had (the tests then skip).
  bool Ready() const { return session_ != nullptr; }
  Session& session() { return *session_; }
  platform::VirtualScreen& screen() { return console_->Screen(); }

  // Types `keys` and waits, up to a generous limit, until the door's side can
  // read them all. False when they never arrived.
  bool Type(const std::string& keys);
  // Everything drawn on the terminal since the last call.
  std::string TakeTerminalBytes();
  // Writes `text` on row 1 through the door's console: whether it reached
  // the terminal (not while the sysop's display is off).
  bool Shows(const std::string& text);

 private:
  ScopedPty pty_;
  std::unique_ptr<platform::Console> console_;
  std::unique_ptr<Session> session_;
};

}  // namespace tovrak::testing
