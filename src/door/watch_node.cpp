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

void OpenWatchNode(Door& door) {
  const std::string dir = platform::Environment("TOVRAK_WATCH_DIR");
  if (dir.empty()) return;
  const std::string groupName = platform::Environment("TOVRAK_WATCH_GROUP");
  std::string problem;
  const platform::WatchAccess access = platform::OwnWatchAccess(groupName, problem);
  if (!problem.empty()) LogForSysop(door.run, problem);
  problem.clear();
  if (!platform::DoorMayUseWatchDir(dir, access, groupName, problem)) {
    LogForSysop(door.run, "watch socket: none, " + problem);
    return;
  }
  const std::string path = dir + "/" + platform::WatchSocketName(door.run.info.nodeNumber);
  std::unique_ptr<platform::WatchListener> listener =
      platform::WatchListener::Open(path, access.watchGroup.has_value(), problem);
  if (!problem.empty()) LogForSysop(door.run, "watch socket: " + problem);
  if (!listener) return;
  door.in.watch = std::make_unique<platform::WatchPoint>(door.run.clock, door.in.console, std::move(listener), access);
}

int SysopSideFds(const Input& in, pollfd* fds) {
  int count = 0;
  if (in.watch) fds[count++] = {in.watch->WaitFd(), POLLIN, 0};
  if (in.console.OutputOwed()) fds[count++] = {in.console.OutputFd(), POLLOUT, 0};
  return count;
}

void ServeWatchers(Door& door) {
  if (!door.in.watch) return;
  const std::string note = door.in.watch->Serve([&door] {
    const CallerInfo& info = door.run.info;
    return platform::NodeStatus{info.nodeNumber, door.run.time.MinutesLeft(), info.userName};
  });
  if (!note.empty()) LogForSysop(door.run, note);
  // A new watcher sees the status rows as they are now, not a note left on them.
  if (door.in.watch->TakeNewWatcher() && !door.in.helpShown) StatusLine(door);
}

void PauseServingSysop(Door& door, int64_t ms) {
  platform::Clock& clock = door.run.clock;
  const int64_t end = clock.MonotonicMs() + ms;
  for (int64_t left = ms; left > 0 && !platform::HangupSignalled(); left = end - clock.MonotonicMs()) {
    door.in.console.Refresh();
    pollfd fds[2];
    const int count = SysopSideFds(door.in, fds);
    if (count == 0) return clock.SleepMs(left);
    clock.Poll(fds, count, static_cast<int>(std::min<int64_t>(left, 1000)));
    ServeWatchers(door);
  }
}

}  // namespace tovrak
