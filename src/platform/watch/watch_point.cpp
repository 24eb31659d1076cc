#include "platform/watch/watch_point.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/clock.h"
#include "platform/console/console.h"

namespace tovrak::platform {

namespace {

// A client that has not sent its request by then is dropped.
constexpr int64_t kRequestWaitMs = 5000;
// How long an answer line may wait for room in the socket.
constexpr int kAnswerStallMs = 100;
// A watcher that takes none of the console's output for this long is detached.
constexpr int64_t kWatcherStallMs = 30000;

}  // namespace

WatchPoint::WatchPoint(Clock& clock, Console& console, std::unique_ptr<WatchListener> listener, WatchAccess access)
    : clock_(clock), console_(console), listener_(std::move(listener)), access_(access) {}

WatchPoint::~WatchPoint() {
  DetachWatcher();
  ClosePending();
}

std::string WatchPoint::Serve(const std::function<NodeStatus()>& status) {
  std::string note;
  // The console read the watcher's end of file: it has detached.
  if (watcher_ >= 0 && console_.KeyboardFd() != watcher_) DetachWatcher();
  if (watcher_ >= 0 && console_.OutputStalledMs() >= kWatcherStallMs) {
    note = "watch socket: detached the watcher (user " + std::to_string(watcherUid_) + "): it took no output for " +
           std::to_string(kWatcherStallMs / 1000) + " seconds";
    DetachWatcher();
  }
  if (pending_ < 0) AcceptClient();
  if (pending_ >= 0) ReadRequest(status);
  return note;
}

void WatchPoint::DetachWatcher() {
  if (watcher_ < 0) return;
  console_.Detach();
  close(watcher_);
  watcher_ = -1;
}

void WatchPoint::AcceptClient() {
  const int fd = listener_->Accept();
  if (fd < 0) return;
  pending_ = fd;
  pendingSinceMs_ = clock_.MonotonicMs();
  request_.clear();
  const std::optional<PeerCredentials> peer = ReadPeerCredentials(fd);
  if (!peer) {
    AnswerAndClose(Refusal("the peer's credentials are unknown"));
  } else if (!PeerMayWatch(*peer, access_)) {
    AnswerAndClose(Refusal(WatchRefusal(*peer)));
  } else {
    pendingPeer_ = *peer;
  }
}

// Takes what has come of the request so far, one byte at a time so that
// nothing after its line (a watcher's first keys) is taken from the socket.
void WatchPoint::ReadRequest(const std::function<NodeStatus()>& status) {
  for (;;) {
    char byte = 0;
    const ssize_t n = recv(pending_, &byte, 1, MSG_DONTWAIT);
    if (n == 1 && byte == '\n') {
      if (request_.ends_with('\r')) request_.pop_back();
      Answer(request_, status);
      return;
    }
    if (n == 1 && request_.size() < kWatchLineMax) {
      request_.push_back(byte);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const bool waiting = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (!waiting || clock_.MonotonicMs() - pendingSinceMs_ > kRequestWaitMs) ClosePending();
    return;
  }
}

void WatchPoint::Answer(const std::string& request, const std::function<NodeStatus()>& status) {
  if (request == kWatchStatus) return AnswerAndClose(StatusAnswer(status()));
  const std::optional<std::string> term = ParseAttachRequest(request);
  if (!term) return AnswerAndClose(Refusal("unknown request"));
  if (watcher_ >= 0) return AnswerAndClose(Refusal("this node is being watched already"));
  if (console_.HasTerminal()) return AnswerAndClose(Refusal("this node's console is the sysop's terminal"));
  AttachPending(*term);
}

// The shell is only for a watcher who is the door's own user or root: the
// watch group watches, chats and gives time.
void WatchPoint::AttachPending(const std::string& term) {
  std::string ok(kWatchOk);
  if (!SendAll(pending_, ok.append("\n"), kAnswerStallMs)) return ClosePending();
  watcher_ = std::exchange(pending_, -1);
  watcherUid_ = pendingPeer_.uid;
  newWatcher_ = true;
  const bool shellAllowed = watcherUid_ == 0 || watcherUid_ == access_.doorUid;
  console_.Attach(watcher_, watcher_, {.term = term, .shellAllowed = shellAllowed});
}

void WatchPoint::AnswerAndClose(const std::string& line) {
  SendAll(pending_, line + "\n", kAnswerStallMs);
  ClosePending();
}

void WatchPoint::ClosePending() {
  if (pending_ >= 0) close(pending_);
  pending_ = -1;
}

}  // namespace tovrak::platform
