/*
 * Implements the watch command against the doors' sockets in TOVRAK_WATCH_DIR. Every exchange
 * sends one request line and reads one answer line, waiting up to kAnswerWaitMs for each. Without
 * a node it asks each socket for its status and prints the nodes found; with one it sends an
 * attach request and, on the OK answer, relays this terminal's input and output through the socket
 * until the watcher detaches or the door ends.
 */
#include "tovrak/watch_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/environment.h"
#include "platform/watch_relay.h"
#include "platform/watch_socket.h"

namespace tovrak {

namespace {

// How long a door may take to answer a request.
constexpr int kAnswerWaitMs = 3000;

void Say(std::FILE* stream, const std::string& text) { std::fputs(("tovrak watch: " + text + "\n").c_str(), stream); }

// Connects to `path` and sends `request`: the socket, or -1. A door that
// refuses this user answers and closes before the request is read, so a
// request that cannot be sent still leaves the answer to read.
int Request(const std::string& path, std::string_view request) {
  const int fd = platform::ConnectWatchSocket(path);
  if (fd < 0) return -1;
  std::string line(request);
  platform::SendAll(fd, line.append("\n"), kAnswerWaitMs);
  return fd;
}

// The refusal's reason without its "NO".
std::string ReasonOf(const std::string& answer) {
  // An answer of kWatchNo, a blank and a reason yields the reason; a bare kWatchNo yields ""
  // because the start is capped at the answer's size; anything else, a missing answer passed as ""
  // included, yields the fixed text.
  return answer.starts_with(platform::kWatchNo) ? answer.substr(std::min(answer.size(), platform::kWatchNo.size() + 1))
                                                : "no answer from the door";
}

int Attach(const std::string& dir, int node) {
  const std::string path = dir + "/" + platform::WatchSocketName(node);
  const int fd = Request(path, platform::kWatchAttach);
  if (fd < 0) {
    Say(stderr, "node " + std::to_string(node) + " is not running (" + path + ": " + std::strerror(errno) + ")");
    return 1;
  }
  const std::optional<std::string> answer = platform::ReceiveLine(fd, kAnswerWaitMs);
  // A missing answer, an empty optional, also fails this comparison.
  if (answer != platform::kWatchOk) {
    close(fd);
    Say(stderr, "node " + std::to_string(node) + ": " + ReasonOf(answer.value_or("")));
    return 1;
  }
  // The window's title says how to leave, since the door's screen covers the terminal.
  const std::string leave = "node " + std::to_string(node) + ", Ctrl-] detaches";
  // OSC 2 sets the terminal window's title, ended by BEL.
  std::fputs(("\x1b]2;tovrak watch: " + leave + "\x07").c_str(), stdout);
  Say(stdout, "attached to " + leave);
  std::fflush(stdout);
  const platform::RelayEnd end = platform::RelayWatcher(fd, STDIN_FILENO, STDOUT_FILENO);
  close(fd);
  // Resets attributes, shows the cursor, clears the screen and homes the cursor, undoing what the
  // door's output left.
  std::fputs("\x1b[0m\x1b[?25h\x1b[2J\x1b[H", stdout);
  Say(stdout, end == platform::RelayEnd::kDetached ? "detached from node " + std::to_string(node)
                                                     : "the door on node " + std::to_string(node) + " has ended");
  return 0;
}

std::optional<int> NodeNumber(const std::string& text) {
  int node = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, node);
  // Only a whole non-negative decimal is accepted: "07" gives 7, while "", "+3", " 3", "3x" and
  // values beyond int are refused.
  if (text.empty() || ec != std::errc() || ptr != end || node < 0) return std::nullopt;
  return node;
}

}  // namespace

std::vector<platform::NodeStatus> RunningNodes(const std::string& dir, std::vector<std::string>& refusals) {
  std::vector<platform::NodeStatus> nodes;
  std::error_code error;
  // An unreadable directory leaves `error` set and the loop empty, so the result is just no nodes.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string name = entry.path().filename().string();
    if (!platform::WatchSocketNode(name)) continue;
    const int fd = Request(entry.path().string(), platform::kWatchStatus);
    if (fd < 0) continue;  // stale: its door is gone
    const std::optional<std::string> answer = platform::ReceiveLine(fd, kAnswerWaitMs);
    close(fd);
    if (const auto status = platform::ParseStatusAnswer(answer.value_or(""))) {
      nodes.push_back(*status);
    } else {
      refusals.push_back(name + ": " + ReasonOf(answer.value_or("")));
    }
  }
  std::sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a.node < b.node; });
  return nodes;
}

std::string NodeListing(const std::vector<platform::NodeStatus>& nodes) {
  if (nodes.empty()) return "No node is running.\n";
  std::string text = "Node  Minutes left  Caller\n";
  for (const platform::NodeStatus& status : nodes) {
    char line[48];
    // Right-aligns the node in 4 columns and the minutes in 12, so node 3 with 45 minutes left
    // gives "   3            45  " before the caller's name.
    std::snprintf(line, sizeof line, "%4d  %12d  ", status.node, status.minutesLeft);
    text.append(line).append(status.caller).append("\n");
  }
  return text;
}

int RunWatchCommand(const std::optional<std::string>& node) {
  const std::string dir = platform::Environment("TOVRAK_WATCH_DIR");
  if (dir.empty()) {
    Say(stderr, "TOVRAK_WATCH_DIR is not set: it names the directory of the doors' watch sockets");
    return 2;
  }
  if (std::error_code error; !std::filesystem::is_directory(dir, error)) {
    Say(stderr, "TOVRAK_WATCH_DIR is no directory: " + dir);
    return 1;
  }
  // A listing exits 0 even when some doors refused; their reasons go to stderr after it.
  if (!node) {
    std::vector<std::string> refusals;
    const std::vector<platform::NodeStatus> nodes = RunningNodes(dir, refusals);
    std::fputs(NodeListing(nodes).c_str(), stdout);
    for (const std::string& refusal : refusals) Say(stderr, refusal);
    return 0;
  }
  const std::optional<int> number = NodeNumber(*node);
  if (!number) {
    Say(stderr, "not a node number: " + *node);
    return 2;
  }
  return Attach(dir, *number);
}

}  // namespace tovrak
