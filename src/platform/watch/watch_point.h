// A node's watch point: its listening socket, a client still sending its
// request, and the one watcher attached as the sysop's console. Served from
// the door's input wait, so nothing here blocks on a client.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/watch/watch_access.h"
#include "platform/watch/watch_protocol.h"
#include "platform/watch/watch_socket.h"

namespace tovrak::platform {

class Clock;
class Console;

class WatchPoint {
 public:
  WatchPoint(Clock& clock, Console& console, std::unique_ptr<WatchListener> listener, WatchAccess access);
  // Detaches the watcher, if any, and closes every connection.
  ~WatchPoint();
  WatchPoint(const WatchPoint&) = delete;
  WatchPoint& operator=(const WatchPoint&) = delete;

  // The descriptor the input wait polls besides the keyboard.
  int WaitFd() const { return pending_ >= 0 ? pending_ : listener_->Fd(); }
  // True once after a watcher has attached.
  bool TakeNewWatcher() { return std::exchange(newWatcher_, false); }

  // Notices a watcher that has gone, detaches one that has left the
  // console's output untaken for 30 seconds, accepts a connection, and
  // answers a complete request: STATUS with `status()`, ATTACH by making the
  // client the console's terminal (refused while another watcher or a
  // terminal of the sysop's own is attached). Returns a line for the sysop's
  // log, or "".
  std::string Serve(const std::function<NodeStatus()>& status);

 private:
  // Forgets the watcher (and closes its socket).
  void DetachWatcher();
  void AcceptClient();
  void ReadRequest(const std::function<NodeStatus()>& status);
  void Answer(const std::string& request, const std::function<NodeStatus()>& status);
  void AttachPending(const std::string& term);
  // Sends `line` to the pending client and closes it.
  void AnswerAndClose(const std::string& line);
  void ClosePending();

  Clock& clock_;
  Console& console_;
  std::unique_ptr<WatchListener> listener_;
  WatchAccess access_;
  int pending_ = -1;
  int64_t pendingSinceMs_ = 0;
  PeerCredentials pendingPeer_;
  std::string request_;
  int watcher_ = -1;
  uid_t watcherUid_ = 0;
  bool newWatcher_ = false;
};

}  // namespace tovrak::platform
