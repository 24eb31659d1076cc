#include "door/watch_node.h"

#include <memory>
#include <string>

#include "door/local_message.h"
#include "platform/environment.h"
#include "platform/watch_point.h"

namespace tovrak {

void OpenWatchNode(Door& door) {
  const std::string dir = platform::Environment("TOVRAK_WATCH_DIR");
  if (dir.empty()) return;
  std::string problem;
  const platform::WatchAccess access = platform::OwnWatchAccess(platform::Environment("TOVRAK_WATCH_GROUP"), problem);
  if (!problem.empty()) LogForSysop(door.run, problem);
  problem.clear();
  const std::string path = dir + "/" + platform::WatchSocketName(door.run.info.nodeNumber);
  std::unique_ptr<platform::WatchListener> listener = platform::WatchListener::Open(path, access.watchGroup, problem);
  if (!problem.empty()) LogForSysop(door.run, "watch socket: " + problem);
  if (!listener) return;
  door.in.watch = std::make_unique<platform::WatchPoint>(door.run.clock, door.in.console, std::move(listener), access);
}

bool WatchWaitFd(const Input& in, pollfd& fd) {
  if (!in.watch) return false;
  fd = {in.watch->WaitFd(), POLLIN, 0};
  return true;
}

void ServeWatchers(Door& door) {
  if (!door.in.watch) return;
  door.in.watch->Serve([&door] {
    const CallerInfo& info = door.run.info;
    return platform::NodeStatus{info.nodeNumber, info.minutesRemaining, info.userName};
  });
}

}  // namespace tovrak
