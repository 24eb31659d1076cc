// The watcher's side of an attached watch socket: this terminal raw, its keys
// to the door and the door's screen to it, until the detach key or the door's end.
#pragma once

namespace tovrak::platform {

// Ctrl-], as telnet uses it: leaves the door without sending anything more.
inline constexpr char kDetachKey = 0x1d;

enum class RelayEnd { kDetached, kDoorEnded };

// Relays until the sysop types the detach key (or closes `inFd`) or the door
// closes the socket. The terminal on `inFd` is set raw meanwhile and restored
// after; the door is told the size of the terminal on `outFd` at once and on
// every resize.
RelayEnd RelayWatcher(int socketFd, int inFd, int outFd);

}  // namespace tovrak::platform
