/*
 * Opens the node's watch socket and serves it during the door's waits. OpenWatchNode stores the
 * listener in session.in.watch. SysopSideFds, ServeWatchers and PauseServingSysop do nothing with
 * the socket while that pointer is empty. PauseServingSysop polls the socket and the console's
 * terminal until its deadline, answering watchers after each poll.
 */
#include "door/watch_node.h"

#include <algorithm>
#include <memory>
#include <string>

#include "door/local_message.h"
#include "door/status_line.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/signals.h"
#include "platform/watch/watch_dir.h"
#include "platform/watch/watch_point.h"

namespace tovrak {

void OpenWatchNode(Session& session) {
  const std::string dir = platform::Environment("TOVRAK_WATCH_DIR");
  if (dir.empty()) return;
  const std::string groupName = platform::Environment("TOVRAK_WATCH_GROUP");
  std::string problem;
  const platform::WatchAccess access = platform::OwnWatchAccess(groupName, problem);
  // A problem with the group is only logged; the directory check below still decides.
  if (!problem.empty()) LogForSysop(session.run, problem);
  // Cleared so the directory check reports only its own problem.
  problem.clear();
  if (!platform::DoorMayUseWatchDir(dir, access, groupName, problem)) {
    LogForSysop(session.run, "watch socket: none, " + problem);
    return;
  }
  const std::string path = dir + "/" + platform::WatchSocketName(session.run.info.nodeNumber);
  std::unique_ptr<platform::WatchListener> listener =
      platform::WatchListener::Open(path, access.watchGroup.has_value(), problem);
  // A problem is logged even when a listener came back.
  if (!problem.empty()) LogForSysop(session.run, "watch socket: " + problem);
  if (!listener) return;
  session.in.watch = std::make_unique<platform::WatchPoint>(session.run.clock, session.in.console, std::move(listener), access);
}

int SysopSideFds(const Input& in, pollfd* fds) {
  int count = 0;
  if (in.watch) fds[count++] = {in.watch->WaitFd(), POLLIN, 0};
  if (in.console.OutputOwed()) fds[count++] = {in.console.OutputFd(), POLLOUT, 0};
  return count;
}

void ServeWatchers(Session& session) {
  if (!session.in.watch) return;
  const std::string note = session.in.watch->Serve([&session] {
    const CallerInfo& info = session.run.info;
    return platform::NodeStatus{info.nodeNumber, session.run.time.MinutesLeft(), info.userName};
  });
  if (!note.empty()) LogForSysop(session.run, note);
  // A new watcher sees the status rows as they are now, not a note left on them.
  if (session.in.watch->TakeNewWatcher() && !session.in.helpShown) StatusLine(session);
}

void PauseServingSysop(Session& session, int64_t ms) {
  platform::Clock& clock = session.run.clock;
  const int64_t end = clock.MonotonicMs() + ms;
  // The time left is recomputed from the fixed end, so early poll wake-ups never lengthen the
  // wait. A hang-up stops it at the next turn.
  for (int64_t left = ms; left > 0 && !platform::HangupSignalled(); left = end - clock.MonotonicMs()) {
    session.in.console.Refresh();
    pollfd fds[2];
    const int count = SysopSideFds(session.in, fds);
    // With nothing to poll, one plain sleep covers the rest of the wait.
    if (count == 0) return clock.SleepMs(left);
    // Polls at most one second at a time, so the hang-up flag is checked at least once a second.
    clock.Poll(fds, count, static_cast<int>(std::min<int64_t>(left, 1000)));
    ServeWatchers(session);
  }
}

}  // namespace tovrak
