#include "app/watch_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/environment.h"
#include "platform/watch/watch_access.h"
#include "platform/watch/watch_dir.h"
#include "platform/watch/watch_relay.h"
#include "platform/watch/watch_socket.h"

namespace tovrak {

namespace {

// How long a door may take to let this program in, and to answer a request.
constexpr int kConnectWaitMs = 2000;
constexpr int kAnswerWaitMs = 3000;

void Say(std::FILE* stream, const std::string& text) { std::fputs(("tovrak watch: " + text + "\n").c_str(), stream); }

struct Connection {
  int fd = -1;
  // Why there is none; `stale` when nobody listens (a door killed left it).
  std::string problem;
  bool stale = false;
};

// A connection to the door listening at `path`, only when that door runs as
// the watch directory's owner or root: else none, with the problem saying
// who listens there, and nothing has been sent.
Connection ConnectTrusted(const std::string& path, uid_t owner) {
  const int fd = platform::ConnectWatchSocket(path, kConnectWaitMs);
  if (fd < 0) {
    if (errno == ETIMEDOUT) return {-1, "the door is busy and let nobody in within 2 seconds"};
    return {-1, std::string("cannot connect: ") + std::strerror(errno), errno == ECONNREFUSED};
  }
  const std::optional<platform::PeerCredentials> peer = platform::ReadPeerCredentials(fd);
  if (peer && (peer->uid == owner || peer->uid == 0)) return {fd};
  close(fd);
  if (!peer) return {-1, "whoever serves it cannot be told: nothing was sent to it"};
  return {-1, "served by user " + platform::UserName(peer->uid) + ", not by the watch directory's owner " +
                  platform::UserName(owner) + " or root: nothing was sent to it"};
}

// Sends `request` on a trusted connection. A door that refuses this user
// answers and closes before the request is read, so a request that cannot
// be sent still leaves the answer to read.
std::optional<std::string> Ask(int fd, std::string request) {
  platform::SendAll(fd, request.append("\n"), kAnswerWaitMs);
  return platform::ReceiveLine(fd, kAnswerWaitMs);
}

// The refusal's reason without its "NO".
std::string ReasonOf(const std::string& answer) {
  return answer.starts_with(platform::kWatchNo) ? answer.substr(std::min(answer.size(), platform::kWatchNo.size() + 1))
                                                : "no answer from the door";
}

// How the relay ended, as the sysop is told: a door that still answers has
// let this terminal go (it took no output for too long).
std::string EndOfWatch(platform::RelayEnd end, const std::string& path, int node, uid_t owner);

// Relays this terminal until the sysop detaches or the door ends.
int Relay(int fd, const std::string& path, int node, uid_t owner) {
  // The window's title says how to leave, since the door's screen covers the terminal.
  const std::string leave = "node " + std::to_string(node) + ", Ctrl-] detaches";
  std::fputs(("\x1b]2;tovrak watch: " + leave + "\x07").c_str(), stdout);
  Say(stdout, "attached to " + leave);
  std::fflush(stdout);
  const platform::RelayEnd end = platform::RelayWatcher(fd, STDIN_FILENO, STDOUT_FILENO);
  close(fd);
  std::fputs("\x1b[0m\x1b[?25h\x1b[2J\x1b[H", stdout);
  Say(stdout, EndOfWatch(end, path, node, owner));
  return 0;
}

int Attach(const std::string& dir, uid_t owner, int node) {
  const std::string path = dir + "/" + platform::WatchSocketName(node);
  const std::string name = "node " + std::to_string(node);
  if (std::error_code error; !std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    Say(stderr, name + " is not running (no " + path + ")");
    return 1;
  }
  const Connection connection = ConnectTrusted(path, owner);
  const int fd = connection.fd;
  if (fd < 0) {
    Say(stderr, name + (connection.stale ? " is not running (" : ": ") + path + " " + connection.problem +
                    (connection.stale ? ")" : ""));
    return 1;
  }
  const std::optional<std::string> answer = Ask(fd, platform::AttachRequest(platform::Environment("TERM")));
  if (answer != platform::kWatchOk) {
    close(fd);
    Say(stderr, name + ": " + platform::ShownText(ReasonOf(answer.value_or(""))));
    return 1;
  }
  return Relay(fd, path, node, owner);
}

// The node's entry; nothing for a socket nobody listens on.
std::optional<NodeEntry> AskStatus(const std::string& path, int node, uid_t owner) {
  const Connection connection = ConnectTrusted(path, owner);
  if (connection.stale) return std::nullopt;
  if (connection.fd < 0) return NodeEntry{node, std::nullopt, connection.problem};
  const std::optional<std::string> answer = Ask(connection.fd, std::string(platform::kWatchStatus));
  close(connection.fd);
  if (auto status = platform::ParseStatusAnswer(answer.value_or(""))) return NodeEntry{node, std::move(status), ""};
  return NodeEntry{node, std::nullopt, ReasonOf(answer.value_or(""))};
}

std::string EndOfWatch(platform::RelayEnd end, const std::string& path, int node, uid_t owner) {
  const std::string number = std::to_string(node);
  if (end == platform::RelayEnd::kDetached) return "detached from node " + number;
  const std::optional<NodeEntry> still = AskStatus(path, node, owner);
  if (still && still->status) {
    return "the door on node " + number + " let this terminal go: it took no output for too long (`tovrak watch " +
           number + "` attaches again)";
  }
  return "the door on node " + number + " has ended";
}

std::optional<int> NodeNumber(const std::string& text) {
  int node = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, node);
  if (text.empty() || ec != std::errc() || ptr != end || node < 0) return std::nullopt;
  return node;
}

}  // namespace

std::vector<NodeEntry> RunningNodes(const std::string& dir, uid_t owner) {
  std::vector<NodeEntry> nodes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::optional<int> node = platform::WatchSocketNode(entry.path().filename().string());
    if (!node) continue;
    if (std::optional<NodeEntry> found = AskStatus(entry.path().string(), *node, owner)) {
      nodes.push_back(std::move(*found));
    }
  }
  std::sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a.node < b.node; });
  return nodes;
}

std::string NodeListing(const std::vector<NodeEntry>& nodes) {
  if (nodes.empty()) return "No node is running.\n";
  std::string text = "Node  Minutes left  Caller\n";
  for (const NodeEntry& entry : nodes) {
    char line[48];
    if (entry.status) {
      std::snprintf(line, sizeof line, "%4d  %12d  ", entry.node, entry.status->minutesLeft);
      text.append(line).append(platform::ShownText(entry.status->caller)).append("\n");
    } else {
      std::snprintf(line, sizeof line, "%4d  %12s  ", entry.node, "?");
      text.append(line).append("(cannot be watched: ").append(platform::ShownText(entry.problem)).append(")\n");
    }
  }
  return text;
}

int RunWatchCommand(const std::optional<std::string>& node) {
  const std::string dir = platform::Environment("TOVRAK_WATCH_DIR");
  if (dir.empty()) {
    Say(stderr, "TOVRAK_WATCH_DIR is not set: it names the directory of the doors' watch sockets");
    return 2;
  }
  std::string problem;
  const std::optional<platform::WatchDirOwner> owner = platform::TrustedWatchDir(dir, problem);
  if (!owner) {
    Say(stderr, problem + ": not trusted, nothing was sent");
    return 1;
  }
  if (!node) {
    std::fputs(NodeListing(RunningNodes(dir, owner->uid)).c_str(), stdout);
    return 0;
  }
  const std::optional<int> number = NodeNumber(*node);
  if (!number) {
    Say(stderr, "not a node number: " + *node);
    return 2;
  }
  return Attach(dir, owner->uid, *number);
}

}  // namespace tovrak
